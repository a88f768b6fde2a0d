// Folders, product buttons, the key lookup and the information panel of the order screen.
#include "orders_screen/Guion.h"
#include "support/Controles.h"

#include "ui/Theme.h"

#include <QFrame>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

using namespace scrtest;
using namespace guion;

namespace {

class OrderScreen : public Caso {};

QStringList bebidas() {
    return {QStringLiteral("Café de olla"), QStringLiteral("Jugo verde"), QStringLiteral("Paquete desayuno")};
}

int numLineas(Estacion& s) {
    return scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                         .arg(s.orden().encabezado().id))
        .toInt();
}

QVariant columnaLinea(Estacion& s, int row, const QString& columna) {
    return scalar(s, QStringLiteral("select %1 from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = %2")
                         .arg(columna)
                         .arg(s.orden().idLinea(row)));
}

TEST_F(OrderScreen, StartsIdleOnTheFirstFolderWithTheTerminalsGrids) {
    Estacion s;
    PantallaOrden& p = *s.p;
    EXPECT_FALSE(p.dbPedidos->isVisible());
    EXPECT_FALSE(p.pConsulta->isVisible());
    EXPECT_EQ(p.dbBotonFldr->pageRows(), 2);
    EXPECT_EQ(p.dbBotonFldr->pageColumns(), 4);
    EXPECT_EQ(p.dbBotones->pageRows(), 4);
    EXPECT_EQ(p.dbBotones->pageColumns(), 4);
    EXPECT_EQ(textos(p.dbBotonFldr).mid(0, 2), (QStringList{kFolderBebidas, kFolderPan}));
    EXPECT_EQ(p.dbBotonFldr->currentIndex(), 0);
    EXPECT_EQ(textos(p.dbBotones), (QStringList{QStringLiteral("Café de olla"), QStringLiteral("Jugo verde"),
                                                QStringLiteral("Paquete desayuno")}));
    // Every ERP seller, the first by name first.
    EXPECT_EQ(p.dbVendedores->count(), column(QStringLiteral("select vendedor_id from vendedores")).size());
    EXPECT_EQ(p.dbVendedores->currentData(),
              scalar(QStringLiteral("select first 1 vendedor_id from vendedores order by nombre")));
    EXPECT_TRUE(p.dbVendedores->isVisible());
}

TEST_F(OrderScreen, TappedProductsBecomePricedLinesAndTheTotalFollows) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(p.pbtnNuevo);
    ASSERT_TRUE(p.dbPedidos->isVisible());
    EXPECT_EQ(p.dbTotal->text(), QStringLiteral("$ 0.00"));

    tapTile(p.dbBotones, 0); // café: 116.00 less the walk-in customer's 10 %
    EXPECT_EQ(p.dbTotal->text(), QStringLiteral("$ 104.40"));
    tapTile(p.dbBotonFldr, 1);
    ASSERT_EQ(textos(p.dbBotones), QStringList{QStringLiteral("Concha de vainilla")});
    tapTile(p.dbBotones, 0);
    EXPECT_EQ(p.dbTotal->text(), QStringLiteral("$ 154.40"));
    tapTile(p.dbBotones, 0); // the same button again: a new line, never merged
    EXPECT_EQ(p.dbTotal->text(), QStringLiteral("$ 204.40"));

    ASSERT_EQ(numLineas(s), 3);
    ASSERT_EQ(p.dbPedidos->model()->rowCount(), 3);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_UNITARIO")).toDouble(), 100.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_UNITARIO_IMPTO")).toDouble(), 116.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PCTJE_DSCTO")).toDouble(), 10.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_TOTAL_NETO")).toDouble(), 104.4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(columnaLinea(s, i, QStringLiteral("POSICION")).toInt(), i + 1);
    EXPECT_EQ(columnaLinea(s, 2, QStringLiteral("PCTJE_DSCTO")).toDouble(), 0.0);

    const QStringList fila0 = {celda(p.dbPedidos, 0, 0), celda(p.dbPedidos, 0, 1), celda(p.dbPedidos, 0, 2),
                               celda(p.dbPedidos, 0, 3), celda(p.dbPedidos, 0, 4)};
    EXPECT_EQ(fila0, (QStringList{QStringLiteral("CAFE"), QStringLiteral("Café de olla"), QStringLiteral("1"),
                                  QStringLiteral("$ 116.00"), QStringLiteral("10")}));
    // The cursor is on the line just added.
    EXPECT_EQ(p.dbPedidos->currentIndex().row(), 2);
    EXPECT_EQ(p.dbNomArticulo->text(), QStringLiteral("Concha de vainilla"));
}

