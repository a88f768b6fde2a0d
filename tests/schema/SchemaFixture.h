#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <ostream>

// Company databases for the schema tests and small ways to look into them.
namespace schematest {

// One station's view of a company database: its connection and main transaction.
struct Station {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> trans;
    // Opens the connection the way the station does and starts the main transaction.
    static Station open(const QString& database, const QString& user = QStringLiteral("SYSDBA"),
                        const QString& password = {});
};

// A fresh copy of the demo company (no module objects yet).
zvtest::DataFolder freshCompany(const QString& group);
// A fresh copy with the module installed by the schema check as SYSDBA.
zvtest::DataFolder installedCompany(const QString& group);

// The first column of every row of a select (run in a transaction of its own).
QVariantList column(db::Database& d, const QString& sql);
QVariant scalar(db::Database& d, const QString& sql);
int count(db::Database& d, const QString& sql);
void exec(db::Database& d, const QString& sql);

// The module's objects as the catalogue describes them, one text per object, sorted:
//   "TABLE ZORVAN_OVT_CONFIG: CONFIGURACION VARCHAR(30) NOT NULL, VALOR_INT INTEGER, ..."
//   "KEY ZORVAN_OVT_CONFIG PK_ZORVAN_OVT_CONFIG (CONFIGURACION)" (unnamed keys: "<unnamed>")
//   "TRIGGER ZORVAN_OVT_TEMP_BD0 ON ZORVAN_OVT_TEMP BEFORE DELETE POSITION 0 ACTIVE"
//   "PROCEDURE ZORVAN_OVT_PRINT (V_DOCTO_PV_ID INTEGER) RETURNS (NOMBRE_EMPRESA VARCHAR(100), ...)"
//   "GENERATOR ZORVAN_OVT_ID"
QStringList moduleObjects(db::Database& d);
// What an installation of the current version must hold, in the same form.
QStringList expectedObjects();

// The ten configuration rows as "KEY|int|str|chr" (NULL written as "-"), sorted by key.
QStringList configRows(db::Database& d);

} // namespace schematest
