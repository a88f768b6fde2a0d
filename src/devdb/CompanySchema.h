#pragma once

#include <QString>
#include <QStringList>

// DDL of an ERP company database, as scripts for db::ScriptRunner.
namespace devdb {

// Domains, generators, role and the tables with their columns and checks.
QString companyTablesScript();
// Keys, references and indexes, run once the tables hold their rows.
QString companyConstraintsScript();
// Triggers and procedures (terminator switched with SET TERM).
QString companyProceduresScript();
// The role's rights on every table, procedure and generator, each procedure's rights on
// the tables, and the role granted to `users`.
QString companyGrantsScript(const QStringList& users);

// Names the grants walk over.
QStringList companyTables();
QStringList companyProcedures();

} // namespace devdb
