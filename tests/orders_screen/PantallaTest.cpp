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

// Fixture that the TEST_F cases below run in; it adds nothing to Caso, so each test builds its own
// Estacion.
class OrderScreen : public Caso {};

// The button texts of the Bebidas folder, in the order the catalogue lists them; the product grid
// shows these whenever that first folder is back.
QStringList bebidas() {
    return {QStringLiteral("Café de olla"), QStringLiteral("Jugo verde"), QStringLiteral("Paquete desayuno")};
}

// Counts the open order's lines inside the station's own transaction. The lines are not committed,
// so the plain scalar, which reads on another connection, would not see them.
int numLineas(Estacion& s) {
    return scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                         .arg(s.orden().encabezado().id))
        .toInt();
}

// Maps a view row to its line id through the order core, then reads one column of that line.
// columna is pasted into the SQL unquoted, so it must be a bare column name.
QVariant columnaLinea(Estacion& s, int row, const QString& columna) {
    return scalar(s, QStringLiteral("select %1 from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = %2")
                         .arg(columna)
                         .arg(s.orden().idLinea(row)));
}

TEST_F(OrderScreen, StartsIdleOnTheFirstFolderWithTheTerminalsGrids) {
    Estacion s;
    PantallaOrden& p = *s.p;
    // No order is open yet, so both the lines grid and the product information panel stay hidden.
    EXPECT_FALSE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
    EXPECT_FALSE(zvtest::control<QFrame>(p, "pConsulta")->isVisible());
    // The 2 x 4 folder page and 4 x 4 product page come from the terminal row that the fixture
    // writes and that the Estacion constructor reads back.
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->pageRows(), 2);
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->pageColumns(), 4);
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotones")->pageRows(), 4);
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotones")->pageColumns(), 4);
    EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")).mid(0, 2),
              (QStringList{kFolderBebidas, kFolderPan}));
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->currentIndex(), 0);
    EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")),
              (QStringList{QStringLiteral("Café de olla"), QStringLiteral("Jugo verde"),
                           QStringLiteral("Paquete desayuno")}));
    // Every ERP seller, the first by name first.
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->count(),
              column(QStringLiteral("select vendedor_id from vendedores")).size());
    // Reads the first seller by name across the whole table on a separate connection, not only
    // among the fixture's thirty.
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData(),
              scalar(QStringLiteral("select first 1 vendedor_id from vendedores order by nombre")));
    EXPECT_TRUE(zvtest::control<QComboBox>(p, "dbVendedores")->isVisible());
}

TEST_F(OrderScreen, TappedProductsBecomePricedLinesAndTheTotalFollows) {
    Estacion s;
    PantallaOrden& p = *s.p;
    // pbtnNuevo opens an order; from then on a product tap adds a line instead of filling the
    // information panel.
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    ASSERT_TRUE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(), QStringLiteral("$ 0.00"));

    // Café: 116.00 less the walk-in customer's 10 %.
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    // Café line: 100.00 plus 16 % is 116.00, less 10 % is 104.40, which is so far the whole total.
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(), QStringLiteral("$ 104.40"));
    // Tile 1 is Panadería, whose single article replaces the product buttons.
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1);
    ASSERT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")),
              QStringList{QStringLiteral("Concha de vainilla")});
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    // Concha: 43.10 plus 16 % is 49.996, shown as 50.00 with no discount, so 104.40 + 50.00 =
    // 154.40.
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(), QStringLiteral("$ 154.40"));
    // The same button again: a new line, never merged.
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(), QStringLiteral("$ 204.40"));

    // Three rows both in the table and in the view: the second Concha tap was not folded into the
    // first.
    ASSERT_EQ(numLineas(s), 3);
    ASSERT_EQ(zvtest::control<QTableView>(p, "dbPedidos")->model()->rowCount(), 3);
    // Café's stored prices follow the same chain: 100 before tax, 116 with tax, 10 % off, 104.40
    // net.
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_UNITARIO")).toDouble(), 100.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_UNITARIO_IMPTO")).toDouble(), 116.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PCTJE_DSCTO")).toDouble(), 10.0);
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("PRECIO_TOTAL_NETO")).toDouble(), 104.4);
    // POSICION numbers the lines from 1 in the order they were added.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(columnaLinea(s, i, QStringLiteral("POSICION")).toInt(), i + 1);
    // Row 2 is the second Concha, whose line carries no discount for the walk-in customer.
    EXPECT_EQ(columnaLinea(s, 2, QStringLiteral("PCTJE_DSCTO")).toDouble(), 0.0);

    const QStringList fila0 = {celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 0),
                               celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 1),
                               celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 2),
                               celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 3),
                               celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 4)};
    // Grid columns 0 to 4 are key, name, quantity, unit price with tax and discount percent; the
    // price cell shows 116.00 even though the line nets 104.40.
    EXPECT_EQ(fila0, (QStringList{QStringLiteral("CAFE"), QStringLiteral("Café de olla"), QStringLiteral("1"),
                                  QStringLiteral("$ 116.00"), QStringLiteral("10")}));
    // The cursor is on the line just added.
    EXPECT_EQ(zvtest::control<QTableView>(p, "dbPedidos")->currentIndex().row(), 2);
    // dbNomArticulo follows the current row, so it names the article added last.
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbNomArticulo")->text(), QStringLiteral("Concha de vainilla"));
}

