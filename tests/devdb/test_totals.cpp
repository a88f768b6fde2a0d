// Point-of-sale documents: totals from the lines, line positions, one folio per register.
#include "ErpFixture.h"

#include "db/Error.h"

#include <QDate>
#include <gtest/gtest.h>

using devdbtest::Erp;

namespace {

// SetUp takes the register with the lowest caja_id and its warehouse, one other register, the
// first cashier and the first customer. It then creates two articles, taxed at 16 % and at 0 %.
// The helpers write rows straight through erp, so each test builds its documents by hand.
class Document : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = erp.row(QStringLiteral("select first 1 caja_id, almacen_id from cajas order by caja_id"));
        caja = r->field(QStringLiteral("CAJA_ID")).asInteger();
        almacen = r->field(QStringLiteral("ALMACEN_ID")).asInteger();
        otherCaja =
            erp.value(QStringLiteral("select first 1 caja_id from cajas where caja_id <> :c"), {{"c", caja}})
                .toInt();
        cajero = erp.value(QStringLiteral("select first 1 cajero_id from cajeros")).toInt();
        cliente = erp.value(QStringLiteral("select first 1 cliente_id from clientes")).toInt();
        art16 = article(16);
        art0 = article(0);
    }

    // Creates a tax with the given percentage and an article linked to it, with ids from
    // erp.newId. The names carry the ids, so rows from repeated calls are told apart.
    int article(double pct) {
        const int tax = erp.newId(), id = erp.newId();
        erp.exec(QStringLiteral(
                     "insert into impuestos (impuesto_id, nombre, pctje_impuesto) values (:id, :n, :p)"),
                 {{"id", tax}, {"n", QStringLiteral("Impuesto %1").arg(tax)}, {"p", pct}});
        erp.exec(QStringLiteral("insert into articulos (articulo_id, nombre) values (:id, :n)"),
                 {{"id", id}, {"n", QStringLiteral("Artículo %1").arg(id)}});
        erp.exec(QStringLiteral("insert into impuestos_articulos (articulo_id, impuesto_id) values (:a, :i)"),
                 {{"a", id}, {"i", tax}});
        return id;
    }

    // Inserts a document header with an id from the ID_DOCTOS generator and both totals at 0, so
    // stored() shows whether a procedure call has written them. The type defaults to "O", and the
    // unique rule on folios applies to each type and register.
    int header(const QString& folio, int register_, const QString& type = QStringLiteral("O")) {
        const int id = erp.value(QStringLiteral("select gen_id(ID_DOCTOS, 1) from rdb$database")).toInt();
        erp.exec(QStringLiteral(
                     "insert into DOCTOS_PV (DOCTO_PV_ID, TIPO_DOCTO, CAJA_ID, CAJERO_ID, ALMACEN_ID, FOLIO, "
                     "FECHA, CLIENTE_ID, MONEDA_ID, ESTATUS, APLICADO, IMPORTE_NETO, TOTAL_IMPUESTOS) "
                     "values (:id, :t, :caja, :cajero, :alm, :folio, :f, :cli, 1, 'P', 'S', 0, 0)"),
                 {{"id", id},
                  {"t", type},
                  {"caja", register_},
                  {"cajero", cajero},
                  {"alm", almacen},
                  {"folio", folio},
                  {"f", QDate::currentDate()},
                  {"cli", cliente}});
        return id;
    }

    // Inserts one unit of an article at the given net total, role and position. Its id comes from
    // the same generator as the headers.
    int line(int docto, int art, double total, const char* rol, int posicion) {
        const int id = erp.value(QStringLiteral("select gen_id(ID_DOCTOS, 1) from rdb$database")).toInt();
        erp.exec(
            QStringLiteral("insert into DOCTOS_PV_DET (DOCTO_PV_DET_ID, DOCTO_PV_ID, ARTICULO_ID, UNIDADES, "
                           "PRECIO_TOTAL_NETO, ROL, POSICION) values (:id, :d, :a, 1, :t, :r, :p)"),
            {{"id", id},
             {"d", docto},
             {"a", art},
             {"t", total},
             {"r", QString::fromLatin1(rol)},
             {"p", posicion}});
        return id;
    }

    std::pair<double, double> stored(int docto) {
        auto r = erp.row(
            QStringLiteral("select importe_neto, total_impuestos from doctos_pv where docto_pv_id = :d"),
            {{"d", docto}});
        return {r->field(0).asDouble(), r->field(1).asDouble()};
    }

    Erp erp;
    int caja = 0, otherCaja = 0, almacen = 0, cajero = 0, cliente = 0, art16 = 0, art0 = 0;
};

