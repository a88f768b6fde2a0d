/*
 * Writes a sale document straight into the point-of-sale tables of the demo company and reads
 * ZORVAN_OVT_PRINT for it. The document has a plain line, a kit line whose two components have
 * lines of their own linked through SUB_MOVTOS_PV, and another plain line. Ticket does all inserts
 * in one transaction, which the test commits before reading the procedure in another.
 */
#include "schema/SchemaFixture.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

struct Ticket {
    db::Database& d;
    // d is declared before t, so the reference is bound before t{d} is built from it. Swapping the
    // two fields would build the transaction on an unbound reference.
    db::Transaction t{d};
    Ticket(db::Database& db) : d(db) { t.start(); }

    // Binds every entry of params by name and executes in the ticket's transaction. Nothing is
    // committed until the caller commits t.
    void run(const QString& sql, const QVariantMap& params = {}) {
        db::Query q(d, t);
        q.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
    }
    // Takes its id from ID_DOCTOS, like the document, so no two ids collide. Each line costs 10
    // per unit, or 11.6 with tax, and its net total is units × 11.6, so 4 units give 46.4. The
    // returned id is what SUB_MOVTOS_PV links to.
    int line(int docto, int articulo, const char* rol, int posicion, double unidades,
             const QVariant& notas = {}) {
        const int id = int(d.genId(QStringLiteral("ID_DOCTOS")));
        run(QStringLiteral(
                "INSERT INTO DOCTOS_PV_DET (DOCTO_PV_DET_ID, DOCTO_PV_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                "UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PRECIO_TOTAL_NETO, ROL, NOTAS, POSICION) "
                "VALUES (:ID, :DOCTO, :CLAVE, :ART, :UNI, 10, 11.6, :TOT, :ROL, :NOTAS, :POS)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("DOCTO"), docto},
             {QStringLiteral("CLAVE"), QStringLiteral("K%1").arg(articulo)},
             {QStringLiteral("ART"), articulo},
             {QStringLiteral("UNI"), unidades},
             {QStringLiteral("TOT"), unidades * 11.6},
             {QStringLiteral("ROL"), QLatin1String(rol)},
             {QStringLiteral("NOTAS"), notas},
             {QStringLiteral("POS"), posicion}});
        return id;
    }
};

QString name(db::Database& d, int articulo) {
    // Gives an empty string when no article has that id.
    return scalar(d, QStringLiteral("SELECT NOMBRE FROM ARTICULOS WHERE ARTICULO_ID = %1").arg(articulo))
        .toString();
}

} // namespace