TEST_F(OrderScreen, AKitTapAddsAKitLine) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    // Tile 2 of Bebidas is Paquete desayuno, which the fixture creates as a kit.
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 2);
    ASSERT_EQ(numLineas(s), 1);
    // A stored ROL of 'J' and an asterisk in grid column 5 both mark the kit line.
    EXPECT_EQ(columnaLinea(s, 0, QStringLiteral("ROL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(celda(zvtest::control<QTableView>(p, "dbPedidos"), 0, 5), QStringLiteral("*"));
}

TEST_F(OrderScreen, ATapOnTheButtonsEdgeOnlySelectsIt) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    QWidget* jugo = zvtest::control<ui::TileGrid>(p, "dbBotones")->tile(1);
    tap(jugo, QPoint(4, 4)); // inside the 10-pixel margin
    // The edge tap moved the grid's current tile to Jugo without adding a line; the tap below
    // gives no point and adds the line.
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotones")->currentIndex(), 1);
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
    // Café with discounts on shows 116.00 struck, with 104.40 and 10 % beside it. Concha's bakery
    // line has no discount, so its price is plain and the label hidden. With calculaDscto off,
    // Café also shows a plain 116.00.
    const Caso casos[] = {
        {true, 0, 0, QStringLiteral("$ 116.00"), true, true, QStringLiteral("$ 104.40 Dscto. 10%")},
        {true, 1, 0, QStringLiteral("$ 50.00"), false, false, QString()},
        {false, 0, 0, QStringLiteral("$ 116.00"), false, false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.precio.toStdString() + (c.calculaDscto ? " discounts on" : " discounts off"));
        Opciones o;
        o.calculaDscto = c.calculaDscto;
        // A fresh station for each case, because Opciones is read only while the station is built.
        Estacion s(o);
        PantallaOrden& p = *s.p;
        // No order is open, so the product tap fills the information panel instead of adding a
        // line.
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), c.folder);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), c.boton);
        ASSERT_TRUE(zvtest::control<QFrame>(p, "pConsulta")->isVisible());
        EXPECT_FALSE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
        EXPECT_EQ(zvtest::control<QLabel>(p, "dbPrecio")->text(), c.precio);
        EXPECT_EQ(zvtest::control<QLabel>(p, "dbPrecio")->font().strikeOut(), c.tachado);
        EXPECT_TRUE(zvtest::control<QLabel>(p, "dbPrecio")->font().bold());
        EXPECT_EQ(zvtest::control<QLabel>(p, "lblDscto")->isVisible(), c.dsctoVisible);
        if (c.dsctoVisible) {
            EXPECT_EQ(zvtest::control<QLabel>(p, "lblDscto")->text(), c.dscto);
        }
        // Another product list hides the panel.
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1 - c.folder);
        EXPECT_FALSE(zvtest::control<QFrame>(p, "pConsulta")->isVisible());
        // The next product starts unstruck.
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
        EXPECT_FALSE(zvtest::control<QLabel>(p, "dbPrecio")->font().strikeOut());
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
    // One station and one open order serve every case, so lineas carries the expected count from
    // case to case.
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    int lineas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave.toStdString());
        QString mensaje;
        // Only failing keys expect the not-found message; arranging the answer before Return lets
        // that message close and its text land in mensaje.
        if (!c.encontrada)
            answerMessage(0, &mensaje);
        zvtest::control<QLineEdit>(p, "edCodigo")->setFocus();
        QTest::keyClicks(zvtest::control<QLineEdit>(p, "edCodigo"), c.clave);
        QTest::keyClick(zvtest::control<QLineEdit>(p, "edCodigo"), Qt::Key_Return);
        if (c.encontrada) {
            ++lineas;
            // A found key adds its line, empties the field and puts the folder's buttons back.
            EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edCodigo")->text().isEmpty());
            EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")), bebidas())
                << "one article: the folder comes back";
        } else {
            EXPECT_EQ(mensaje, QStringLiteral("La clave escrita no fue encontrada."));
            // It stays for the user to correct.
            EXPECT_EQ(zvtest::control<QLineEdit>(p, "edCodigo")->text(), c.clave);
            // Emptied here so that the next case's keys are not appended to this one.
            zvtest::control<QLineEdit>(p, "edCodigo")->clear();
        }
        // Only CAFE adds a line, so after the first case the count stays at 1.
        EXPECT_EQ(numLineas(s), lineas);
    }
}

