#include "folders/screens/TfrmFolderAddArt.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/FoldersSql.h"
#include "folders/screens/Localizar.h"
#include "folders/screens/MarcaSeleccion.h"
#include "folders/screens/TablaTactil.h"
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
#include <algorithm>
#include <utility>

namespace {
const QString kId = QStringLiteral("ID");
const QString kDato = QStringLiteral("DATO");

// Enter belongs to the search box, never to a button.
const QSize kBoton(150, 56);
} // namespace

TfrmFolderAddArt::TfrmFolderAddArt(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), ibBd_(ibBd), mensaje_(mensaje), ibTransAddArt_(ibBd) {
    setObjectName(QStringLiteral("TfrmFolderAddArt"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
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
    connect(rGrupo, &QRadioButton::toggled, this, [this](bool on) { rTipoClick(rGrupo, Tipo::Grupo, on); });
    connect(rLinea, &QRadioButton::toggled, this, [this](bool on) { rTipoClick(rLinea, Tipo::Linea, on); });
    connect(rArticulo, &QRadioButton::toggled, this,
            [this](bool on) { rTipoClick(rArticulo, Tipo::Articulo, on); });

    lblLocaliza = new QLabel(QStringLiteral("Localizar:"), this);
    lblLocaliza->setObjectName(QStringLiteral("lblLocaliza"));
    lblLocaliza->installEventFilter(this);
    edLocaliza = new QLineEdit(this);
    edLocaliza->setObjectName(QStringLiteral("edLocaliza"));
    lblLocaliza->setBuddy(edLocaliza);
    connect(edLocaliza, &QLineEdit::returnPressed, this, &TfrmFolderAddArt::edLocalizaKeyPress);

    btnTeclado = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, {}, kBoton);
    btnTeclado->setCheckable(true);
    btnTeclado->setStyleSheet(
        QStringLiteral("QPushButton:checked { background: #cfe0f5; border-color: #1f5fa8; }"));

    dbLista = new QTableView(this);
    dbLista->setObjectName(QStringLiteral("dbLista"));
    listaModel_ = new db::RowSetModel(lista_, this);
    listaModel_->addColumn(kDato, QStringLiteral("Nombre"), db::RowSetModel::Kind::Text, false);
    dbLista->setModel(listaModel_);
    dbLista->setItemDelegate(new folders::MarcaSeleccion(dbLista));
    dbLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A tap chooses or lets go of one row; several may be chosen.
    dbLista->setSelectionMode(QAbstractItemView::MultiSelection);
    dbLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbLista->horizontalHeader()->setStretchLastSection(true);
    folders::hacerTactil(dbLista);
    folders::filasAlContenido(dbLista);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->setVisible(false);
    connect(btnTeclado, &QPushButton::toggled, tAlfanumerico, &QWidget::setVisible);

    btnAgregar = ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAgregar"), this,
                                 QStringLiteral("aceptar"), kBoton);
    connect(btnAgregar, &QPushButton::clicked, this, &TfrmFolderAddArt::btnAgregarClick);
    btnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), this,
                                QStringLiteral("cancelar"), kBoton);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto* filaTipos = new QHBoxLayout;
    filaTipos->setSpacing(24);
    filaTipos->addWidget(rGrupo);
    filaTipos->addWidget(rLinea);
    filaTipos->addWidget(rArticulo);
    filaTipos->addStretch(1);
    filaTipos->addWidget(btnCerrar);
    filaTipos->addWidget(btnAgregar);
    auto* filaLocaliza = new QHBoxLayout;
    filaLocaliza->setSpacing(10);
    filaLocaliza->addWidget(lblLocaliza);
    filaLocaliza->addWidget(edLocaliza, 1);
    filaLocaliza->addWidget(btnTeclado);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 12, 16, 12);
    main->setSpacing(10);
    main->addLayout(filaTipos);
    main->addLayout(filaLocaliza);
    main->addWidget(dbLista, 1);
    main->addWidget(tAlfanumerico);
}

void TfrmFolderAddArt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Room is left for the window's title bar.
        resize(qMin(1000, a.width() - 24), qMin(800, a.height() - 48));
        move(a.center() - rect().center());
    }

    edLocaliza->clear();
    ibTransAddArt_.restart();
    const auto hayFilas = [this](const QString& sql) {
        db::Query q(ibBd_, ibTransAddArt_);
        q.setSql(sql);
        q.open();
        return !q.eof();
    };
    rGrupo->setEnabled(hayFilas(folders::sql::kHayGrupos));
    rLinea->setEnabled(hayFilas(folders::sql::kHayLineas));
    elegir(rGrupo->isEnabled() ? Tipo::Grupo : rLinea->isEnabled() ? Tipo::Linea : Tipo::Articulo);
    edLocaliza->setFocus(Qt::OtherFocusReason);
}

