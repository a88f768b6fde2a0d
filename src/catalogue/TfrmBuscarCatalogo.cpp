/*
 * A touch dialog where the user types part of an article name, watches matching rows from
 * ModeloCatalogo arrive, and gets back the key of the chosen row from BuscarCatalogo. Every edit
 * of the field starts a new search, or empties the list, through the model. alGrid_ records that
 * Enter asked for focus to move to the grid. llegaron runs when the model reports the first rows
 * or a failure: it makes the first available row current and, if asked, moves the focus there.
 * done empties the model and releases the searcher however the dialog closes, and it keeps
 * resultado_ only on acceptance.
 */
#include "catalogue/TfrmBuscarCatalogo.h"

#include "catalogue/BuscadorCatalogo.h"
#include "catalogue/ModeloCatalogo.h"
#include "db/Database.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kAlto = ui::kButtonHeight;
}

TfrmBuscarCatalogo::TfrmBuscarCatalogo(db::Database& ibBd, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmBuscarCatalogo"), QStringLiteral("Buscar Catalogo"), parent),
      ibBd_(ibBd) {
    // The searcher and the model are children of the dialog. The model registers its callbacks on
    // the searcher.
    buscador_ = new catalogue::BuscadorCatalogo(this);
    modelo_ = new catalogue::ModeloCatalogo(*buscador_, this);
    // The model calls this after the first page or a failure of a search, which is when focus and
    // the current row can be set.
    modelo_->alLlegar([this] { llegaron(); });

    edDato = new QLineEdit(this);
    edDato->setObjectName(QStringLiteral("edDato"));
    edDato->setMinimumHeight(ui::kFieldHeight);
    edDato->setMaxLength(100);
    // textChanged fires on every edit, including clear(). BuscarCatalogo blocks it while it
    // empties the field.
    connect(edDato, &QLineEdit::textChanged, this, &TfrmBuscarCatalogo::edDatoChange);
    connect(edDato, &QLineEdit::returnPressed, this, &TfrmBuscarCatalogo::edDatoKeyPress);
    auto* lblDato = new QLabel(QStringLiteral("Artículo"), this);
    lblDato->setBuddy(edDato);

    btnBuscar = ui::touchButton(QStringLiteral("&Buscar"), QStringLiteral("btnBuscar"), this, QString(),
                                QSize(140, ui::kFieldHeight));
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmBuscarCatalogo::btnBuscarClick);

    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setMinimumHeight(24);

    dbDatos = new QTableView(this);
    dbDatos->setObjectName(QStringLiteral("dbDatos"));
    dbDatos->setModel(modelo_);
    dbDatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbDatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbDatos->verticalHeader()->hide();
    // Row heights never go below kAlto. ajustaFilas raises them where the text needs more.
    dbDatos->verticalHeader()->setDefaultSectionSize(kAlto);
    dbDatos->horizontalHeader()->setSectionResizeMode(catalogue::ModeloCatalogo::Articulo,
                                                      QHeaderView::Stretch);
    dbDatos->setColumnWidth(catalogue::ModeloCatalogo::Clave, 180);
    dbDatos->setColumnWidth(catalogue::ModeloCatalogo::Estado, 220);
    // A long article name is read whole: each row is as tall as its texts need at the columns'
    // widths, measured for the rows as they arrive (a page at a time, never the whole list).
    dbDatos->verticalHeader()->setMinimumSectionSize(kAlto);
    // Only the inserted rows are measured, so each page costs only its own rows. A reset or a
    // column resize measures every row held, because a new width changes the wrapping.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int primera, int ultima) { ajustaFilas(primera, ultima); });
    // After a reset rowCount is usually 0, so the range is 0 to -1 and nothing is measured.
    connect(modelo_, &QAbstractItemModel::modelReset, this,
            [this] { ajustaFilas(0, modelo_->rowCount() - 1); });
    connect(dbDatos->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { ajustaFilas(0, modelo_->rowCount() - 1); });
    // The filter sees Enter in the grid before the table handles it; see eventFilter.
    dbDatos->installEventFilter(this);
    connect(dbDatos, &QTableView::doubleClicked, this, &TfrmBuscarCatalogo::Elegir);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(lblDato);
    filtro->addWidget(edDato, 1);
    filtro->addWidget(btnBuscar);
    body()->addLayout(filtro);
    body()->addWidget(dbDatos, 1);
    body()->addWidget(tAlfanumerico);

    // The state of the search on the left of the buttons, with the room they leave.
    buttonRow()->insertWidget(0, lblEstado, 1);
    buttonRow()->setStretch(1, 0);
    pbtnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), QStringLiteral("cancelar"));
    pbtnAgregar =
        addButton(QStringLiteral("Aplicar"), QStringLiteral("pbtnAgregar"), QStringLiteral("aceptar"));
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbtnAgregar, &QPushButton::clicked, this, &TfrmBuscarCatalogo::Elegir);
    resize(960, 720);
}

TfrmBuscarCatalogo::~TfrmBuscarCatalogo() = default;

