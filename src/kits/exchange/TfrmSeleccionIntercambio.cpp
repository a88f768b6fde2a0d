/*
 * Shows the exchange selection for one component of a kit line: a paged grid of substitute
 * buttons, the table of rows already chosen, and the units still to select. Buttons, menu actions
 * and Inicializar each call into kits::SeleccionIntercambio, which writes the change at once;
 * refresca then resets the table model and keeps the same article current. CargarIntercambios and
 * ResolverExceso load a component and show the dialog. done applies the closing rule, so the
 * dialog closes only when the chosen units match the required ones, after the shortfall has gone
 * to the base row, or when the rule itself throws.
 */
#include "kits/exchange/TfrmSeleccionIntercambio.h"

#include "db/Decimal.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "kits/exchange/NumeroGeneral.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A page holds 6 rows of 4 tiles; more than 24 substitutes bring up the page buttons.
constexpr int kFilas = 6;
constexpr int kColumnas = 4;

const QString kAceptar = QStringLiteral("Aceptar");

// Units in the list read as the texts write them, right-aligned; the note mark centred.
class ColumnaDelegate : public QStyledItemDelegate {
public:
    ColumnaDelegate(Qt::Alignment alineacion, QObject* parent)
        : QStyledItemDelegate(parent), alineacion_(alineacion) {}
    // Example: 2.50000 read as a decimal shows "2.5" or "2,5" depending on the system's separator;
    // values of other types keep the default text.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        // Units as read (a decimal) or as the dialog counted them (a double).
        if (value.typeId() == QMetaType::Double || value.metaType() == QMetaType::fromType<db::Decimal>())
            return kits::numeroGeneral(value.toDouble());
        return QStyledItemDelegate::displayText(value, locale);
    }

protected:
    // The base call fills the option from the model first; the alignment is then replaced, and
    // vertical centring is always added.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = alineacion_ | Qt::AlignVCenter;
    }

private:
    Qt::Alignment alineacion_;
};

// Page buttons: half an action button wide.
const QSize kBotonPagina(ui::kActionButton.width() / 2, ui::kActionButton.height());

// An empty hint sets neither a tooltip nor a status tip, as for "Cantidad".
QAction* accion(QMenu* menu, const QString& text, const char* name, const QString& hint) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    return a;
}

} // namespace