TEST_F(OrderScreen, TheKeypadImageAsksForTheKey) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    // escribe arranges, for the next dialog shown, a handler that types the key into the reference
    // dialog and taps its Aceptar.
    auto escribe = [&](const QString& clave) {
        ui::pushResponder([&s, clave](QDialog&) {
            QTest::keyClicks(zvtest::control<QLineEdit>(s.frmReferencia, "edReferencia"), clave);
            tap(zvtest::control<QPushButton>(s.frmReferencia, "pbtnAceptar"));
        });
    };
    escribe(QStringLiteral("JUGO"));
    // The keypad image opens that dialog; JUGO is found, so one line is added.
    tap(zvtest::control<QPushButton>(p, "imgClave"));
    EXPECT_EQ(numLineas(s), 1);
    EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edCodigo")->text().isEmpty());

    escribe(QStringLiteral("NADA"));
    QString mensaje;
    answerMessage(0, &mensaje);
    tap(zvtest::control<QPushButton>(p, "imgClave"));
    EXPECT_EQ(mensaje, QStringLiteral("La clave escrita no fue encontrada."));
    EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edCodigo")->text().isEmpty()); // this entry point clears it

    escribe(QString()); // nothing typed: nothing happens, no message
    tap(zvtest::control<QPushButton>(p, "imgClave"));
    // Still the single JUGO line: neither NADA nor the empty key added one.
    EXPECT_EQ(numLineas(s), 1);
}

