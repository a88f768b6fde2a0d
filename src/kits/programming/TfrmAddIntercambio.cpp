/*
 * Shows one kit's components in an upper list and the substitutes programmed for the current
 * component in a lower one, with all data held by the kits::ProgramacionIntercambios editor.
 * CargarComponentes loads a kit into the editor and fills both lists through muestra. Picking a
 * component row tells the editor and refills only the substitutes. The + button opens the search
 * dialog and then reloads; − and the copy button change data through the editor and redraw.
 * llenando_ stays raised while lists are refilled, so the row changes that refilling fires are not
 * taken as the user's choice; done empties lists and editor.
 */
#include "kits/programming/TfrmAddIntercambio.h"

#include "dialogs/TfrmMensaje.h"
#include "kits/programming/TablaProgramacion.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The list's own buttons: square, a finger wide.
const QSize kBotonLista(ui::kActionButton.height(), ui::kActionButton.height());

// Frames a list in a titled box; the list takes the spare width and the optional button column
// sits at its right.
QGroupBox* grupo(const QString& titulo, QWidget* lista, QWidget* botones, QWidget* parent) {
    auto* g = new QGroupBox(titulo, parent);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(lista, 1);
    if (botones)
        l->addWidget(botones);
    return g;
}
} // namespace

TfrmAddIntercambio::TfrmAddIntercambio(db::Database& ibBd, TfrmMensaje& mensaje, TfrmBusquedaCat& busqueda,
                                       QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmAddIntercambio"), QStringLiteral("Programar Intercambios"), parent),
      editor_(ibBd), mensaje_(mensaje), busqueda_(busqueda) {
    setModal(true);
    construir();
}

void TfrmAddIntercambio::construir() {
    lblArticulo = new QLabel(this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    lblArticulo->setProperty("estilo", QStringLiteral("titulo"));
    lblArticulo->setMinimumHeight(ui::kButtonHeight);
    // A kit's name may be as long as the ERP allows: wrapped, it keeps the screen on the screen.
    lblArticulo->setWordWrap(true);

    dbComponentes = kits::tablaProgramacion(
        QStringLiteral("dbComponentes"),
        {QStringLiteral("Clave"), QStringLiteral("Artículo"), QStringLiteral("Unidades")}, this);
    dbComponentes->horizontalHeader()->resizeSection(0, 160);
    // The name takes what the key and the units leave: the fewer lines it wraps to.
    dbComponentes->horizontalHeader()->setStretchLastSection(false);
    dbComponentes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbComponentes->horizontalHeader()->resizeSection(2, 140);
    // Fires on every change of current row, including those caused by refilling or selectRow;
    // componenteElegido ignores them while llenando_ is raised.
    connect(dbComponentes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { componenteElegido(); });

    dbIntercambios = kits::tablaProgramacion(QStringLiteral("dbIntercambios"),
                                             {QStringLiteral("Clave"), QStringLiteral("Artículo")}, this);
    dbIntercambios->horizontalHeader()->resizeSection(0, 160);

    // The + and − buttons stack in a column beside the substitutes list, with a stretch below
    // keeping them at its top.
    btnMas = ui::touchButton(QStringLiteral("+"), QStringLiteral("btnMas"), this, {}, kBotonLista);
    btnMas->setToolTip(QStringLiteral("Agregar intercambios"));
    connect(btnMas, &QPushButton::clicked, this, &TfrmAddIntercambio::btnMasClick);
    btnMenos = ui::touchButton(QStringLiteral("−"), QStringLiteral("btnMenos"), this, {}, kBotonLista);
    btnMenos->setToolTip(QStringLiteral("Quitar el intercambio seleccionado"));
    connect(btnMenos, &QPushButton::clicked, this, &TfrmAddIntercambio::btnMenosClick);
    auto* botones = new QWidget(this);
    auto* lb = new QVBoxLayout(botones);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(btnMas);
    lb->addWidget(btnMenos);
    lb->addStretch(1);

    // Left of the closing buttons, apart from them.
    btnAddAll = ui::touchButton(QStringLiteral("Copiar a todos los juegos"), QStringLiteral("btnAddAll"),
                                this, {}, ui::kActionButton);
    connect(btnAddAll, &QPushButton::clicked, this, &TfrmAddIntercambio::btnAddAllClick);
    buttonRow()->insertWidget(0, btnAddAll);
    btnCerrar = addButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), QStringLiteral("cancelar"));
    // Cerrar rejects, and done then empties the lists and the editor.
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    btnGuardar =
        addButton(QStringLiteral("Guardar"), QStringLiteral("btnGuardar"), QStringLiteral("aceptar"));
    connect(btnGuardar, &QPushButton::clicked, this, &TfrmAddIntercambio::btnGuardarClick);

    body()->addWidget(lblArticulo);
    body()->addWidget(grupo(QStringLiteral("Componente"), dbComponentes, nullptr, this), 1);
    body()->addWidget(grupo(QStringLiteral("Opciones de Intercambio"), dbIntercambios, botones, this), 1);
}

