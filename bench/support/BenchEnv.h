#pragma once

#include "db/Database.h"
#include "db/Transaction.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// What every benchmark needs to reach the server: SYSDBA, databases made by devdb, the module.
namespace bench {

// ZV_SYSDBA_PASSWORD, else the file the Debian package writes.
QString sysdbaPassword();
// Names the database and SYSDBA's parameters (lc_ctype ISO8859_1), without attaching.
void asSysdba(db::Database& d, const QString& database);
// An open SYSDBA connection.
std::unique_ptr<db::Database> connect(const QString& database);

// devdb's databases under `dir` (made server-writable) for `host`; `extra` are further options.
void runDevdb(const QString& devdb, const QString& dir, const QString& host, const QStringList& extra = {},
              int timeoutMs = -1);

// The schema check as SYSDBA; throws unless it installed the module. It may end `t`.
void installModule(db::Database& d, db::Transaction& t);

// What the size-driven benchmarks take from their command line and environment.
struct Run {
    QString root;           // ZV_BENCH_ROOT, else build/benchdata
    std::vector<int> sizes; // article counts given as arguments, else 1,000 and 100,000
    int iterations;         // ZV_BENCH_ITERATIONS when positive, else the benchmark's default
};
Run runFromArguments(int argc, char** argv, int defaultIterations);

} // namespace bench
