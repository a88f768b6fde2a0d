#include "schema/SchemaFixture.h"
#include "schema/ValidarMetadatos.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using namespace schematest;
using base::MessageIcon;
using schema::MetadataCheck;

namespace {

const QStringList kInstalledConfig = {
    QStringLiteral("BOTONES|0|-|N"),
    QStringLiteral("CALC_DSCTOS|-|-|S"),
    QStringLiteral("COLOR_SELECCION|-|$000080FF|-"),
    QStringLiteral("CONSECUTIVO|1|-|-"),
    QStringLiteral("INTERCAMBIO_AUTO|-|-|N"),
    QStringLiteral("MOSTRAR_COMPONENTES|-|-|N"),
    QStringLiteral("MOSTRAR_DIALOGO_PRINT|-|-|N"),
    QStringLiteral("USA_CLAVE_VENDEDOR|-|-|N"),
    QStringLiteral("VERSION|5|-|-"),
    QStringLiteral("VISTA_PREVIA_TK|-|-|N"),
};

// Runs one statement as the given connection and commits it.
void run(db::Database& d, const QString& sql) {
    exec(d, sql);
}

} // namespace

TEST(SchemaInstall, FreshDatabaseAsSysdbaGetsTheWholeModuleThenIsLeftAlone) {
    const auto f = freshCompany(QStringLiteral("schema-install"));
    {
        Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
        ASSERT_TRUE(moduleObjects(*s.db).isEmpty()) << "the company database must come without the module";

        const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, QStringLiteral("SYSDBA"));
        EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Installed);
        EXPECT_EQ(r.icon, MessageIcon::Information);
        EXPECT_EQ(r.title, QStringLiteral("Metadatos"));
        EXPECT_EQ(r.text, QStringLiteral("Metadatos cargado..."));
        EXPECT_FALSE(r.endsProgram);
        EXPECT_EQ(r.next, MetadataCheck::Next::Preferences);
        EXPECT_TRUE(s.trans->active()) << "the start-up sequence goes on in the main transaction";

        EXPECT_EQ(moduleObjects(*s.db), expectedObjects());
        EXPECT_EQ(configRows(*s.db), kInstalledConfig);
        EXPECT_EQ(s.db->genId(QStringLiteral("ZORVAN_OVT_ID")), 2);
    }
    // The next start finds the current version and changes nothing, silently.
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, QStringLiteral("SYSDBA"));
    EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Current);
    EXPECT_FALSE(r.hasMessage());
    EXPECT_FALSE(r.endsProgram);
    EXPECT_EQ(r.next, MetadataCheck::Next::None);
    EXPECT_EQ(moduleObjects(*s.db), expectedObjects());
    EXPECT_EQ(configRows(*s.db), kInstalledConfig);
    EXPECT_EQ(s.db->genId(QStringLiteral("ZORVAN_OVT_ID")), 3);
}

TEST(SchemaInstall, OtherUsersOnAFreshDatabaseAreRefusedAndNothingIsCreated) {
    const struct {
        QString user, password;
    } users[] = {{zvtest::kUserLimited, zvtest::kUserLimitedPass}, {zvtest::kUserAll, zvtest::kUserAllPass}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.user.toStdString());
        const auto f = freshCompany(QStringLiteral("schema-refuse"));
        {
            Station s = Station::open(f.companyDb(zvtest::kCompanyDemo), u.user, u.password);
            const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, u.user.toUpper());
            EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Refused);
            EXPECT_EQ(r.icon, MessageIcon::Error);
            EXPECT_EQ(r.title, QStringLiteral("Zorvan Velquor"));
            EXPECT_EQ(r.text, QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
            EXPECT_TRUE(r.endsProgram);
            EXPECT_EQ(r.next, MetadataCheck::Next::None);
        }
        auto sysdba = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
        EXPECT_EQ(moduleObjects(*sysdba), QStringList());
    }
}

