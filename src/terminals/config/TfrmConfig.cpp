/*
 * Builds and drives the touch dialog that edits the terminals and the general settings: a grid
 * over the editor's rows, add and remove buttons, check boxes, the key-role choice and a colour
 * sample. Each showing reloads everything through Cargar(). Grid edits reach the editor's rows
 * through the model, and every settings control writes to the editor at once through
 * tomarGenerales(). A row is checked when the user leaves it, ASIGNAR GENERALES stores everything,
 * and Salir discards and may end the program through fin_. The flags revirtiendo_, mostrando_ and
 * ajustando_ mark the dialog's own changes so the handlers they trigger stay quiet.
 */
#include "terminals/config/TfrmConfig.h"

#include "base/ProgramEnd.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "terminals/binding/CargaTerminalDatos.h"
#include "terminals/config/TerminalDelegate.h"
#include "ui/GroupedHeader.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using terminals::ColumnaTerminal;
using terminals::kColumnasTerminal;
using terminals::Preferencias;

namespace {
const QString kAceptar = QStringLiteral("Aceptar");
} // namespace

// Unless setFinPrograma() replaces it, ending the program throws base::ProgramEnd out of whatever
// call reached terminarPrograma().
TfrmConfig::TfrmConfig(db::Database& ibBd, db::Query& ibVarios, TfrmMensaje& mensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmConfig"), QStringLiteral("Configuración..."), parent),
      ibVarios_(ibVarios), mensaje_(mensaje), editor_(ibBd), fin_([] { throw base::ProgramEnd(); }) {
    construir();
}

TfrmConfig::~TfrmConfig() = default;

void TfrmConfig::setTerminal(std::function<int()> idTerminal) {
    idTerminal_ = std::move(idTerminal);
}
void TfrmConfig::setFinPrograma(std::function<void()> fin) {
    fin_ = std::move(fin);
}

void TfrmConfig::construir() {
    // --- terminal grid
    modelo_ = new db::RowSetModel(editor_.filas(), this);
    // Model columns follow kColumnasTerminal, so grid column c is always kColumnasTerminal[c]; the
    // header groups, the widths and ajustarColumnas rely on this.
    for (const ColumnaTerminal& c : kColumnasTerminal)
        modelo_->addColumn(QLatin1String(c.campo), QString::fromUtf8(c.titulo));

    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    auto* header = new ui::GroupedHeader(wwDBGrid1);
    wwDBGrid1->setHorizontalHeader(header);
    wwDBGrid1->setModel(modelo_);
    // The groups match kColumnasTerminal, where the columns at 3 and 4 carry grupo Folder and
    // those at 5 and 6 carry Productos.
    header->addGroup(3, 4, QStringLiteral("Folder"));
    header->addGroup(5, 6, QStringLiteral("Productos"));
    delegate_ = new terminals::TerminalDelegate(wwDBGrid1);
    wwDBGrid1->setItemDelegate(delegate_);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    wwDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    wwDBGrid1->verticalHeader()->setDefaultSectionSize(ui::kRowHeight + 4);
    wwDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    wwDBGrid1->verticalHeader()->setMinimumWidth(36);
    // Narrower header padding than the theme's, so that every title fits on a 1024 screen.
    header->setStyleSheet(QStringLiteral("QHeaderView::section { padding-left: 3px; padding-right: 3px; }"));
    // Numbers take their titles' width and the printer its longest name; register, cashier and
    // price list share the rest, their names wrapped (ajustarFilas).
    const int anchos[] = {130, 130, 160, 58, 52, 52, 98, 120, 106};
    // anchos must keep one entry per column of kColumnasTerminal. These are starting widths;
    // ajustarColumnas later resizes the printer and name columns.
    for (int i = 0; i < int(kColumnasTerminal.size()); ++i) {
        wwDBGrid1->setColumnWidth(i, anchos[i]);
        header->setSectionResizeMode(i, QHeaderView::Fixed);
    }
    wwDBGrid1->setWordWrap(true);
    wwDBGrid1->setTextElideMode(Qt::ElideNone);
    // A viewport resize, from the dialog being resized or a scroll bar shown or hidden, runs the
    // column and row sizing again.
    wwDBGrid1->viewport()->installEventFilter(this);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &TfrmConfig::ajustarFilas);
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, &TfrmConfig::ajustarFilas);
    connect(modelo_, &QAbstractItemModel::dataChanged, this, &TfrmConfig::ajustarFilas);
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmConfig::filaCambio);
    // One tap on the current cell opens its editor (a lookup opens its list).
    connect(wwDBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The first tap only makes the cell current; a second tap on the same cell opens its
        // editor.
        if (index == wwDBGrid1->currentIndex())
            wwDBGrid1->edit(index);
    });

    btnAgregar =
        ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAgregar"), this, {}, ui::kActionButton);
    btnQuitar =
        ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), this, {}, ui::kActionButton);
    connect(btnAgregar, &QPushButton::clicked, this, &TfrmConfig::AgregarTerminal);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmConfig::QuitarTerminal);

    // --- general settings: every change goes to the editor at once
    gbGenerales = new QGroupBox(this);
    gbGenerales->setObjectName(QStringLiteral("gbGenerales"));
    auto mkCheck = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, gbGenerales);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::toggled, this, &TfrmConfig::tomarGenerales);
        return c;
    };
    cheImpComponentes = mkCheck("cheImpComponentes", QStringLiteral("Incluir componentes en el TK"));
    cheDsctos = mkCheck("cheDsctos", QStringLiteral("Calcular Dscto. Microsip"));
    cheIntercambio = mkCheck("cheIntercambio", QStringLiteral("Presentar automaticamente los intercambios"));
    cheVistaPrevia = mkCheck("cheVistaPrevia", QStringLiteral("Vista previa del ticket."));
    cheClaveVendedor =
        mkCheck("cheClaveVendedor", QStringLiteral("Solicitar clave vendedor al iniciar venta"));
    cheTodaslascajas = mkCheck("cheTodaslascajas", QStringLiteral("Mostrar dialogo de impresión."));

    opMostrar = new QGroupBox(QStringLiteral("Los botones muestrán"), gbGenerales);
    opMostrar->setObjectName(QStringLiteral("opMostrar"));
    opMostrarClave = new QRadioButton(QStringLiteral("Clave de artículo"), opMostrar);
    opMostrarClave->setObjectName(QStringLiteral("opMostrarClave"));
    opMostrarNombre = new QRadioButton(QStringLiteral("Nombre del artículo"), opMostrar);
    opMostrarNombre->setObjectName(QStringLiteral("opMostrarNombre"));
    grupoMostrar_ = new QButtonGroup(this);
    // Button ids: 0 shows the key with a role, 1 shows the name; opMostrarClick relies on these
    // values.
    grupoMostrar_->addButton(opMostrarClave, 0);
    grupoMostrar_->addButton(opMostrarNombre, 1);
    connect(grupoMostrar_, &QButtonGroup::idClicked, this, &TfrmConfig::opMostrarClick);
    // Only one radio button is connected: switching between the two toggles both, and one call is
    // enough to store the choice.
    connect(opMostrarClave, &QRadioButton::toggled, this, &TfrmConfig::tomarGenerales);

    dbRolesClaves = new QComboBox(opMostrar);
    dbRolesClaves->setObjectName(QStringLiteral("dbRolesClaves"));
    dbRolesClaves->setMinimumHeight(ui::kButtonHeight);
    // Key roles are named at up to 50 characters: the list has a row of its own.
    dbRolesClaves->setMinimumWidth(700);
    dbRolesClaves->setItemDelegate(new QStyledItemDelegate(dbRolesClaves));
    // Clearing, refilling or picking a role also lands here, so the stored role follows the list.
    connect(dbRolesClaves, &QComboBox::currentIndexChanged, this, &TfrmConfig::tomarGenerales);

    lblFondo = new QLabel(QStringLiteral("Fondo Selección"), gbGenerales);
    lblFondo->setObjectName(QStringLiteral("lblFondo"));
    Shape1 = ui::touchButton(QString(), QStringLiteral("Shape1"), gbGenerales);
    Shape1->setFixedSize(140, ui::kFieldHeight);
    connect(Shape1, &QPushButton::clicked, this, &TfrmConfig::Shape1MouseDown);

    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    btnSalir = addButton(QStringLiteral("Salir"), QStringLiteral("btnSalir"), QStringLiteral("cancelar"));
    connect(btnSalir, &QPushButton::clicked, this, &TfrmConfig::reject);
    Button3 =
        addButton(QStringLiteral("ASIGNAR GENERALES"), QStringLiteral("Button3"), QStringLiteral("aceptar"));
    connect(Button3, &QPushButton::clicked, this, &TfrmConfig::Button3Click);

    dlgColor = new QColorDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));
    dlgColor->setOption(QColorDialog::DontUseNativeDialog);

    // --- layout
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(btnAgregar);
    gridButtons->addWidget(btnQuitar);
    gridButtons->addStretch(1);

    // Two columns of settings and the colour sample beside them; the buttons' choice below,
    // across the box.
    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(0);
    checks->setHorizontalSpacing(16);
    QCheckBox* const orden[] = {cheImpComponentes, cheDsctos,        cheIntercambio,
                                cheVistaPrevia,    cheClaveVendedor, cheTodaslascajas};
    // Six boxes in two columns of three: i % 3 is the row and i / 3 the column, so cheVistaPrevia
    // (i = 3) starts the second column.
    for (int i = 0; i < 6; ++i)
        checks->addWidget(orden[i], i % 3, i / 3);

    auto* fondo = new QVBoxLayout;
    fondo->setSpacing(4);
    fondo->addWidget(lblFondo);
    fondo->addWidget(Shape1);
    fondo->addStretch(1);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(checks);
    arriba->addStretch(1);
    arriba->addLayout(fondo);

    auto* mostrar = new QGridLayout(opMostrar);
    mostrar->setVerticalSpacing(4);
    mostrar->setHorizontalSpacing(12);
    mostrar->addWidget(opMostrarClave, 0, 0);
    mostrar->addWidget(dbRolesClaves, 0, 1);
    mostrar->addWidget(opMostrarNombre, 1, 0);
    mostrar->setColumnStretch(1, 1);

    auto* general = new QVBoxLayout(gbGenerales);
    // Narrow sides: the dialog's margins and the role list's width fill a 1024 screen.
    general->setContentsMargins(8, 4, 8, 8);
    general->setSpacing(4);
    general->addLayout(arriba);
    general->addWidget(opMostrar);

    body()->addWidget(wwDBGrid1, 1);
    body()->addLayout(gridButtons);
    body()->addWidget(gbGenerales);
    resize(1000, 720);
}

