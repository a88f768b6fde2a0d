#pragma once

#include <QString>
#include <vector>

namespace db {

class Database;
class Transaction;

// Runs a DDL script the way isql would:
//  - statements end at the current terminator (";" at first); "SET TERM <new> <old>" changes it
//  - block and line comments between statements, and blank lines, are skipped
//  - "SET SQL DIALECT n" applies to the statements that follow
//  - DDL (CREATE, ALTER, DROP, RECREATE, SET GENERATOR, GRANT, REVOKE, COMMENT, DECLARE) runs
//    each in a transaction of its own, committed at once so that later statements see it
//  - data statements (INSERT, UPDATE, DELETE, EXECUTE, ...) run in the caller's transaction,
//    which the caller commits
//  - the first failing statement stops the script; its error (with the statement) is thrown
class ScriptRunner {
public:
    struct Statement {
        QString sql;
        bool ddl = false;
        int dialect = 3;
        int line = 0; // 1-based line where it starts
    };

    ScriptRunner(Database& db, Transaction& dataTransaction);

    void run(const QString& script);
    // Splitting alone, for tests and tools.
    static std::vector<Statement> parse(const QString& script);

    int executed() const { return executed_; }

private:
    Database& db_;
    Transaction& data_;
    int executed_ = 0;
};

} // namespace db