// The dialog owns the selection data; mensaje, unidades and nota are held by reference and must
// outlive it.
TfrmSeleccionIntercambio::TfrmSeleccionIntercambio(std::unique_ptr<kits::SeleccionIntercambio> seleccion,
                                                   TfrmMensaje& mensaje, TfrmUnidades& unidades,
                                                   TfrmNota& nota, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmSeleccionIntercambio"), QStringLiteral("Seleccione"), parent),
      sel_(std::move(seleccion)), mensaje_(mensaje), unidades_(unidades), nota_(nota) {
    setModal(true);

    lblUnidades = new QLabel(this);
    lblUnidades->setObjectName(QStringLiteral("lblUnidades"));
    lblUnidades->setAlignment(Qt::AlignCenter);
    lblUnidades->setProperty("estilo", QStringLiteral("titulo"));

    dbBotones = new ui::TileGrid(this);
    dbBotones->setObjectName(QStringLiteral("dbBotones"));
    dbBotones->setGridSize(kFilas, kColumnas);
    dbBotones->setMinimumSize(520, 400);
    connect(dbBotones, &ui::TileGrid::tileClicked, this, &TfrmSeleccionIntercambio::dbCampoClick);
    // Flick scrolling moves the grid without using the page buttons, so their state is rechecked
    // whenever the scroller's state changes.
    connect(QScroller::scroller(dbBotones->viewport()), &QScroller::stateChanged, this,
            &TfrmSeleccionIntercambio::actualizaPaginas);

    btnArriba =
        ui::touchButton(QStringLiteral("▲"), QStringLiteral("btnArriba"), this, QString(), kBotonPagina);
    btnAbajo =
        ui::touchButton(QStringLiteral("▼"), QStringLiteral("btnAbajo"), this, QString(), kBotonPagina);
    connect(btnArriba, &QPushButton::clicked, this, [this] { pagina(-1); });
    connect(btnAbajo, &QPushButton::clicked, this, [this] { pagina(1); });

    // The model reads sel_->renglones() itself; after every reload of the row set, refresca resets
    // it.
    modelo_ = new db::RowSetModel(sel_->renglones(), this);
    modelo_->addColumn(QStringLiteral("NARTICULO"), QStringLiteral("Artículo"), db::RowSetModel::Kind::Text,
                       false);
    modelo_->addColumn(QStringLiteral("UNIDADES"), QStringLiteral("Unidades"), db::RowSetModel::Kind::Text,
                       false);
    modelo_->addColumn(QStringLiteral("TNOTA"), QStringLiteral("N"), db::RowSetModel::Kind::Text, false);

    dbIntercambios = new QTableView(this);
    dbIntercambios->setObjectName(QStringLiteral("dbIntercambios"));
    dbIntercambios->setModel(modelo_);
    dbIntercambios->setItemDelegateForColumn(1, new ColumnaDelegate(Qt::AlignRight, dbIntercambios));
    dbIntercambios->setItemDelegateForColumn(2, new ColumnaDelegate(Qt::AlignHCenter, dbIntercambios));
    // Nothing is edited in the table; units and notes change only through the menu actions and
    // buttons.
    dbIntercambios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbIntercambios->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbIntercambios->setSelectionMode(QAbstractItemView::SingleSelection);
    dbIntercambios->verticalHeader()->setVisible(false);
    // A long name wraps; its row grows to show it whole.
    dbIntercambios->verticalHeader()->setMinimumSectionSize(ui::kButtonHeight);
    dbIntercambios->verticalHeader()->setDefaultSectionSize(ui::kButtonHeight);
    dbIntercambios->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbIntercambios->horizontalHeader()->setMinimumHeight(ui::kRowHeight);
    dbIntercambios->horizontalHeader()->setHighlightSections(false);
    dbIntercambios->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbIntercambios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    dbIntercambios->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    dbIntercambios->setColumnWidth(1, 110);
    dbIntercambios->setColumnWidth(2, 40);
    dbIntercambios->setWordWrap(true);
    dbIntercambios->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    dbIntercambios->setMinimumWidth(360);
    dbIntercambios->setContextMenuPolicy(Qt::CustomContextMenu);

    pMenu = new QMenu(this);
    pMenu->setObjectName(QStringLiteral("pMenu"));
    pMenu->setToolTipsVisible(true);
    MasUno1 = accion(pMenu, QStringLiteral("Mas Uno"), "MasUno1",
                     QStringLiteral("Incrementar el artículo seleccionado"));
    MenosUno1 = accion(pMenu, QStringLiteral("Menos Uno"), "MenosUno1",
                       QStringLiteral("Disminuir el artículo seleccionado"));
    Cantidad1 = accion(pMenu, QStringLiteral("Cantidad"), "Cantidad1", QString());
    Nota1 = accion(pMenu, QStringLiteral("Nota"), "Nota1",
                   QStringLiteral("Agregar nota al artículo seleccionado"));
    QuitarNota1 = accion(pMenu, QStringLiteral("Quitar Nota"), "QuitarNota1",
                         QStringLiteral("Quitar nota al artículo seleccionado"));
    connect(MasUno1, &QAction::triggered, this, &TfrmSeleccionIntercambio::MasUno1Click);
    connect(MenosUno1, &QAction::triggered, this, &TfrmSeleccionIntercambio::MenosUno1Click);
    connect(Cantidad1, &QAction::triggered, this, &TfrmSeleccionIntercambio::Cantidad1Click);
    connect(Nota1, &QAction::triggered, this, &TfrmSeleccionIntercambio::Nota1Click);
    connect(QuitarNota1, &QAction::triggered, this, &TfrmSeleccionIntercambio::QuitarNota1Click);
    // A context-menu request on the table opens the same menu as btnOpcion, at the point of the
    // request.
    connect(dbIntercambios, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pMenu->popup(dbIntercambios->viewport()->mapToGlobal(p)); });

    btnOpcion = ui::touchButton(QStringLiteral("…"), QStringLiteral("btnOpcion"), this);
    btnOpcion->setFixedSize(ui::kActionButton.height(), ui::kActionButton.height());
    connect(btnOpcion, &QPushButton::clicked, this, &TfrmSeleccionIntercambio::btnOpcionClick);

    lblOrigen = new QLabel(this);
    lblOrigen->setObjectName(QStringLiteral("lblOrigen"));
    lblOrigen->setWordWrap(true);
    QFont origen = lblOrigen->font();
    origen.setPixelSize(18);
    lblOrigen->setFont(origen);

    // pbtnCancelar reads "Inicializar" and clears the component's rows; it does not close the
    // dialog.
    pbtnCancelar =
        addButton(QStringLiteral("Inicializar"), QStringLiteral("pbtnCancelar"), QStringLiteral("peligro"));
    pbtnAceptar = addButton(kAceptar, QStringLiteral("pbtnAceptar"), QStringLiteral("aceptar"));
    connect(pbtnCancelar, &QPushButton::clicked, this, &TfrmSeleccionIntercambio::pbtnCancelarClick);
    // accept ends in done, so Aceptar also passes the closing rule.
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    // The origin takes the row's free width, left of the buttons.
    buttonRow()->insertWidget(0, lblOrigen, 1);
    // After the insert, the former first item sits at index 1; giving it a stretch of 0 leaves the
    // free width to lblOrigen.
    buttonRow()->setStretch(1, 0);

    auto* paginas = new QHBoxLayout;
    paginas->addStretch(1);
    paginas->addWidget(btnArriba);
    paginas->addWidget(btnAbajo);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(dbBotones, 1);
    izquierda->addLayout(paginas);

    auto* opcion = new QVBoxLayout;
    opcion->addWidget(btnOpcion);
    opcion->addStretch(1);
    auto* derecha = new QHBoxLayout;
    derecha->setSpacing(ui::kDialogSpacing / 2);
    derecha->addWidget(dbIntercambios, 1);
    derecha->addLayout(opcion);

    auto* medio = new QHBoxLayout;
    medio->setSpacing(ui::kDialogMargin);
    // The button grid takes three parts of the width and the chosen rows two.
    medio->addLayout(izquierda, 3);
    medio->addLayout(derecha, 2);

    body()->addWidget(lblUnidades);
    body()->addLayout(medio, 1);
    resize(1000, 680);
}