QStringList TfrmConfig::listaImpresoras() {
    // NINGUNA is removed wherever the system lists it and appended once, so it is always the last
    // choice.
    QStringList l = QPrinterInfo::availablePrinterNames();
    const QString ninguna = QStringLiteral("NINGUNA");
    l.removeAll(ninguna);
    l << ninguna;
    return l;
}

void TfrmConfig::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // A new showing starts unterminated, with the printers as they are now and everything read
    // again.
    terminado_ = false;
    delegate_->setLista(ColumnaTerminal::Impresora, listaImpresoras());
    Cargar();
}

bool TfrmConfig::eventFilter(QObject* watched, QEvent* e) {
    if (watched == wwDBGrid1->viewport() && e->type() == QEvent::Resize)
        ajustarFilas();
    return ui::TouchDialog::eventFilter(watched, e);
}

namespace {
bool esNombre(ColumnaTerminal::Tipo t) {
    return t == ColumnaTerminal::Caja || t == ColumnaTerminal::Cajero || t == ColumnaTerminal::ListaPrecios;
}
} // namespace

void TfrmConfig::ajustarFilas() {
    // Reentry comes from inside the sizing itself, through eventFilter or the model's signals; it
    // only asks the running loop for another pass.
    if (ajustando_) {
        otraVez_ = true; // the rows just sized brought a scroll bar: the grid is narrower
        return;
    }
    const QScopedValueRollback<bool> guard(ajustando_, true);
    // At most three passes, so sizing that keeps changing the viewport cannot loop forever.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        otraVez_ = false;
        ajustarColumnas();
        if (!otraVez_)
            break;
    }
}

