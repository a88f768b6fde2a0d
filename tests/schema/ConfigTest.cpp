/*
 * Tests ValidarConfiguracion, which checks that a company has at least one terminal and one
 * folder. Its ConfigCheck holds the notices, each a message, a button caption and an icon, plus an
 * outcome that tells the caller what to do next. Also tests ConfigTable, which reads and writes
 * ZORVAN_OVT_CONFIG rows by ConfigKey. Each test changes the tables over an admin connection, then
 * opens a fresh Station so that the change is seen.
 */
#include "schema/ConfigTable.h"
#include "schema/SchemaFixture.h"
#include "schema/ValidarConfiguracion.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace schematest;
using messages::MessageIcon;
using schema::ConfigCheck;
using schema::ConfigKey;
using schema::ConfigTable;

namespace {

// Joins the notices as "message [caption] icon", one per line, so the whole list can be compared
// as a single string.
QString notices(const ConfigCheck& r) {
    QStringList out;
    for (const auto& n : r.notices)
        out << QStringLiteral("%1 [%2] %3").arg(n.msj, n.captionSi).arg(int(n.icon));
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Terminals are checked first, and a missing folder is only reported once a terminal exists.
// SYSDBA, in any case, is sent to the matching setup screen. Any other user also gets the sysdba
// notice and is stopped.
TEST(ConfigCheck, TerminalsAndFoldersMustExistAndOnlySysdbaIsSentToDefineThem) {
    const auto f = installedCompany(QStringLiteral("schema-configcheck"));
    auto admin = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));

