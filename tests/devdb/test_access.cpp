// ERP users: the role gives them the ERP's tables, procedures and generators; the system
// database tells which companies each one may open.
#include "ErpFixture.h"

#include "db/Error.h"

#include <QSet>
#include <gtest/gtest.h>

using devdbtest::Erp;

namespace {

struct User {
    QString name, password;
};

class RoleUser : public ::testing::TestWithParam<User> {};

// Runs once per login. It checks the session's role, then reads articles, inserts, renames, reads
// back and deletes a seller, draws from ID_DOCTOS and calls the selectable PRECIOS_ART, so tables,
// generators and procedures are all exercised through that role.
TEST_P(RoleUser, WorksInTheErpThroughTheRole) {
    Erp erp(zvtest::kCompanyDemo, GetParam().name, GetParam().password);
    // Trimmed so trailing blanks in the returned role name cannot spoil the match.
    EXPECT_EQ(erp.value(QStringLiteral("select current_role from rdb$database")).toString().trimmed(),
              QStringLiteral("USUARIO_MICROSIP"));
    EXPECT_GT(erp.value(QStringLiteral("select count(*) from articulos")).toInt(), 0);

    const int id = erp.newId();
    erp.exec(QStringLiteral("insert into vendedores (vendedor_id, nombre) values (:id, 'Vendedora nueva')"),
             {{"id", id}});
    erp.exec(QStringLiteral("update vendedores set nombre = 'Vendedora renombrada' where vendedor_id = :id"),
             {{"id", id}});
    EXPECT_EQ(erp.value(QStringLiteral("select nombre from vendedores where vendedor_id = :id"), {{"id", id}})
                  .toString(),
              QStringLiteral("Vendedora renombrada"));
    erp.exec(QStringLiteral("delete from vendedores where vendedor_id = :id"), {{"id", id}});

    EXPECT_GT(erp.value(QStringLiteral("select gen_id(ID_DOCTOS, 1) from rdb$database")).toInt(), 0);
    const int art = erp.value(QStringLiteral("select first 1 articulo_id from articulos")).toInt();
    // The procedure must echo back the article it was asked about; the first article found is
    // enough.
    EXPECT_EQ(
        erp.value(QStringLiteral("select articulo_id from PRECIOS_ART(:a, 'S', 0, 0, 0, 0, 0)"), {{"a", art}})
            .toInt(),
        art);
    // Committing checks that the work is also accepted at commit, with the test seller already
    // deleted.
    erp.t->commit();
}

// Names each run after its user, so a failure shows which login it was.
INSTANTIATE_TEST_SUITE_P(Users, RoleUser,
                         ::testing::Values(User{zvtest::kUserLimited, zvtest::kUserLimitedPass},
                                           User{zvtest::kUserAll, zvtest::kUserAllPass}),
                         [](const auto& p) { return p.param.name.toStdString(); });

// Opens the connection by hand with user, password and charset but no role, so the same limited
// user that passes above must get a db::Error reading articulos.
TEST(RoleUserWithoutRole, IsRefusedTheErpTables) {
    const zvtest::DataFolder f = zvtest::freshDataFolder(QStringLiteral("devdb"));
    db::Database d;
    d.setDatabaseName(f.companyDb(zvtest::kCompanyDemo));
    d.params() << QStringLiteral("user_name=") + zvtest::kUserLimited
               << QStringLiteral("password=") + zvtest::kUserLimitedPass
               << QStringLiteral("lc_ctype=ISO8859_1");
    d.open();
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("select count(*) from articulos"));
    EXPECT_THROW(q.open(), db::Error);
}

// Gathers the short names of the companies that a user id is linked to in empresas_usuarios; a
// user with no links gives an empty set.
QSet<QString> companiesOf(db::Database& sys, db::Transaction& t, int userId) {
    db::Query q(sys, t);
    q.setSql(
        QStringLiteral("select e.nombre_corto from empresas_usuarios eu left join empresas e on(e.empresa_id "
                       "=eu.empresa_id) where eu.usuario_id = :N_UsuarioID"));
    q.setParam(QStringLiteral("N_UsuarioID"), userId);
    QSet<QString> out;
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field(0).asString());
    return out;
}

TEST(SystemDatabase, UsersReadTheirCompaniesWithoutRoleOrCharset) {
    const zvtest::DataFolder f = zvtest::freshDataFolder(QStringLiteral("devdb"));
    // The limited user has access 'N' with two linked companies; the other has 'T' and no rows in
    // empresas_usuarios.
    struct Case {
        QString user, password, access;
        QSet<QString> linked;
    } const cases[] = {
        {zvtest::kUserLimited,
         zvtest::kUserLimitedPass,
         QStringLiteral("N"),
         {zvtest::kCompanyDemo, zvtest::kCompanyNorte}},
        {zvtest::kUserAll, zvtest::kUserAllPass, QStringLiteral("T"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        db::Database sys; // the login's form: user and password only
        sys.setDatabaseName(f.systemDb());
        sys.params() << QStringLiteral("user_name=") + c.user << QStringLiteral("password=") + c.password;
        sys.open();
        db::Transaction t(sys);
        t.start();
        db::Query q(sys, t);
        q.setSql(QStringLiteral(
            "select ACCESO_EMPRESAS,USUARIO_ID from USUARIOS  where upper(nombre) like upper(:C_Usuario)"));
        // Lowercased on purpose: the query upper-cases both sides, so the lookup must match
        // regardless of case.
        q.setParam(QStringLiteral("C_Usuario"), c.user.toLower());
        q.open();
        // ASSERT stops this case here, since the field reads below need a row.
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asString(), c.access);
        EXPECT_EQ(companiesOf(sys, t, q.field(1).asInteger()), c.linked);

        // Both users, whatever their links, must be able to read the full list of three companies.
        db::Query all(sys, t);
        all.setSql(QStringLiteral("select nombre_corto from empresas"));
        QSet<QString> names;
        for (all.open(); !all.eof(); all.next())
            names.insert(all.field(0).asString());
        EXPECT_EQ(names, (QSet<QString>{zvtest::kCompanyDemo, zvtest::kCompanyNorte, zvtest::kCompanySur}));
    }
}

} // namespace
