// The line commands: their data effect, the deletes and where the cursor goes.
#include "orders/OrdersFixture.h"
#include "orders/core/Cantidad.h"

#include <functional>

using namespace ordtest;

namespace {

// Reloads the catalogue of kFolderTodo on every call and returns the matching product row by
// reference; an article that is not in that folder throws, so a test never goes on with a missing
// product.
const orders::Producto& button(Station& s, int articulo) {
    s.core->productos().CargarArticulos(kFolderTodo);
    for (const orders::Producto& p : s.core->productos().filas())
        if (p.articuloId == articulo)
            return p;
    throw std::runtime_error("no button");
}

// An open order of three lines: kCafe, kGalleta, kPan (positions 1, 2, 3).
void threeLines(Station& s) {
    ASSERT_TRUE(s.orden().Nuevo());
    for (const int a : {kCafe, kGalleta, kPan})
        ASSERT_TRUE(s.orden().AgregarPartida(button(s, a)));
}

// Counts the order's lines as stored in the table, apart from what the in-memory order reports, so
// a delete can be checked on both sides.
int storedLines(Station& s) {
    return scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                         .arg(s.orden().encabezado().id))
        .toInt();
}

// Sums the stored net line totals; coalesce turns the sum over no lines into 0 instead of NULL, so
// Total() can still be compared after every line is gone.
double storedSum(Station& s) {
    return scalar(s,
                  QStringLiteral("select coalesce(sum(PRECIO_TOTAL_NETO), 0) from ZORVAN_OVT_TEMP_DET where "
                                 "ZORVAN_OVT_TEMP_ID = %1")
                      .arg(s.orden().encabezado().id))
        .toDouble();
}

} // namespace

// Quantity commands on the middle line (kGalleta: 11.60, 5 % from 2 units, 10 % from 3).
TEST(Commands, QuantityCommands) {
    using Cmd = std::function<bool(orders::OrdenTrabajo&)>;
    // One row per command: the units the middle line starts with, whether the command reports a
    // change, and the units, discount percent and net total expected afterwards.
    struct Case {
        const char* name;
        double start;
        Cmd cmd;
        bool changes;
        double unidades, dscto, neto; // unidades < 0: the line is deleted
    };
    // Each command is wrapped so a case can apply it to a fresh order; cantidad(v) captures the
    // value to type.
    const Cmd mas = [](orders::OrdenTrabajo& o) { return o.MasUno(); };
    const Cmd menos = [](orders::OrdenTrabajo& o) { return o.MenosUno(); };
    auto cantidad = [](double v) { return Cmd([v](orders::OrdenTrabajo& o) { return o.Cantidad(v); }); };
    // Expected nets follow 11.60 per unit: 2 units are 23.20 less 5 % = 22.04, 2.5 are 29.00 less
    // 5 % = 27.55, 1.5 are 17.40 with no discount, and 3 are 34.80 less 10 % = 31.32. MenosUno
    // from 1 or 0.5 reaches zero or below and deletes the line. Cantidad with 0 or -1 is refused,
    // so the line keeps its 2 units and 22.04.
    const Case cases[] = {
        {"mas uno 1", 1, mas, true, 2, 5, 22.04},
        {"mas uno 1.5", 1.5, mas, true, 2.5, 5, 27.55},
        {"menos uno 2.5", 2.5, menos, true, 1.5, 0, 17.40},
        {"menos uno 3", 3, menos, true, 2, 5, 22.04},
        {"menos uno 1 deletes", 1, menos, true, -1, 0, 0},
        {"menos uno 0.5 deletes", 0.5, menos, true, -1, 0, 0},
        {"cantidad 3", 1, cantidad(3), true, 3, 10, 31.32},
        {"cantidad 0", 2, cantidad(0), false, 2, 5, 22.04},
        {"cantidad -1", 2, cantidad(-1), false, 2, 5, 22.04},
    };
    // Each case builds its own Station, so no case sees lines, cursor or totals left by another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station s({.calculaDscto = true});
        threeLines(s);
        // AgregarPartida leaves the middle line at 1 unit. Any other starting quantity is set with
        // Cantidad first, and that must keep the cursor on the line.
        s.orden().setActual(1);
        if (c.start != 1) {
            ASSERT_TRUE(s.orden().Cantidad(c.start));
        }
        ASSERT_EQ(s.orden().actual(), 1);
        // The line's id is read before the command because a delete shifts positions, and the
        // stored-row checks look the line up by id.
        const int line = s.orden().idLinea(1);
        EXPECT_EQ(c.cmd(s.orden()), c.changes);
        // A negative expected unit count marks the delete cases: the row is gone from the table,
        // so lineColumn gives NULL, two lines remain and the cursor is back on row 0.
        if (c.unidades < 0) {
            EXPECT_EQ(storedLines(s), 2);
            EXPECT_TRUE(lineColumn(s, line, QStringLiteral("UNIDADES")).isNull());
            EXPECT_EQ(s.orden().numLineas(), 2);
            EXPECT_EQ(s.orden().actual(), 0); // first line after a delete
        } else {
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("UNIDADES")).toDouble(), c.unidades);
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("PCTJE_DSCTO")).toDouble(), c.dscto);
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("PRECIO_TOTAL_NETO")).toDouble(), c.neto);
            // Unit prices never change with the quantity.
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("PRECIO_UNITARIO_IMPTO")).toDouble(), 11.60);
            EXPECT_EQ(s.orden().idLinea(s.orden().actual()), line); // the cursor stays on the line
        }
        EXPECT_NEAR(s.orden().Total(), storedSum(s), 1e-9); // totals follow every change
    }
}

