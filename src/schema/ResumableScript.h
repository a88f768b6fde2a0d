#pragma once

#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace schema {

// Runs a module script the way db::ScriptRunner does (each DDL statement committed on its own,
// data statements in `data`), but leaves out every statement whose work the catalogue shows done:
// a generator, table, primary key, index (by name, or one on the same columns), trigger,
// procedure or exception that exists; a column to drop that is gone; a grant the role does not
// hold to revoke; a configuration key that is stored; "SET GENERATOR" to a value the generator
// has reached (it is never set back). So an installation or upgrade cut short by a crash or a lost connection
// is finished by running its script again. Throws db::Error at the first statement that fails.
void runResumable(db::Database& d, db::Transaction& data, const QString& script);

// Whether a column exists (names as the catalogue keeps them, upper case).
bool columnExists(db::Database& d, const QString& table, const QString& column);

} // namespace schema
