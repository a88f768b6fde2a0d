#pragma once

#include <QString>
#include <QStringList>

// DDL of an ERP company database, as scripts for db::ScriptRunner.
namespace devdb {

// Domain, generators, role, tables, keys and indexes.
QString companyTablesScript();
// Triggers and procedures (terminator switched with SET TERM).
QString companyProceduresScript();
// The role's rights on every table, procedure and generator, each procedure's rights on
// the tables, and the role granted to `users`.
QString companyGrantsScript(const QStringList& users);

// Names the grants walk over.
QStringList companyTables();
QStringList companyProcedures();
// Indexes that are no constraint's: a bulk load may switch them off and rebuild them after.
QStringList companyPlainIndexes();

} // namespace devdb
