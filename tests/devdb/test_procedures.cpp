// The ERP procedures of the development databases compute the rules they claim, on rows
// the fixture adds to a fresh copy (nothing here depends on the demo's own articles).
#include "ErpFixture.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>
#include <optional>

using devdbtest::Erp;

namespace {

// Each test gets its own Erp and so a fresh copy. SetUp fills it with known pricing rows inside
// the fixture's transaction and never commits them. The ids kept in the fields let tests ask the
// procedures about exactly these rows, independent of the demo's data.
class Pricing : public ::testing::Test {
protected:
    void SetUp() override {
        // value throws if no list is marked as default, which stops SetUp.
        defaultList =
            erp.value(QStringLiteral("select precio_empresa_id from precios_empresa where es_predet = 'S'"))
                .toInt();
        otherList = erp.newId();
        erp.exec(QStringLiteral(
                     "insert into precios_empresa (precio_empresa_id, nombre) values (:id, 'Lista prueba')"),
                 {{"id", otherList}});
        tax16 = tax(QStringLiteral("IVA prueba 16"), 16);
        tax0 = tax(QStringLiteral("IVA prueba 0"), 0);
        line = lineNamed(QStringLiteral("Línea prueba"));
        otherLine = lineNamed(QStringLiteral("Otra línea prueba"));

        // art16 costs 100 on the default list and 80 on the new one; art0 costs 50 on the default
        // list only; artCap costs 200 and caps its discount at 12 %.
        art16 = article(QStringLiteral("Café de prueba"), line, tax16);
        price(art16, defaultList, 100);
        price(art16, otherList, 80);
        art0 = article(QStringLiteral("Pan de prueba"), otherLine, tax0);
        price(art0, defaultList, 50);
        artCap = article(QStringLiteral("Termo de prueba"), otherLine, tax16, 12);
        price(artCap, defaultList, 200);
        // art0 has tiers from 3 units at 5 % and from 6 at 10 %, plus a 50 % tier from 2 units
        // that ended yesterday; artCap has 15 % from 2 units.
        volume(art0, 3, 5);
        volume(art0, 6, 10);
        volume(art0, 2, 50, QDate::currentDate().addDays(-30), QDate::currentDate().addDays(-1)); // expired
        volume(artCap, 2, 15);

        plain = customer(QStringLiteral("Cliente común"));
        special = customer(QStringLiteral("Cliente con precio propio"));
        // Only the special customer has its own price, 90, and only for art16.
        erp.exec(QStringLiteral(
                     "insert into precios_clientes (cliente_id, articulo_id, precio) values (:c, :a, 90)"),
                 {{"c", special}, {"a", art16}});
        listed = customer(QStringLiteral("Cliente de otra lista"), otherList);
        discounted = customer(QStringLiteral("Cliente con descuento"));
        // With no line, the 10 % applies on every line; lineDiscounted gets 5 % only on line,
        // which holds art16 but not art0.
        customerDiscount(discounted, std::nullopt, 10);
        lineDiscounted = customer(QStringLiteral("Cliente con descuento en una línea"));
        customerDiscount(lineDiscounted, line, 5);
    }

