#pragma once

#include <QString>
#include <QStringList>

// DDL of an ERP company database, as scripts for db::ScriptRunner.
namespace devdb {

// Domains, generators, role and the tables with their columns and checks. With
// `requiredCustomerColumns` a customer and its address may not go without the currency,
// payment condition, collector, zone, credit limit, state, country and shipping way (NOT NULL,
// and references to their catalogues), as a shop's ERP may require.
QString companyTablesScript(bool requiredCustomerColumns = false);
// Keys, references and indexes, run once the tables hold their rows.
QString companyConstraintsScript(bool requiredCustomerColumns = false);
// How the ERP procedures the station calls by name are declared: as the development ERP
// always did, or with their parameters in another order and more outputs than the station reads.
enum class ProcedureShape { Standard, Reordered };

// Triggers and procedures (terminator switched with SET TERM).
QString companyProceduresScript(ProcedureShape shape = ProcedureShape::Standard);
// The role's rights on every table, procedure and generator, each procedure's rights on
// the tables, and the role granted to `users`.
QString companyGrantsScript(const QStringList& users);

// Names the grants walk over.
QStringList companyTables();
QStringList companyProcedures();

} // namespace devdb