// Every ERP user but SYSDBA works through the role: each module table, both procedures
// and the generator must be usable with it alone.
TEST(SchemaInstall, RoleUserUsesEveryTableBothProceduresAndTheGenerator) {
    const auto f = installedCompany(QStringLiteral("schema-grants"));
    auto maria =
        zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited, zvtest::kUserLimitedPass);
    ASSERT_EQ(scalar(*maria, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")).toString().trimmed(),
              QStringLiteral("USUARIO_MICROSIP"));

    const struct {
        const char* table;
        const char* insert;
        const char* where;
    } tables[] = {
        {"ZORVAN_OVT_CONFIG",
         "INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_CHR) VALUES ('PRUEBA', 'S')",
         "CONFIGURACION = 'PRUEBA'"},
        {"ZORVAN_OVT_FOLDERS", "INSERT INTO ZORVAN_OVT_FOLDERS VALUES (9001, 'Bebidas', 1)",
         "ZORVAN_OVT_FOLDERS_ID = 9001"},
        {"ZORVAN_OVT_FOLDERS_DET", "INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (9002, 9001, 1)",
         "ZORVAN_OVT_FOLDERS_DET_ID = 9002"},
        {"ZORVAN_OVT_INTERCAMBIOS", "INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (1, 2, 3)",
         "INTERCAMBIO_ID = 3"},
        {"ZORVAN_OVT_TEMP", "INSERT INTO ZORVAN_OVT_TEMP VALUES (9003, 1, 1, 1, 10, 1.6, NULL)",
         "ZORVAN_OVT_TEMP_ID = 9003"},
        {"ZORVAN_OVT_TEMP_DET",
         "INSERT INTO ZORVAN_OVT_TEMP_DET VALUES (9004, 9003, 'A1', 1, 1, 10, 11.6, 0, 11.6, 1, 0, 'N', "
         "'nota', 1)",
         "ZORVAN_OVT_TEMP_DET_ID = 9004"},
        {"ZORVAN_OVT_TEMP_DET_INTERCABIOS",
         "INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS VALUES (9004, 2, 2, 1, NULL)",
         "ZORVAN_OVT_TEMP_DET_ID = 9004"},
        {"ZORVAN_OVT_TERMINALES",
         "INSERT INTO ZORVAN_OVT_TERMINALES VALUES (9005, 'Caja 1', 'Cajero', 'Lista', 2, 4, 4, 5, "
         "'NINGUNA', 'L', 1)",
         "ZORVAN_OVT_TERMINAL_ID = 9005"},
        {"ZORVAN_OVT_USUARIOS",
         "INSERT INTO ZORVAN_OVT_USUARIOS VALUES (9006, 'ANA', '1234', 'S', 'S', 'S', 'S', "
         "'S', 'S', 'S')",
         "ZORVAN_OVT_US_ID = 9006"},
        {"ZORVAN_OVT_VENDEDORES", "INSERT INTO ZORVAN_OVT_VENDEDORES VALUES (9007, 'Luis', 4321, 'S')",
         "ZORVAN_VED_ID = 9007"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const QString where =
            QStringLiteral("FROM %1 WHERE %2").arg(QLatin1String(t.table), QLatin1String(t.where));
        EXPECT_NO_THROW(run(*maria, QLatin1String(t.insert)));
        const QString keyColumn = QString::fromLatin1(t.where).section(QLatin1Char(' '), 0, 0);
        EXPECT_NO_THROW(run(*maria, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                                        .arg(QLatin1String(t.table), keyColumn, QLatin1String(t.where))));
        EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) ") + where), 1);
        EXPECT_NO_THROW(run(*maria, QStringLiteral("DELETE ") + where));
        EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) ") + where), 0);
    }

    const QVariant cliente =
        scalar(*maria, QStringLiteral("SELECT FIRST 1 CLIENTE_ID FROM CLIENTES ORDER BY 1"));
    const QVariant articulo = scalar(
        *maria, QStringLiteral("SELECT FIRST 1 ARTICULO_ID FROM ARTICULOS WHERE ES_JUEGO = 'N' ORDER BY 1"));
    ASSERT_TRUE(cliente.isValid() && articulo.isValid());
    EXPECT_EQ(
        count(*maria, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_GET_DSCTO_ART(%1, %2, CURRENT_DATE, "
                                     "CURRENT_TIME, 1)")
                          .arg(cliente.toInt())
                          .arg(articulo.toInt())),
        1);
    EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_PRINT(-1)")), 0);

    EXPECT_GE(maria->genId(QStringLiteral("ZORVAN_OVT_ID")), 2);
    // ALTER ANY SEQUENCE lets the role set the generator.
    EXPECT_NO_THROW(run(*maria, QStringLiteral("ALTER SEQUENCE ZORVAN_OVT_ID RESTART WITH 5000")));
    EXPECT_EQ(maria->genId(QStringLiteral("ZORVAN_OVT_ID")), 5001);
}