// A plain line, a kit of two components, another plain line: each component gives a row
// of its own, and no line row carries a component.
TEST(SchemaPrint, OnlyComponentRowsCarryAComponent) {
    const auto f = installedCompany(QStringLiteral("schema-print"));
    auto d = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));

    // Picks the first kit by id with at least two components. toInt() of the empty result gives 0,
    // which the ASSERT catches.
    const int kit =
        scalar(*d, QStringLiteral("SELECT FIRST 1 ARTICULO_ID FROM JUEGOS_DET GROUP BY ARTICULO_ID "
                                  "HAVING COUNT(*) >= 2 ORDER BY ARTICULO_ID"))
            .toInt();
    ASSERT_NE(kit, 0) << "the demo company has a kit of two components";
    const QVariantList comps = column(
        *d,
        QStringLiteral("SELECT COMPONENTE_ID FROM JUEGOS_DET WHERE ARTICULO_ID = %1 ORDER BY 1").arg(kit));
    const QVariantList plain = column(
        *d, QStringLiteral("SELECT FIRST 2 ARTICULO_ID FROM ARTICULOS WHERE ES_JUEGO = 'N' ORDER BY 1"));
    ASSERT_EQ(plain.size(), 2);
    // The header takes the same first seller by VENDEDOR_ID, and the procedure's VENDEDOR must
    // equal the name's first three characters.
    const QString seller =
        scalar(*d, QStringLiteral("SELECT FIRST 1 NOMBRE FROM VENDEDORES ORDER BY VENDEDOR_ID")).toString();

    const int docto = int(d->genId(QStringLiteral("ID_DOCTOS")));
    {
        Ticket t(*d);
        // SELECT FIRST 1 over CAJAS takes the first till's CAJA_ID and ALMACEN_ID. IMPORTE_NETO
        // 100 and TOTAL_IMPUESTOS 16 make up the TOTAL of 116 checked on every row.
        t.run(QStringLiteral("INSERT INTO DOCTOS_PV (DOCTO_PV_ID, TIPO_DOCTO, CAJA_ID, CAJERO_ID, "
                             "ALMACEN_ID, FOLIO, FECHA, HORA, "
                             "CLIENTE_ID, VENDEDOR_ID, MONEDA_ID, IMPORTE_NETO, TOTAL_IMPUESTOS, ESTATUS) "
                             "SELECT FIRST 1 :ID, 'V', C.CAJA_ID, (SELECT MIN(CAJERO_ID) FROM CAJEROS), "
                             "C.ALMACEN_ID, 'A00000042', "
                             "CURRENT_DATE, CURRENT_TIME, (SELECT MIN(CLIENTE_ID) FROM CLIENTES), "
                             "(SELECT FIRST 1 VENDEDOR_ID FROM VENDEDORES ORDER BY VENDEDOR_ID), (SELECT "
                             "MIN(MONEDA_ID) FROM "
                             "MONEDAS), 100, 16, 'N' FROM CAJAS C ORDER BY C.CAJA_ID"),
              {{QStringLiteral("ID"), docto}});
        t.line(docto, plain[0].toInt(), "N", 1, 1);
        const int kitLine = t.line(docto, kit, "J", 2, 1);
        const int c1 = t.line(docto, comps[0].toInt(), "C", 3, 2, QStringLiteral("sin azúcar"));
        const int c2 = t.line(docto, comps[1].toInt(), "C", 4, 3);
        t.line(docto, plain[1].toInt(), "N", 5, 4);
        // Links each component line to the kit line, which marks them as that kit's components.
        for (int c : {c1, c2})
            t.run(
                QStringLiteral("INSERT INTO SUB_MOVTOS_PV (DOCTO_PV_DET_ID, SUB_MOVTO_PV_ID) VALUES (%1, %2)")
                    .arg(kitLine)
                    .arg(c));
        // Committed so the separate read transaction below sees the document.
        t.t.commit();
    }

    db::Transaction tr(*d);
    tr.start();
    db::Query q(*d, tr);
    q.setSql(QStringLiteral("SELECT * FROM ZORVAN_OVT_PRINT(:ID)"));
    q.setParam(QStringLiteral("ID"), docto);
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        // A NULL column is written as '-', so a row without a component reads "-|-|-" at its end.
        const auto text = [&](const char* c) {
            const db::Field fl = q.field(QLatin1String(c));
            return fl.isNull() ? QStringLiteral("-") : fl.asString();
        };
        rows << QStringList{text("ARTICULO"),       text("ROL"),
                            text("UNIDADES"),       text("IMPORTE_TOT_SIN_IMPTO"),
                            text("COMPONENTE"),     text("UNIDADES_COMP"),
                            text("NOTA_COMPONENTE")}
                    .join(QLatin1Char('|'));
        EXPECT_EQ(q.field(QStringLiteral("FOLIO")).asString(), QStringLiteral("A00000042"));
        EXPECT_EQ(q.field(QStringLiteral("VENDEDOR")).asString(), seller.left(3));
        EXPECT_DOUBLE_EQ(q.field(QStringLiteral("TOTAL")).asDouble(), 116.0);
    }
    const QString k = name(*d, kit);
    // The plain line of 1 unit gives 10, and the one of 4 units gives 40. Each component row
    // repeats the kit's name, role J, 1 unit and 10, then adds the component's name, units and
    // note. The kit's own row comes last without a component. The component lines with role C give
    // no row of their own.
    const QStringList expected = {
        name(*d, plain[0].toInt()) + QStringLiteral("|N|1|10|-|-|-"),
        k + QStringLiteral("|J|1|10|") + name(*d, comps[0].toInt()) + QStringLiteral("|2|sin azúcar"),
        k + QStringLiteral("|J|1|10|") + name(*d, comps[1].toInt()) + QStringLiteral("|3|-"),
        k + QStringLiteral("|J|1|10|-|-|-"),
        name(*d, plain[1].toInt()) + QStringLiteral("|N|4|40|-|-|-"),
    };
    // On a size mismatch, every row read is printed, so the failure shows what the procedure
    // returned.
    ASSERT_EQ(rows.size(), expected.size()) << rows.join(QLatin1Char('\n')).toStdString();
    // The ERP does not order a kit's components; compare them as a set.
    QStringList middle = rows.mid(1, 2), expectedMiddle = expected.mid(1, 2);
    // Sorting both sides makes the two component rows compare as a set.
    middle.sort();
    expectedMiddle.sort();
    EXPECT_EQ(rows[0], expected[0]);
    EXPECT_EQ(middle, expectedMiddle);
    EXPECT_EQ(rows.mid(3), expected.mid(3));
}
