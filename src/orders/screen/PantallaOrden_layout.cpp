// The order screen's controls and where they sit.
#include "orders/screen/ModeloLineas.h"
#include "orders/screen/PantallaOrden.h"
#include "ui/Iconos.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kImagen = 52; // the small picture buttons beside fields: a thumb's width
constexpr int kLetraReferencia = 16;
constexpr int kCaracteresReferencia = 26; // 25 of a note's mixed letters, wide ones included
constexpr int kMargenCampo = 24;          // a line edit's frame, padding and text margins

QPushButton* botonImagen(QWidget* parent, const QString& nombre, const QPixmap& dibujo,
                         const QString& ayuda) {
    auto* b = new QPushButton(parent);
    b->setObjectName(nombre);
    ui::setEstilo(b, QStringLiteral("icono"));
    b->setIcon(QIcon(dibujo));
    b->setIconSize(QSize(kImagen - 4, kImagen - 4));
    b->setFixedSize(kImagen, kImagen);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setToolTip(ayuda);
    return b;
}

// Rows of a dropped-down list that a finger can hit.
class FilaTactil : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(std::max(s.height(), ui::kButtonHeight + 4));
        return s;
    }
};

QLabel* etiqueta(QWidget* parent, const QString& nombre, const QString& texto, int px, bool negrita) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

QPushButton* botonOrden(QWidget* parent, const QString& nombre, const QString& texto, const QString& estilo) {
    QPushButton* b = ui::touchButton(texto, nombre, parent, estilo, QSize(100, 60));
    QFont f = b->font();
    f.setPixelSize(18);
    b->setFont(f);
    return b;
}

} // namespace

void PantallaOrden::construye() {
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(10);
    // The lines grid needs its eight columns more than the buttons need a fifth of the width.
    cuerpo->addWidget(construyeIzquierda(), 9);
    cuerpo->addWidget(construyeDerecha(), 11);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 6);
    main->setSpacing(8);
    main->addLayout(cuerpo, 1);
    main->addWidget(construyePie());
    construyeMenuLineas();
}

QWidget* PantallaOrden::construyeIzquierda() {
    dbBotonFldr = new ui::TileGrid;
    dbBotonFldr->setObjectName(QStringLiteral("dbBotonFldr"));
    dbBotonFldr->setFlow(ui::TileGrid::Flow::Horizontal);
    dbBotonFldr->setGridSize(2, 5);
    dbBotonFldr->setTileColor(QColor(0xdc, 0xe8, 0xf7));

    Image1 = botonImagen(this, QStringLiteral("Image1"), ui::flecha(64, true), QString());
    Image4 = botonImagen(this, QStringLiteral("Image4"), ui::flecha(64, false), QString());
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(6);
    flechas->addWidget(Image1);
    flechas->addWidget(Image4);
    flechas->addStretch(1);

    auto* arriba = new QWidget;
    auto* arribaLay = new QHBoxLayout(arriba);
    arribaLay->setContentsMargins(0, 0, 0, 0);
    arribaLay->setSpacing(6);
    arribaLay->addWidget(dbBotonFldr, 1);
    arribaLay->addLayout(flechas);
    arriba->setMinimumHeight(2 * kImagen + 6);

    dbBotones = new ui::TileGrid;
    dbBotones->setObjectName(QStringLiteral("dbBotones"));
    dbBotones->setGridSize(6, 5);
    // A tap on the button's edge only selects it; the caption area acts.
    dbBotones->setCaptionMargin(10);
    // Flat faces, so that the current button shows the selection colour as it is.
    dbBotones->setTileColor(QColor(0x2f, 0x6d, 0xb5));

    splFolders = new QSplitter(Qt::Vertical);
    splFolders->setObjectName(QStringLiteral("splFolders"));
    splFolders->setHandleWidth(16);
    splFolders->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: #c9d1db; border-radius: 4px; margin: 2px 80px; }"));
    splFolders->setChildrenCollapsible(false);
    splFolders->addWidget(arriba);
    splFolders->addWidget(dbBotones);
    splFolders->setStretchFactor(0, 0);
    splFolders->setStretchFactor(1, 1);
    splFolders->setSizes({150, 500});
    return splFolders;
}