void TfrmConfig::ajustarColumnas() {
    const QFontMetrics fm(wwDBGrid1->font());
    // What a cell keeps beside its text, as the grid draws it (margins either side, the line).
    const int margen = wwDBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, wwDBGrid1) + 1;
    // With a focus-frame margin of 2, margen is 3 and borde is 4 × 3 + 2 = 14 pixels.
    const int borde = 4 * margen + 2;
    QHeaderView* h = wwDBGrid1->horizontalHeader();
    // Printer names have no spaces to wrap at: their column takes the longest of the list and
    // of the terminals. A name column is never narrower than its title or its longest word;
    // the name columns share what the others leave (the grid scrolls sideways beyond it).
    int fijo = 0;
    std::vector<int> nombres;
    std::vector<int> minimos;
    for (int c = 0; c < int(kColumnasTerminal.size()); ++c) {
        const auto tipo = kColumnasTerminal[size_t(c)].tipo;
        // The printer column is sized first, so its width is already final when it is added to
        // fijo below.
        if (tipo == ColumnaTerminal::Impresora) {
            int texto = 0;
            for (const QString& n : delegate_->lista(tipo))
                texto = std::max(texto, fm.horizontalAdvance(n));
            for (int r = 0; r < modelo_->rowCount(); ++r)
                texto = std::max(texto, fm.horizontalAdvance(modelo_->index(r, c).data().toString()));
            const int ancho = std::max(texto + borde, h->sectionSizeHint(c));
            if (wwDBGrid1->columnWidth(c) != ancho)
                wwDBGrid1->setColumnWidth(c, ancho);
        }
        // Every column other than register, cashier and price list counts as fixed width, the
        // printer included.
        if (!esNombre(tipo)) {
            fijo += wwDBGrid1->columnWidth(c);
            continue;
        }
        int palabra = 0;
        for (int r = 0; r < modelo_->rowCount(); ++r)
            for (const QString& p : modelo_->index(r, c).data().toString().split(QLatin1Char(' ')))
                palabra = std::max(palabra, fm.horizontalAdvance(p));
        nombres.push_back(c);
        minimos.push_back(std::max(palabra + borde, h->sectionSizeHint(c)));
    }
    // A column that needs more than an even share takes what it needs; the others share the rest.
    std::vector<size_t> orden(nombres.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return minimos[a] > minimos[b]; });
    // Example: a 900 px viewport with 500 fixed leaves 400; minimums 200, 100 and 90 get 200 (the
    // even share would be 133), then 100 of the 200 left, then the last 100. When resto is short
    // or negative, each column gets its minimum and the grid scrolls.
    int resto = wwDBGrid1->viewport()->width() - fijo;
    int quedan = int(orden.size());
    for (const size_t i : orden) {
        const int ancho = std::max(minimos[i], resto / std::max(1, quedan));
        resto -= ancho;
        --quedan;
        if (wwDBGrid1->columnWidth(nombres[i]) != ancho)
            wwDBGrid1->setColumnWidth(nombres[i], ancho);
    }
    // Long names wrap: each row as tall as its longest (with room above and below), never
    // below a finger's.
    const QAbstractItemView* vista = wwDBGrid1;
    for (int r = 0; r < modelo_->rowCount(); ++r)
        wwDBGrid1->setRowHeight(r, std::max(ui::kRowHeight + 4, vista->sizeHintForRow(r) + 8));
}

