#include "BenchWorld.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <stdexcept>

namespace bench {

// The header row of a temporary order; prepararOrden uses it when asked for a header.
const QString kInsertOrden = QStringLiteral(
    "insert into ZORVAN_OVT_TEMP   (FOLIO, IMPORTE_NETO, ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID, "
    "TOTAL_IMPUESTOS,     VENDEDOR_ID, CLIENTE_ID) values   (:FOLIO, :IMPORTE_NETO, :ZORVAN_OVT_TEMP_ID, "
    ":ZORVAN_OVT_TERMINAL_ID,     :TOTAL_IMPUESTOS, :VENDEDOR_ID, :CLIENTE_ID)");

namespace {

// Binds the list positionally as P0, P1, ..., so the SQL must name its parameters :P0, :P1 and so
// on; each call commits on its own.
void exec(db::Database& d, const QString& sql, const QVariantList& params = {}) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), params[i]);
    q.exec();
    t.commit();
}

// Every catalogue id in this file comes from the single ID_CATALOGOS generator, so ids never
// repeat across tables.
int id(db::Database& d) {
    return int(d.genId(QStringLiteral("ID_CATALOGOS")));
}

// Inserts a row with a new id and a NOMBRE into the given table and id column, and returns the id.
int named(db::Database& d, const QString& table, const QString& idCol, const QString& name) {
    const int v = id(d);
    exec(d, QStringLiteral("insert into %1 (%2, NOMBRE) values (:P0, :P1)").arg(table, idCol), {v, name});
    return v;
}

} // namespace

World World::build(const QString& folder, const QString& devdb) {
    const QString host = qEnvironmentVariable("ZV_BENCH_HOST", QStringLiteral("localhost"));
    // The last argument is 15 * 60 * 1000 = 900000 ms, fifteen minutes.
    runDevdb(devdb, folder, host, {}, 15 * 60 * 1000);

    World w;
    w.database = host + QLatin1Char(':') + folder + QStringLiteral("/DEMO.fdb");
    auto d = connect(w.database);
    {
        db::Transaction t(*d);
        t.start();
        installModule(*d, t);
        // Commits only while the transaction is still active, since installModule may have ended
        // it.
        if (t.active())
            t.commit();
    }
    // Inserts currency 1 only when it is absent; datos always uses currency 1.
    exec(*d,
         QStringLiteral("merge into MONEDAS m using rdb$database r on m.MONEDA_ID = 1 when not matched then "
                        "insert (MONEDA_ID, NOMBRE) values (1, 'Peso')"));
    w.sucursal =
        named(*d, QStringLiteral("SUCURSALES"), QStringLiteral("SUCURSAL_ID"), QStringLiteral("Banco"));
    w.almacen = id(*d);
    exec(*d, QStringLiteral("insert into ALMACENES (ALMACEN_ID, NOMBRE, SUCURSAL_ID) values (:P0, :P1, :P2)"),
         {w.almacen, QStringLiteral("Almacén banco"), w.sucursal});
    w.cajero =
        named(*d, QStringLiteral("CAJEROS"), QStringLiteral("CAJERO_ID"), QStringLiteral("Cajero banco"));
    w.vendedor =
        named(*d, QStringLiteral("VENDEDORES"), QStringLiteral("VENDEDOR_ID"), QStringLiteral("Banco"));
    w.cliente = named(*d, QStringLiteral("CLIENTES"), QStringLiteral("CLIENTE_ID"), QStringLiteral("Banco"));
    const int rol = named(*d, QStringLiteral("ROLES_CLAVES_ARTICULOS"), QStringLiteral("ROL_CLAVE_ART_ID"),
                          QStringLiteral("Clave banco"));
    const int iva = id(*d);
    exec(*d,
         QStringLiteral("insert into IMPUESTOS (IMPUESTO_ID, NOMBRE, PCTJE_IMPUESTO) values (:P0, :P1, 16)"),
         {iva, QStringLiteral("IVA banco")});
    // Creates an article, a key "BEN-<id>" with the world's key role, and, if asked, its link to
    // the 16% tax.
    auto articulo = [&](const QString& nombre, bool juego, bool impuesto) {
        const int a = id(*d);
        exec(*d,
             QStringLiteral("insert into ARTICULOS (ARTICULO_ID, NOMBRE, ES_JUEGO) values (:P0, :P1, :P2)"),
             {a, nombre, juego ? QStringLiteral("S") : QStringLiteral("N")});
        exec(*d,
             QStringLiteral("insert into CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                            "ROL_CLAVE_ART_ID) values (:P0, :P1, :P2, :P3)"),
             {id(*d), QStringLiteral("BEN-%1").arg(a), a, rol});
        if (impuesto)
            exec(*d,
                 QStringLiteral(
                     "insert into IMPUESTOS_ARTICULOS (ARTICULO_ID, IMPUESTO_ID) values (:P0, :P1)"),
                 {a, iva});
        return a;
    };
    const int compA = articulo(QStringLiteral("Componente A"), false, false);
    const int compB = articulo(QStringLiteral("Componente B"), false, false);
    const int sustX = articulo(QStringLiteral("Sustituto X"), false, false);
    for (int i = 0; i < 10; ++i) {
        const bool juego = i == 2 || i == 7;
        const int a = articulo(
            juego ? QStringLiteral("Paquete %1").arg(i) : QStringLiteral("Artículo %1").arg(i), juego, true);
        // The two equal amounts are 10 + i with 16% tax added: i = 3 gives 13.0 and 15.08.
        Linea l{a, QStringLiteral("BEN-%1").arg(a), juego, 10.0 + i, 11.6 + 1.16 * i, 11.6 + 1.16 * i, {},
                {}};
        if (i == 4)
            l.notas = QStringLiteral("sin cebolla");
        if (juego)
            l.intercambios = {
                {compA, compA, 1, {}}, {compB, compB, 1, {}}, {compB, sustX, 1, QStringLiteral("sin hielo")}};
        w.orden.push_back(l);
    }
    return w;
}