QWidget* PantallaOrden::construyeDerecha() {
    auto* w = new QWidget;
    imgLogEmpresa = new QLabel(w);
    imgLogEmpresa->setObjectName(QStringLiteral("imgLogEmpresa"));
    imgLogEmpresa->setAlignment(Qt::AlignCenter);
    imgLogEmpresa->setFixedHeight(72);
    // A touch station without a window manager has no title bar to close it with: the corner
    // where a title bar's close button would be.
    pbtnSalir = new QPushButton(QStringLiteral("Salir"), w);
    pbtnSalir->setObjectName(QStringLiteral("pbtnSalir"));
    pbtnSalir->setMinimumSize(96, ui::kButtonHeight);
    pbtnSalir->setFocusPolicy(Qt::NoFocus);
    auto* filaLogo = new QHBoxLayout;
    filaLogo->setSpacing(6);
    filaLogo->addWidget(imgLogEmpresa, 1);
    filaLogo->addWidget(pbtnSalir, 0, Qt::AlignTop);

    auto* lblClave = etiqueta(w, QStringLiteral("lblClave"), QStringLiteral("Clave:"), 18, true);
    edCodigo = new QLineEdit(w);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMinimumHeight(kImagen);
    lblClave->setBuddy(edCodigo);
    imgClave = botonImagen(w, QStringLiteral("imgClave"), ui::tecladoNumerico(64), QString());
    imgOpciones = botonImagen(w, QStringLiteral("imgOpciones"), ui::opciones(64), QString());
    auto* filaClave = new QHBoxLayout;
    filaClave->setSpacing(6);
    filaClave->addWidget(lblClave);
    filaClave->addWidget(edCodigo, 1);
    filaClave->addWidget(imgClave);
    filaClave->addWidget(imgOpciones);

    lblCliente = etiqueta(w, QStringLiteral("lblCliente"), QString(), 18, true);
    lblCliente->setMinimumHeight(kImagen);
    {
        // The customer image keeps its place at the right while no order shows the name.
        QSizePolicy sp = lblCliente->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        lblCliente->setSizePolicy(sp);
    }
    imgNuevoCliente = botonImagen(w, QStringLiteral("imgNuevoCliente"), ui::nuevoCliente(64), QString());
    auto* filaCliente = new QHBoxLayout;
    filaCliente->setSpacing(6);
    filaCliente->addWidget(lblCliente, 1);
    filaCliente->addWidget(imgNuevoCliente);

    dbPedidos = new QTableView(w);
    dbPedidos->setObjectName(QStringLiteral("dbPedidos"));
    dbPedidos->setModel(modelo_);
    dbPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbPedidos->setAlternatingRowColors(true);
    // A long name takes a second line of its row rather than being cut.
    dbPedidos->setWordWrap(true);
    dbPedidos->setContextMenuPolicy(Qt::CustomContextMenu);
    dbPedidos->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    dbPedidos->verticalHeader()->hide();
    dbPedidos->verticalHeader()->setDefaultSectionSize(ui::kRowHeight);
    dbPedidos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbPedidos->setStyleSheet(QStringLiteral("QTableView#dbPedidos { font-size: 15px; }"
                                            "QTableView#dbPedidos QHeaderView::section { font-size: 14px; "
                                            "padding: 6px 2px; }"));
    dbPedidos->hide();
    anchosColumnas();

    dbNomArticulo = etiqueta(w, QStringLiteral("dbNomArticulo"), QString(), 20, true);
    dbNomArticulo->setWordWrap(true);
    dbNomArticulo->setMinimumHeight(30);
    dbTotal = etiqueta(w, QStringLiteral("dbTotal"), QString(), 44, true);
    dbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dbTotal->setStyleSheet(QStringLiteral("color: #0d3c75;"));

    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    lay->addLayout(filaLogo);
    lay->addLayout(filaClave);
    lay->addLayout(filaCliente);
    lay->addWidget(dbPedidos, 1);
    lay->addWidget(construyeConsulta());
    // Keeps the total at the bottom while the lines grid is hidden.
    lay->addStretch(0);
    lay->addWidget(dbNomArticulo);
    lay->addWidget(dbTotal);
    return w;
}

