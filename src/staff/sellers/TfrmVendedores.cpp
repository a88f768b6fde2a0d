/*
 * Shows one tile per seller in a touch dialog with kFilas rows and kColumnas columns, and returns
 * the id of the seller whose tile is tapped. setVendedores copies the list, writes each seller's
 * name onto a tile and stores the seller's id as that tile's data, then marks the tile whose id
 * matches the current one. Vendedor() shows the dialog modally and returns what panelClick left in
 * resultado_, or -1 when Cancelar or any other reject closes it. ajustaAncho runs wherever the
 * tile count can change, so the width always matches the grid.
 */
#include "staff/sellers/TfrmVendedores.h"

#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TfrmVendedores::TfrmVendedores(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmVendedores"), QStringLiteral("Seleccion de vendedor"), parent) {
    lblTitulo = new QLabel(QStringLiteral("Seleccione su vendedor"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont f = lblTitulo->font();
    f.setPixelSize(ui::kTitleFontPx);
    f.setBold(true);
    lblTitulo->setFont(f);

    dbVendedores = new ui::TileGrid(this);
    dbVendedores->setObjectName(QStringLiteral("dbVendedores"));
    dbVendedores->setGridSize(kFilas, kColumnas);
    dbVendedores->setSelectionColor(QColor(0xff, 0x80, 0x00));
    // A flat face: the current seller shows in plain orange, not a veil over a picture.
    dbVendedores->setTileColor(QColor(0x2b, 0x4c, 0x7e));
    // The height is fixed to one page of tiles, 6 × 75 = 450 px; any further rows scroll rather
    // than grow the dialog.
    dbVendedores->setFixedHeight(kFilas * kPanelAlto);
    // The click carries the tile index, and tiles are filled in filas_ order, so the index is also
    // a position in filas_.
    connect(dbVendedores, &ui::TileGrid::tileClicked, this, &TfrmVendedores::panelClick);

    body()->addWidget(lblTitulo);
    body()->addWidget(dbVendedores, 0, Qt::AlignHCenter);

    // A finger finds no close box on a touch screen; this closes without a choice as it does.
    pbtnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), QStringLiteral("cancelar"));
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed-size layout makes the dialog follow the grid's fixed width whenever ajustaAncho
    // changes it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ajustaAncho();
}

void TfrmVendedores::setVendedores(const std::vector<staff::Vendedor>& filas, int actualId) {
    filas_ = filas;
    QStringList nombres;
    for (const staff::Vendedor& v : filas_)
        nombres << v.nombre;
    dbVendedores->setTexts(nombres);
    for (int i = 0; i < int(filas_.size()); ++i) {
        dbVendedores->setTileData(i, filas_[size_t(i)].id);
        dbVendedores->setTileName(i, QStringLiteral("vendedor%1").arg(filas_[size_t(i)].id));
    }
    // This has to come after setTexts because the new count decides the scroll bar. For example,
    // 25 sellers is more than 24, so the bar is shown and the width becomes 732 + kScrollBarWidth.
    ajustaAncho();
    // The loop does not stop at a match, so with repeated ids the last matching tile becomes
    // current. With no match, no index is set here.
    for (int i = 0; i < int(filas_.size()); ++i)
        if (filas_[size_t(i)].id == actualId)
            dbVendedores->setCurrentIndex(i);
}

void TfrmVendedores::ajustaAncho() {
    // Beyond one page the list scrolls; the bar is finger-wide and sits beside the panels.
    const bool pagina = dbVendedores->count() > kFilas * kColumnas;
    dbVendedores->setVerticalScrollBarPolicy(pagina ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    dbVendedores->setFixedWidth(kColumnas * kPanelAncho + (pagina ? ui::kScrollBarWidth : 0));
}

int TfrmVendedores::Vendedor() {
    // Reset before every show, so cancelling after an earlier choice returns -1 and not the old
    // id.
    resultado_ = -1;
    ui::showModal(*this);
    return resultado_;
}

void TfrmVendedores::panelClick(int index) {
    // A tile index outside the copied list is ignored and leaves the dialog open.
    if (index < 0 || index >= int(filas_.size()))
        return;
    resultado_ = filas_[size_t(index)].id;
    accept();
}
