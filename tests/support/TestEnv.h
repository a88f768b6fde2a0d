#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

// What every test group needs to reach the real Firebird server and fresh databases.
namespace zvtest {

// Host the tests talk to ("localhost" unless ZV_TEST_HOST says otherwise).
QString host();
// SYSDBA's password: ZV_SYSDBA_PASSWORD, else the file the Debian package writes.
QString sysdbaPassword();
// Root folder of the run's test databases (ZV_TEST_ROOT); the server's user can write it.
QString testRoot();

// A private copy of the databases devdb made once for the run (System/Config.fdb and one
// file per company), in a folder of its own.
struct DataFolder {
    QString localPath;    // "/abs/folder/" (trailing separator)
    QString serverPrefix; // "localhost:/abs/folder/" — what a profile's data folder holds
    QString companyDb(const QString& shortName) const {
        return serverPrefix + shortName + QStringLiteral(".fdb");
    }
    QString systemDb() const { return serverPrefix + QStringLiteral("System/Config.fdb"); }
    // Plain paths, for the embedded engine.
    QString companyFile(const QString& shortName) const {
        return localPath + shortName + QStringLiteral(".fdb");
    }
};
// ZV_TEST_ERP_SHAPE=reordered: the copies come from databases whose ERP procedures declare
// their parameters in another order, with more outputs (devdb --erp-shape reordered).
bool erpShapeReordered();

// `group` names the folder (one per test group or case). Every call gives a new copy.
DataFolder freshDataFolder(const QString& group);

// Demo names devdb guarantees (tests must not depend on anything else of the demo).
inline const QString kCompanyDemo = QStringLiteral("DEMO");
inline const QString kCompanyNorte = QStringLiteral("NORTE");
inline const QString kCompanySur = QStringLiteral("SUR");
// ERP users: MARIA is limited to her linked companies (DEMO and NORTE), JUAN has access to all ('T').
inline const QString kUserLimited = QStringLiteral("MARIA");
inline const QString kUserLimitedPass = QStringLiteral("maria123");
inline const QString kUserAll = QStringLiteral("JUAN");
inline const QString kUserAllPass = QStringLiteral("juan123");

// An open connection with the station's parameters (lc_ctype ISO8859_1; the role
// USUARIO_MICROSIP unless the user is SYSDBA). Empty password means SYSDBA's.
std::unique_ptr<db::Database> connect(const QString& database, const QString& user = QStringLiteral("SYSDBA"),
                                      const QString& password = {});

// A new empty database (dialect 3, ISO8859_1) under the test root, through the server,
// attached as SYSDBA with the station's parameters.
std::unique_ptr<db::Database> createEmptyDatabase(const QString& name);

} // namespace zvtest