QWidget* PantallaOrden::construyeConsulta() {
    pConsulta = new QFrame;
    pConsulta->setObjectName(QStringLiteral("pConsulta"));
    pConsulta->setFrameShape(QFrame::StyledPanel);
    pConsulta->setStyleSheet(QStringLiteral(
        "QFrame#pConsulta { background: #fffbe6; border: 2px solid #d8c57a; border-radius: 8px; }"));
    dbNombreArt = etiqueta(pConsulta, QStringLiteral("dbNombreArt"), QString(), 22, true);
    dbNombreArt->setWordWrap(true);
    dbClaveArt = etiqueta(pConsulta, QStringLiteral("dbClaveArt"), QString(), 17, false);
    dbPrecio = etiqueta(pConsulta, QStringLiteral("dbPrecio"), QString(), 28, true);
    lblDscto = etiqueta(pConsulta, QStringLiteral("lblDscto"), QString(), 24, true);
    lblDscto->setStyleSheet(QStringLiteral("color: #b71c1c;"));
    auto* lay = new QGridLayout(pConsulta);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setHorizontalSpacing(16);
    lay->addWidget(dbNombreArt, 0, 0, 1, 2);
    lay->addWidget(dbClaveArt, 1, 0, 1, 2);
    lay->addWidget(dbPrecio, 2, 0);
    lay->addWidget(lblDscto, 2, 1, Qt::AlignRight);
    pConsulta->hide();
    return pConsulta;
}

QWidget* PantallaOrden::construyePie() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pPie"));
    imgLogoZorvan = new QLabel(w);
    imgLogoZorvan->setObjectName(QStringLiteral("imgLogoZorvan"));
    imgLogoZorvan->setPixmap(ui::logoProducto(QSize(48, 48)));
    imgLogoZorvan->setToolTip(QStringLiteral("Zorvan Velquor"));

    auto* lblReferencia =
        etiqueta(w, QStringLiteral("lblReferencia"), QStringLiteral("&Referencia:"), 17, true);
    edReferencia = new QLineEdit(w);
    edReferencia->setObjectName(QStringLiteral("edReferencia"));
    edReferencia->setMinimumHeight(kImagen);
    edReferencia->setMaxLength(50);
    {
        // A waiter's note ("Mesa 12 - Juan Pérez Ruiz") reads whole at 1024 pixels: a slightly
        // smaller type than the other fields, and the order buttons no wider than their words.
        QFont f = edReferencia->font();
        f.setPixelSize(kLetraReferencia);
        edReferencia->setFont(f);
        edReferencia->setStyleSheet(
            QStringLiteral("QLineEdit#edReferencia { font-size: %1px; }").arg(kLetraReferencia));
        edReferencia->setMinimumWidth(kCaracteresReferencia * QFontMetrics(f).averageCharWidth() +
                                      kMargenCampo);
    }
    lblReferencia->setBuddy(edReferencia);
    QFont chica = lblReferencia->font();
    chica.setPixelSize(15);
    lblReferencia->setFont(chica);
    imgTeclado = botonImagen(w, QStringLiteral("imgTeclado"), ui::teclado(64), QString());

    lblVendedor = etiqueta(w, QStringLiteral("lblVendedor"), QStringLiteral("Ven&dedor:"), 17, true);
    dbVendedores = new QComboBox(w);
    dbVendedores->setObjectName(QStringLiteral("dbVendedores"));
    dbVendedores->setMinimumHeight(kImagen);
    dbVendedores->setMinimumWidth(140);
    // As wide as the longest seller's name (see muestraVendedores).
    dbVendedores->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dbVendedores->setItemDelegate(new FilaTactil(dbVendedores));
    lblVendedor->setBuddy(dbVendedores);
    lblVendedor->setFont(chica);
    imgVendedores = botonImagen(w, QStringLiteral("imgVendedores"), ui::vendedor(64), QString());

    pbtnCancel =
        botonOrden(w, QStringLiteral("pbtnCancel"), QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    pbtnNuevo = botonOrden(w, QStringLiteral("pbtnNuevo"), QStringLiteral("Nuevo"), QString());
    pbtnCobrar =
        botonOrden(w, QStringLiteral("pbtnCobrar"), QStringLiteral("Guardar"), QStringLiteral("aceptar"));

    // Each label sits over its field: the row keeps room for three finger-sized buttons.
    auto campo = [](QLabel* etiqueta, QWidget* editor, QPushButton* imagen) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(6);
        fila->addWidget(editor, 1);
        fila->addWidget(imagen);
        auto* col = new QVBoxLayout;
        col->setSpacing(0);
        col->addWidget(etiqueta);
        col->addLayout(fila);
        return col;
    };
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    lay->addWidget(imgLogoZorvan, 0, Qt::AlignBottom);
    // The reference takes what is left; the seller keeps the width of the longest name.
    lay->addLayout(campo(lblReferencia, edReferencia, imgTeclado), 1);
    lay->addLayout(campo(lblVendedor, dbVendedores, imgVendedores), 0);
    lay->addWidget(pbtnCancel, 0, Qt::AlignBottom);
    lay->addWidget(pbtnNuevo, 0, Qt::AlignBottom);
    lay->addWidget(pbtnCobrar, 0, Qt::AlignBottom);
    return w;
}

