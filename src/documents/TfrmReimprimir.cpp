/*
 * Builds the reprint screen and drives it. Reimprimir() clears the filter and list for one
 * register, loads page 0 and shows the dialog modally. buscar() copies the folio and the optional
 * day into filtro_ and reloads from page 0. cargar() asks lista_ for one page of kFilasPorPagina
 * documents, refills the grid and sets the paging buttons from hayMas_. The Reimprimir button
 * hands the selected row's document id to TfrmOV::ImprimirTicket. docs_ holds exactly the rows the
 * grid shows, so a grid row index is also an index into docs_.
 */
#include "documents/TfrmReimprimir.h"

#include "documents/TfrmOV.h"
#include "tickets/Formato.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TfrmReimprimir::TfrmReimprimir(db::Database& ibBd, TfrmOV& ov, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmReimprimir"), QStringLiteral("Reimprimir"), parent), lista_(ibBd),
      ov_(ov) {
    resize(900, 600);
    // Every button made here has autoDefault off, so Enter typed in edFolio runs only the search
    // connected below and does not also click a focused button; 48 pixels keeps each one
    // finger-sized.
    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setMinimumHeight(48);
        b->setAutoDefault(false);
        return b;
    };

    auto* filtros = new QHBoxLayout;
    auto* lblFolio = new QLabel(QStringLiteral("Folio:"), this);
    edFolio = new QLineEdit(this);
    edFolio->setObjectName(QStringLiteral("edFolio"));
    edFolio->setMaxLength(9);
    edFolio->setMinimumHeight(40);
    cheFecha = new QCheckBox(QStringLiteral("Fecha:"), this);
    cheFecha->setObjectName(QStringLiteral("cheFecha"));
    // The date starts at today but filters only while cheFecha is checked; see buscar().
    edFecha = new QDateEdit(QDate::currentDate(), this);
    edFecha->setObjectName(QStringLiteral("edFecha"));
    edFecha->setCalendarPopup(true);
    edFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edFecha->setMinimumHeight(40);
    pbtnBuscar = boton("pbtnBuscar", QStringLiteral("Buscar"));
    filtros->addWidget(lblFolio);
    filtros->addWidget(edFolio, 1);
    filtros->addWidget(cheFecha);
    filtros->addWidget(edFecha);
    filtros->addWidget(pbtnBuscar);

    // Starts with no rows because cargar() sets the row count for each page; cargar() fills
    // columns 0 to 3 by index as date, folio, register and amount, so the order of these labels
    // must match.
    grdDocumentos = new QTableWidget(0, 4, this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Folio"),
                                              QStringLiteral("Caja"), QStringLiteral("Importe")});
    grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->verticalHeader()->setVisible(false);
    // A long register name wraps; its row grows to show it whole, a finger high at least.
    grdDocumentos->setWordWrap(true);
    grdDocumentos->verticalHeader()->setMinimumSectionSize(ui::kRowHeight + 4);
    grdDocumentos->verticalHeader()->setDefaultSectionSize(ui::kRowHeight + 4);
    // The minimum section size keeps each row at least kRowHeight + 4 high, while ResizeToContents
    // lets a row grow when a wrapped register name needs more height.
    grdDocumentos->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The register column takes whatever width is left after the fixed 170, 130 and 130 pixel
    // columns.
    grdDocumentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdDocumentos->setColumnWidth(0, 170);
    grdDocumentos->setColumnWidth(1, 130);
    grdDocumentos->setColumnWidth(3, 130);

    auto* paginas = new QHBoxLayout;
    pbtnAnterior = boton("pbtnAnterior", QStringLiteral("Anterior"));
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setAlignment(Qt::AlignCenter);
    pbtnSiguiente = boton("pbtnSiguiente", QStringLiteral("Siguiente"));
    paginas->addWidget(pbtnAnterior);
    paginas->addWidget(lblPagina, 1);
    paginas->addWidget(pbtnSiguiente);

    pbtnReimprimir = addButton(QStringLiteral("Reimprimir"), QStringLiteral("pbtnReimprimir"), {},
                               QSize(0, ui::kButtonHeight));
    pbtnCerrar =
        addButton(QStringLiteral("Cerrar"), QStringLiteral("pbtnCerrar"), {}, QSize(0, ui::kButtonHeight));

    body()->addLayout(filtros);
    body()->addWidget(grdDocumentos, 1);
    body()->addLayout(paginas);

    connect(pbtnBuscar, &QPushButton::clicked, this, [this] { buscar(); });
    connect(edFolio, &QLineEdit::returnPressed, this, [this] { buscar(); });
    // cargar() clamps the page to 0 or more, and pbtnAnterior is disabled on page 0, so Anterior
    // never goes below the first page; Siguiente is enabled only while hayMas_ reports another
    // page.
    connect(pbtnAnterior, &QPushButton::clicked, this, [this] { cargar(pagina_ - 1); });
    connect(pbtnSiguiente, &QPushButton::clicked, this, [this] { cargar(pagina_ + 1); });
    connect(pbtnReimprimir, &QPushButton::clicked, this, [this] { pbtnReimprimirClick(); });
    // Only Cerrar ends the modal loop; printing leaves the screen open for another reprint.
    connect(pbtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// The order matters. The list is restarted before cargar(0) reads through it, and it is ended only
// after showModal returns, so every page change made while the screen is up uses the same open
// list. filtro_ is reset so that a previous search's folio and day do not carry over.
void TfrmReimprimir::Reimprimir(int Caja_id) {
    lista_.reiniciar();
    filtro_ = {};
    filtro_.cajaId = Caja_id;
    edFolio->clear();
    cheFecha->setChecked(false);
    edFecha->setDate(QDate::currentDate());
    cargar(0);
    ui::showModal(*this);
    // Nothing of the list is kept open between reprints.
    lista_.terminar();
}

void TfrmReimprimir::buscar() {
    filtro_.folio = edFolio->text();
    // An unchecked box stores a null QDate instead of the date shown on screen.
    filtro_.fecha = cheFecha->isChecked() ? edFecha->date() : QDate();
    // A new search always goes back to page 0, because the old page number may lie past the new
    // results.
    cargar(0);
}

void TfrmReimprimir::cargar(int pagina) {
    // A negative request is clamped; for example, cargar(-1) from page 0 reloads page 0.
    pagina_ = std::max(0, pagina);
    // hayMas_ is written through the pointer and then decides whether Siguiente is enabled.
    docs_ = lista_.Pagina(filtro_, pagina_, kFilasPorPagina, &hayMas_);
    // The row count follows the page size, so a shorter last page drops the extra rows, and every
    // cell is created again below.
    grdDocumentos->setRowCount(static_cast<int>(docs_.size()));
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i) {
        const documents::DocumentoReimpresion& d = docs_[size_t(i)];
        auto celda = [&](int c, const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* it = new QTableWidgetItem(t);
            it->setTextAlignment(a);
            grdDocumentos->setItem(i, c, it);
        };
        // Date and time are stored separately and are joined here into one QDateTime for a single
        // cell.
        celda(0, tickets::formatoFecha(QDateTime(d.fecha, d.hora), QStringLiteral("dd/mm/yyyy hh:nn")));
        celda(1, d.folio);
        celda(2, d.caja);
        // The amount is right-aligned so that amounts line up by their last digit.
        celda(3, tickets::formatoNumero(d.importe, QStringLiteral("$#,0.00;-$#,0.00")),
              Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row is preselected so Reimprimir works without a tap; on an empty page nothing is
    // selected and currentRow() stays -1.
    if (!docs_.empty())
        grdDocumentos->selectRow(0);
    pbtnAnterior->setEnabled(pagina_ > 0);
    pbtnSiguiente->setEnabled(hayMas_);
    // The label counts from 1: pagina_ 0 shows "Página 1".
    lblPagina->setText(QStringLiteral("Página %1").arg(pagina_ + 1));
}

void TfrmReimprimir::pbtnReimprimirClick() {
    const int fila = grdDocumentos->currentRow();
    // Returns without printing when nothing is selected or the current row lies outside the loaded
    // page.
    if (docs_.empty() || fila < 0 || fila >= static_cast<int>(docs_.size()))
        return;
    // Passes the document's doctoPvId, not the grid row.
    ov_.ImprimirTicket(docs_[size_t(fila)].doctoPvId, true);
}