TfrmSeleccionIntercambio::~TfrmSeleccionIntercambio() = default;

void TfrmSeleccionIntercambio::setBotones(const QString& modo, int rolClave) {
    sel_->setBotones(modo, rolClave);
}

void TfrmSeleccionIntercambio::MuestraOrigen(const QString& articulo) {
    lblOrigen->setText(QStringLiteral("Artículo Origen: ") + articulo);
}

bool TfrmSeleccionIntercambio::CargarIntercambios(int ArtOrigenId, int ComponenteId, int DetalleId,
                                                  double Unidades, double UniPrincipal) {
    return carga(ArtOrigenId, ComponenteId, DetalleId, Unidades, UniPrincipal, false);
}

void TfrmSeleccionIntercambio::ResolverExceso(int ArtOrigenId, int ComponenteId, int DetalleId,
                                              double Unidades, double UniPrincipal) {
    carga(ArtOrigenId, ComponenteId, DetalleId, Unidades, UniPrincipal, true);
}

// ResolverExceso passes true, so an excess is shown even with no substitutes; CargarIntercambios
// passes false and gets false, with no dialog, when there are none.
bool TfrmSeleccionIntercambio::carga(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades,
                                     double UniPrincipal, bool aunSinBotones) {
    sel_->Carga(ArtOrigenId, ComponenteId, DetalleId, Unidades, UniPrincipal);
    // Example: 6 required shows "Seleccione 6 unidades."; 2.5 shows "Seleccione 2,5 unidades."
    // where the separator is a comma.
    lblUnidades->setText(QStringLiteral("Seleccione ") + kits::numeroGeneral(sel_->requeridas()) +
                         QStringLiteral(" unidades."));
    llenaBotones();
    // The buttons and the list are filled before the early return, so the dialog's state follows
    // the new component even when it is not shown.
    refresca(0);
    if (sel_->sustitutos().empty() && !aunSinBotones)
        return false;
    ui::showModal(*this);
    return true;
}

void TfrmSeleccionIntercambio::llenaBotones() {
    const auto& s = sel_->sustitutos();
    // Each tile keeps its substitute's article id, which dbCampoClick reads back.
    dbBotones->setCount(int(s.size()));
    for (int i = 0; i < int(s.size()); ++i) {
        dbBotones->setTileText(i, s[size_t(i)].boton);
        dbBotones->setTileData(i, s[size_t(i)].idArt);
        dbBotones->setTileName(i, QStringLiteral("dbCampo"));
    }
    actualizaPaginas();
}