// Adds a cash box in the world's warehouse and its folio row, type 'O', series 'B', starting at 1,
// each insert in its own transaction; returns the box id.
int World::nuevaCaja(db::Database& d, const QString& nombre) const {
    const int c = id(d);
    exec(d, QStringLiteral("insert into CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) values (:P0, :P1, :P2)"),
         {c, nombre, almacen});
    exec(d,
         QStringLiteral(
             "insert into FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) values (:P0, 'O', 'B', 1)"),
         {c});
    return c;
}

// Writes every line of the order in one transaction. The order id and each line's id come from the
// ZORVAN_OVT_ID generator, and positions run 1..10. Each line's exchanges point at that line's id.
// With conEncabezado the header row is added with null folio and customer, zero totals and
// terminal 1. The order id is returned either way.
int World::prepararOrden(db::Database& d, bool conEncabezado) const {
    db::Transaction t(d);
    t.start();
    db::Query det(d, t), inter(d, t);
    det.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_TEMP_DET   (ARTICULO_ID, CLAVE_ARTICULO, NOTAS, PCTJE_COMIS, PCTJE_DSCTO, "
        "POSICION,     "
        "PRECIO_TOTAL_NETO, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, ROL, ZORVAN_OVT_TEMP_DET_ID,     "
        "ZORVAN_OVT_TEMP_ID, UNIDADES, VENDEDOR_ID) values   (:ARTICULO_ID, :CLAVE_ARTICULO, :NOTAS, "
        ":PCTJE_COMIS, "
        ":PCTJE_DSCTO, :POSICION,     :PRECIO_TOTAL_NETO, :PRECIO_UNITARIO, :PRECIO_UNITARIO_IMPTO, :ROL,    "
        " "
        ":ZORVAN_OVT_TEMP_DET_ID, :ZORVAN_OVT_TEMP_ID, :UNIDADES, :VENDEDOR_ID)"));
    inter.setSql(
        QStringLiteral("insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, "
                       "ZORVAN_OVT_TEMP_DET_ID, UNIDADES, NOTAS) values (:A, :C, :D, :U, :N)"));
    const int orden = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
    int pos = 0;
    for (const Linea& l : this->orden) {
        const int detId = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
        det.setParam(QStringLiteral("ARTICULO_ID"), l.articulo);
        det.setParam(QStringLiteral("CLAVE_ARTICULO"), l.clave);
        det.setParam(QStringLiteral("NOTAS"), l.notas);
        det.setParam(QStringLiteral("PCTJE_COMIS"), 0);
        det.setParam(QStringLiteral("PCTJE_DSCTO"), 0);
        det.setParam(QStringLiteral("POSICION"), ++pos);
        det.setParam(QStringLiteral("PRECIO_TOTAL_NETO"), l.total);
        det.setParam(QStringLiteral("PRECIO_UNITARIO"), l.precio);
        det.setParam(QStringLiteral("PRECIO_UNITARIO_IMPTO"), l.precioImpto);
        det.setParam(QStringLiteral("ROL"), l.juego ? QStringLiteral("J") : QStringLiteral("N"));
        det.setParam(QStringLiteral("ZORVAN_OVT_TEMP_DET_ID"), detId);
        det.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), orden);
        det.setParam(QStringLiteral("UNIDADES"), 1);
        // The seller is left null on every line; only the header names one.
        det.setParamNull(QStringLiteral("VENDEDOR_ID"));
        det.exec();
        for (const Intercambio& i : l.intercambios) {
            inter.setParam(QStringLiteral("A"), i.articulo);
            inter.setParam(QStringLiteral("C"), i.componente);
            inter.setParam(QStringLiteral("D"), detId);
            inter.setParam(QStringLiteral("U"), i.unidades);
            inter.setParam(QStringLiteral("N"), i.notas);
            inter.exec();
        }
    }
    if (conEncabezado) {
        db::Query h(d, t);
        h.setSql(kInsertOrden);
        h.setParamNull(QStringLiteral("FOLIO"));
        h.setParam(QStringLiteral("IMPORTE_NETO"), 0);
        h.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), orden);
        h.setParam(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), 1);
        h.setParam(QStringLiteral("TOTAL_IMPUESTOS"), 0);
        h.setParam(QStringLiteral("VENDEDOR_ID"), vendedor);
        h.setParamNull(QStringLiteral("CLIENTE_ID"));
        h.exec();
    }
    t.commit();
    return orden;
}

// Copies the world's warehouse, cashier, customer and seller into DatosOV with the given order and
// box, currency 1 and a fixed reference.
documents::DatosOV World::datos(int orden, int caja) const {
    documents::DatosOV d;
    d.idOVTemp = orden;
    d.almacenId = almacen;
    d.cajeroId = cajero;
    d.cajaId = caja;
    d.clienteId = cliente;
    d.vendedorId = vendedor;
    d.monedaId = 1;
    d.referencia = QStringLiteral("Mesa 7");
    return d;
}

} // namespace bench