TEST_F(OrderScreen, AKitTapAddsAKitLine) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(p.pbtnNuevo);
    tapTile(p.dbBotones, 2);
    ASSERT_EQ(numLineas(s), 1);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("ROL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(celda(p.dbPedidos, 0, 5), QStringLiteral("*"));
}

TEST_F(OrderScreen, ATapOnTheButtonsEdgeOnlySelectsIt) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(p.pbtnNuevo);
    QWidget* jugo = p.dbBotones->tile(1);
    tap(jugo, QPoint(4, 4)); // inside the 10-pixel margin
    EXPECT_EQ(p.dbBotones->currentIndex(), 1);
    EXPECT_EQ(numLineas(s), 0);
    tap(jugo);
    EXPECT_EQ(numLineas(s), 1);
}

TEST_F(OrderScreen, WithNoOrderATapShowsTheProductWithItsDiscount) {
    struct Caso {
        bool calculaDscto;
        int folder, boton;
        QString precio;
        bool tachado, dsctoVisible;
        QString dscto;
    };
    const Caso casos[] = {
        {true, 0, 0, QStringLiteral("$ 116.00"), true, true, QStringLiteral("$ 104.40 Dscto. 10%")},
        {true, 1, 0, QStringLiteral("$ 50.00"), false, false, QString()},
        {false, 0, 0, QStringLiteral("$ 116.00"), false, false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.precio.toStdString() + (c.calculaDscto ? " discounts on" : " discounts off"));
        Opciones o;
        o.calculaDscto = c.calculaDscto;
        Estacion s(o);
        PantallaOrden& p = *s.p;
        tapTile(p.dbBotonFldr, c.folder);
        tapTile(p.dbBotones, c.boton);
        ASSERT_TRUE(p.pConsulta->isVisible());
        EXPECT_FALSE(p.dbPedidos->isVisible());
        EXPECT_EQ(p.dbPrecio->text(), c.precio);
        EXPECT_EQ(p.dbPrecio->font().strikeOut(), c.tachado);
        EXPECT_TRUE(p.dbPrecio->font().bold());
        EXPECT_EQ(p.lblDscto->isVisible(), c.dsctoVisible);
        if (c.dsctoVisible) {
            EXPECT_EQ(p.lblDscto->text(), c.dscto);
        }
        // Another product list hides the panel.
        tapTile(p.dbBotonFldr, 1 - c.folder);
        EXPECT_FALSE(p.pConsulta->isVisible());
        // The next product starts unstruck.
        tapTile(p.dbBotonFldr, 1);
        tapTile(p.dbBotones, 0);
        EXPECT_FALSE(p.dbPrecio->font().strikeOut());
    }
}

TEST_F(OrderScreen, EnterInTheKeyFieldLooksTheKeyUp) {
    struct Caso {
        QString clave;
        bool encontrada;
    };
    const Caso casos[] = {
        {QStringLiteral("CAFE"), true},
        {QStringLiteral("GEMELO"), false}, // two articles share it
        {QStringLiteral("BAJA"), false},   // status 'B'
        {QString(), false},
        // A long scan, beyond what any article key can hold: not the server's truncation error.
        {QStringLiteral("750123456789012345678901234567"), false},
    };
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(p.pbtnNuevo);
    int lineas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave.toStdString());
        QString mensaje;
        if (!c.encontrada)
            answerMessage(0, &mensaje);
        p.edCodigo->setFocus();
        QTest::keyClicks(p.edCodigo, c.clave);
        QTest::keyClick(p.edCodigo, Qt::Key_Return);
        if (c.encontrada) {
            ++lineas;
            EXPECT_TRUE(p.edCodigo->text().isEmpty());
            EXPECT_EQ(textos(p.dbBotones), bebidas()) << "one article: the folder comes back";
        } else {
            EXPECT_EQ(mensaje, QStringLiteral("La clave escrita no fue encontrada."));
            EXPECT_EQ(p.edCodigo->text(), c.clave); // stays for the user to correct
            p.edCodigo->clear();
        }
        EXPECT_EQ(numLineas(s), lineas);
    }
}