void PantallaOrden::construyeMenuLineas() {
    pMenu = new QMenu(this);
    pMenu->setObjectName(QStringLiteral("pMenu"));
    pMenu->setToolTipsVisible(true);
    auto item = [this](const char* nombre, const QString& texto, const QString& ayuda) {
        QAction* a = pMenu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setToolTip(ayuda.isEmpty() ? texto : ayuda);
        a->setStatusTip(ayuda);
        return a;
    };
    MasUno1 =
        item("MasUno1", QStringLiteral("Mas Uno"), QStringLiteral("Incrementar el artículo seleccionado"));
    MenosUno1 =
        item("MenosUno1", QStringLiteral("Menos Uno"), QStringLiteral("Disminuir el artículo seleccionado"));
    Cantidad1 = item("Cantidad1", QStringLiteral("Cantidad"), QString());
    Nota1 = item("Nota1", QStringLiteral("Nota"), QStringLiteral("Agregar nota al artículo seleccionado"));
    QuitarNota1 = item("QuitarNota1", QStringLiteral("Quitar Nota"),
                       QStringLiteral("Quitar nota al artículo seleccionado"));
    Intercambios2 = item("Intercambios2", QStringLiteral("Intercambios"), QString());
    Eliminarpartida1 = item("Eliminarpartida1", QStringLiteral("Eliminar partida"), QString());
    for (QAction* a : pMenu->actions()) {
        QFont f = a->font();
        f.setPixelSize(20);
        a->setFont(f);
    }
}

void PantallaOrden::anchosColumnas() {
    // Widths in characters at the grid's own type, never narrower than the title; the article's
    // name takes what is left, on two lines when one is not enough.
    QFont celdas = dbPedidos->font();
    celdas.setPixelSize(15);
    QFont titulos = celdas;
    titulos.setPixelSize(14);
    titulos.setBold(true);
    const QFontMetrics mc(celdas);
    const int c = std::max(7, mc.averageCharWidth());
    const QFontMetrics mt(titulos);
    QHeaderView* h = dbPedidos->horizontalHeader();
    h->setMinimumSectionSize(20);
    int fijas = 0;
    for (int i = 0; i < 8; ++i) {
        const orders::ModeloLineas::Columna& col = orders::ModeloLineas::kColumnas[i];
        const int titulo = mt.horizontalAdvance(QString::fromUtf8(col.titulo)) + 14;
        int ancho = std::max(col.caracteres * c + 8, titulo);
        if (i == 0)
            ancho = std::min(ancho, 84); // keys are short; the name needs the room more
        if (i == 3)
            ancho = std::max(titulo, mc.horizontalAdvance(QStringLiteral("$ 9,999.00")) + 10);
        if (i >= 5) // the marks are one character: as narrow as their one-letter titles allow
            ancho = std::max(titulo, mc.horizontalAdvance(QLatin1Char('*')) + 12);
        h->resizeSection(i, ancho);
        h->setSectionResizeMode(i, i == 1 ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (i != 1)
            fijas += ancho;
    }
    // The name keeps room for about twenty characters a line beside a scroll bar; the buttons
    // on the left give up the width this takes.
    const int articulo = 20 * c + 8;
    dbPedidos->setMinimumWidth(fijas + articulo + ui::kScrollBarWidth + 2 * dbPedidos->frameWidth() + 4);
}