// A typed quantity is stored with five decimals: one that would be stored as 0 units is refused
// with the quantity message, by the keypad's reading and by the line command alike, and the
// line keeps its units; the smallest stored fraction is kept as the column holds it.
TEST(Commands, QuantitiesStoredAsZeroAreRefused) {
    struct Case {
        const char* typed;
        double stored; // < 0: refused
    };
    // Units keep five decimals and round half up. 0.0000049 would be stored as 0 and is refused,
    // 0.000005 becomes 0.00001, the smallest storable fraction, and 1.000001 is stored as 1.
    const Case cases[] = {
        {"0.000001", -1},     {"0.0000049", -1}, {"0.000005", 0.00001},
        {"0.00001", 0.00001}, {"1.000001", 1},   {"0.5", 0.5},
    };
    Station s({.calculaDscto = false});
    threeLines(s);
    const int line = s.orden().idLinea(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        s.orden().setActual(1);
        // One order serves every case, so the line is reset to 2 units first; a refused value can
        // then be checked against an unchanged 2.
        ASSERT_TRUE(s.orden().Cantidad(2));
        const QString typed = QString::fromLatin1(c.typed);
        if (c.stored < 0) {
            try {
                // leeCantidad must throw CantidadInvalida with the quantity message; if it returns
                // normally, that is itself a failure.
                orders::leeCantidad(typed);
                ADD_FAILURE() << "the keypad's text was accepted";
            } catch (const orders::CantidadInvalida& e) {
                EXPECT_EQ(e.mensaje(), QStringLiteral("La cantidad escrita no es un número válido."));
            }
            // The line command refuses the same value on its own, even when it comes as a double
            // that never went through the keypad's reading. The stored row and the in-memory row
            // both keep 2.
            EXPECT_THROW(s.orden().Cantidad(typed.toDouble()), orders::CantidadInvalida);
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("UNIDADES")).toDouble(), 2);
            EXPECT_DOUBLE_EQ(s.orden().valor(1, QStringLiteral("UNIDADES")).toDouble(), 2);
        } else {
            // Accepted text goes through leeCantidad and then Cantidad, as from the keypad; the
            // stored column shows the rounded value.
            ASSERT_TRUE(s.orden().Cantidad(orders::leeCantidad(typed)));
            EXPECT_DOUBLE_EQ(lineColumn(s, line, QStringLiteral("UNIDADES")).toDouble(), c.stored);
        }
    }
}

TEST(Commands, NotesAreStoredClearedAndRemoved) {
    Station s({.calculaDscto = false});
    threeLines(s);
    // The café line's id is kept so its stored note can still be read after the cursor moves.
    const int cafe = s.orden().idLinea(0);
    s.orden().setActual(0);
    ASSERT_TRUE(s.orden().Nota(QStringLiteral("Café con leche, sin azúcar; ñ")));
    EXPECT_EQ(lineColumn(s, cafe, QStringLiteral("NOTAS")).toString(),
              QStringLiteral("Café con leche, sin azúcar; ñ"));
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("TNOTA")).toString(), QStringLiteral("*"));
    EXPECT_EQ(s.orden().actual(), 2); // the last line, whichever was edited

    // The note editor edits the row in place; the command stores it when it changed.
    s.orden().setActual(0);
    // Writing through lineas() changes only the in-memory row. Nota() with no argument then stores
    // it because it differs from what is stored, and a note of spaces is kept as typed, not
    // trimmed.
    s.orden().lineas().setValue(0, QStringLiteral("NOTAS"), QStringLiteral("   "));
    ASSERT_TRUE(s.orden().Nota());
    EXPECT_EQ(lineColumn(s, cafe, QStringLiteral("NOTAS")).toString(), QStringLiteral("   "));
    s.orden().setActual(0);
    EXPECT_FALSE(s.orden().Nota()); // nothing changed, nothing stored

    s.orden().setActual(0);
    // A null QString clears the note: the column becomes NULL and the TNOTA mark becomes empty.
    ASSERT_TRUE(s.orden().Nota(QString()));
    EXPECT_TRUE(lineColumn(s, cafe, QStringLiteral("NOTAS")).isNull());
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("TNOTA")).toString(), QString());

    // A note is added to the middle line so QuitarNota has something to remove; like Nota, it
    // leaves the cursor on the last line.
    s.orden().setActual(1);
    ASSERT_TRUE(s.orden().Nota(QStringLiteral("tostada")));
    s.orden().setActual(1);
    ASSERT_TRUE(s.orden().QuitarNota());
    EXPECT_TRUE(lineColumn(s, s.orden().idLinea(1), QStringLiteral("NOTAS")).isNull());
    EXPECT_EQ(s.orden().actual(), 2);
}

