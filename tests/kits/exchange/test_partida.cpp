// A kit line and its exchange rows are stored together or not at all: when the database refuses
// the line, its rows stay as they were and the order's lines are read back as stored.
#include "db/Error.h"
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/ValidacionIntercambio.h"
#include "orders/core/TomaOrdenes.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace kittest;

const QString kUnidades = QStringLiteral("UNIDADES");

// A station's order core on the connection, its kit hook bringing the rows in step silently
// (no dialog), as ValidarIntercambio does when nothing asks for the dialog.
struct Orden {
    explicit Orden(Conexion& c, const QString& modoBotones = QStringLiteral("N")) : toma(*c.db, *c.tr) {
        toma.estacion().terminalId = 1;
        toma.estacion().modoBotones = modoBotones;
        toma.orden().setValidarIntercambio([&c](int det, int kit, double unidades, bool) {
            kits::ValidacionIntercambio v(*c.db, *c.tr, det, kit, unidades, false);
            while (v.Siguiente()) {
            }
        });
    }
    orders::TomaOrdenes toma;
    orders::OrdenTrabajo& o() { return toma.orden(); }
};

orders::Producto paquete(const QString& boton = QStringLiteral("KT Paquete")) {
    orders::Producto p;
    p.articuloId = kKit;
    p.boton = boton;
    p.nArticulo = QStringLiteral("KT Paquete");
    p.clave = QStringLiteral("KTPAQ");
    p.precioConImpto = db::Decimal::fromInt(174);
    p.precioSinImpto = db::Decimal::fromInt(150);
    p.precioCImpto = 174;
    p.precioSImpto = 150;
    p.esJuego = QStringLiteral("S");
    return p;
}

double unidadesGuardadas(Conexion& c, int det) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("select UNIDADES from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = :ID"));
    q.setParam(QStringLiteral("ID"), det);
    q.open();
    return q.eof() ? -1 : q.field(kUnidades).asDouble();
}

int renglonesHuerfanos(Conexion& c) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral(
        "select count(*) from ZORVAN_OVT_TEMP_DET_INTERCABIOS i where not exists (select 1 "
        "from ZORVAN_OVT_TEMP_DET d where d.ZORVAN_OVT_TEMP_DET_ID = i.ZORVAN_OVT_TEMP_DET_ID)"));
    q.open();
    return q.field(0).asInteger();
}

struct CasoUnidades {
    const char* nombre;
    double inicio;
    std::function<bool(orders::OrdenTrabajo&)> comando; // takes the line to 7 units
};

// The quantity commands rewrite the exchange rows before the line; the refused line takes its
// rows' change back with it, and a later change works from what is stored.
TEST(KitLine, RefusedLineLeavesItsExchangeRowsAsTheyWere) {
    const CasoUnidades casos[] = {
        {"Cantidad", 1, [](orders::OrdenTrabajo& o) { return o.Cantidad(kUnidadesRechazadas); }},
        {"Mas Uno", 6, [](orders::OrdenTrabajo& o) { return o.MasUno(); }},
        {"Menos Uno", 8, [](orders::OrdenTrabajo& o) { return o.MenosUno(); }},
    };
    for (const CasoUnidades& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Conexion c;
        Orden orden(c);
        ASSERT_TRUE(orden.o().Nuevo());
        ASSERT_TRUE(orden.o().AgregarPartida(paquete()));
        const int det = orden.o().idLinea(0);
        orden.o().setActual(0);
        if (caso.inicio != 1) {
            ASSERT_TRUE(orden.o().Cantidad(caso.inicio));
        }
        // One B chosen as X, as the dialog leaves it.
        ponRenglon(c, det, kB, kX, 1);
        db::Query q(*c.db, *c.tr);
        q.setSql(
            QStringLiteral("update ZORVAN_OVT_TEMP_DET_INTERCABIOS set UNIDADES = UNIDADES - 1 where "
                           "ZORVAN_OVT_TEMP_DET_ID = :D and COMPONENTE_ID = :C and ART_INTERCAMBIO_ID = :C"));
        q.setParam(QStringLiteral("D"), det);
        q.setParam(QStringLiteral("C"), kB);
        q.exec();
        const Renglones antes = renglones(c, det);
        const double n = caso.inicio;
        ASSERT_EQ(antes, (Renglones{{{kA, kA}, n}, {{kB, kB}, 2 * n - 1}, {{kB, kX}, 1}}));

        orden.o().setActual(0);
        EXPECT_THROW(caso.comando(orden.o()), db::Error);
        EXPECT_EQ(renglones(c, det), antes);
        EXPECT_EQ(unidadesGuardadas(c, det), n);
        ASSERT_EQ(orden.o().numLineas(), 1);
        EXPECT_EQ(orden.o().valor(0, kUnidades).toDouble(), n) << "the list shows what is stored";
        EXPECT_EQ(orden.o().actual(), 0);

        // The transaction goes on: the next change stores the line and its rows.
        ASSERT_TRUE(orden.o().Cantidad(3));
        EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 3}, {{kB, kB}, 5}, {{kB, kX}, 1}}));
        EXPECT_EQ(unidadesGuardadas(c, det), 3);
    }
}

// A new kit line whose insert is refused leaves no exchange rows behind; the order goes on.
TEST(KitLine, RefusedNewLineLeavesNoExchangeRows) {
    Conexion c;
    Orden orden(c, QStringLiteral("C")); // the line's key is the button's text
    ASSERT_TRUE(orden.o().Nuevo());
    ASSERT_EQ(renglonesHuerfanos(c), 0);
    EXPECT_THROW(orden.o().AgregarPartida(paquete(kClaveRechazada)), db::Error);
    EXPECT_EQ(renglonesHuerfanos(c), 0);
    EXPECT_EQ(orden.o().numLineas(), 0);

    ASSERT_TRUE(orden.o().AgregarPartida(paquete(QStringLiteral("KTPAQ"))));
    ASSERT_EQ(orden.o().numLineas(), 1);
    EXPECT_EQ(renglones(c, orden.o().idLinea(0)), (Renglones{{{kA, kA}, 1}, {{kB, kB}, 2}}));
    EXPECT_EQ(renglonesHuerfanos(c), 0);
}

} // namespace
