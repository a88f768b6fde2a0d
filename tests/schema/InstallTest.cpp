/*
 * Checks what schema::ValidarMetadatos does at start-up and which database objects it leaves. Each
 * test gets a company database from the fixture: freshCompany gives one without the module, and
 * installedCompany gives one on which the check has already run as SYSDBA. A test opens a Station
 * and passes its started transaction to the check, then compares the result and the catalogue with
 * expectedObjects and kInstalledConfig. Separate zvtest::connect connections inspect what each
 * start committed. The role tests send every statement through run, so each grant is tried in a
 * transaction of its own.
 */
#include "schema/SchemaFixture.h"
#include "schema/ValidarMetadatos.h"

#include "db/Error.h"
#include "db/ScriptRunner.h"
#include "schema/Scripts.h"

#include <gtest/gtest.h>

using namespace schematest;
using messages::MessageIcon;
using schema::MetadataCheck;

namespace {

// Configuration rows a completed installation leaves, in the form configRows gives them:
// CONFIGURACION, VALOR_INT, VALOR_STR and VALOR_CHR joined by '|', with '-' for each NULL, ordered
// by CONFIGURACION. The fresh install and the finished cut-short install must both match it
// exactly.
const QStringList kInstalledConfig = {
    QStringLiteral("BOTONES|0|-|N"),
    QStringLiteral("CALC_DSCTOS|-|-|S"),
    QStringLiteral("COLOR_SELECCION|-|$000080FF|-"),
    QStringLiteral("CONSECUTIVO|1|-|-"),
    QStringLiteral("INTERCAMBIO_AUTO|-|-|N"),
    QStringLiteral("MOSTRAR_COMPONENTES|-|-|N"),
    QStringLiteral("MOSTRAR_DIALOGO_PRINT|-|-|N"),
    QStringLiteral("USA_CLAVE_VENDEDOR|-|-|N"),
    QStringLiteral("VERSION|6|-|-"),
    QStringLiteral("VISTA_PREVIA_TK|-|-|N"),
};

// Runs one statement as the given connection and commits it.
void run(db::Database& d, const QString& sql) {
    // Every call starts and commits a transaction of its own through exec. In the loops below,
    // each statement therefore succeeds or throws db::Error by itself. Whatever succeeds is
    // committed before the next count reads it.
    exec(d, sql);
}

} // namespace

TEST(SchemaInstall, FreshDatabaseAsSysdbaGetsTheWholeModuleThenIsLeftAlone) {
    const auto f = freshCompany(QStringLiteral("schema-install"));
    {
        // Station::open without a user connects as zvtest::connect's default user. The user name
        // the check judges by is passed to it separately, as a string.
        Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
        // Without this precondition, an Installed outcome could come from a database that already
        // held part of the module.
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
        // The first value drawn from the module's generator after installation is 2.
        EXPECT_EQ(s.db->genId(QStringLiteral("ZORVAN_OVT_ID")), 2);
    }
    // The next start finds the current version and changes nothing, silently.
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    // A new Station on the same database plays the program's next start. The first Station ended
    // when the block above closed.
    const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, QStringLiteral("SYSDBA"));
    EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Current);
    EXPECT_FALSE(r.hasMessage());
    EXPECT_FALSE(r.endsProgram);
    EXPECT_EQ(r.next, MetadataCheck::Next::None);
    EXPECT_EQ(moduleObjects(*s.db), expectedObjects());
    EXPECT_EQ(configRows(*s.db), kInstalledConfig);
    // 3 follows the 2 drawn above, so this second check neither reset the generator nor drew from
    // it.
    EXPECT_EQ(s.db->genId(QStringLiteral("ZORVAN_OVT_ID")), 3);
}

