// The line commands on the order screen, the deletes with their question, and the cursor.
#include "dialogs/TfrmNota.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "orders_screen/Guion.h"
#include "support/Controles.h"
#include "ui/NumericKeypad.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

using namespace scrtest;
using namespace guion;

namespace {

// The confirmation text shown by both the menu delete and Ctrl+Delete.
const QString kPregunta = QStringLiteral("¿Confirma eliminar la partida seleccionada?");

// An order with café (104.40), concha (50.00) and jugo (34.80).
class ScreenLines : public Caso {
protected:
    // Opens an order and adds three lines: tile 0 on the first folder, tile 0 after switching to
    // folder 1, then tile 1 back on folder 0. This gives café, concha and jugo in that order, for
    // a total of 189.20.
    void SetUp() override {
        Caso::SetUp();
        s = std::make_unique<Estacion>();
        PantallaOrden& p = *s->p;
        tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 1);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 0);
        tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 1);
        ASSERT_EQ(zvtest::control<QTableView>(p, "dbPedidos")->model()->rowCount(), 3);
    }
    void TearDown() override {
        s.reset();
        Caso::TearDown();
    }

    PantallaOrden& p() { return *s->p; }
    // The row of the grid's current index, which is -1 when there is none.
    int cursor() { return zvtest::control<QTableView>(p(), "dbPedidos")->currentIndex().row(); }
    QStringList articulos() {
        QStringList t;
        for (int i = 0; i < zvtest::control<QTableView>(p(), "dbPedidos")->model()->rowCount(); ++i)
            t << celda(zvtest::control<QTableView>(p(), "dbPedidos"), i, 1);
        return t;
    }
    // Reads one column of the stored line for the named item in this station's open order. The
    // tests treat a null result as either no such line or an empty column.
    QVariant almacenado(const QString& articulo, const QString& columna) {
        return scalar(*s, QStringLiteral("select d.%1 from ZORVAN_OVT_TEMP_DET d join ARTICULOS a on "
                                         "a.ARTICULO_ID = d.ARTICULO_ID where a.NOMBRE = '%2' and "
                                         "d.ZORVAN_OVT_TEMP_ID = %3")
                              .arg(columna, articulo)
                              .arg(s->orden().encabezado().id));
    }
    // Chooses an item of the line menu the way a finger does: the menu opens from the options image.
    void menu(QAction* item) {
        // The visibility check proves the options image opened the menu. Hiding it afterwards
        // leaves it closed for the next tap.
        tap(zvtest::control<QPushButton>(p(), "imgOpciones"));
        ASSERT_TRUE(zvtest::control<QMenu>(p(), "pMenu")->isVisible());
        item->trigger();
        zvtest::control<QMenu>(p(), "pMenu")->hide();
    }

    std::unique_ptr<Estacion> s;
};

const QString kCafe = QStringLiteral("Café de olla");
const QString kConcha = QStringLiteral("Concha de vainilla");
const QString kJugo = QStringLiteral("Jugo verde");

TEST_F(ScreenLines, OneMoreAndOneLessStayOnTheLine) {
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 1);
    menu(zvtest::action(p(), "MasUno1"));
    // One more café gives 2 x 104.40 = 208.80, and 208.80 + 50.00 + 34.80 = 293.60 for the order.
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("UNIDADES")).toDouble(), 2.0);
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("PRECIO_TOTAL_NETO")).toDouble(), 208.8);
    EXPECT_EQ(celda(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 2), QStringLiteral("2"));
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbTotal")->text(), QStringLiteral("$ 293.60"));

    menu(zvtest::action(p(), "MenosUno1"));
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("UNIDADES")).toDouble(), 1.0);
    EXPECT_EQ(cursor(), 0);

    // At one unit "Menos Uno" deletes the line without a question; the cursor goes to the first line.
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 2, 1);
    menu(zvtest::action(p(), "MenosUno1"));
    EXPECT_EQ(articulos(), (QStringList{kCafe, kConcha}));
    EXPECT_EQ(cursor(), 0);
    // Once jugo is gone, the total is 104.40 + 50.00 = 154.40.
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbTotal")->text(), QStringLiteral("$ 154.40"));
}

TEST_F(ScreenLines, TypedQuantityOnlyAboveZero) {
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 1);
    auto cantidad = [&](const QString& teclas) {
        // The units dialog opened by the menu item is answered by this queued responder each time.
        ui::pushResponder([this, teclas](QDialog&) {
            typeOnKeypad(zvtest::control<ui::NumericKeypad>(s->frmUnidades, "tNumerico"), teclas);
            tap(zvtest::control<QPushButton>(s->frmUnidades, "pbtnAceptar"));
        });
        menu(zvtest::action(p(), "Cantidad1"));
    };
    cantidad(QStringLiteral("3"));
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("UNIDADES")).toDouble(), 3.0);
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("PRECIO_TOTAL_NETO")).toDouble(), 313.2);
    EXPECT_EQ(cursor(), 0);
    // Zero is refused: units stay at 3, and the total stays at 313.20 + 50.00 + 34.80 = 398.00.
    cantidad(QStringLiteral("0"));
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("UNIDADES")).toDouble(), 3.0);
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbTotal")->text(), QStringLiteral("$ 398.00"));
}