void TfrmAddIntercambio::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // A spontaneous show, one from the window system, keeps the size and place; a show from the
    // program fits the dialog to at most 1000×720 inside the available area less a margin, and
    // centers it.
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        resize(qMin(1000, a.width() - 24), qMin(720, a.height() - 48));
        move(a.center() - rect().center());
    }
}

// The editor loads the kit before muestra fills the lists, so the dialog opens already filled; a
// call while visible just reloads in place.
void TfrmAddIntercambio::CargarComponentes(const QString& Articulo, int Articulo_id) {
    articulo_ = Articulo;
    lblArticulo->setText(Articulo);
    editor_.Cargar(Articulo_id);
    muestra();
    if (!isVisible())
        ui::showModal(*this);
}

// Both lists as the program holds them; the current component's row is the current row.
void TfrmAddIntercambio::muestra() {
    // The rollback puts back whatever value llenando_ had when muestra returns, so nested refills
    // do not lower it early.
    const QScopedValueRollback<bool> guard(llenando_, true);
    kits::llenaComponentes(dbComponentes, editor_.componentes());
    const auto& cs = editor_.componentes();
    // The current component is found by id, not by position; when no row matches, none is
    // selected.
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i].componenteId == editor_.componente()) {
            dbComponentes->selectRow(int(i));
            break;
        }
    kits::llenaArticulos(dbIntercambios, editor_.intercambios());
    // With substitutes, the first becomes current so − acts on it without a tap.
    if (!editor_.intercambios().empty())
        dbIntercambios->selectRow(0);
}

void TfrmAddIntercambio::componenteElegido() {
    if (llenando_)
        return;
    const int fila = kits::filaActual(dbComponentes);
    if (fila < 0)
        return;
    // fila indexes editor_.componentes() directly, valid because llenaComponentes made one row per
    // component in the same order.
    editor_.SeleccionaComponente(editor_.componentes().at(size_t(fila)).componenteId);
    const QScopedValueRollback<bool> guard(llenando_, true);
    // Only the substitutes list is refilled; the component list and its current row stay as the
    // user left them.
    kits::llenaArticulos(dbIntercambios, editor_.intercambios());
    if (!editor_.intercambios().empty())
        dbIntercambios->selectRow(0);
}

void TfrmAddIntercambio::btnMasClick() {
    const int fila = kits::filaActual(dbComponentes);
    // Nothing happens without a current component row or while editor_.componente() is 0.
    if (fila < 0 || editor_.componente() == 0)
        return;
    // The search dialog is captioned with the name from the current component row.
    busqueda_.Cargar(editor_.articulo(), editor_.componente(), editor_.componentes().at(size_t(fila)).nombre);
    // What the search saved shows, on the same component.
    editor_.Actualiza();
    muestra();
}

void TfrmAddIntercambio::btnMenosClick() {
    const int fila = kits::filaActual(dbIntercambios);
    // The empty check keeps a stale row from indexing an empty vector.
    if (fila < 0 || editor_.intercambios().empty())
        return;
    // The row maps to editor_.intercambios() in list order, and the id is that article's.
    EliminaIntercambio(editor_.intercambios().at(size_t(fila)).articuloId);
}

void TfrmAddIntercambio::EliminaIntercambio(int Intercambio_id) {
    editor_.EliminaIntercambio(Intercambio_id);
    muestra();
}

void TfrmAddIntercambio::btnAddAllClick() {
    // Asks first; any answer but Yes leaves the data untouched.
    const auto r = ui::messageBox(
        QMessageBox::Question, QString(),
        QStringLiteral("Este proceso agregara estos intercambios a todos los artículos donde el componente "
                       "seleccionado aparezca, los intercambios previamente cargados serán conservados.") +
            QLatin1Char('\n') + QStringLiteral("¿Confirma continuar?"),
        QMessageBox::Yes | QMessageBox::No);
    if (r != QMessageBox::Yes)
        return;
    // The lists are redrawn and the closing notice shown only after CopiarATodos returns.
    editor_.CopiarATodos();
    muestra();
    ui::messageBox(QMessageBox::Information, QString(), QStringLiteral("Terminado"));
}

void TfrmAddIntercambio::btnGuardarClick() {
    // Every change was saved when it was made; this only tells the user so.
    mensaje_.Mensaje(QStringLiteral("Guardado correctamente."), QStringLiteral("Aceptar"), QString(), 3);
}

// Every close passes through done: Cerrar, Escape and accept alike. The lists are emptied with
// llenando_ raised, so the row change from emptying is ignored; then the editor drops its kit
// before the base closes the dialog.
void TfrmAddIntercambio::done(int r) {
    const QScopedValueRollback<bool> guard(llenando_, true);
    kits::llenaComponentes(dbComponentes, {});
    kits::llenaArticulos(dbIntercambios, {});
    editor_.descartar();
    ui::TouchDialog::done(r);
}