TEST_F(OrderScreen, AKeyFoundWithNoOrderIsShownAndTheFolderComesBack) {
    Estacion s;
    PantallaOrden& p = *s.p;
    zvtest::control<QLineEdit>(p, "edCodigo")->setFocus();
    QTest::keyClicks(zvtest::control<QLineEdit>(p, "edCodigo"), QStringLiteral("CAFE"));
    QTest::keyClick(zvtest::control<QLineEdit>(p, "edCodigo"), Qt::Key_Return);
    // With no order open, a found key fills the information panel the way a product tap does,
    // including Café's struck price and its discount.
    EXPECT_TRUE(zvtest::control<QFrame>(p, "pConsulta")->isVisible());
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbNombreArt")->text(), QStringLiteral("Café de olla"));
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbClaveArt")->text(), QStringLiteral("CAFE"));
    EXPECT_TRUE(zvtest::control<QLabel>(p, "dbPrecio")->font().strikeOut());
    EXPECT_EQ(zvtest::control<QLabel>(p, "lblDscto")->text(), QStringLiteral("$ 104.40 Dscto. 10%"));
    EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")), bebidas());
    EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edCodigo")->text().isEmpty());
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
        // The catalogue hook returns this case's key; c outlives the station, since both last for
        // one loop pass.
        s.buscarCatalogo = [&c] { return c.clave; };
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1); // Panadería
        // Panadería's buttons are read before the search, because they are what must come back at
        // the end rather than the first folder's.
        const QStringList folder = textos(zvtest::control<ui::TileGrid>(p, "dbBotones"));
        ASSERT_EQ(folder, QStringList{QStringLiteral("Concha de vainilla")});
        if (c.ordenAbierta)
            tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
        if (c.catalogo) {
            // Invoked directly; it asks the station's buscarCatalogo hook for the key.
            p.BuscarEnCatalogo1Click();
        } else {
            // A typed shared key also brings the not-found message, as the GEMELO case of the key
            // test shows; it is answered ahead, and the two found articles still take over the
            // buttons.
            answerMessage(0);
            zvtest::control<QLineEdit>(p, "edCodigo")->setFocus();
            QTest::keyClicks(zvtest::control<QLineEdit>(p, "edCodigo"), c.clave);
            QTest::keyClick(zvtest::control<QLineEdit>(p, "edCodigo"), Qt::Key_Return);
        }
        if (c.tocarUno) {
            const QStringList encontrados = textos(zvtest::control<ui::TileGrid>(p, "dbBotones"));
            ASSERT_EQ(encontrados.size(), 2) << "the choice is still to be made";
            tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
            // With no order the tap shows the chosen article; with one open it adds a line.
            if (!c.ordenAbierta) {
                EXPECT_EQ(zvtest::control<QLabel>(p, "dbNombreArt")->text(), encontrados.first());
            }
        }
        // Whichever path was taken, Panadería's buttons are back and its folder tile is still
        // current.
        EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")), folder);
        EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->currentIndex(), 1);
        // An open order ends with its one line and the panel hidden; otherwise the panel keeps the
        // article that was looked at.
        if (c.ordenAbierta) {
            EXPECT_EQ(numLineas(s), 1);
            EXPECT_FALSE(zvtest::control<QFrame>(p, "pConsulta")->isVisible());
        } else {
            EXPECT_TRUE(zvtest::control<QFrame>(p, "pConsulta")->isVisible())
                << "the chosen article stays in view";
            EXPECT_FALSE(zvtest::control<QLabel>(p, "dbNombreArt")->text().isEmpty());
        }
    }
}

} // namespace

