/*
 * Shared setup for the benchmarks: a SYSDBA password from the environment or the server's password
 * file feeds asSysdba and connect, runDevdb runs an external program to create databases,
 * installModule requires the schema check to report Installed, and runFromArguments gathers
 * folder, sizes and iterations.
 */
#include "support/BenchEnv.h"

#include "schema/ValidarMetadatos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <stdexcept>

namespace bench {

QString sysdbaPassword() {
    QString p = qEnvironmentVariable("ZV_SYSDBA_PASSWORD");
    if (!p.isEmpty())
        return p;
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (f.open(QIODevice::ReadOnly)) {
        // Takes the value after ISC_PASSWORD=, with or without quotes, so ISC_PASSWORD="abc" gives
        // abc; an unreadable file or no match falls through to the fixed default.
        static const QRegularExpression re(QStringLiteral("ISC_PASSWORD=\"?([^\"\\s]*)\"?"));
        const auto m = re.match(QString::fromLatin1(f.readAll()));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QStringLiteral("masterkey");
}

void asSysdba(db::Database& d, const QString& database) {
    d.setDatabaseName(database);
    d.params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + sysdbaPassword()
               << QStringLiteral("lc_ctype=ISO8859_1");
}

std::unique_ptr<db::Database> connect(const QString& database) {
    auto d = std::make_unique<db::Database>();
    asSysdba(*d, database);
    d->open();
    return d;
}

void runDevdb(const QString& devdb, const QString& dir, const QString& host, const QStringList& extra,
              int timeoutMs) {
    QDir().mkpath(dir);
    // Read, write and execute for owner, user, group and others, so the server's own process can
    // create files there.
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(devdb, QStringList{QStringLiteral("--dir"), dir, QStringLiteral("--host"), host} + extra);
    // A timeout (never, with the default -1) or a nonzero exit throws with the child's standard
    // output; its error output was already forwarded to this process's.
    if (!p.waitForFinished(timeoutMs) || p.exitCode() != 0)
        throw std::runtime_error("devdb failed: " +
                                 QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString());
}

void installModule(db::Database& d, db::Transaction& t) {
    const auto r = schema::ValidarMetadatos(d, t, QStringLiteral("SYSDBA"));
    if (r.outcome != schema::MetadataCheck::Outcome::Installed)
        throw std::runtime_error("the module was not installed");
}

Run runFromArguments(int argc, char** argv, int defaultIterations) {
    Run r;
    r.root = qEnvironmentVariable("ZV_BENCH_ROOT");
    if (r.root.isEmpty())
        r.root = QStringLiteral("build/benchdata");
    for (int i = 1; i < argc; ++i)
        r.sizes.push_back(std::atoi(argv[i]));
    if (r.sizes.empty())
        r.sizes = {1000, 100000};
    // Unset or unparseable gives 0, so only a positive value replaces the default.
    const int n = qEnvironmentVariableIntValue("ZV_BENCH_ITERATIONS");
    r.iterations = n > 0 ? n : defaultIterations;
    return r;
}

} // namespace bench