TEST_F(Document, TotalsFromTheLines) {
    const int d = header(QStringLiteral("A00000001"), caja);
    const int kit = line(d, art16, 104.40, "J", -1);
    // The component's 999.00 must not reach any total.
    const int comp = line(d, art0, 999.00, "C", 0); // component lines carry no amount of their own
    erp.exec(QStringLiteral("INSERT INTO SUB_MOVTOS_PV (DOCTO_PV_DET_ID, SUB_MOVTO_PV_ID) VALUES (:k, :c)"),
             {{"k", kit}, {"c", comp}});
    line(d, art0, 50.00, "N", -1);

    // Taxes included: 104.40 at 16 % is 90.00 + 14.40; 50.00 at 0 % is all net.
    auto r = erp.row(QStringLiteral("EXECUTE PROCEDURE CALC_TOTALES_DOCTO_PV(:d, 'S', 'S', 0)"), {{"d", d}});
    EXPECT_DOUBLE_EQ(r->field(QStringLiteral("IMPORTE_NETO")).asDouble(), 140.00);
    EXPECT_DOUBLE_EQ(r->field(QStringLiteral("TOTAL_IMPUESTOS")).asDouble(), 14.40);
    EXPECT_EQ(stored(d), std::make_pair(0.0, 0.0)); // read-only call writes nothing

    // With 'N' as the first argument, the same procedure stores the totals in the header.
    erp.exec(QStringLiteral("EXECUTE PROCEDURE CALC_TOTALES_DOCTO_PV(:d, 'N', 'S', 0)"), {{"d", d}});
    EXPECT_EQ(stored(d), std::make_pair(140.00, 14.40));

    // Line totals without taxes: 154.40 net, 16 % of 104.40 = 16.704 -> 16.70.
    erp.exec(QStringLiteral("EXECUTE PROCEDURE CALC_TOTALES_DOCTO_PV(:d, 'N', 'N', 0)"), {{"d", d}});
    EXPECT_EQ(stored(d), std::make_pair(154.40, 16.70));
}

// The line totals are 10.01 + 33.33 + 0.05 + 17.99 = 61.38. Net and tax must add up to exactly
// that sum even though a split made line by line could round differently. Net is 52.91, which
// leaves 8.47 of tax.
TEST_F(Document, NetAndTaxAddUpToTheLinesWhateverTheRounding) {
    const int d = header(QStringLiteral("A00000002"), caja);
    for (double t : {10.01, 33.33, 0.05, 17.99})
        line(d, art16, t, "N", -1);
    erp.exec(QStringLiteral("EXECUTE PROCEDURE CALC_TOTALES_DOCTO_PV(:d, 'N', 'S', 0)"), {{"d", d}});
    const auto [net, tax] = stored(d);
    EXPECT_NEAR(net + tax, 61.38, 1e-9);
    EXPECT_NEAR(net, 52.91, 1e-9); // 61.38 / 1.16 = 52.9138
}

// The two lines inserted with position -1 take the next number after the last one, 1 and then 2.
// The component keeps its explicit 0, and that 0 does not count as the last position.
TEST_F(Document, LinesWithoutPositionFollowTheLastOne) {
    const int d = header(QStringLiteral("A00000003"), caja);
    const int first = line(d, art16, 10, "J", -1);
    const int component = line(d, art0, 0, "C", 0);
    const int second = line(d, art0, 10, "N", -1);
    const std::pair<int, int> expected[] = {{first, 1}, {component, 0}, {second, 2}};
    for (const auto& [id, pos] : expected)
        EXPECT_EQ(erp.value(QStringLiteral("select posicion from doctos_pv_det where docto_pv_det_id = :id"),
                            {{"id", id}})
                      .toInt(),
                  pos);
}

// The same folio is accepted in another register and under another type. Only a repeat with both
// the same type and the same register throws db::Error. "A000000071" has ten characters and is
// refused as well.
TEST_F(Document, RepeatedFolioOfATypeAndRegisterIsRefused) {
    header(QStringLiteral("A00000007"), caja);
    header(QStringLiteral("A00000007"), otherCaja);                      // another register
    header(QStringLiteral("A00000007"), caja, QStringLiteral("V"));      // another type
    EXPECT_THROW(header(QStringLiteral("A00000007"), caja), db::Error);  // the same again
    EXPECT_THROW(header(QStringLiteral("A000000071"), caja), db::Error); // longer than a folio
}

} // namespace