void TfrmConfig::Cargar() {
    // Opening fails without registers or cashiers; the user is told, and the program ends instead
    // of showing a grid that could store nothing.
    const Preferencias::Apertura a = editor_.abrir();
    if (a == Preferencias::Apertura::SinCajas) {
        mensaje_.Mensaje({QStringLiteral("No existen cajas registradas."),
                          QStringLiteral("Salir"),
                          {},
                          messages::MessageIcon::Warning});
        terminarPrograma();
        return;
    }
    if (a == Preferencias::Apertura::SinCajeros) {
        mensaje_.Mensaje({QStringLiteral("No existen cajeros registrados."),
                          QStringLiteral("Salir"),
                          {},
                          messages::MessageIcon::Warning});
        terminarPrograma();
        return;
    }

    delegate_->setLista(ColumnaTerminal::Caja, editor_.cajas());
    delegate_->setLista(ColumnaTerminal::Cajero, editor_.cajeros());
    delegate_->setLista(ColumnaTerminal::ListaPrecios, editor_.listasPrecios());
    {
        // The reset and the jump to the first cell are the dialog's own moves: revirtiendo_ keeps
        // filaCambio from checking a row the user never left.
        const QScopedValueRollback<bool> guard(revirtiendo_, true);
        modelo_->reset();
        irA(0, 0);
    }
    mostrarGenerales();
}