// The menu delete reloads the lines, so the cursor goes back to row 0 instead of to a neighbour.
TEST(Commands, DeleteFromTheMenuReloadsAndGoesToTheFirstLine) {
    Station s({.calculaDscto = true});
    threeLines(s);
    s.orden().setActual(2);
    const int pan = s.orden().idLinea(2);
    ASSERT_TRUE(s.orden().EliminarPartida());
    EXPECT_EQ(storedLines(s), 2);
    EXPECT_TRUE(lineColumn(s, pan, QStringLiteral("ARTICULO_ID")).isNull());
    EXPECT_EQ(s.orden().actual(), 0);
    // With pan gone, café and galleta are left at one unit each: 104.40 is café's 116 less 10 %,
    // and galleta's 11.60 has no volume discount below 2 units.
    EXPECT_NEAR(s.orden().Total(), 104.40 + 11.60, 1e-9);
}

// Ctrl+Delete: no reload; the cursor moves to the neighbouring line.
TEST(Commands, DeleteWithTheKeyMovesToTheNeighbour) {
    struct Case {
        int row;
        int cursorAfter;
        QList<int> left;
    };
    // Deleting the middle line leaves the cursor on row 1, now pan. Deleting the last line moves
    // it to row 1, the new last line. Deleting the first keeps row 0, now galleta.
    const Case cases[] = {{1, 1, {kCafe, kPan}}, {2, 1, {kCafe, kGalleta}}, {0, 0, {kGalleta, kPan}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Station s({.calculaDscto = false});
        threeLines(s);
        s.orden().setActual(c.row);
        ASSERT_TRUE(s.orden().EliminarPartidaTecla());
        QList<int> left;
        // The remaining articles are read in row order, which shows which line went.
        for (int i = 0; i < s.orden().numLineas(); ++i)
            left << s.orden().valor(i, QStringLiteral("ARTICULO_ID")).toInt();
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(s.orden().actual(), c.cursorAfter);
        EXPECT_EQ(storedLines(s), 2);
        EXPECT_NEAR(s.orden().Total(), storedSum(s), 1e-9);
    }
}

TEST(Commands, DeletingAKitLineDeletesItsExchangeRows) {
    Station s({.calculaDscto = false});
    // The hook stands in for the exchange dialog: it inserts one exchange row for the kit line,
    // with :A giving kPan as both the component and the substitute.
    s.orden().setValidarIntercambio([&](int detalle, int, double unidades, bool) {
        db::Query q(*s.db, *s.trans);
        q.setSql(
            QStringLiteral("insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, "
                           "ZORVAN_OVT_TEMP_DET_ID, UNIDADES) values (:A, :A, :D, :U)"));
        q.setParam(QStringLiteral("A"), kPan);
        q.setParam(QStringLiteral("D"), detalle);
        q.setParam(QStringLiteral("U"), unidades);
        q.exec();
    });
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPaquete)));
    const int kit = s.orden().idLinea(0);
    const QString rows =
        QStringLiteral(
            "select count(*) from ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = %1")
            .arg(kit);
    // Adding the kit called the hook once, so exactly one exchange row exists before the delete.
    ASSERT_EQ(scalar(s, rows).toInt(), 1);
    // EliminarPartida must remove the kit line's exchange rows together with the line.
    ASSERT_TRUE(s.orden().EliminarPartida());
    EXPECT_EQ(scalar(s, rows).toInt(), 0);
}

// With no order open, or an open order without lines, every line command does nothing.
TEST(Commands, NothingToActOn) {
    // Each command returns false and no line appears, both when no order is open and when an open
    // order has no lines.
    for (const bool abrir : {false, true}) {
        SCOPED_TRACE(abrir);
        Station s;
        if (abrir) {
            ASSERT_TRUE(s.orden().Nuevo());
        }
        auto& o = s.orden();
        EXPECT_FALSE(o.MasUno());
        EXPECT_FALSE(o.MenosUno());
        EXPECT_FALSE(o.Cantidad(2));
        EXPECT_FALSE(o.Nota(QStringLiteral("x")));
        EXPECT_FALSE(o.Nota());
        EXPECT_FALSE(o.QuitarNota());
        EXPECT_FALSE(o.EliminarPartida());
        EXPECT_FALSE(o.EliminarPartidaTecla());
        EXPECT_EQ(o.numLineas(), 0);
    }
}