namespace {

// Reaches the combo's own style option, as it paints with it.
struct Combo : QComboBox {
    using QComboBox::initStyleOption;
};

// The using-declaration makes QLineEdit's protected initStyleOption public in Linea, and
// &Linea::initStyleOption is still a pointer to a QLineEdit member, so it can be applied to any
// QLineEdit, as with Combo.
struct Linea : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Room a line edit leaves for its text, as it lays the text out (QLineEdit's own 2 px a side).
int anchoTexto(QLineEdit* e) {
    // Fills the frame option the way the edit does before asking the style for its contents rect.
    QStyleOptionFrame opt;
    (e->*(&Linea::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

// The demo's longest names of articles that can be sold, and of sellers.
QStringList masLargos(const QString& sql) {
    // Leading and trailing blanks are dropped, so only the visible name is measured.
    QStringList l;
    for (const QVariant& v : column(sql))
        l << v.toString().trimmed();
    return l;
}

// Text of a cell laid out as the grid lays it (its margins, word wrap): does it fit whole?
bool cabe(const QFontMetrics& fm, QRect celda, const QString& texto) {
    // Takes 3 px off each side and 1 px off top and bottom before measuring.
    celda.adjust(3, 1, -3, -1);
    const QRect usado = fm.boundingRect(celda, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
    // Fits only if the wrapped text fits both ways; a single word wider than the cell keeps its
    // width and fails here.
    return usado.width() <= celda.width() && usado.height() <= celda.height();
}

// At 1024 x 768, with a long order that brings the grid's scroll bar, the demo's longest article
// names fit the article column (on at most the row's two lines) and every seller's name fits the
// seller field and its list.
TEST_F(OrderScreen, At1024NamesReadWhole) {
    // Default Opciones and an explicit 1024 x 768 window.
    Estacion s({}, QSize(1024, 768));
    PantallaOrden& p = *s.p;
    ASSERT_EQ(s.ventana->width(), 1024);
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    // Fourteen Café lines, enough at this size to bring the vertical scroll bar, which takes width
    // from the columns.
    for (int i = 0; i < 14; ++i)
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    // Lets pending layout and resize events run, so the scroll bar and column widths are current
    // before measuring.
    QApplication::processEvents();
    ASSERT_TRUE(zvtest::control<QTableView>(p, "dbPedidos")->verticalScrollBar()->isVisible())
        << "a long order";

    // ARTICULO_ID below 900000 keeps the fixture's 910xxx articles out; the rest picks the four
    // longest names of articles that are neither status 'B' nor kits.
    const QStringList articulos = masLargos(
        QStringLiteral("select first 4 NOMBRE from ARTICULOS where ARTICULO_ID < 900000 and ESTATUS <> 'B' "
                       "and ES_JUEGO = 'N' order by char_length(NOMBRE) desc"));
    ASSERT_EQ(articulos.size(), 4);
    auto* lineas = zvtest::control<QTableView>(p, "dbPedidos");
    const QFontMetrics fm(lineas->font());
    // Row 0's name cell supplies the column's width and the row's height for every name checked.
    const QRect celda = lineas->visualRect(lineas->model()->index(0, 1));
    ASSERT_GT(celda.width(), 0);
    for (const QString& nombre : articulos)
        EXPECT_TRUE(cabe(fm, celda, nombre))
            << nombre.toStdString() << " in " << celda.width() << "x" << celda.height();
    // The numbers beside it keep their own width: a price with thousands fits its column.
    const QRect precio = lineas->visualRect(lineas->model()->index(0, 3));
    EXPECT_TRUE(cabe(fm, precio, QStringLiteral("$ 9,999.00")));

    // The seller field and its list.
    auto* vendedores = zvtest::control<QComboBox>(p, "dbVendedores");
    ASSERT_GT(vendedores->count(), 0);
    QStyleOptionComboBox opt;
    (vendedores->*(&Combo::initStyleOption))(&opt);
    const QRect campo = vendedores->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                            QStyle::SC_ComboBoxEditField, vendedores);
    const QFontMetrics fv(vendedores->font());
    // The popup list's minimum width, less the room a vertical scroll bar takes inside it.
    const int lista = vendedores->view()->minimumWidth() - ui::kScrollBarWidth;
    for (int i = 0; i < vendedores->count(); ++i) {
        const QString nombre = vendedores->itemText(i);
        EXPECT_LE(fv.horizontalAdvance(nombre), campo.width())
            << nombre.toStdString() << " in " << campo.width();
        EXPECT_LE(fv.horizontalAdvance(nombre), lista) << nombre.toStdString();
    }
    // The reference shows a waiter's whole note (25 characters) at its own type.
    const QString nota = QStringLiteral("Mesa 12 - Juan Pérez Ruiz");
    ASSERT_EQ(nota.size(), 25);
    EXPECT_LE(QFontMetrics(zvtest::control<QLineEdit>(p, "edReferencia")->font()).horizontalAdvance(nota),
              anchoTexto(zvtest::control<QLineEdit>(p, "edReferencia")))
        << "in " << anchoTexto(zvtest::control<QLineEdit>(p, "edReferencia"));
    // The footer's buttons stay finger-sized beside it, their words whole.
    const auto pie = {zvtest::control<QPushButton>(p, "pbtnCancel"),
                      zvtest::control<QPushButton>(p, "pbtnNuevo"),
                      zvtest::control<QPushButton>(p, "pbtnCobrar")};
    for (QPushButton* b : pie) {
        // The label must fit the contents rect, which excludes the button's frame.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->contentsRect().width())
            << b->text().toStdString();
        // Their padding included: a button squeezed below its own size cuts its word.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    for (QPushButton* b : pie)
        EXPECT_GE(b->height(), ui::kButtonHeight);
    // pbtnCobrar is mapped by its bottom-right corner into window coordinates, which shows whether
    // the footer ends inside the 1024 px width.
    QPushButton* guardar = zvtest::control<QPushButton>(p, "pbtnCobrar");
    EXPECT_LT(guardar->mapTo(s.ventana.get(), guardar->rect().bottomRight()).x(), s.ventana->width())
        << "the footer fits the window";
}

} // namespace
