/*
 * Builds and runs a two-tab folders dialog. One tab edits the folder list through a sorted,
 * filtered proxy over the editor's model, using CeldasFolder cells. The other shows a chosen
 * folder's articles from a row set. A shared keyboard toggle and the close button sit in the tab
 * bar's corner. Showing the dialog sizes it and refreshes the current tab; closing drops any open
 * cell editor and then the editor's unsaved changes.
 */
#include "folders/screens/TfrmFolders.h"

#include "db/RowSetModel.h"
#include "folders/screens/CeldasFolder.h"
#include "folders/screens/TablaTactil.h"
#include "folders/screens/TecladoAMano.h"
#include "ui/FilasAlContenido.h"
#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The tabs' buttons share their rows with a field or a title: narrower than the theme's action
// buttons. Enter belongs to the grid's editor, never to a button.
const QSize kBoton(ui::kActionButton.width() * 2 / 3, ui::kFieldHeight);

// Bold label for the field captions and titles in both tabs.
QLabel* etiqueta(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Vertical layout installed on the tab itself, using the dialog spacing for both margins and gaps.
QVBoxLayout* columna(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(ui::kDialogSpacing, ui::kDialogSpacing, ui::kDialogSpacing, ui::kDialogSpacing);
    l->setSpacing(ui::kDialogSpacing);
    return l;
}

// Horizontal row created without a parent; the column layout it is added to takes ownership of it.
QHBoxLayout* fila() {
    auto* l = new QHBoxLayout;
    l->setSpacing(ui::kDialogSpacing);
    return l;
}

} // namespace

TfrmFolders::TfrmFolders(db::Database& ibBd, TfrmMensaje& mensaje, TfrmFolderAddArt& addArt, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmFolders"), QStringLiteral("Folder's"), parent), mensaje_(mensaje),
      addArt_(addArt), editor_(ibBd) {
    setModal(true);
    construir();
}

TfrmFolders::~TfrmFolders() {
    // The grids read rows that end before the dialog does: they go first, and an open
    // editor goes without writing into them.
    celdas_->descartar();
    delete pgcFolders;
}

void TfrmFolders::construir() {
    pgcFolders = new QTabWidget(this);
    pgcFolders->setObjectName(QStringLiteral("pgcFolders"));
    pgcFolders->tabBar()->setMinimumHeight(ui::kButtonHeight);
    pgcFolders->tabBar()->setExpanding(false);
    // Tabs are tapped like buttons, and the bar holds the screen's buttons beside them.
    pgcFolders->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: %1px; padding: 2px %2px; }")
                                  .arg(ui::kActionButton.height())
                                  .arg(2 * ui::kDialogSpacing));
    // Both tabs are built before addTab, which reparents them to the tab widget.
    tabFolders = construirFolders();
    tabFoldArt = construirArticulos();
    pgcFolders->addTab(tabFolders, QStringLiteral("Folder's"));
    pgcFolders->addTab(tabFoldArt, QStringLiteral("Folder's Artículos"));
    // Connected after the tabs are added, so adding the first tab triggers no refresh.
    connect(pgcFolders, &QTabWidget::currentChanged, this, &TfrmFolders::pgcFoldersChange);

    // The keyboard and its button start out parented to the dialog. The button then moves into the
    // corner widget's layout, and the keyboard goes into the body.
    const folders::TecladoAMano teclado = folders::tecladoAMano(this, kBoton);
    btnTeclado = teclado.boton;
    tAlfanumerico = teclado.teclado;
    btnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), this,
                                QStringLiteral("cancelar"), kBoton);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Beside the tabs, so that the keyboard leaves the grid as much room as it can.
    auto* esquina = new QWidget(pgcFolders);
    auto* botones = new QHBoxLayout(esquina);
    botones->setContentsMargins(0, 0, 0, 4);
    botones->setSpacing(ui::kDialogSpacing);
    botones->addWidget(btnTeclado);
    botones->addWidget(btnCerrar);
    for (QPushButton* b : {btnTeclado, btnCerrar})
        b->setFixedHeight(ui::kButtonHeight);
    pgcFolders->setCornerWidget(esquina, Qt::TopRightCorner);

    // Stretch 1 gives the tabs all spare height; the keyboard below keeps its own size when it is
    // shown.
    body()->addWidget(pgcFolders, 1);
    body()->addWidget(tAlfanumerico);
}

