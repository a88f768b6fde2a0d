// What the station finds in every company devdb makes: the walk-in customer and the logo in
// the registry, registers with order folios, kits with components, keys of both roles,
// priced articles, customers with principal addresses, Latin-1 texts.
#include "ErpFixture.h"

#include <QImage>
#include <gtest/gtest.h>

using devdbtest::Erp;

namespace {

// Each instantiation opens its own fresh copy on the company given as parameter, as the default
// user; erp is a member initialiser, so it is built before every test body. count takes the first
// column, and value throws when no row comes back.
class Company : public ::testing::TestWithParam<QString> {
protected:
    Erp erp{GetParam()};
    int count(const QString& sql) { return erp.value(sql).toInt(); }
};

TEST_P(Company, RegistryDeclaresWalkInCustomerAndLogo) {
    // The registry keeps the walk-in customer id as text, so toInt with ok rejects a value that is
    // not a number before it is used.
    const QString valor =
        erp.value(QStringLiteral("select valor from REGISTRY v  where v.nombre='CLIENTE_EVENTUAL_PV_ID'"))
            .toString();
    bool ok = false;
    const int id = valor.toInt(&ok);
    ASSERT_TRUE(ok) << valor.toStdString();
    // That customer must have exactly one principal address; a missing customer row would count 0.
    EXPECT_EQ(
        erp.value(QStringLiteral("select count(*) from clientes c join dirs_clientes d on d.cliente_id = "
                                 "c.cliente_id and d.es_dir_ppal = 'S' where c.cliente_id = :id"),
                  {{"id", id}})
            .toInt(),
        1);
    // Without wildcards, the like matches only that exact name.
    const QByteArray logo =
        erp.value(QStringLiteral("select VALOR_BLOB from registry where nombre like 'IMAGEN_EMPRESA'"))
            .toByteArray();
    QImage img;
    // The JPG hint makes the load fail unless the blob decodes as JPEG, and the width must be over
    // 100 pixels.
    ASSERT_TRUE(img.loadFromData(logo, "JPG"));
    EXPECT_GT(img.width(), 100);
}

TEST_P(Company, EveryRegisterHasAnOrderFolioSeries) {
    EXPECT_GE(count(QStringLiteral("select count(*) from cajas")), 1);
    // Counts registers with no folio row of type 'O'; zero means each register has one.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from cajas c where not exists (select 1 from folios_cajas f "
                             "where f.caja_id = c.caja_id and f.tipo_docto = 'O')")),
        0);
    EXPECT_GE(count(QStringLiteral("select count(*) from cajeros")), 1);
}

TEST_P(Company, CatalogueIsComplete) {
    EXPECT_GE(count(QStringLiteral("select count(*) from articulos where es_juego = 'S'")), 1);
    // Each kit article needs at least one component row in juegos_det.
    EXPECT_EQ(count(QStringLiteral("select count(*) from articulos a where a.es_juego = 'S' and not exists "
                                   "(select 1 from juegos_det j where j.articulo_id = a.articulo_id)")),
              0);
    // Every article needs a key of role 17, and role 18 must appear at least once.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from articulos a where not exists (select 1 from claves_articulos c "
                  "where c.articulo_id = a.articulo_id and c.rol_clave_art_id = 17)")),
              0);
    EXPECT_GE(count(QStringLiteral("select count(*) from claves_articulos where rol_clave_art_id = 18")), 1);
    // Checks every article's first price on the default list. A price of 0 or less is counted,
    // while a null precio1 fails the comparison and goes uncounted.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from articulos a left join PRECIOS_ART(a.articulo_id, 'S', (select "
                  "precio_empresa_id from precios_empresa where es_predet = 'S'), 0, 0, 0, 0) p on "
                  "p.articulo_id = a.articulo_id where p.precio1 <= 0")),
              0);
    EXPECT_GE(count(QStringLiteral(
                  "select count(*) from lineas_articulos l join grupos_lineas g on g.grupo_linea_id = "
                  "l.grupo_linea_id")),
              2);
}

TEST_P(Company, CustomersHaveKeysAndPrincipalAddresses) {
    // Customers follow the same key rule as articles: role 17 on each, role 18 on at least one.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from clientes c where not exists (select 1 from claves_clientes k "
                  "where k.cliente_id = c.cliente_id and k.rol_clave_cli_id = 17)")),
              0);
    EXPECT_GE(count(QStringLiteral("select count(*) from claves_clientes where rol_clave_cli_id = 18")), 1);
    // A missing principal address and a duplicate one both make the inner count differ from 1.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from clientes c where (select count(*) from dirs_clientes d where "
                  "d.cliente_id = c.cliente_id and d.es_dir_ppal = 'S') <> 1")),
              0);
}

TEST_P(Company, AccentedTextsAreStoredAsLatin1) {
    // Compared on the server in Latin-1: a text stored as '?' would not match.
    for (const QString& name : {QStringLiteral("Café americano"), QStringLiteral("Público en general")})
        EXPECT_EQ(erp.value(QStringLiteral(
                                "select count(*) from (select nombre from articulos union all select nombre "
                                "from clientes) where nombre = :n"),
                            {{"n", name}})
                      .toInt(),
                  1)
            << name.toStdString();
    // Checks every article name, beyond the two sampled above.
    EXPECT_EQ(count(QStringLiteral("select count(*) from articulos where nombre containing '?'")), 0);
}

// Each run is named after its company.
INSTANTIATE_TEST_SUITE_P(Companies, Company,
                         ::testing::Values(zvtest::kCompanyDemo, zvtest::kCompanyNorte, zvtest::kCompanySur),
                         [](const auto& p) { return p.param.toStdString(); });

// Erp opens the demo company by default; more than 24 sellers are required.
TEST(Demo, SellerChooserNeedsMoreThanOnePage) {
    Erp erp;
    EXPECT_GT(erp.value(QStringLiteral("SELECT count(*) FROM VENDEDORES")).toInt(), 24);
}

} // namespace
