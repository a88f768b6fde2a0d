#include "folders/screens/TfrmFolderAddArt.h"

#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/MarcaSeleccion.h"
#include "folders/screens/TablaTactil.h"
#include "folders/screens/TecladoAMano.h"
#include "ui/FilasAlContenido.h"
#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The buttons share their rows with the kinds and the search box. Enter belongs to the search
// box, never to a button.
const QSize kBoton(ui::kActionButton.width() * 3 / 4, ui::kFieldHeight);
} // namespace

TfrmFolderAddArt::TfrmFolderAddArt(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmFolderAddArt"), QString(), parent), mensaje_(mensaje),
      editor_(ibBd) {
    setModal(true);
    construir();
}

TfrmFolderAddArt::~TfrmFolderAddArt() {
    // The list reads rows that end before the dialog does.
    delete dbLista;
}

void TfrmFolderAddArt::construir() {
    rGrupo = new QRadioButton(QStringLiteral("Grupo de lineas"), this);
    rGrupo->setObjectName(QStringLiteral("rGrupo"));
    rLinea = new QRadioButton(QStringLiteral("Lineas de artículo"), this);
    rLinea->setObjectName(QStringLiteral("rLinea"));
    rArticulo = new QRadioButton(QStringLiteral("Artículos"), this);
    rArticulo->setObjectName(QStringLiteral("rArticulo"));
    auto* tipos = new QButtonGroup(this);
    for (QRadioButton* r : {rGrupo, rLinea, rArticulo}) {
        tipos->addButton(r);
        r->setMinimumHeight(ui::kButtonHeight);
        r->setFocusPolicy(Qt::NoFocus);
    }
    connect(rGrupo, &QRadioButton::toggled, this, [this](bool on) { rTipoClick(Tipo::Grupo, on); });
    connect(rLinea, &QRadioButton::toggled, this, [this](bool on) { rTipoClick(Tipo::Linea, on); });
    connect(rArticulo, &QRadioButton::toggled, this, [this](bool on) { rTipoClick(Tipo::Articulo, on); });

    lblLocaliza = new QLabel(QStringLiteral("Localizar:"), this);
    lblLocaliza->setObjectName(QStringLiteral("lblLocaliza"));
    lblLocaliza->installEventFilter(this);
    edLocaliza = new QLineEdit(this);
    edLocaliza->setObjectName(QStringLiteral("edLocaliza"));
    lblLocaliza->setBuddy(edLocaliza);
    connect(edLocaliza, &QLineEdit::returnPressed, this, &TfrmFolderAddArt::edLocalizaKeyPress);

    const folders::TecladoAMano teclado = folders::tecladoAMano(this, kBoton);
    btnTeclado = teclado.boton;
    tAlfanumerico = teclado.teclado;

    dbLista = new QTableView(this);
    dbLista->setObjectName(QStringLiteral("dbLista"));
    listaModel_ = new db::RowSetModel(editor_.lista(), this);
    listaModel_->addColumn(QStringLiteral("DATO"), QStringLiteral("Nombre"), db::RowSetModel::Kind::Text,
                           false);
    dbLista->setModel(listaModel_);
    dbLista->setItemDelegate(new folders::MarcaSeleccion(dbLista));
    dbLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A tap chooses or lets go of one row; several may be chosen.
    dbLista->setSelectionMode(QAbstractItemView::MultiSelection);
    dbLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbLista->horizontalHeader()->setStretchLastSection(true);
    folders::hacerTactil(dbLista);
    ui::filasAlContenido(dbLista);

    btnAgregar = ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAgregar"), this,
                                 QStringLiteral("aceptar"), kBoton);
    connect(btnAgregar, &QPushButton::clicked, this, &TfrmFolderAddArt::btnAgregarClick);
    btnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), this,
                                QStringLiteral("cancelar"), kBoton);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons stay above the list and the keyboard, beside the kinds.
    auto* filaTipos = new QHBoxLayout;
    filaTipos->setSpacing(2 * ui::kDialogSpacing);
    filaTipos->addWidget(rGrupo);
    filaTipos->addWidget(rLinea);
    filaTipos->addWidget(rArticulo);
    filaTipos->addStretch(1);
    filaTipos->addWidget(btnCerrar);
    filaTipos->addWidget(btnAgregar);
    auto* filaLocaliza = new QHBoxLayout;
    filaLocaliza->setSpacing(ui::kDialogSpacing);
    filaLocaliza->addWidget(lblLocaliza);
    filaLocaliza->addWidget(edLocaliza, 1);
    filaLocaliza->addWidget(btnTeclado);
    body()->addLayout(filaTipos);
    body()->addLayout(filaLocaliza);
    body()->addWidget(dbLista, 1);
    body()->addWidget(tAlfanumerico);
}