QWidget* TfrmFolders::construirFolders() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabFolders"));

    edFiltro = new QLineEdit(tab);
    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    edFiltro->setClearButtonEnabled(true);
    edFiltro->setMinimumWidth(100);

    wdbFolder = new QTableView(tab);
    wdbFolder->setObjectName(QStringLiteral("wdbFolder"));
    // Sorting and filtering change only what the grid shows; rows keep their place while edited.
    foldersVista_ = new QSortFilterProxyModel(this);
    foldersVista_->setSourceModel(&editor_.modelo());
    // An edit also leaves the filter alone, so a row edited so that it no longer matches stays
    // visible until the filter text changes.
    foldersVista_->setDynamicSortFilter(false);
    foldersVista_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    foldersVista_->setSortCaseSensitivity(Qt::CaseInsensitive);
    // -1 matches the filter text against every column, the position included.
    foldersVista_->setFilterKeyColumn(-1);
    wdbFolder->setModel(foldersVista_);
    const int nombre = folders::EditorFolders::kColumnaNombre;
    const int posicion = folders::EditorFolders::kColumnaPosicion;
    // Kept in celdas_ so that the destructor and done() can discard its open editor.
    celdas_ = new folders::CeldasFolder(wdbFolder, nombre, posicion);
    wdbFolder->setItemDelegate(celdas_);
    wdbFolder->setSelectionBehavior(QAbstractItemView::SelectItems);
    wdbFolder->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens an editor on whichever cell becomes current, so moving through the grid
    // edits it cell by cell.
    wdbFolder->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    folders::hacerTactil(wdbFolder);
    // No column is sorted at first, so rows show in the model's order; being clearable lets a
    // third tap on a header return to that order.
    wdbFolder->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    wdbFolder->horizontalHeader()->setSortIndicatorClearable(true);
    wdbFolder->setSortingEnabled(true);
    const int ch = wdbFolder->fontMetrics().averageCharWidth();
    wdbFolder->horizontalHeader()->setSectionResizeMode(nombre, QHeaderView::Stretch);
    wdbFolder->horizontalHeader()->setSectionResizeMode(posicion, QHeaderView::Fixed);
    // Ten average characters but no less than 150 pixels: at 8 pixels a character that gives 150,
    // at 20 it gives 200.
    wdbFolder->horizontalHeader()->resizeSection(posicion, qMax(ch * 10, 150));
    wdbFolder->horizontalHeader()->setMinimumSectionSize(ch * 10);
    // Each keystroke filters again; the text is matched as a fixed substring, not a pattern.
    connect(edFiltro, &QLineEdit::textChanged, foldersVista_, &QSortFilterProxyModel::setFilterFixedString);

    btnNuevoFldr = ui::touchButton(QStringLiteral("Nuevo"), QStringLiteral("btnNuevoFldr"), tab, {}, kBoton);
    connect(btnNuevoFldr, &QPushButton::clicked, this, &TfrmFolders::btnNuevoFldrClick);
    btnEliminarFldr = ui::touchButton(QStringLiteral("Eliminar"), QStringLiteral("btnEliminarFldr"), tab,
                                      QStringLiteral("peligro"), kBoton);
    connect(btnEliminarFldr, &QPushButton::clicked, this, &TfrmFolders::btnEliminarFldrClick);
    btnAgregaLinea = ui::touchButton(QStringLiteral("Agregar lineas Microsip"),
                                     QStringLiteral("btnAgregaLinea"), tab, {}, kBoton);
    connect(btnAgregaLinea, &QPushButton::clicked, this, &TfrmFolders::btnAgregaLineaClick);
    btnGuardarFldr = ui::touchButton(QStringLiteral("Guardar"), QStringLiteral("btnGuardarFldr"), tab,
                                     QStringLiteral("aceptar"), kBoton);
    connect(btnGuardarFldr, &QPushButton::clicked, this, &TfrmFolders::btnGuardarFldrClick);

    // One row under the grid, so that the grid keeps room when the keyboard is shown.
    QHBoxLayout* botones = fila();
    botones->addWidget(btnNuevoFldr);
    botones->addWidget(btnEliminarFldr);
    botones->addWidget(etiqueta(QStringLiteral("Filtrar:"), tab));
    botones->addWidget(edFiltro, 1);
    botones->addWidget(btnAgregaLinea);
    botones->addWidget(btnGuardarFldr);
    QVBoxLayout* l = columna(tab);
    l->addWidget(wdbFolder, 1);
    l->addLayout(botones);
    return tab;
}