void TfrmFolderAddArt::done(int r) {
    // Whatever was not committed by "Agregar" is not wanted.
    if (ibTransAddArt_.active())
        ibTransAddArt_.rollback();
    lista_.clear();
    listaModel_->reset();
    QDialog::done(r);
}

bool TfrmFolderAddArt::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblLocaliza && e->type() == QEvent::MouseButtonRelease && rArticulo->isEnabled())
        rArticulo->setChecked(true);
    return QDialog::eventFilter(watched, e);
}

// Checks the kind's button and loads its list, also when the button was already checked
// (a new showing must never keep another visit's rows).
void TfrmFolderAddArt::elegir(Tipo t) {
    QRadioButton* r = t == Tipo::Grupo ? rGrupo : t == Tipo::Linea ? rLinea : rArticulo;
    {
        const QScopedValueRollback<bool> guard(eligiendo_, true);
        r->setChecked(true);
    }
    recargarTipo(t);
}

void TfrmFolderAddArt::rTipoClick(QRadioButton*, Tipo t, bool checked) {
    if (!checked || eligiendo_ || !ibTransAddArt_.active())
        return;
    recargarTipo(t);
}

void TfrmFolderAddArt::recargarTipo(Tipo t) {
    switch (t) {
    case Tipo::Grupo:
        CargarGrp();
        break;
    case Tipo::Linea:
        CargarLin();
        break;
    case Tipo::Articulo:
        CargarArt();
        break;
    }
}

void TfrmFolderAddArt::CargarGrp() {
    cargar(Tipo::Grupo, folders::sql::kGrupos);
}
void TfrmFolderAddArt::CargarLin() {
    cargar(Tipo::Linea, folders::sql::kLineas);
}
void TfrmFolderAddArt::CargarArt() {
    cargar(Tipo::Articulo, folders::sql::kArticulos);
}

void TfrmFolderAddArt::cargar(Tipo t, const QString& sql) {
    db::Query q(ibBd_, ibTransAddArt_);
    q.setSql(sql);
    if (t == Tipo::Articulo)
        q.setParam(QStringLiteral("n_Folder"), FolderId);
    lista_.load(q);
    tipo_ = t;
    listaModel_->reset();
    dbLista->clearSelection();
    if (lista_.rowCount() > 0) {
        const QModelIndex first = listaModel_->index(0, 0);
        dbLista->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        dbLista->scrollToTop();
    }
}

void TfrmFolderAddArt::edLocalizaKeyPress() {
    const int actual = dbLista->currentIndex().isValid() ? dbLista->currentIndex().row() : -1;
    const int fila = folders::localizarSiguiente(lista_, kDato, actual, edLocaliza->text());
    if (fila == actual || fila < 0)
        return;
    const QModelIndex i = listaModel_->index(fila, 0);
    dbLista->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    dbLista->scrollTo(i, QAbstractItemView::PositionAtCenter);
    // The rows that came into view took their heights: centre the row again among them.
    dbLista->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void TfrmFolderAddArt::btnAgregarClick() {
    QModelIndexList elegidas = dbLista->selectionModel()->selectedRows();
    if (elegidas.isEmpty()) {
        reject();
        return;
    }
    std::sort(elegidas.begin(), elegidas.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<int> ids;
    for (const QModelIndex& i : elegidas)
        ids << lista_.value(i.row(), kId).toInt();
    avisos_.clear();
    try {
        db::TransactionGuard guard(ibTransAddArt_, db::TransactionGuard::OnFailure::Restart);
        for (int id : ids) {
            switch (tipo_) {
            case Tipo::Grupo:
                GrabarGrupos(id);
                break;
            case Tipo::Linea:
                GrabarLineas(id);
                break;
            case Tipo::Articulo:
                GrabarArticulos(id);
                break;
            }
        }
        guard.commit();
    } catch (...) {
        // Half of a choice is never kept: the guard started over, the list shows what the
        // database holds.
        avisos_.clear();
        recargarTipo(tipo_);
        throw;
    }
    // The counts are told once they are committed, one per group or line, in list order.
    const QStringList avisos = std::exchange(avisos_, {});
    for (const QString& aviso : avisos)
        mensaje_.Mensaje({aviso, QStringLiteral("Aceptar"), {}, base::MessageIcon::Information});
    accept();
}