TEST(SchemaInstall, TriggersKeepLinkedRowsInStep) {
    const auto f = installedCompany(QStringLiteral("schema-triggers"));
    auto maria =
        zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited, zvtest::kUserLimitedPass);

    // A folder article inserted with id -1 takes the next id of the generator.
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (-1, 1, 10)"));
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (70, 1, 11)"));
    EXPECT_EQ(
        column(*maria, QStringLiteral("SELECT ZORVAN_OVT_FOLDERS_DET_ID FROM ZORVAN_OVT_FOLDERS_DET ORDER BY "
                                      "ARTICULO_ID")),
        (QVariantList{2, 70}));

    // Deleting a working order takes its lines and their chosen exchanges with it.
    for (const char* sql :
         {"INSERT INTO ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID) VALUES (100)",
          "INSERT INTO ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID) VALUES (101)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID) VALUES (110, 100)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID) VALUES (111, 100)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID) VALUES (120, 101)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID) VALUES (110)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID) VALUES (111)",
          "INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID) VALUES (120)",
          "DELETE FROM ZORVAN_OVT_TEMP WHERE ZORVAN_OVT_TEMP_ID = 100"})
        run(*maria, QLatin1String(sql));
    EXPECT_EQ(column(*maria, QStringLiteral("SELECT ZORVAN_OVT_TEMP_DET_ID FROM ZORVAN_OVT_TEMP_DET")),
              QVariantList{120});
    EXPECT_EQ(
        column(*maria, QStringLiteral("SELECT ZORVAN_OVT_TEMP_DET_ID FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS")),
        QVariantList{120});

    // Taking a component out of a kit drops its programmed exchanges in that kit only.
    const QString first =
        QStringLiteral("SELECT FIRST 1 %1 FROM JUEGOS_DET ORDER BY ARTICULO_ID, COMPONENTE_ID");
    const int kit = scalar(*maria, first.arg(QStringLiteral("ARTICULO_ID"))).toInt();
    const int comp = scalar(*maria, first.arg(QStringLiteral("COMPONENTE_ID"))).toInt();
    ASSERT_NE(kit, 0) << "the demo company has kits";
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 1)").arg(kit).arg(comp));
    run(*maria,
        QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 2)").arg(kit + 100000).arg(comp));
    run(*maria,
        QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 3)").arg(kit).arg(comp + 100000));
    run(*maria, QStringLiteral("DELETE FROM JUEGOS_DET WHERE ARTICULO_ID = %1 AND COMPONENTE_ID = %2")
                    .arg(kit)
                    .arg(comp));
    EXPECT_EQ(
        column(*maria,
               QStringLiteral("SELECT INTERCAMBIO_ID FROM ZORVAN_OVT_INTERCAMBIOS ORDER BY INTERCAMBIO_ID")),
        (QVariantList{2, 3}));
}