QWidget* TfrmFolders::construirArticulos() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabFoldArt"));

    dbFolders = new QComboBox(tab);
    dbFolders->setObjectName(QStringLiteral("dbFolders"));
    dbFolders->setMinimumHeight(ui::kButtonHeight);
    dbFolders->setMinimumWidth(360);
    dbFolders->setMaxVisibleItems(10);
    // currentIndexChanged also fires on index changes made in code, so dbFoldersChange runs then
    // as well, not only on a tap.
    connect(dbFolders, &QComboBox::currentIndexChanged, this, &TfrmFolders::dbFoldersChange);

    wdbArticulos = new QTableView(tab);
    wdbArticulos->setObjectName(QStringLiteral("wdbArticulos"));
    // The model wraps editor_.articulos() with one text column, taken from NOMBRE and headed
    // Artículos.
    articulosModel_ = new db::RowSetModel(editor_.articulos(), this);
    articulosModel_->addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Artículos"),
                               db::RowSetModel::Kind::Text, false);
    wdbArticulos->setModel(articulosModel_);
    wdbArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    wdbArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Articles are only viewed and picked here; changes go through the Agregar and Quitar buttons.
    wdbArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wdbArticulos->horizontalHeader()->setStretchLastSection(true);
    folders::hacerTactil(wdbArticulos);
    ui::filasAlContenido(wdbArticulos);

    btnAddArtFolder = ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAddArtFolder"), tab,
                                      QStringLiteral("aceptar"), kBoton);
    connect(btnAddArtFolder, &QPushButton::clicked, this, &TfrmFolders::btnAddArtFolderClick);
    btnQuitar = ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), tab,
                                QStringLiteral("peligro"), kBoton);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmFolders::btnQuitarClick);

    // The folder list has the row to itself: folder names run to 50 characters.
    QHBoxLayout* arriba = fila();
    arriba->addWidget(etiqueta(QStringLiteral("Folder's"), tab));
    arriba->addWidget(dbFolders, 1);
    QHBoxLayout* titulo = fila();
    // Stretch 1 pushes the buttons to the right; AlignBottom keeps the title next to the grid
    // below.
    titulo->addWidget(etiqueta(QStringLiteral("Artículos  Asignados"), tab), 1, Qt::AlignBottom);
    titulo->addWidget(btnQuitar);
    titulo->addWidget(btnAddArtFolder);
    QVBoxLayout* l = columna(tab);
    l->addLayout(arriba);
    l->addLayout(titulo);
    l->addWidget(wdbArticulos, 1);
    return tab;
}

void TfrmFolders::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // Spontaneous shows from the window system keep the size, position and data the user had; only
    // a show made by the program refits and refreshes.
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Room is left for the window's title bar.
        resize(qMin(1100, a.width() - 24), qMin(820, a.height() - 48));
        // rect() already has the new size, so this centres the window on the available area.
        move(a.center() - rect().center());
    }
    // The tab the screen opens on is shown anew, as when it is chosen.
    pgcFoldersChange(pgcFolders->currentIndex());
}

void TfrmFolders::done(int r) {
    // The cell editor closes first, without committing, so no pending text reaches the model after
    // the editor's changes are dropped.
    celdas_->descartar();
    // Folder edits not saved with "Guardar" end with the screen.
    editor_.descartar();
    ui::TouchDialog::done(r);
}

void TfrmFolders::pgcFoldersChange(int index) {
    // Tab changes while hidden load nothing; showEvent refreshes the current tab when the dialog
    // appears.
    if (!isVisible())
        return;
    // The tab is found by widget rather than by index, so reordering the tabs does not change
    // which one is loaded.
    if (pgcFolders->widget(index) == tabFolders)
        tabFoldersShow();
    else
        tabFoldArtShow();
}