void TfrmFolderAddArt::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Room is left for the window's title bar.
        resize(qMin(1000, a.width() - 24), qMin(800, a.height() - 48));
        move(a.center() - rect().center());
    }

    edLocaliza->clear();
    const Tipo primero = editor_.abrir(FolderId);
    rGrupo->setEnabled(editor_.hayGrupos());
    rLinea->setEnabled(editor_.hayLineas());
    elegir(primero);
    edLocaliza->setFocus(Qt::OtherFocusReason);
}

void TfrmFolderAddArt::done(int r) {
    // Whatever "Agregar" did not write for good is not wanted.
    editor_.descartar();
    listaModel_->reset();
    ui::TouchDialog::done(r);
}

bool TfrmFolderAddArt::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblLocaliza && e->type() == QEvent::MouseButtonRelease && rArticulo->isEnabled())
        rArticulo->setChecked(true);
    return ui::TouchDialog::eventFilter(watched, e);
}

// Checks the kind's button and loads its list, also when the button was already checked
// (a new showing must never keep another visit's rows).
void TfrmFolderAddArt::elegir(Tipo t) {
    QRadioButton* r = t == Tipo::Grupo ? rGrupo : t == Tipo::Linea ? rLinea : rArticulo;
    {
        const QScopedValueRollback<bool> guard(eligiendo_, true);
        r->setChecked(true);
    }
    cargar(t);
}

void TfrmFolderAddArt::rTipoClick(Tipo t, bool checked) {
    if (!checked || eligiendo_ || !editor_.abierto())
        return;
    cargar(t);
}

void TfrmFolderAddArt::CargarGrp() {
    cargar(Tipo::Grupo);
}
void TfrmFolderAddArt::CargarLin() {
    cargar(Tipo::Linea);
}
void TfrmFolderAddArt::CargarArt() {
    cargar(Tipo::Articulo);
}

void TfrmFolderAddArt::cargar(Tipo t) {
    editor_.cargar(t);
    mostrarLista();
}

// The list as the editor holds it, nothing chosen, the first row current.
void TfrmFolderAddArt::mostrarLista() {
    listaModel_->reset();
    dbLista->clearSelection();
    if (editor_.lista().rowCount() > 0) {
        const QModelIndex first = listaModel_->index(0, 0);
        dbLista->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        dbLista->scrollToTop();
    }
}

void TfrmFolderAddArt::edLocalizaKeyPress() {
    const int actual = dbLista->currentIndex().isValid() ? dbLista->currentIndex().row() : -1;
    const int fila = editor_.localizar(actual, edLocaliza->text());
    if (fila == actual || fila < 0)
        return;
    const QModelIndex i = listaModel_->index(fila, 0);
    dbLista->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    dbLista->scrollTo(i, QAbstractItemView::PositionAtCenter);
    // The rows that came into view took their heights: centre the row again among them.
    dbLista->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void TfrmFolderAddArt::btnAgregarClick() {
    const QModelIndexList elegidas = dbLista->selectionModel()->selectedRows();
    if (elegidas.isEmpty()) {
        reject();
        return;
    }
    QList<int> filas;
    for (const QModelIndex& i : elegidas)
        filas << i.row();
    QStringList avisos;
    try {
        avisos = editor_.agregar(filas);
    } catch (...) {
        // The editor read the list again: nothing of the choice was kept.
        mostrarLista();
        throw;
    }
    // The counts are told once they are stored, one per group or line, in list order.
    for (const QString& aviso : avisos)
        mensaje_.Mensaje({aviso, QStringLiteral("Aceptar"), {}, messages::MessageIcon::Information});
    accept();
}