    const QString terminal = QStringLiteral("Por favor configure al menos una terminal. [Aceptar] 2");
    const QString folder = QStringLiteral("Por favor configure al menos una Folder. [Aceptar] 2");
    const QString sysdbaOnly = QStringLiteral("Acceda con el usuario sysdba. [Aceptar] 0");
    const struct {
        const char* name;
        QString user, password;
        bool terminal, folder;
        QString notices;
        ConfigCheck::Outcome outcome;
    } cases[] = {
        {"SYSDBA, nothing",
         QStringLiteral("SYSDBA"),
         {},
         false,
         false,
         terminal,
         ConfigCheck::Outcome::ShowPreferences},
        {"ERP user, nothing", zvtest::kUserLimited, zvtest::kUserLimitedPass, false, false,
         terminal + QLatin1Char('\n') + sysdbaOnly, ConfigCheck::Outcome::Stopped},
        {"SYSDBA, no folder",
         QStringLiteral("sysdba"),
         {},
         true,
         false,
         folder,
         ConfigCheck::Outcome::ShowFolders},
        {"ERP user, no folder", zvtest::kUserAll, zvtest::kUserAllPass, true, false,
         folder + QLatin1Char('\n') + sysdbaOnly, ConfigCheck::Outcome::Stopped},
        // A folder without a terminal still needs the terminal first.
        {"SYSDBA, folder only",
         QStringLiteral("SYSDBA"),
         {},
         false,
         true,
         terminal,
         ConfigCheck::Outcome::ShowPreferences},
        {"SYSDBA, both", QStringLiteral("SYSDBA"), {}, true, true, {}, ConfigCheck::Outcome::Ready},
        {"ERP user, both",
         zvtest::kUserLimited,
         zvtest::kUserLimitedPass,
         true,
         true,
         {},
         ConfigCheck::Outcome::Ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied first, so each case starts from nothing.
        exec(*admin, QStringLiteral("DELETE FROM ZORVAN_OVT_TERMINALES"));
        exec(*admin, QStringLiteral("DELETE FROM ZORVAN_OVT_FOLDERS"));
        if (c.terminal)
            exec(*admin,
                 QStringLiteral("INSERT INTO ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, ESTATUS) "
                                "VALUES (5, 'Caja 1', 'L')"));
        if (c.folder)
            exec(*admin, QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS VALUES (6, 'Bebidas', 1)"));

        Station s = Station::open(f.companyDb(zvtest::kCompanyDemo), c.user, c.password);
        const ConfigCheck r = schema::ValidarConfiguracion(*s.db, *s.trans, c.user);
        EXPECT_EQ(notices(r), c.notices);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.result(), c.outcome == ConfigCheck::Outcome::Ready);
        // This holds only for SYSDBA, in any case, when something is missing. A stopped non-SYSDBA
        // user does not end the program.
        EXPECT_EQ(r.endsProgram(), c.user.toUpper() == QStringLiteral("SYSDBA") && !(c.terminal && c.folder));
        EXPECT_TRUE(s.trans->active());
    }
}

// The check starts the main transaction afresh: work not committed before it is gone.
TEST(ConfigCheck, DiscardsUncommittedWorkOfTheMainTransaction) {
    // Both rows are inserted through the station's own uncommitted transaction. The check restarts
    // that transaction, so no terminal is left and the outcome is ShowPreferences.
    const auto f = installedCompany(QStringLiteral("schema-configcheck"));
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    for (const char* sql :
         {"INSERT INTO ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA) VALUES (5, 'Caja 1')",
          "INSERT INTO ZORVAN_OVT_FOLDERS VALUES (6, 'Bebidas', 1)"}) {
        db::Query q(*s.db, *s.trans);
        q.setSql(QLatin1String(sql));
        q.exec();
    }
    const ConfigCheck r = schema::ValidarConfiguracion(*s.db, *s.trans, QStringLiteral("SYSDBA"));
    EXPECT_EQ(r.outcome, ConfigCheck::Outcome::ShowPreferences);
    EXPECT_TRUE(s.trans->active());
    EXPECT_EQ(count(*s.db, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_FOLDERS")), 0);
}

// A Database that was never connected gives Stopped with no notices, and does not end the program.
TEST(ConfigCheck, WithoutAConnectionItStopsSilently) {
    db::Database d;
    db::Transaction t(d);
    const ConfigCheck r = schema::ValidarConfiguracion(d, t, QStringLiteral("SYSDBA"));
    EXPECT_EQ(r.outcome, ConfigCheck::Outcome::Stopped);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_FALSE(r.endsProgram());
}

TEST(ConfigTable, OnlyAnUpperCaseSIsYes) {
    const auto f = installedCompany(QStringLiteral("schema-config"));
    auto admin = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    const std::pair<const char*, bool> cases[] = {
        {"UPDATE ZORVAN_OVT_CONFIG SET VALOR_CHR = 'S' WHERE CONFIGURACION = 'CALC_DSCTOS'", true},
        {"UPDATE ZORVAN_OVT_CONFIG SET VALOR_CHR = 's' WHERE CONFIGURACION = 'CALC_DSCTOS'", false},
        {"UPDATE ZORVAN_OVT_CONFIG SET VALOR_CHR = 'N' WHERE CONFIGURACION = 'CALC_DSCTOS'", false},
        {"UPDATE ZORVAN_OVT_CONFIG SET VALOR_CHR = NULL WHERE CONFIGURACION = 'CALC_DSCTOS'", false},
        {"DELETE FROM ZORVAN_OVT_CONFIG WHERE CONFIGURACION = 'CALC_DSCTOS'", false},
    };
    // The station is reopened for each case, so its read sees the admin's change.
    for (const auto& [sql, yes] : cases) {
        SCOPED_TRACE(sql);
        exec(*admin, QLatin1String(sql));
        Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
        EXPECT_EQ(ConfigTable(*s.db, *s.trans).yes(ConfigKey::CalcDsctos), yes);
    }
    // A missing row reads as 0 and empty text, and is not created by a writer.
    exec(*admin, QStringLiteral(
                     "DELETE FROM ZORVAN_OVT_CONFIG WHERE CONFIGURACION IN ('BOTONES', 'COLOR_SELECCION')"));
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    ConfigTable config(*s.db, *s.trans);
    EXPECT_FALSE(config.row(ConfigKey::Botones).found);
    EXPECT_EQ(config.botones().keyRole, 0);
    EXPECT_FALSE(config.botones().showsKey());
    EXPECT_EQ(config.colourText(), QString());
    EXPECT_FALSE(config.selectionColour().has_value());
    EXPECT_FALSE(config.setYes(ConfigKey::CalcDsctos, true));
    EXPECT_FALSE(config.setBotones(true, 17));
    s.trans->commit();
    EXPECT_EQ(count(*admin, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_CONFIG")), 7);
}

// The installed values are read first. yes() on a key that is not yes/no throws. Then every yes/no
// key is set to S except CalcDsctos, which is set to N.
TEST(ConfigTable, ReadsTheInstalledValuesAndWritesWhatTheScreensSave) {
    const auto f = installedCompany(QStringLiteral("schema-config"));
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    ConfigTable config(*s.db, *s.trans);

    EXPECT_EQ(config.intValue(ConfigKey::Version), 6);
    EXPECT_EQ(config.botones().mode, QStringLiteral("N"));
    EXPECT_EQ(config.selectionColour().value_or(QColor()).rgb(), QColor(255, 128, 0).rgb());
    EXPECT_TRUE(config.yes(ConfigKey::CalcDsctos));
    EXPECT_FALSE(config.yes(ConfigKey::MostrarDialogoPrint));
    EXPECT_THROW(config.yes(ConfigKey::Botones), std::logic_error);

    for (const auto& k : schema::kConfigKeys) {
        if (k.yesNo) {
            EXPECT_TRUE(config.setYes(k.key, k.key != ConfigKey::CalcDsctos));
        }
    }
    EXPECT_TRUE(config.setBotones(true, 17));
    EXPECT_TRUE(config.setSelectionColour(QColor(255, 0, 0)));
    s.trans->commit();
    // Each row is key, then number, text and character, with "-" for an empty field. The buttons
    // row stores 17 with "C". Red is stored as "clRed", not as hex.
    EXPECT_EQ(configRows(*s.db), (QStringList{
                                     QStringLiteral("BOTONES|17|-|C"),
                                     QStringLiteral("CALC_DSCTOS|-|-|N"),
                                     QStringLiteral("COLOR_SELECCION|-|clRed|-"),
                                     QStringLiteral("CONSECUTIVO|1|-|-"),
                                     QStringLiteral("INTERCAMBIO_AUTO|-|-|S"),
                                     QStringLiteral("MOSTRAR_COMPONENTES|-|-|S"),
                                     QStringLiteral("MOSTRAR_DIALOGO_PRINT|-|-|S"),
                                     QStringLiteral("USA_CLAVE_VENDEDOR|-|-|S"),
                                     QStringLiteral("VERSION|6|-|-"),
                                     QStringLiteral("VISTA_PREVIA_TK|-|-|S"),
                                 }));

    // The commit above ended the transaction, so it is started again before more writes.
    s.trans->start();
    // Buttons showing names keep no role, whatever role was chosen before.
    EXPECT_TRUE(config.setBotones(false, 17));
    EXPECT_TRUE(config.setSelectionColour(QColor(0x12, 0x34, 0x56)));
    EXPECT_EQ(config.row(ConfigKey::Botones).valorInt.toInt(), 0);
    EXPECT_EQ(config.botones().mode, QStringLiteral("N"));
    // A colour with no name is stored as hex with blue first: red 0x12, green 0x34 and blue 0x56
    // give "$00563412".
    EXPECT_EQ(config.colourText(), QStringLiteral("$00563412"));
    EXPECT_EQ(config.selectionColour().value_or(QColor()).rgb(), QColor(0x12, 0x34, 0x56).rgb());
    // An invalid colour is refused with a throw rather than being stored as empty text.
    EXPECT_THROW(config.setSelectionColour(QColor()), std::logic_error);
}
