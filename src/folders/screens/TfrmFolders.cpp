#include "folders/screens/TfrmFolders.h"

#include "db/Database.h"
#include "db/RowSetModel.h"
#include "folders/screens/EditorFolder.h"
#include "folders/screens/TablaTactil.h"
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

// The screen's buttons: Enter belongs to the grid's editor, never to a button.
const QSize kBoton(130, 56);

QLabel* etiqueta(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmFolders::TfrmFolders(db::Database& ibBd, TfrmMensaje& mensaje, TfrmFolderAddArt& addArt, QWidget* parent)
    : QDialog(parent), ibBd_(ibBd), mensaje_(mensaje), addArt_(addArt), ibTransFldr_(ibBd) {
    setObjectName(QStringLiteral("TfrmFolders"));
    setWindowTitle(QStringLiteral("Folder's"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    construir();
}

TfrmFolders::~TfrmFolders() {
    // The grids read rows that end before the dialog does: they go first, and an open
    // editor goes without writing into them.
    editor_->descartar();
    delete pgcFolders;
}

void TfrmFolders::construir() {
    pgcFolders = new QTabWidget(this);
    pgcFolders->setObjectName(QStringLiteral("pgcFolders"));
    pgcFolders->tabBar()->setMinimumHeight(ui::kButtonHeight);
    pgcFolders->tabBar()->setExpanding(false);
    // Tabs are tapped like buttons, and the bar holds the screen's buttons beside them.
    pgcFolders->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 58px; padding: 2px 24px; }"));
    tabFolders = construirFolders();
    tabFoldArt = construirArticulos();
    pgcFolders->addTab(tabFolders, QStringLiteral("Folder's"));
    pgcFolders->addTab(tabFoldArt, QStringLiteral("Folder's Artículos"));
    connect(pgcFolders, &QTabWidget::currentChanged, this, &TfrmFolders::pgcFoldersChange);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->setVisible(false);
    btnTeclado = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, {}, kBoton);
    btnTeclado->setCheckable(true);
    btnTeclado->setStyleSheet(
        QStringLiteral("QPushButton:checked { background: #cfe0f5; border-color: #1f5fa8; }"));
    connect(btnTeclado, &QPushButton::toggled, tAlfanumerico, &QWidget::setVisible);
    btnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), this,
                                QStringLiteral("cancelar"), kBoton);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Beside the tabs, so that the keyboard leaves the grid as much room as it can.
    auto* esquina = new QWidget(pgcFolders);
    auto* botones = new QHBoxLayout(esquina);
    botones->setContentsMargins(0, 0, 0, 4);
    botones->setSpacing(12);
    botones->addWidget(btnTeclado);
    botones->addWidget(btnCerrar);
    for (QPushButton* b : {btnTeclado, btnCerrar})
        b->setFixedHeight(ui::kButtonHeight);
    pgcFolders->setCornerWidget(esquina, Qt::TopRightCorner);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addWidget(pgcFolders, 1);
    main->addWidget(tAlfanumerico);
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
    foldersModel_ = new db::RowSetModel(folders_, this);
    colNombre_ = foldersModel_->addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Nombre del folder"));
    colPosicion_ = foldersModel_->addColumn(QStringLiteral("POSICION"), QStringLiteral("Posición"));
    // Sorting and filtering change only what the grid shows; rows keep their place while edited.
    foldersVista_ = new QSortFilterProxyModel(this);
    foldersVista_->setSourceModel(foldersModel_);
    foldersVista_->setDynamicSortFilter(false);
    foldersVista_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    foldersVista_->setSortCaseSensitivity(Qt::CaseInsensitive);
    foldersVista_->setFilterKeyColumn(-1);
    wdbFolder->setModel(foldersVista_);
    editor_ = new folders::EditorFolder(wdbFolder, colNombre_, colPosicion_);
    wdbFolder->setItemDelegate(editor_);
    wdbFolder->setSelectionBehavior(QAbstractItemView::SelectItems);
    wdbFolder->setSelectionMode(QAbstractItemView::SingleSelection);
    wdbFolder->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    folders::hacerTactil(wdbFolder);
    wdbFolder->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    wdbFolder->horizontalHeader()->setSortIndicatorClearable(true);
    wdbFolder->setSortingEnabled(true);
    const int ch = wdbFolder->fontMetrics().averageCharWidth();
    wdbFolder->horizontalHeader()->setSectionResizeMode(colNombre_, QHeaderView::Stretch);
    wdbFolder->horizontalHeader()->setSectionResizeMode(colPosicion_, QHeaderView::Fixed);
    wdbFolder->horizontalHeader()->resizeSection(colPosicion_, qMax(ch * 10, 150));
    wdbFolder->horizontalHeader()->setMinimumSectionSize(ch * 10);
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
    auto* botones = new QHBoxLayout;
    botones->setSpacing(12);
    botones->addWidget(btnNuevoFldr);
    botones->addWidget(btnEliminarFldr);
    botones->addSpacing(8);
    botones->addWidget(etiqueta(QStringLiteral("Filtrar:"), tab));
    botones->addWidget(edFiltro, 1);
    botones->addSpacing(8);
    botones->addWidget(btnAgregaLinea);
    botones->addWidget(btnGuardarFldr);
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(10);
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
    connect(dbFolders, &QComboBox::currentIndexChanged, this, &TfrmFolders::dbFoldersChange);

    wdbArticulos = new QTableView(tab);
    wdbArticulos->setObjectName(QStringLiteral("wdbArticulos"));
    articulosModel_ = new db::RowSetModel(articulos_, this);
    articulosModel_->addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Artículos"),
                               db::RowSetModel::Kind::Text, false);
    wdbArticulos->setModel(articulosModel_);
    wdbArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    wdbArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    wdbArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wdbArticulos->horizontalHeader()->setStretchLastSection(true);
    folders::hacerTactil(wdbArticulos);
    folders::filasAlContenido(wdbArticulos);

    btnAddArtFolder = ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAddArtFolder"), tab,
                                      QStringLiteral("aceptar"), kBoton);
    connect(btnAddArtFolder, &QPushButton::clicked, this, &TfrmFolders::btnAddArtFolderClick);
    btnQuitar = ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), tab,
                                QStringLiteral("peligro"), kBoton);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmFolders::btnQuitarClick);

    // The folder list has the row to itself: folder names run to 50 characters.
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(12);
    arriba->addWidget(etiqueta(QStringLiteral("Folder's"), tab));
    arriba->addWidget(dbFolders, 1);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(12);
    titulo->addWidget(etiqueta(QStringLiteral("Artículos  Asignados"), tab), 1, Qt::AlignBottom);
    titulo->addWidget(btnQuitar);
    titulo->addWidget(btnAddArtFolder);
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(8);
    l->addLayout(arriba);
    l->addLayout(titulo);
    l->addWidget(wdbArticulos, 1);
    return tab;
}

void TfrmFolders::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Room is left for the window's title bar.
        resize(qMin(1100, a.width() - 24), qMin(820, a.height() - 48));
        move(a.center() - rect().center());
    }
    // The tab the screen opens on is shown anew, as when it is chosen.
    pgcFoldersChange(pgcFolders->currentIndex());
}

void TfrmFolders::done(int r) {
    editor_->descartar();
    // Folder edits not saved with "Guardar" end with the screen.
    if (ibTransFldr_.active())
        ibTransFldr_.rollback();
    QDialog::done(r);
}

void TfrmFolders::pgcFoldersChange(int index) {
    if (!isVisible())
        return;
    if (pgcFolders->widget(index) == tabFolders)
        tabFoldersShow();
    else
        tabFoldArtShow();
}

// Rolls back whatever the screen's transaction holds and starts it again.
void TfrmFolders::reiniciar() {
    ibTransFldr_.restart();
}
