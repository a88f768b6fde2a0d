// "Nuevo", "Guardar" and "Cancelar" on the order screen, the seller of the order and its reference.
#include "orders/dialogs/TfrmReferencia.h"
#include "orders_screen/Guion.h"
#include "support/Controles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

using namespace scrtest;
using namespace guion;

namespace {

class ScreenOrder : public Caso {};

// The first seller by name, which is the seller the screen returns to after a save or a cancel.
int primerVendedor() {
    return scalar(QStringLiteral("select first 1 vendedor_id from vendedores order by nombre")).toInt();
}

// A missing seller is reported even when a line exists; only then is a missing line reported. A
// reference with a character outside Latin-1, such as the euro sign or an emoji, is refused even
// when seller and line are present. Each case uses a fresh station.
TEST_F(ScreenOrder, SavingWantsASellerFirstThenALine) {
    struct Caso {
        const char* nombre;
        bool conVendedor, abrir, conLinea;
        QString mensaje;
        QString referencia = {};
    };
    const QString vendedor = QStringLiteral("Seleccione el vendedor.");
    const QString articulo = QStringLiteral("Agregue un artículo.");
    const Caso casos[] = {
        {"no seller, no order", false, false, false, vendedor},
        {"no seller, a line", false, true, true, vendedor},
        {"seller, no order", true, false, false, articulo},
        {"seller, open order without lines", true, true, false, articulo},
        // The ERP document's text is Latin-1: caught before the order is committed.
        {"a reference the document cannot hold", true, true, true,
         QStringLiteral("La referencia contiene un carácter que no se puede guardar: «€»."),
         QStringLiteral("Mesa 4 €")},
        {"a reference with a character beyond the basic plane", true, true, true,
         QStringLiteral("La referencia contiene un carácter que no se puede guardar: «😀»."),
         QStringLiteral("Café 😀")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estacion s;
        PantallaOrden& p = *s.p;
        if (c.abrir)
            tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
        if (c.conLinea)
            tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
        if (!c.conVendedor)
            zvtest::control<QComboBox>(p, "dbVendedores")->setCurrentIndex(-1);
        zvtest::control<QLineEdit>(p, "edReferencia")->setText(c.referencia);
        // The id is read before Cobrar so the header can be looked up afterwards.
        const int id = s.orden().encabezado().id;
        QString mensaje;
        // Queues the answer to the expected message and captures its text; the save must not go
        // ahead.
        answerMessage(0, &mensaje);
        tap(zvtest::control<QPushButton>(p, "pbtnCobrar"));
        EXPECT_EQ(mensaje, c.mensaje);
        // The open order is left as it was.
        EXPECT_EQ(s.orden().abierta(), c.abrir);
        EXPECT_EQ(zvtest::control<QTableView>(p, "dbPedidos")->isVisible(), c.abrir);
        EXPECT_EQ(s.orden().numLineas(), c.conLinea ? 1 : 0);
        EXPECT_TRUE(s.guardadas.empty());
        if (c.abrir) {
            // A query without the station, as another station would see it, finds no header for
            // the refused order.
            EXPECT_TRUE(
                scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1")
                           .arg(id))
                    .toInt() == 0);
        }
    }
}

TEST_F(ScreenOrder, SavingCommitsTheOrderAndResetsTheScreen) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    EXPECT_EQ(zvtest::control<QLabel>(p, "lblCliente")->text(), kNombreMostrador);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    const int id = s.orden().encabezado().id;
    const QString lineas =
        QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1").arg(id);
    // Another station sees nothing of an open order.
    EXPECT_EQ(scalar(lineas).toInt(), 0);