TEST(SchemaInstall, OtherUsersOnAFreshDatabaseAreRefusedAndNothingIsCreated) {
    // Both zvtest::kUserLimited and zvtest::kUserAll must be refused on a database without the
    // module.
    const struct {
        QString user, password;
    } users[] = {{zvtest::kUserLimited, zvtest::kUserLimitedPass}, {zvtest::kUserAll, zvtest::kUserAllPass}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.user.toStdString());
        // Each user gets a fresh company, so objects left by one attempt cannot change what the
        // next user's check finds.
        const auto f = freshCompany(QStringLiteral("schema-refuse"));
        {
            Station s = Station::open(f.companyDb(zvtest::kCompanyDemo), u.user, u.password);
            // The name is passed upper-cased here; the cut-short test passes zvtest::kUserAll as
            // it stands, and both are refused.
            const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, u.user.toUpper());
            EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Refused);
            EXPECT_EQ(r.icon, MessageIcon::Error);
            EXPECT_EQ(r.title, QStringLiteral("Zorvan Velquor"));
            EXPECT_EQ(r.text, QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
            EXPECT_TRUE(r.endsProgram);
            EXPECT_EQ(r.next, MetadataCheck::Next::None);
        }
        // A separate default-user connection reads the catalogue after the refusing Station has
        // closed. An empty list shows the refused start committed no module object.
        auto sysdba = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
        EXPECT_EQ(moduleObjects(*sysdba), QStringList());
    }
}