void TfrmSeleccionIntercambio::ActualizaListado() {
    // The current article is read before the reload, since its row number can change in the reread
    // list.
    const int elegido = renglonActual() >= 0 ? sel_->articulo(renglonActual()) : 0;
    sel_->ActualizaListado();
    refresca(elegido);
}

// The model follows the reread rows; the selection stays on the same article when it is
// still listed, else on the first row.
void TfrmSeleccionIntercambio::refresca(int articuloElegido) {
    modelo_->reset();
    // 0 means no preferred article; the first row is then chosen when there is one.
    int row = articuloElegido ? sel_->renglonDe(articuloElegido) : -1;
    if (row < 0 && sel_->numRenglones() > 0)
        row = 0;
    if (row >= 0)
        dbIntercambios->setCurrentIndex(modelo_->index(row, 0));
}

int TfrmSeleccionIntercambio::renglonActual() const {
    const QModelIndex i = dbIntercambios->currentIndex();
    // The bound check drops a current index left over from before a reload that shortened the
    // list.
    return i.isValid() && i.row() < sel_->numRenglones() ? i.row() : -1;
}

void TfrmSeleccionIntercambio::AgregaUnidad(double UnidadAdd, int tempArtId) {
    double p = sel_->pendientes();
    // Pending units of 0 or less at the stored scale, for example 6 chosen of 6, refuse any
    // further unit.
    if (!(kits::aEscalaUnidades(p) > 0)) {
        mensaje_.Mensaje({QStringLiteral("Ya ha seleccionado los intercambio suficientes."),
                          kAceptar,
                          {},
                          messages::MessageIcon::Warning});
        return;
    }
    // Example: with 0.5 pending and a button adding 1, the warning shows 0.5 and the units dialog
    // asks again until the entry is 0.5 or less; p stays fixed meanwhile.
    while (kits::aEscalaUnidades(p) < kits::aEscalaUnidades(UnidadAdd)) {
        mensaje_.Mensaje({QStringLiteral("Solo resta intercambiar ") + kits::numeroGeneral(p),
                          kAceptar,
                          {},
                          messages::MessageIcon::Warning});
        UnidadAdd = unidades_.Unidades();
    }
    sel_->Agrega(UnidadAdd, tempArtId);
    // The selection follows the article just added, whether its row existed or was inserted.
    refresca(tempArtId);
}

void TfrmSeleccionIntercambio::dbCampoClick(int index) {
    AgregaUnidad(1, dbBotones->tileData(index).toInt());
}

void TfrmSeleccionIntercambio::btnOpcionClick() {
    pMenu->popup(QCursor::pos());
}

void TfrmSeleccionIntercambio::MasUno1Click() {
    const int row = renglonActual();
    if (row >= 0)
        AgregaUnidad(1, sel_->articulo(row));
}

void TfrmSeleccionIntercambio::MenosUno1Click() {
    const int row = renglonActual();
    if (row < 0)
        return;
    // The article is read before MenosUno because the row may be deleted; refresca then falls back
    // to the first row.
    const int art = sel_->articulo(row);
    sel_->MenosUno(row);
    refresca(art);
}

void TfrmSeleccionIntercambio::Cantidad1Click() {
    const int row = renglonActual();
    if (row < 0)
        return;
    const int art = sel_->articulo(row);
    // This article's own row is left out because FijaUnidades replaces its units. Example: with 6
    // required, this row at 2 and the others at 3, up to 3 may be entered.
    const double p = sel_->requeridas() - sel_->UnidadesSeleccionada(art);
    const double n = unidades_.Unidades();
    // The comparison is made at the stored scale, so an entry that exceeds p only beyond five
    // decimals is accepted.
    if (kits::aEscalaUnidades(n) > kits::aEscalaUnidades(p)) {
        mensaje_.Mensaje(
            {QStringLiteral("La unidades indicadas son mayores a las pendientes por intercambiar.\n"
                            "Puede ingresar ") +
                 kits::numeroGeneral(p),
             kAceptar,
             {},
             messages::MessageIcon::Warning});
        return;
    }
    sel_->FijaUnidades(row, n);
    refresca(art);
}