void TfrmConfig::mostrarGenerales() {
    {
        // mostrando_ silences tomarGenerales while the controls are set one by one, so half-shown
        // settings never reach the editor.
        const QScopedValueRollback<bool> guard(mostrando_, true);
        mostrarEnControles(editor_.generales());
    }
    // What the controls could not show (a key role no longer listed) is saved as they show it.
    tomarGenerales();
}

void TfrmConfig::mostrarEnControles(const terminals::Generales& g) {
    cheImpComponentes->setChecked(g.impComponentes);
    cheVistaPrevia->setChecked(g.vistaPrevia);
    cheDsctos->setChecked(g.dsctos);
    cheIntercambio->setChecked(g.intercambio);
    cheClaveVendedor->setChecked(g.claveVendedor);
    cheTodaslascajas->setChecked(g.dialogoImpresion);

    // The role list is filled only in key mode; in name mode it stays empty and disabled.
    dbRolesClaves->clear();
    if (g.botonesClave) {
        opMostrarClave->setChecked(true);
        dbRolesClaves->setEnabled(true);
        for (const auto& [nombre, id] : editor_.rolesClaves())
            dbRolesClaves->addItem(nombre, id);
        // findData returns -1 for a role no longer listed, which leaves no role selected;
        // tomarGenerales then stores it as 0.
        dbRolesClaves->setCurrentIndex(dbRolesClaves->findData(g.rolClave));
    } else {
        opMostrarNombre->setChecked(true);
        dbRolesClaves->setEnabled(false);
    }
    pintarMuestra();
}

void TfrmConfig::tomarGenerales() {
    if (mostrando_)
        return;
    terminals::Generales g = editor_.generales(); // the colour is the picker's
    g.impComponentes = cheImpComponentes->isChecked();
    g.dsctos = cheDsctos->isChecked();
    g.intercambio = cheIntercambio->isChecked();
    g.vistaPrevia = cheVistaPrevia->isChecked();
    g.claveVendedor = cheClaveVendedor->isChecked();
    g.dialogoImpresion = cheTodaslascajas->isChecked();
    g.botonesClave = opMostrarClave->isChecked();
    // Role 0 is stored when the buttons show names or no role is selected.
    g.rolClave =
        g.botonesClave && dbRolesClaves->currentIndex() >= 0 ? dbRolesClaves->currentData().toInt() : 0;
    editor_.setGenerales(g);
}

void TfrmConfig::pintarMuestra() {
    // A stored text that is no colour shows an empty, hatched sample and is kept as it is.
    const std::optional<QColor>& color = editor_.generales().color;
    const QString fondo = color && color->isValid()
                              ? color->name()
                              : QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                               "stop:0 #ffffff, stop:1 #c9d1db)");
    Shape1->setStyleSheet(QStringLiteral("QPushButton#Shape1 { background: %1; border: 2px solid #3f4a57; "
                                         "border-radius: 4px; }")
                              .arg(fondo));
}

void TfrmConfig::opMostrarClick(int item) {
    // Switching to key mode refills the roles and selects the first, or none when the list is
    // empty; switching to names only disables the list and keeps its items.
    const bool clave = item == 0;
    dbRolesClaves->setEnabled(clave);
    if (!clave)
        return;
    dbRolesClaves->clear();
    for (const auto& [nombre, id] : editor_.rolesClaves())
        dbRolesClaves->addItem(nombre, id);
    dbRolesClaves->setCurrentIndex(dbRolesClaves->count() > 0 ? 0 : -1);
}