TEST_F(ScreenLines, NoteAndItsRemovalLeaveTheCursorOnTheLastLine) {
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 1);
    ui::pushResponder([this](QDialog&) {
        QTest::keyClicks(zvtest::control<QPlainTextEdit>(s->frmNota, "dbNota"), QStringLiteral("sin azucar"));
        tap(zvtest::control<QPushButton>(s->frmNota, "pbtnAceptar"));
    });
    menu(zvtest::action(p(), "Nota1"));
    EXPECT_EQ(almacenado(kCafe, QStringLiteral("NOTAS")).toString(), QStringLiteral("sin azucar"));
    EXPECT_EQ(celda(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 6), QStringLiteral("*"));
    // The note is put on row 0, yet the cursor ends on row 2, the last line.
    EXPECT_EQ(cursor(), 2);

    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 1);
    menu(zvtest::action(p(), "QuitarNota1"));
    EXPECT_TRUE(almacenado(kCafe, QStringLiteral("NOTAS")).isNull());
    EXPECT_EQ(celda(zvtest::control<QTableView>(p(), "dbPedidos"), 0, 6), QString());
    EXPECT_EQ(cursor(), 2);
}

TEST_F(ScreenLines, DeletingFromTheMenuAsksFirst) {
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 1, 1);
    QString pregunta;
    // Answering with the second button keeps every line; the question text is captured so it can
    // be compared.
    answerMessage(1, &pregunta);
    menu(zvtest::action(p(), "Eliminarpartida1"));
    EXPECT_EQ(pregunta, kPregunta);
    EXPECT_EQ(articulos(), (QStringList{kCafe, kConcha, kJugo}));

    // The first button confirms the delete.
    answerMessage(0);
    menu(zvtest::action(p(), "Eliminarpartida1"));
    EXPECT_EQ(articulos(), (QStringList{kCafe, kJugo}));
    EXPECT_TRUE(almacenado(kConcha, QStringLiteral("UNIDADES")).isNull());
    // A delete from the menu sends the cursor to row 0, whereas Ctrl+Delete moves it to the
    // neighbouring row.
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbTotal")->text(), QStringLiteral("$ 139.20"));
}

TEST_F(ScreenLines, CtrlDeleteAsksAndMovesToTheNeighbour) {
    tapCell(zvtest::control<QTableView>(p(), "dbPedidos"), 1, 1);
    zvtest::control<QTableView>(p(), "dbPedidos")->setFocus();
    // Only Ctrl alone: with Shift as well nothing happens and nothing is asked.
    QTest::keyClick(zvtest::control<QTableView>(p(), "dbPedidos"), Qt::Key_Delete,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(zvtest::control<QTableView>(p(), "dbPedidos"), Qt::Key_Delete);
    EXPECT_EQ(articulos(), (QStringList{kCafe, kConcha, kJugo}));

    answerMessage(1);
    QTest::keyClick(zvtest::control<QTableView>(p(), "dbPedidos"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(articulos(), (QStringList{kCafe, kConcha, kJugo}));

    QString pregunta;
    answerMessage(0, &pregunta);
    QTest::keyClick(zvtest::control<QTableView>(p(), "dbPedidos"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(pregunta, kPregunta);
    EXPECT_EQ(articulos(), (QStringList{kCafe, kJugo}));
    // Concha was on row 1; jugo moves up into that row, becomes current and is shown in the item
    // name label.
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbNomArticulo")->text(), kJugo);
    EXPECT_EQ(zvtest::control<QLabel>(p(), "dbTotal")->text(), QStringLiteral("$ 139.20"));
    EXPECT_TRUE(almacenado(kConcha, QStringLiteral("UNIDADES")).isNull());
}

TEST_F(ScreenLines, TheGridOpensTheLineMenuOnARightClick) {
    const QRect r = zvtest::control<QTableView>(p(), "dbPedidos")
                        ->visualRect(zvtest::control<QTableView>(p(), "dbPedidos")->model()->index(1, 1));
    // visualRect is in viewport coordinates, so the event is built and sent to the viewport, with
    // the matching global point.
    QContextMenuEvent e(QContextMenuEvent::Mouse, r.center(),
                        zvtest::control<QTableView>(p(), "dbPedidos")->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(zvtest::control<QTableView>(p(), "dbPedidos")->viewport(), &e);
    EXPECT_TRUE(zvtest::control<QMenu>(p(), "pMenu")->isVisible());
    zvtest::control<QMenu>(p(), "pMenu")->hide();
}

class ScreenWithoutLines : public Caso {};

TEST_F(ScreenWithoutLines, LineCommandsDoNothingWithoutLines) {
    Estacion s;
    PantallaOrden& p = *s.p;
    // The first pass runs with no order; the "Nuevo" tap at the end of that pass opens an order
    // without lines for the second pass.
    for (int abierta = 0; abierta < 2; ++abierta) {
        SCOPED_TRACE(abierta ? "open order without lines" : "no order");
        p.MasUno1Click();
        p.MenosUno1Click();
        p.CantidadClick();
        p.Nota1Click();
        p.QuitarNota1Click();
        // Only "Eliminar partida" asks before finding nothing to delete.
        answerMessage(0);
        p.Eliminarpartida1Click();
        if (abierta) {
            zvtest::control<QTableView>(p, "dbPedidos")->setFocus();
            QTest::keyClick(zvtest::control<QTableView>(p, "dbPedidos"), Qt::Key_Delete, Qt::ControlModifier);
        }
        // The single message box must be the only modal recorded, so Ctrl+Delete on an order
        // without lines asks nothing.
        EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmMensaje")});
        // Drops any responder left over before "Nuevo" opens the order for the next pass.
        ui::clearResponders();
        tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    }
}

} // namespace