    // Each helper draws its id from ID_CATALOGOS, inserts its row and returns the id so later rows
    // can reference it.
    int tax(const QString& name, double pct) {
        const int id = erp.newId();
        erp.exec(QStringLiteral(
                     "insert into impuestos (impuesto_id, nombre, pctje_impuesto) values (:id, :n, :p)"),
                 {{"id", id}, {"n", name}, {"p", pct}});
        return id;
    }
    int lineNamed(const QString& name) {
        const int id = erp.newId();
        erp.exec(QStringLiteral("insert into lineas_articulos (linea_articulo_id, nombre) values (:id, :n)"),
                 {{"id", id}, {"n", name}});
        return id;
    }
    // A missing cap is bound as a null pctje_dscto_max, and each article is linked to exactly one
    // tax.
    int article(const QString& name, int lineId, int taxId, std::optional<double> cap = std::nullopt) {
        const int id = erp.newId();
        erp.exec(
            QStringLiteral("insert into articulos (articulo_id, nombre, linea_articulo_id, pctje_dscto_max) "
                           "values (:id, :n, :l, :cap)"),
            {{"id", id}, {"n", name}, {"l", lineId}, {"cap", cap ? QVariant(*cap) : QVariant()}});
        erp.exec(QStringLiteral("insert into impuestos_articulos (articulo_id, impuesto_id) values (:a, :i)"),
                 {{"a", id}, {"i", taxId}});
        return id;
    }
    // Stored prices are before tax: the tests' 'S' cases expect them raised by the article's rate.
    void price(int art, int list, double withoutTax) {
        erp.exec(
            QStringLiteral(
                "insert into precios_articulos (articulo_id, precio_empresa_id, precio) values (:a, :l, :p)"),
            {{"a", art}, {"l", list}, {"p", withoutTax}});
    }
    // Invalid default dates go in as nulls, leaving the tier without a validity window; the id
    // comes from the generator inside the insert itself.
    void volume(int art, double from, double pct, QDate start = {}, QDate end = {}) {
        erp.exec(QStringLiteral(
                     "insert into dsctos_volumen (dscto_volumen_id, articulo_id, unidades_min, pctje_dscto, "
                     "fecha_ini, fecha_fin) values (gen_id(ID_CATALOGOS, 1), :a, :u, :p, :fi, :ff)"),
                 {{"a", art},
                  {"u", from},
                  {"p", pct},
                  {"fi", start.isValid() ? QVariant(start) : QVariant()},
                  {"ff", end.isValid() ? QVariant(end) : QVariant()}});
    }
    // With no list, a null precio_empresa_id is bound, so the customer falls back to the default
    // list.
    int customer(const QString& name, std::optional<int> list = std::nullopt) {
        const int id = erp.newId();
        erp.exec(QStringLiteral(
                     "insert into clientes (cliente_id, nombre, precio_empresa_id) values (:id, :n, :l)"),
                 {{"id", id}, {"n", name}, {"l", list ? QVariant(*list) : QVariant()}});
        return id;
    }
    void customerDiscount(int cust, std::optional<int> lineId, double pct) {
        erp.exec(
            QStringLiteral(
                "insert into dsctos_clientes (dscto_cliente_id, cliente_id, linea_articulo_id, pctje_dscto) "
                "values (gen_id(ID_CATALOGOS, 1), :c, :l, :p)"),
            {{"c", cust}, {"l", lineId ? QVariant(*lineId) : QVariant()}, {"p", pct}});
    }