void TfrmSeleccionIntercambio::Nota1Click() {
    const int row = renglonActual();
    if (row < 0)
        return;
    const int art = sel_->articulo(row);
    // The note dialog changes the row in renglones() itself; Aplica is what stores that change.
    nota_.CargaIntercambio(sel_->renglones(), row);
    sel_->Aplica();
    refresca(art);
}

void TfrmSeleccionIntercambio::QuitarNota1Click() {
    const int row = renglonActual();
    if (row < 0)
        return;
    const int art = sel_->articulo(row);
    sel_->QuitarNota(row);
    refresca(art);
}

void TfrmSeleccionIntercambio::pbtnCancelarClick() {
    // The base row goes too, so the chosen units fall to 0 and closing will ask about the
    // shortfall.
    sel_->Inicializar();
    refresca(0);
}

// Every way out (Aceptar, the close box, Escape) passes the closing rule.
void TfrmSeleccionIntercambio::done(int r) {
    using Cierre = kits::SeleccionIntercambio::Cierre;
    Cierre cierre;
    try {
        cierre = sel_->ReglaCierre();
    } catch (...) {
        // A database that fails here must not hold the station inside a dialog it cannot leave.
        ui::TouchDialog::done(r);
        throw;
    }
    switch (cierre) {
    case Cierre::Faltan:
        // An answer other than 0, the "Si" button, keeps the dialog open, whatever r asked for.
        if (mensaje_.Mensaje(
                {QStringLiteral("No ha seleccionado los suficientes artículos para el intercambio.\n"
                                "¿Confirma Salir?"),
                 QStringLiteral("Si"), QStringLiteral("No"), messages::MessageIcon::Warning}) != 0)
            return;
        // Confirming gives the shortfall to the base row, for example 2 units when 4 of 6 are
        // chosen, so the line closes complete.
        sel_->CompletaBase();
        refresca(sel_->componente());
        break;
    case Cierre::Excede:
        mensaje_.Mensaje({QStringLiteral("Por favor elimine intercambios, excede de la cantidad autorizada"),
                          kAceptar,
                          {},
                          messages::MessageIcon::Error});
        // An excess keeps the dialog open on every way out until rows are reduced.
        return;
    case Cierre::Completo:
        break;
    }
    ui::TouchDialog::done(r);
}

void TfrmSeleccionIntercambio::pagina(int direccion) {
    QScrollBar* bar = dbBotones->verticalScrollBar();
    // A flick in progress is stopped first so that it does not carry on from the new position.
    QScroller::scroller(dbBotones->viewport())->stop();
    // One page is the viewport's height; the scroll bar clamps a value past either end.
    bar->setValue(bar->value() + direccion * dbBotones->viewport()->height());
    actualizaPaginas();
}

void TfrmSeleccionIntercambio::actualizaPaginas() {
    // Example: 24 substitutes fit one page and hide both buttons; 25 show them.
    const bool varias = dbBotones->count() > kFilas * kColumnas;
    btnArriba->setVisible(varias);
    btnAbajo->setVisible(varias);
    const QScrollBar* bar = dbBotones->verticalScrollBar();
    // Each button is enabled only while the grid can still scroll in its direction.
    btnArriba->setEnabled(bar->value() > bar->minimum());
    btnAbajo->setEnabled(bar->value() < bar->maximum());
}

void TfrmSeleccionIntercambio::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // Centred on the main window, and never pushed off the screen by a small one.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect pantalla = s ? s->availableGeometry() : QRect();
    const QWidget* w = parentWidget() ? parentWidget()->window() : nullptr;
    // The centre is the parent window's when that window is visible, otherwise the centre of the
    // screen's available area.
    const QPoint centro = w && w->isVisible() ? w->frameGeometry().center() : pantalla.center();
    QRect r(QPoint(), frameGeometry().size());
    r.moveCenter(centro);
    if (!pantalla.isEmpty()) {
        // Right and bottom are pulled in first and left and top last, so a dialog larger than the
        // screen keeps its top-left corner on screen.
        r.moveRight(std::min(r.right(), pantalla.right()));
        r.moveBottom(std::min(r.bottom(), pantalla.bottom()));
        r.moveLeft(std::max(r.left(), pantalla.left()));
        r.moveTop(std::max(r.top(), pantalla.top()));
    }
    move(r.topLeft());
    // The page buttons are rechecked on show, once the grid has been sized and its scroll range is
    // known.
    actualizaPaginas();
}