void TfrmConfig::Shape1MouseDown() {
    terminals::Generales g = editor_.generales();
    // The picker opens on the current colour when there is a valid one; otherwise it keeps
    // whatever it showed last.
    if (g.color && g.color->isValid())
        dlgColor->setCurrentColor(*g.color);
    // Cancelled: the sample keeps the colour it had.
    if (ui::showModal(*dlgColor) == QDialog::Accepted && dlgColor->selectedColor().isValid()) {
        g.color = dlgColor->selectedColor();
        editor_.setGenerales(g);
        pintarMuestra();
    }
}

void TfrmConfig::irA(int row, int column) {
    const QModelIndex i = modelo_->index(row, column);
    wwDBGrid1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    wwDBGrid1->scrollTo(i);
}

void TfrmConfig::filaCambio(const QModelIndex& current, const QModelIndex& previous) {
    // Ignored when the dialog moved the cursor itself, when there was no previous cell, or when
    // only the column changed within the row.
    if (revirtiendo_ || !previous.isValid() || previous.row() == current.row())
        return;
    // After the tap that moved the row has been handled in full.
    const QPersistentModelIndex fila(previous);
    // A persistent index follows the row when rows above it are deleted meanwhile, and it becomes
    // invalid when the row itself is deleted.
    QTimer::singleShot(0, this, [this, fila] { revisarFila(fila); });
}

void TfrmConfig::revisarFila(const QPersistentModelIndex& fila) {
    if (!fila.isValid() || fila.row() >= editor_.filas().rowCount())
        return; // deleted meanwhile
    const int row = fila.row();
    // A blank new row is removed rather than reported; the removal is the dialog's own move, so
    // filaCambio stays quiet.
    if (editor_.enBlanco(row)) {
        {
            const QScopedValueRollback<bool> guard(revirtiendo_, true);
            modelo_->deleteRow(row);
        }
        return;
    }
    const QString msg = editor_.validar(row);
    if (msg.isEmpty())
        return;
    {
        const QScopedValueRollback<bool> guard(revirtiendo_, true);
        // The cursor goes back to the faulty row, at the column it was left from, before the
        // message is shown.
        irA(row, fila.column());
    }
    mensaje_.Mensaje({msg, kAceptar, {}, messages::MessageIcon::Warning});
}

// True when the cursor may leave its row: there is no current row, the row was blank and has been
// removed, or it passes validar. False after telling the user what is wrong.
bool TfrmConfig::dejarFilaActual() {
    delegate_->terminarEdicion();
    const int row = wwDBGrid1->currentIndex().row();
    if (row < 0 || row >= editor_.filas().rowCount())
        return true;
    if (editor_.enBlanco(row)) {
        {
            const QScopedValueRollback<bool> guard(revirtiendo_, true);
            modelo_->deleteRow(row);
        }
        return true;
    }
    const QString msg = editor_.validar(row);
    if (msg.isEmpty())
        return true;
    mensaje_.Mensaje({msg, kAceptar, {}, messages::MessageIcon::Warning});
    return false;
}