    Erp erp;
    // All stay zero until SetUp stores the ids it creates.
    int defaultList = 0, otherList = 0, tax16 = 0, tax0 = 0, line = 0, otherLine = 0;
    int art16 = 0, art0 = 0, artCap = 0;
    int plain = 0, special = 0, listed = 0, discounted = 0, lineDiscounted = 0;
};

TEST_F(Pricing, PriceListsWithAndWithoutTax) {
    // An article with no price rows on any list, added only for this test.
    const int noPrice = article(QStringLiteral("Sin precio"), line, tax16);
    struct Case {
        int article;
        const char* withTax;
        double first, second;
    } const cases[] = {
        {art16, "S", 116.00, 92.80}, // 100 and 80 plus 16 %
        {art16, "N", 100.00, 80.00},
        {art0, "S", 50.00, 0.00}, // 0 %: the same with and without; no price in the other list
        {art0, "N", 50.00, 0.00},
        {noPrice, "S", 0.00, 0.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "article " << c.article << " " << c.withTax);
        // The default list comes back as PRECIO1 and the test list as PRECIO2; the third list id,
        // 0, must yield a PRECIO3 of 0.
        auto q = erp.row(QStringLiteral("select * from PRECIOS_ART(:a, :s, :l1, :l2, 0, 0, 0)"),
                         {{"a", c.article},
                          {"s", QString::fromLatin1(c.withTax)},
                          {"l1", defaultList},
                          {"l2", otherList}});
        EXPECT_EQ(q->field(QStringLiteral("ARTICULO_ID")).asInteger(), c.article);
        EXPECT_DOUBLE_EQ(q->field(QStringLiteral("PRECIO1")).asDouble(), c.first);
        EXPECT_DOUBLE_EQ(q->field(QStringLiteral("PRECIO2")).asDouble(), c.second);
        EXPECT_DOUBLE_EQ(q->field(QStringLiteral("PRECIO3")).asDouble(), 0.0);
    }
}

TEST_F(Pricing, CustomerPriceComesFromOwnPriceThenOwnListThenDefaultList) {
    // The default list's name is read rather than written into the test, since the demo data
    // decides it.
    const QString defaultName =
        erp.value(QStringLiteral("select nombre from precios_empresa where precio_empresa_id = :l"),
                  {{"l", defaultList}})
            .toString();
    struct Case {
        int customer, article;
        double price;
        QString name;
    } const cases[] = {
        {special, art16, 90, QStringLiteral("Precio especial")},
        {special, art0, 50, defaultName}, // no own price for this one
        {listed, art16, 80, QStringLiteral("Lista prueba")},
        {listed, art0, 50, defaultName}, // its list has no price: the default list's
        {plain, art16, 100, defaultName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "customer " << c.customer << " article " << c.article);
        // The last argument is the currency, and with 1 the prices come back as stored, as the
        // cases show. row runs EXECUTE PROCEDURE through exec.
        auto q = erp.row(QStringLiteral("EXECUTE PROCEDURE GET_PRECIO_ARTCLI_MON(:c, :a, :f, 1)"),
                         {{"c", c.customer}, {"a", c.article}, {"f", QDate::currentDate()}});
        EXPECT_DOUBLE_EQ(q->field(QStringLiteral("PRECIO_UNITARIO")).asDouble(), c.price);
        EXPECT_EQ(q->field(QStringLiteral("NOMBRE_PRECIO")).asString(), c.name);
    }
}

TEST_F(Pricing, CustomerPriceInAnotherCurrency) {
    const double rate =
        erp.value(QStringLiteral("select tipo_cambio from monedas where moneda_id = 2")).toDouble();
    // Needs a rate above 1, so a conversion that skipped the division would fail.
    ASSERT_GT(rate, 1.0);
    auto q = erp.row(QStringLiteral("EXECUTE PROCEDURE GET_PRECIO_ARTCLI_MON(:c, :a, :f, 2)"),
                     {{"c", plain}, {"a", art16}, {"f", QDate::currentDate()}});
    // The default list's 100 divided by the rate; for example, a rate of 20 would give 5.
    EXPECT_NEAR(q->field(QStringLiteral("PRECIO_UNITARIO")).asDouble(), 100.0 / rate, 1e-6);
}

// 'P' adds the article's taxes and 'Q' removes them; round 'S' keeps two decimals. 33.333333 times
// 1.16 is 38.66666628, which rounds to 38.67, and without rounding stays within 1e-6 of 38.666666.
TEST_F(Pricing, PriceWithTaxAddsOrRemovesTheArticlesTaxes) {
    struct Case {
        double price;
        int article;
        const char* operation;
        const char* round;
        double expected;
    } const cases[] = {
        {100, art16, "P", "S", 116.00},      {116, art16, "Q", "S", 100.00},
        {33.333333, art16, "P", "S", 38.67}, {33.333333, art16, "P", "N", 38.666666},
        {50, art0, "P", "S", 50.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " " << c.operation << " " << c.round);
        const double got =
            erp.value(QStringLiteral("EXECUTE PROCEDURE PRECIO_CON_IMPTO(:p, :a, 'N', :o, :r)"),
                      {{"p", c.price},
                       {"a", c.article},
                       {"o", QString::fromLatin1(c.operation)},
                       {"r", QString::fromLatin1(c.round)}})
                .toDouble();
        EXPECT_NEAR(got, c.expected, 1e-6);
    }
}

// The tier applied is the highest minimum not above the units, so 7.5 units reach the 6-unit tier
// at 10 %. Customer and volume discounts compound: 10 % then 10 % leaves 0.9 × 0.9 = 0.81, a 19 %
// discount. 10 % and 15 % would give 1 − 0.9 × 0.85 = 23.5 %, so artCap's 12 % cap applies instead
// and FUE_TOPADO is 'S'.
TEST_F(Pricing, DiscountByCustomerAndByQuantity) {
    struct Case {
        const char* what;
        int customer, article;
        double units, discount;
        const char* capped;
    } const cases[] = {
        {"no rule", plain, art16, 1, 0, "N"},
        {"below the first tier", plain, art0, 2, 0, "N"}, // the 50 % tier has expired
        {"first tier", plain, art0, 3, 5, "N"},
        {"second tier, fractional units", plain, art0, 7.5, 10, "N"},
        {"customer on every line", discounted, art16, 1, 10, "N"},
        {"customer and quantity compound", discounted, art0, 6, 19, "N"},
        {"customer on its line", lineDiscounted, art16, 1, 5, "N"},
        {"customer on another line", lineDiscounted, art0, 1, 0, "N"},
        {"capped by the article", discounted, artCap, 2, 12, "S"}, // 10 and 15 would make 23.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The date argument is today, so the expired tier falls outside its window.
        auto q = erp.row(QStringLiteral("EXECUTE PROCEDURE GET_DSCTO_ART(:c, :a, :f, :h, :u)"),
                         {{"c", c.customer},
                          {"a", c.article},
                          {"f", QDate::currentDate()},
                          {"h", QTime(13, 30)},
                          {"u", c.units}});
        // Eight output columns are expected; ASSERT ends the case before any field is read from a
        // different shape.
        ASSERT_EQ(q->fieldCount(), 8);
        EXPECT_NEAR(q->field(QStringLiteral("DESCUENTO")).asDouble(), c.discount, 1e-6);
        EXPECT_EQ(q->field(QStringLiteral("FUE_TOPADO")).asString(), QString::fromLatin1(c.capped));
    }
}

// The discount procedure also returns the customer's own price and its name: 90 under 'Precio
// especial' for art16.
TEST_F(Pricing, DiscountAlsoReturnsTheCustomersPrice) {
    auto q = erp.row(QStringLiteral("EXECUTE PROCEDURE GET_DSCTO_ART(:c, :a, :f, :h, 1)"),
                     {{"c", special}, {"a", art16}, {"f", QDate::currentDate()}, {"h", QTime(9, 0)}});
    EXPECT_DOUBLE_EQ(q->field(QStringLiteral("PRECIO_UNITARIO")).asDouble(), 90.0);
    EXPECT_EQ(q->field(QStringLiteral("NOMBRE_PRECIO")).asString(), QStringLiteral("Precio especial"));
}

// A warehouse inside a branch maps to that branch, while one without a branch and the id -1 both
// map to the head office.
TEST(Branches, WarehouseBranchOrHeadOffice) {
    Erp erp;
    // value throws if no branch is marked as the head office.
    const int head =
        erp.value(QStringLiteral("select sucursal_id from sucursales where es_matriz = 'S'")).toInt();
    const int branch = erp.newId(), inBranch = erp.newId(), loose = erp.newId();
    erp.exec(QStringLiteral("insert into sucursales (sucursal_id, nombre) values (:id, 'Sucursal prueba')"),
             {{"id", branch}});
    erp.exec(QStringLiteral(
                 "insert into almacenes (almacen_id, nombre, sucursal_id) values (:id, 'Almacén A', :s)"),
             {{"id", inBranch}, {"s", branch}});
    erp.exec(QStringLiteral("insert into almacenes (almacen_id, nombre) values (:id, 'Almacén B')"),
             {{"id", loose}});
    const std::pair<int, int> cases[] = {{inBranch, branch}, {loose, head}, {-1, head}};
    for (const auto& [warehouse, expected] : cases)
        EXPECT_EQ(erp.value(QStringLiteral("select * from GET_SUCURSAL_ALMACEN(:almacen_id)"),
                            {{"almacen_id", warehouse}})
                      .toInt(),
                  expected)
            << "warehouse " << warehouse;
}

} // namespace