QString TfrmBuscarCatalogo::BuscarCatalogo() {
    // Cleared first, so any close that does not go through Elegir returns "".
    resultado_.clear();
    alGrid_ = false;
    {
        // With the signals blocked, the clear does not go through edDatoChange; Vaciar below
        // empties the list once.
        const QSignalBlocker sin(edDato);
        edDato->clear();
    }
    modelo_->Vaciar();
    // The connection settings are read again at every showing, so changes to the shared database's
    // parameters apply the next time.
    buscador_->setConexion({ibBd_.databaseName(), ibBd_.params(), ibBd_.sqlDialect()});
    // Without a callback the price list is 0.
    buscador_->setPrecioEmpresa(listaPrecios_ ? listaPrecios_() : 0);
    // The connection is made while the first letters are typed.
    buscador_->Preparar();
    muestraEstado();
    edDato->setFocus(Qt::OtherFocusReason);
    // The returned value is whatever Elegir or done left in resultado_ when showModal returns.
    ui::showModal(*this);
    return resultado_;
}

void TfrmBuscarCatalogo::edDatoChange(const QString& texto) {
    // Any edit drops a pending Enter request to move to the grid.
    alGrid_ = false;
    // An emptied field empties the list; "Buscar" or Enter list the whole catalogue.
    if (texto.isEmpty())
        modelo_->Vaciar();
    else
        modelo_->Buscar(texto);
    muestraEstado();
}

void TfrmBuscarCatalogo::edDatoKeyPress() {
    const QString texto = edDato->text();
    // The search restarts only when there is none or its text differs. Example: typing "tor"
    // starts Buscar("tor"); an Enter right after keeps that search running instead of starting
    // another.
    if (!modelo_->hayBusqueda() || modelo_->texto() != texto)
        modelo_->Buscar(texto);
    alGrid_ = true;
    // If the search has already reported, no further callback will move the focus, so llegaron
    // runs now. Otherwise the model's callback runs it later.
    if (!modelo_->buscando())
        llegaron();
    muestraEstado();
}

void TfrmBuscarCatalogo::btnBuscarClick() {
    // Always a fresh search, even for the same text, unlike Enter.
    modelo_->Buscar(edDato->text());
    muestraEstado();
}

void TfrmBuscarCatalogo::llegaron() {
    primeraDisponible();
    // Focus moves only when Enter asked for it and rows exist. With no rows alGrid_ stays set, and
    // a later arrival can still move the focus.
    if (alGrid_ && modelo_->rowCount() > 0) {
        alGrid_ = false;
        dbDatos->setFocus(Qt::OtherFocusReason);
    }
    muestraEstado();
}

void TfrmBuscarCatalogo::ajustaFilas(int primera, int ultima) {
    const QAbstractItemView* vista = dbDatos;
    // max(0, primera) covers calls from a reset. Each row gets at least kAlto, even when its
    // content needs less.
    for (int r = std::max(0, primera); r <= ultima; ++r)
        dbDatos->setRowHeight(r, std::max(kAlto, vista->sizeHintForRow(r)));
}

// The first row that can be chosen becomes current.
void TfrmBuscarCatalogo::primeraDisponible() {
    // Scans from the top. When no row is available, the current index is left as it was.
    for (int r = 0; r < modelo_->rowCount(); ++r) {
        if (modelo_->fila(r).disponible()) {
            dbDatos->setCurrentIndex(modelo_->index(r, catalogue::ModeloCatalogo::Clave));
            return;
        }
    }
}

void TfrmBuscarCatalogo::muestraEstado() {
    QString texto;
    // The order matters. "Buscando…" shows only while nothing is listed. An error shows next. The
    // empty-result text shows only for a finished search with no rows. With rows and no error, the
    // label is empty.
    if (modelo_->buscando() && modelo_->rowCount() == 0)
        texto = QStringLiteral("Buscando…");
    else if (!modelo_->error().isEmpty())
        texto = modelo_->error();
    else if (modelo_->hayBusqueda() && modelo_->rowCount() == 0)
        texto = QStringLiteral("Ningún artículo contiene ese texto");
    lblEstado->setText(texto);
}

void TfrmBuscarCatalogo::Elegir() {
    const QModelIndex i = dbDatos->currentIndex();
    // With no valid current row the dialog still accepts and returns "".
    if (!i.isValid() || i.row() >= modelo_->rowCount()) {
        resultado_.clear();
        accept();
        return;
    }
    const catalogue::FilaCatalogo& f = modelo_->fila(i.row());
    if (!f.disponible())
        return; // the key lookup would refuse it
    resultado_ = f.clave;
    accept();
}

void TfrmBuscarCatalogo::done(int r) {
    // Every close other than acceptance, such as Cancelar or reject, clears the result.
    if (r != QDialog::Accepted)
        resultado_.clear();
    // The running search is stopped through the model before the searcher is released.
    modelo_->Vaciar();
    buscador_->Liberar();
    ui::TouchDialog::done(r);
}

bool TfrmBuscarCatalogo::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter in the grid is always consumed, so the table never handles it. With rows
    // present it chooses the current row, and Elegir accepts with "" when there is none.
    if (watched == dbDatos && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (modelo_->rowCount() > 0)
                Elegir();
            return true;
        }
    }
    return ui::TouchDialog::eventFilter(watched, event);
}