TEST_F(OrderScreen, TheKeypadImageAsksForTheKey) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(p.pbtnNuevo);
    auto escribe = [&](const QString& clave) {
        ui::pushResponder([&s, clave](QDialog&) {
            QTest::keyClicks(zvtest::control<QLineEdit>(s.frmReferencia, "edReferencia"), clave);
            tap(zvtest::control<QPushButton>(s.frmReferencia, "pbtnAceptar"));
        });
    };
    escribe(QStringLiteral("JUGO"));
    tap(p.imgClave);
    EXPECT_EQ(numLineas(s), 1);
    EXPECT_TRUE(p.edCodigo->text().isEmpty());

    escribe(QStringLiteral("NADA"));
    QString mensaje;
    answerMessage(0, &mensaje);
    tap(p.imgClave);
    EXPECT_EQ(mensaje, QStringLiteral("La clave escrita no fue encontrada."));
    EXPECT_TRUE(p.edCodigo->text().isEmpty()); // this entry point clears it

    escribe(QString()); // nothing typed: nothing happens, no message
    tap(p.imgClave);
    EXPECT_EQ(numLineas(s), 1);
}

TEST_F(OrderScreen, AKeyFoundWithNoOrderIsShownAndTheFolderComesBack) {
    Estacion s;
    PantallaOrden& p = *s.p;
    p.edCodigo->setFocus();
    QTest::keyClicks(p.edCodigo, QStringLiteral("CAFE"));
    QTest::keyClick(p.edCodigo, Qt::Key_Return);
    EXPECT_TRUE(p.pConsulta->isVisible());
    EXPECT_EQ(p.dbNombreArt->text(), QStringLiteral("Café de olla"));
    EXPECT_EQ(p.dbClaveArt->text(), QStringLiteral("CAFE"));
    EXPECT_TRUE(p.dbPrecio->font().strikeOut());
    EXPECT_EQ(p.lblDscto->text(), QStringLiteral("$ 104.40 Dscto. 10%"));
    EXPECT_EQ(textos(p.dbBotones), bebidas());
    EXPECT_TRUE(p.edCodigo->text().isEmpty());
}