void TfrmConfig::AgregarTerminal() {
    if (!editor_.abierta() || !dejarFilaActual())
        return;
    // The row is appended through the model so the view learns of it, and only then numbered by
    // the editor.
    const int r = modelo_->appendRow();
    editor_.asignarId(r);
    {
        const QScopedValueRollback<bool> guard(revirtiendo_, true);
        // The row just left was checked above, so this move must not check it again through
        // filaCambio.
        irA(r, 0);
    }
    wwDBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfrmConfig::QuitarTerminal() {
    const int row = wwDBGrid1->currentIndex().row();
    if (!editor_.abierta() || row < 0)
        return;
    delegate_->terminarEdicion();
    {
        const QScopedValueRollback<bool> guard(revirtiendo_, true);
        modelo_->deleteRow(row);
        // The cursor keeps its position, or moves to the new last row when the last one was
        // removed; a column of -1 after the deletion becomes 0.
        if (editor_.filas().rowCount() > 0)
            irA(qMin(row, editor_.filas().rowCount() - 1),
                wwDBGrid1->currentIndex().column() < 0 ? 0 : wwDBGrid1->currentIndex().column());
    }
}

void TfrmConfig::Button3Click() {
    if (!editor_.abierta() || !dejarFilaActual())
        return;
    // Blank new rows leave the grid as they leave the editor's rows.
    for (int r = editor_.filas().rowCount() - 1; r >= 0; --r)
        if (editor_.enBlanco(r)) {
            // Rows are removed from the last one back, so removing one never shifts a row still to
            // be checked.
            const QScopedValueRollback<bool> guard(revirtiendo_, true);
            modelo_->deleteRow(r);
        }
    // The position is taken after the blank rows are gone, to put the cursor back if a conflict
    // reloads the rows.
    const int fila = wwDBGrid1->currentIndex().row();
    const int columna = qMax(0, wwDBGrid1->currentIndex().column());

    const Preferencias::Resultado r = editor_.guardar();
    switch (r.tipo) {
    case Preferencias::Resultado::Tipo::Invalida: {
        {
            const QScopedValueRollback<bool> guard(revirtiendo_, true);
            // The cursor moves to row r.fila, first column, before the message is shown.
            irA(r.fila, 0);
        }
        mensaje_.Mensaje({r.mensaje, kAceptar, {}, messages::MessageIcon::Warning});
        return;
    }
    case Preferencias::Resultado::Tipo::Conflicto: {
        // The rows and settings as read again, with the user's edits that do not collide.
        {
            const QScopedValueRollback<bool> guard(revirtiendo_, true);
            // The position kept above is clamped to the reloaded rows: with 3 rows left, a cursor
            // that was on row 5 lands on row 2.
            modelo_->reset();
            if (editor_.filas().rowCount() > 0)
                irA(qBound(0, fila, editor_.filas().rowCount() - 1), columna);
        }
        mostrarGenerales();
        mensaje_.Mensaje({r.mensaje, kAceptar, {}, messages::MessageIcon::Warning});
        return;
    }
    case Preferencias::Resultado::Tipo::Guardado:
        break;
    }
    const QString guardados = QStringLiteral("Datos guardados");
    try {
        // Reading everything back shows the rows as stored; Cargar can itself end the program, for
        // instance when the registers are gone.
        Cargar();
    } catch (...) {
        // What was stored stays saved, whatever the reload says next.
        mensaje_.Mensaje({guardados, kAceptar, {}, messages::MessageIcon::Information});
        // base::ProgramEnd, thrown by the default fin_, still leaves through here after the
        // message.
        throw;
    }
    mensaje_.Mensaje({guardados, kAceptar, {}, messages::MessageIcon::Information});
}

void TfrmConfig::reject() {
    // After terminarPrograma, or without an open editor, there is nothing to discard or ask.
    if (terminado_ || !editor_.abierta()) {
        QDialog::reject();
        return;
    }
    delegate_->terminarEdicion();
    // Held edits are dropped and the grid is reset to the editor's rows before the user is asked.
    editor_.descartar();
    mostrarFilasLeidas();
    const int r = mensaje_.Mensaje(
        {QStringLiteral("Se recomienda salga de todas las sesiones y vuelva a entrar."),
         QStringLiteral("Cerrar"), QStringLiteral("Solo guardar"), messages::MessageIcon::Information});
    // 0 is the first choice, Cerrar; Solo guardar just closes the dialog.
    if (r == 0) {
        // "Cerrar": an unsaved working order is discarded and the station's terminal set free.
        terminals::liberarTerminal(ibVarios_, idTerminal_ ? idTerminal_() : 0);
        // With the default fin_, the end throws, so the close below is reached only when fin_
        // returns.
        terminarPrograma();
    }
    QDialog::reject();
}

void TfrmConfig::mostrarFilasLeidas() {
    // The reset moves the cursor; revirtiendo_ keeps that move from checking a row.
    const QScopedValueRollback<bool> guard(revirtiendo_, true);
    modelo_->reset();
}

void TfrmConfig::terminarPrograma() {
    // Set first, so that the rejects that follow close at once without discarding or asking.
    terminado_ = true;
    editor_.cerrarConexion();
    mostrarFilasLeidas();
    // When the end comes back here (tests), the screen just closes; not before its loop runs.
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
    fin_();
}