// Every ERP user but SYSDBA works through the role: each module table of the orders, both ticket
// procedures and the generator must be usable with it alone; users, passwords, PINs, failed tries
// and maintenance grants are not the role's to read or change, and no sequence is its to set.
TEST(SchemaInstall, RoleUserWorksTheModuleButNeitherSecretsNorSequences) {
    // installedCompany throws unless the check reported Installed, so every object and grant in
    // expectedObjects is in place here.
    const auto f = installedCompany(QStringLiteral("schema-grants"));
    auto maria =
        zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited, zvtest::kUserLimitedPass);
    // The grants under test belong to the role, so the limited user's connection must really run
    // with it. trimmed() drops any padding around the returned name.
    ASSERT_EQ(scalar(*maria, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")).toString().trimmed(),
              QStringLiteral("USUARIO_MICROSIP"));
    auto sysdba = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    // The role may not insert sellers, so seller 9007 is added through the default connection. It
    // is the one active seller counted below and the id the refused procedure calls name.
    run(*sysdba, QStringLiteral("INSERT INTO ZORVAN_OVT_VENDEDORES VALUES (9007, 'Luis', 'S')"));

    // Per table: its name, an insert the role must be allowed to run, and a WHERE condition that
    // finds exactly that row. The condition's first word is a column of the table.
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
    };
    // Each table goes through insert, update, count, delete and count again. The role's select,
    // insert, update and delete rights on it are each used at least once.
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const QString where =
            QStringLiteral("FROM %1 WHERE %2").arg(QLatin1String(t.table), QLatin1String(t.where));
        EXPECT_NO_THROW(run(*maria, QLatin1String(t.insert)));
        // Takes the condition's first word, so "CONFIGURACION = 'PRUEBA'" gives CONFIGURACION.
        // Setting that column to itself exercises UPDATE without changing the row, so the count
        // and the delete still find it.
        const QString keyColumn = QString::fromLatin1(t.where).section(QLatin1Char(' '), 0, 0);
        EXPECT_NO_THROW(run(*maria, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                                        .arg(QLatin1String(t.table), keyColumn, QLatin1String(t.where))));
        EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) ") + where), 1);
        EXPECT_NO_THROW(run(*maria, QStringLiteral("DELETE ") + where));
        EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) ") + where), 0);
    }

    // The sellers' names and marks are read for the order screen's list; nothing else.
    EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_VENDEDORES WHERE ACTIVO = 'S'")),
              1);
    // The role must be refused all of these: reading users, keys, failed tries and sessions; any
    // change to sellers or tries; the helper and maintenance procedures; and setting the
    // generator.
    const char* refused[] = {
        "SELECT * FROM ZORVAN_OVT_USUARIOS",
        "SELECT * FROM ZORVAN_OVT_CLAVES",
        "SELECT * FROM ZORVAN_OVT_INTENTOS",
        "SELECT * FROM ZORVAN_OVT_SESIONES",
        "INSERT INTO ZORVAN_OVT_USUARIOS (ZORVAN_OVT_US_ID, USUARIO, USUARIOS) VALUES (9006, 'ANA', 'S')",
        "INSERT INTO ZORVAN_OVT_CLAVES VALUES ('U', 9006, 'aa', 'bb', 1, NULL)",
        "INSERT INTO ZORVAN_OVT_SESIONES (CONEXION, ACCESO, ZORVAN_OVT_US_ID) VALUES (CURRENT_CONNECTION, "
        "'USUARIOS', 9006)",
        "INSERT INTO ZORVAN_OVT_VENDEDORES VALUES (9008, 'Otro', 'S')",
        "UPDATE ZORVAN_OVT_VENDEDORES SET ACTIVO = 'N'",
        "DELETE FROM ZORVAN_OVT_VENDEDORES",
        "UPDATE ZORVAN_OVT_INTENTOS SET FALLOS = 0",
        // The procedures' own helpers are not the role's to call.
        "EXECUTE PROCEDURE ZORVAN_OVT_INTENTO 'V', 9007, 'bb'",
        // Maintenance without a grant of a module user with the permission.
        "SELECT * FROM ZORVAN_OVT_USUARIOS_LEER",
        "SELECT * FROM ZORVAN_OVT_VENDEDORES_LEER",
        "EXECUTE PROCEDURE ZORVAN_OVT_VENDEDOR_GUARDAR 9007, 9007, 'Luis', 'N', NULL, NULL, NULL, 'S'",
        "EXECUTE PROCEDURE ZORVAN_OVT_USUARIO_GUARDAR NULL, 9006, 'ANA', 'S', 'S', 'S', 'S', 'S', 'S', 'S', "
        "'aa', 'bb', 1",
        // Neither the module's sequence nor any other is the role's to set.
        "ALTER SEQUENCE ZORVAN_OVT_ID RESTART WITH 5000",
        "SET GENERATOR ZORVAN_OVT_ID TO 5000",
    };
    // Each statement runs in its own transaction through run, so one refusal leaves the next
    // statement to be tried by itself.
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(run(*maria, QLatin1String(sql)), db::Error);
    }
    // Seen from the default connection, the refused UPDATE and DELETE left the single active
    // seller as it was.
    EXPECT_EQ(count(*sysdba, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_VENDEDORES WHERE ACTIVO = 'S'")),
              1);
    // The refused user insert, whether direct or through ZORVAN_OVT_USUARIO_GUARDAR, left no user
    // row.
    EXPECT_EQ(count(*sysdba, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_USUARIOS")), 0);

    // The first client and the first non-kit article give real ids for the discount procedure.
    // scalar returns an invalid QVariant when a query yields no row, so the ASSERT stops the test
    // if the demo company lacks either.
    const QVariant cliente =
        scalar(*maria, QStringLiteral("SELECT FIRST 1 CLIENTE_ID FROM CLIENTES ORDER BY 1"));
    const QVariant articulo = scalar(
        *maria, QStringLiteral("SELECT FIRST 1 ARTICULO_ID FROM ARTICULOS WHERE ES_JUEGO = 'N' ORDER BY 1"));
    ASSERT_TRUE(cliente.isValid() && articulo.isValid());
    // Selecting from the discount procedure as the role yields one row for this client and
    // article.
    EXPECT_EQ(
        count(*maria, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_GET_DSCTO_ART(%1, %2, CURRENT_DATE, "
                                     "CURRENT_TIME, 1)")
                          .arg(cliente.toInt())
                          .arg(articulo.toInt())),
        1);
    // No document has id -1, so the print procedure returns no rows. The count still requires that
    // the role is allowed to run it.
    EXPECT_EQ(count(*maria, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_PRINT(-1)")), 0);

    // The generator is used as every station uses it, and was never set back.
    const qint64 id = maria->genId(QStringLiteral("ZORVAN_OVT_ID"));
    // At least 2, the first value after installation. Below 5000, so neither the refused RESTART
    // WITH 5000 nor SET GENERATOR TO 5000 took effect. Consecutive draws differ by one.
    EXPECT_GE(id, 2);
    EXPECT_LT(id, 5000);
    EXPECT_EQ(maria->genId(QStringLiteral("ZORVAN_OVT_ID")), id + 1);
}

TEST(SchemaInstall, TriggersKeepLinkedRowsInStep) {
    const auto f = installedCompany(QStringLiteral("schema-triggers"));
    auto maria =
        zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited, zvtest::kUserLimitedPass);

    // A folder article inserted with id -1 takes the next id of the generator.
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (-1, 1, 10)"));
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (70, 1, 11)"));
    // The -1 row took 2, the generator's first value after installation, and the row given 70 kept
    // its id. Ordering by ARTICULO_ID, 10 then 11, yields {2, 70}.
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
    // Kit and component come from the same first JUEGOS_DET row, ordered by ARTICULO_ID then
    // COMPONENTE_ID, so the pair exists. With no row, toInt() of the invalid QVariant gives 0,
    // which the ASSERT catches.
    const int kit = scalar(*maria, first.arg(QStringLiteral("ARTICULO_ID"))).toInt();
    const int comp = scalar(*maria, first.arg(QStringLiteral("COMPONENTE_ID"))).toInt();
    ASSERT_NE(kit, 0) << "the demo company has kits";
    // Three exchange rows: exchange 1 on the pair itself, 2 on another kit with the same
    // component, and 3 on the same kit with another component. The 100000 offsets make the last
    // two rows match the pair on one column only.
    run(*maria, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 1)").arg(kit).arg(comp));
    run(*maria,
        QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 2)").arg(kit + 100000).arg(comp));
    run(*maria,
        QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1, %2, 3)").arg(kit).arg(comp + 100000));
    run(*maria, QStringLiteral("DELETE FROM JUEGOS_DET WHERE ARTICULO_ID = %1 AND COMPONENTE_ID = %2")
                    .arg(kit)
                    .arg(comp));
    // Only exchange 1 matched both the kit and the component of the deleted JUEGOS_DET row, so {2,
    // 3} remain.
    EXPECT_EQ(
        column(*maria,
               QStringLiteral("SELECT INTERCAMBIO_ID FROM ZORVAN_OVT_INTERCAMBIOS ORDER BY INTERCAMBIO_ID")),
        (QVariantList{2, 3}));
}

namespace {

// What an installation cut short leaves: the statements it ran, each DDL one committed; its data
// statements (the configuration rows) were still in the main transaction and are lost with it.
void runCutShort(db::Database& d, const QString& script, size_t statements) {
    // Stops at whichever comes first, the requested count or the script's end. A count equal to
    // the whole script, as upTo gives for an unknown prefix, therefore runs it all.
    const auto all = db::ScriptRunner::parse(script);
    for (size_t i = 0; i < statements && i < all.size(); ++i) {
        if (!all[i].ddl)
            continue;
        // Each DDL statement gets its own transaction, committed at once, so its object survives
        // while nothing else of the installation does.
        db::Transaction t(d);
        t.start();
        db::Query q(d, t);
        q.setParamCheck(false);
        q.setSql(all[i].sql);
        q.exec();
        q.close();
        t.commit();
    }
}

// How many statements of `script` come before the first that starts with `prefix` (all of them
// when none does), plus `more`.
size_t upTo(const QString& script, const char* prefix, size_t more = 0) {
    // Parses the script the same way runCutShort does, so both agree on statement positions. Say
    // the first statement starting "CREATE GENERATOR" is at index k: upTo(script, "CREATE
    // GENERATOR", 1) gives k + 1, which runs that statement and everything before it. A prefix no
    // statement has, such as "NO SUCH STATEMENT", gives the script's full length.
    const auto all = db::ScriptRunner::parse(script);
    size_t i = 0;
    while (i < all.size() && !all[i].sql.startsWith(QLatin1String(prefix)))
        ++i;
    return i + more;
}

} // namespace

// An installation cut short (a crash or a lost connection in the middle of its DDL) is not taken
// for an installed module: ERP users are sent to SYSDBA, whose next start finishes it.
TEST(SchemaInstall, AnInstallationCutShortIsFinishedBySysdbaAtTheNextStart) {
    const QString& install = schema::installScript();
    const QString& permissions = schema::permissionsScript();
    const struct {
        const char* name;
        size_t installStatements;
        size_t permissionStatements;
    } cases[] = {
        {"the generator alone, not set yet", upTo(install, "CREATE GENERATOR", 1), 0},
        {"the generator, the procedure shells and some tables",
         upTo(install, "CREATE TABLE ZORVAN_OVT_TEMP_DET"), 0},
        {"every object, no grant and no configuration", upTo(install, "NO SUCH STATEMENT"), 0},
        {"every object and grant, the configuration rows lost", upTo(install, "NO SUCH STATEMENT"),
         upTo(permissions, "NO SUCH STATEMENT")},
    };
    // Each case uses a fresh company and runs part of the scripts through a default connection. It
    // then starts as an ERP user, then as SYSDBA, then as the ERP user again, in that order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = freshCompany(QStringLiteral("schema-cut"));
        auto look = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
        runCutShort(*look, install, c.installStatements);
        runCutShort(*look, permissions, c.permissionStatements);
        const QStringList leftOver = moduleObjects(*look);
        // Every case leaves something behind, so the check meets a partial module rather than an
        // empty database.
        ASSERT_FALSE(leftOver.isEmpty());
        if (leftOver == expectedObjects()) { // every object: what is missing is the configuration
            ASSERT_TRUE(configRows(*look).isEmpty());
        }

        {
            // zvtest::kUserAll gets the same refusal it would get on an empty database, and the
            // program must end.
            Station s =
                Station::open(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserAll, zvtest::kUserAllPass);
            const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, zvtest::kUserAll);
            EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Refused);
            EXPECT_EQ(r.text, QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
            EXPECT_TRUE(r.endsProgram);
        }
        EXPECT_EQ(moduleObjects(*look), leftOver) << "an ERP user's start changes nothing";

        {
            // SYSDBA's start reports Installed, not Current, and completes whatever the cut left
            // out.
            Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
            const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, QStringLiteral("SYSDBA"));
            EXPECT_EQ(r.outcome, MetadataCheck::Outcome::Installed);
            EXPECT_EQ(r.text, QStringLiteral("Metadatos cargado..."));
            EXPECT_EQ(r.next, MetadataCheck::Next::Preferences);
        }
        // Afterwards the objects, the configuration rows and the generator's first draw of 2 all
        // equal a fresh install, whichever objects the cut had left.
        EXPECT_EQ(moduleObjects(*look), expectedObjects());
        EXPECT_EQ(configRows(*look), kInstalledConfig);
        EXPECT_EQ(look->genId(QStringLiteral("ZORVAN_OVT_ID")), 2);

        // The same ERP user now gets Current, so the completed module is taken as installed.
        Station s = Station::open(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserAll, zvtest::kUserAllPass);
        EXPECT_EQ(schema::ValidarMetadatos(*s.db, *s.trans, zvtest::kUserAll).outcome,
                  MetadataCheck::Outcome::Current);
    }
}