    ui::pushResponder([&s](QDialog&) {
        QTest::keyClicks(zvtest::control<QLineEdit>(s.frmReferencia, "edReferencia"),
                         QStringLiteral("MESA 4"));
        tap(zvtest::control<QPushButton>(s.frmReferencia, "pbtnAceptar"));
    });
    // The keyboard image opens the reference dialog, and its text lands in the screen's field on
    // Aceptar.
    tap(zvtest::control<QPushButton>(p, "imgTeclado"));
    EXPECT_EQ(zvtest::control<QLineEdit>(p, "edReferencia")->text(), QStringLiteral("MESA 4"));
    // The seller is chosen by its tile id, which is offset from the first seller's id.
    const int carla = kPrimerVendedor + 4; // "Carla Méndez"
    eligeVendedor(s.frmVendedores, carla);
    tap(zvtest::control<QPushButton>(p, "imgVendedores"));
    ASSERT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData().toInt(), carla);

    tap(zvtest::control<QPushButton>(p, "pbtnCobrar"));
    // Exactly one order is saved, carrying the header id, the counter customer, the chosen seller
    // and the reference.
    ASSERT_EQ(s.guardadas.size(), 1u);
    const OrdenGuardada& g = s.guardadas.front();
    EXPECT_EQ(g.IdOVTemp, id);
    EXPECT_EQ(g.ClienteID, kMostrador);
    EXPECT_EQ(g.VendedorID, carla);
    EXPECT_EQ(g.Referencia, QStringLiteral("MESA 4"));

    // Committed: another station sees the header and its lines.
    EXPECT_EQ(scalar(lineas).toInt(), 2);
    const QString enc =
        QStringLiteral("select %1 from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = ") + QString::number(id);
    EXPECT_EQ(scalar(enc.arg(QStringLiteral("VENDEDOR_ID"))).toInt(), carla);
    EXPECT_EQ(scalar(enc.arg(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"))).toInt(), kTerminal);
    // Café at 104.40 plus concha at 50.00 gives 154.40, which is stored split into 143.10 net and
    // 11.30 tax.
    EXPECT_EQ(scalar(enc.arg(QStringLiteral("IMPORTE_NETO"))).toDouble(), 143.1);
    EXPECT_EQ(scalar(enc.arg(QStringLiteral("TOTAL_IMPUESTOS"))).toDouble(), 11.3);

    // Back to idle: first folder, no reference, first seller, no customer shown.
    EXPECT_FALSE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
    EXPECT_FALSE(s.orden().abierta());
    EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edReferencia")->text().isEmpty());
    EXPECT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->currentIndex(), 0);
    EXPECT_EQ(textos(zvtest::control<ui::TileGrid>(p, "dbBotones")).value(0), QStringLiteral("Café de olla"));
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData().toInt(), primerVendedor());
    EXPECT_FALSE(zvtest::control<QLabel>(p, "lblCliente")->isVisible());
    EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(), QStringLiteral("$ 0.00"));

    // The next order starts over, numbering its lines from 1.
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 1);
    // Ids keep growing, and POSICION restarts at 1 for the first line of the new order.
    EXPECT_GT(s.orden().encabezado().id, id);
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("POSICION")).toInt(), 1);
}

TEST_F(ScreenOrder, CancellingUndoesEveryLineAndNeverReusesTheId) {
    Estacion s;
    PantallaOrden& p = *s.p;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 1);
    // MasUno changes a quantity, not the number of lines, so two lines are stored.
    p.MasUno1Click();
    ui::pushResponder([&s](QDialog&) {
        QTest::keyClicks(zvtest::control<QPlainTextEdit>(s.frmNota, "dbNota"), QStringLiteral("para llevar"));
        tap(zvtest::control<QPushButton>(s.frmNota, "pbtnAceptar"));
    });
    p.Nota1Click();
    zvtest::control<QLineEdit>(p, "edReferencia")->setText(QStringLiteral("MESA 9"));
    const int id = s.orden().encabezado().id;
    const QString lineas =
        QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1").arg(id);
    // Queried through the station itself, the order's uncommitted lines are visible.
    ASSERT_EQ(scalar(s, lineas).toInt(), 2);

    tap(zvtest::control<QPushButton>(p, "pbtnCancel"));
    // Cancel removes the lines both for the station and for an outside query, and the header goes
    // too.
    EXPECT_EQ(scalar(s, lineas).toInt(), 0);
    EXPECT_EQ(scalar(lineas).toInt(), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1").arg(id))
            .toInt(),
        0);
    EXPECT_FALSE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
    EXPECT_FALSE(zvtest::control<QLabel>(p, "lblCliente")->isVisible());
    EXPECT_TRUE(zvtest::control<QLineEdit>(p, "edReferencia")->text().isEmpty());
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData().toInt(), primerVendedor());
    EXPECT_TRUE(s.guardadas.empty());

    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    // The cancelled id is not handed out again.
    EXPECT_GT(s.orden().encabezado().id, id);
}

TEST_F(ScreenOrder, NewDoesNothingWhileAnOrderIsOpenOrBeforeStartUp) {
    Estacion s;
    PantallaOrden& p = *s.p;
    // With orders inactive, as before start-up, "Nuevo" opens nothing.
    s.ordenesActivas = false;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    EXPECT_FALSE(s.orden().abierta());
    s.ordenesActivas = true;
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    const int id = s.orden().encabezado().id;
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    // A second "Nuevo" while an order is open keeps the same id and its one line.
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    EXPECT_EQ(s.orden().encabezado().id, id);
    EXPECT_EQ(s.orden().numLineas(), 1);
}

TEST_F(ScreenOrder, TheSellerAndOptionsImagesNeedAnOpenOrder) {
    Estacion s;
    PantallaOrden& p = *s.p;
    QString mensaje;
    // Without an open order, the seller image shows this message, and the options image opens no
    // menu.
    answerMessage(0, &mensaje);
    tap(zvtest::control<QPushButton>(p, "imgVendedores"));
    EXPECT_EQ(mensaje, QStringLiteral("Inicie antes una venta"));
    tap(zvtest::control<QPushButton>(p, "imgOpciones"));
    EXPECT_FALSE(zvtest::control<QMenu>(p, "pMenu")->isVisible());
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    tap(zvtest::control<QPushButton>(p, "imgOpciones"));
    EXPECT_TRUE(zvtest::control<QMenu>(p, "pMenu")->isVisible());
    zvtest::control<QMenu>(p, "pMenu")->hide();
}

} // namespace