// The articles a key found stay on the buttons while the cashier chooses among them; once a line
// is added, an article looked at, or the catalogue's pick closed, the folder's buttons are back
// (the folder last tapped, not the first one).
TEST_F(OrderScreen, AfterAPickAmongTheFoundArticlesTheFolderComesBack) {
    struct Caso {
        const char* nombre;
        bool ordenAbierta;
        bool catalogo; // the key comes from the catalogue search, else typed
        QString clave;
        bool tocarUno; // several matched: a tap on the first makes the choice
    };
    const Caso casos[] = {
        {"shared key, a line", true, false, QStringLiteral("GEMELO"), true},
        {"shared key, looked at", false, false, QStringLiteral("GEMELO"), true},
        {"catalogue, a line", true, true, QStringLiteral("JUGO"), false},
        {"catalogue, looked at", false, true, QStringLiteral("CAFE"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estacion s;
        PantallaOrden& p = *s.p;
        s.buscarCatalogo = [&c] { return c.clave; };
        tapTile(p.dbBotonFldr, 1); // Panadería
        const QStringList folder = textos(p.dbBotones);
        ASSERT_EQ(folder, QStringList{QStringLiteral("Concha de vainilla")});
        if (c.ordenAbierta)
            tap(p.pbtnNuevo);
        if (c.catalogo) {
            p.BuscarEnCatalogo1Click();
        } else {
            answerMessage(0);
            p.edCodigo->setFocus();
            QTest::keyClicks(p.edCodigo, c.clave);
            QTest::keyClick(p.edCodigo, Qt::Key_Return);
        }
        if (c.tocarUno) {
            const QStringList encontrados = textos(p.dbBotones);
            ASSERT_EQ(encontrados.size(), 2) << "the choice is still to be made";
            tapTile(p.dbBotones, 0);
            if (!c.ordenAbierta) {
                EXPECT_EQ(p.dbNombreArt->text(), encontrados.first());
            }
        }
        EXPECT_EQ(textos(p.dbBotones), folder);
        EXPECT_EQ(p.dbBotonFldr->currentIndex(), 1);
        if (c.ordenAbierta) {
            EXPECT_EQ(numLineas(s), 1);
            EXPECT_FALSE(p.pConsulta->isVisible());
        } else {
            EXPECT_TRUE(p.pConsulta->isVisible()) << "the chosen article stays in view";
            EXPECT_FALSE(p.dbNombreArt->text().isEmpty());
        }
    }
}

} // namespace

namespace {

// Reaches the combo's own style option, as it paints with it.
struct Combo : QComboBox {
    using QComboBox::initStyleOption;
};

struct Linea : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Room a line edit leaves for its text, as it lays the text out (QLineEdit's own 2 px a side).
int anchoTexto(QLineEdit* e) {
    QStyleOptionFrame opt;
    (e->*(&Linea::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

// The demo's longest names of articles that can be sold, and of sellers.
QStringList masLargos(const QString& sql) {
    QStringList l;
    for (const QVariant& v : column(sql))
        l << v.toString().trimmed();
    return l;
}

// Text of a cell laid out as the grid lays it (its margins, word wrap): does it fit whole?
bool cabe(const QFontMetrics& fm, QRect celda, const QString& texto) {
    celda.adjust(3, 1, -3, -1);
    const QRect usado = fm.boundingRect(celda, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
    return usado.width() <= celda.width() && usado.height() <= celda.height();
}

// At 1024 x 768, with a long order that brings the grid's scroll bar, the demo's longest article
// names fit the article column (on at most the row's two lines) and every seller's name fits the
// seller field and its list.
TEST_F(OrderScreen, At1024NamesReadWhole) {
    Estacion s({}, QSize(1024, 768));
    PantallaOrden& p = *s.p;
    ASSERT_EQ(s.ventana->width(), 1024);
    tap(p.pbtnNuevo);
    for (int i = 0; i < 14; ++i)
        tapTile(p.dbBotones, 0);
    QApplication::processEvents();
    ASSERT_TRUE(p.dbPedidos->verticalScrollBar()->isVisible()) << "a long order";

    const QStringList articulos = masLargos(
        QStringLiteral("select first 4 NOMBRE from ARTICULOS where ARTICULO_ID < 900000 and ESTATUS <> 'B' "
                       "and ES_JUEGO = 'N' order by char_length(NOMBRE) desc"));
    ASSERT_EQ(articulos.size(), 4);
    const QFontMetrics fm(p.dbPedidos->font());
    const QRect celda = p.dbPedidos->visualRect(p.dbPedidos->model()->index(0, 1));
    ASSERT_GT(celda.width(), 0);
    for (const QString& nombre : articulos)
        EXPECT_TRUE(cabe(fm, celda, nombre))
            << nombre.toStdString() << " in " << celda.width() << "x" << celda.height();
    // The numbers beside it keep their own width: a price with thousands fits its column.
    const QRect precio = p.dbPedidos->visualRect(p.dbPedidos->model()->index(0, 3));
    EXPECT_TRUE(cabe(fm, precio, QStringLiteral("$ 9,999.00")));

    // The seller field and its list.
    ASSERT_GT(p.dbVendedores->count(), 0);
    QStyleOptionComboBox opt;
    (p.dbVendedores->*(&Combo::initStyleOption))(&opt);
    const QRect campo = p.dbVendedores->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                QStyle::SC_ComboBoxEditField, p.dbVendedores);
    const QFontMetrics fv(p.dbVendedores->font());
    const int lista = p.dbVendedores->view()->minimumWidth() - ui::kScrollBarWidth;
    for (int i = 0; i < p.dbVendedores->count(); ++i) {
        const QString nombre = p.dbVendedores->itemText(i);
        EXPECT_LE(fv.horizontalAdvance(nombre), campo.width())
            << nombre.toStdString() << " in " << campo.width();
        EXPECT_LE(fv.horizontalAdvance(nombre), lista) << nombre.toStdString();
    }
    // The reference shows a waiter's whole note (25 characters) at its own type.
    const QString nota = QStringLiteral("Mesa 12 - Juan Pérez Ruiz");
    ASSERT_EQ(nota.size(), 25);
    EXPECT_LE(QFontMetrics(zvtest::control<QLineEdit>(p, "edReferencia")->font()).horizontalAdvance(nota), anchoTexto(zvtest::control<QLineEdit>(p, "edReferencia")))
        << "in " << anchoTexto(zvtest::control<QLineEdit>(p, "edReferencia"));
    // The footer's buttons stay finger-sized beside it, their words whole.
    for (QPushButton* b : {p.pbtnCancel, p.pbtnNuevo, p.pbtnCobrar}) {
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->contentsRect().width())
            << b->text().toStdString();
        // Their padding included: a button squeezed below its own size cuts its word.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    for (QPushButton* b : {p.pbtnCancel, p.pbtnNuevo, p.pbtnCobrar})
        EXPECT_GE(b->height(), ui::kButtonHeight);
    EXPECT_LT(p.pbtnCobrar->mapTo(s.ventana.get(), p.pbtnCobrar->rect().bottomRight()).x(),
              s.ventana->width())
        << "the footer fits the window";
}

} // namespace
