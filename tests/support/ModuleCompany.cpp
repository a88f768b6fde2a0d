/*
 * Prepares test databases with the module installed. installModule runs the schema check as
 * SYSDBA. moduleCompany installs the module on a fresh demo company and then runs the script and
 * the filler in one transaction. installedDemo builds that installed company once per process and
 * hands each caller its own file copy.
 */
#include "support/ModuleCompany.h"

#include "db/ScriptRunner.h"
#include "schema/ValidarMetadatos.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <unistd.h>

namespace zvtest {

void installModule(db::Database& d, db::Transaction& t) {
    const auto r = schema::ValidarMetadatos(d, t, QStringLiteral("SYSDBA"));
    if (r.outcome != schema::MetadataCheck::Outcome::Installed)
        throw std::runtime_error("the module was not installed");
}

DataFolder moduleCompany(const QString& group, const QString& script, const Filler& more) {
    DataFolder f = freshDataFolder(group);
    auto d = connect(f.companyDb(kCompanyDemo));
    db::Transaction t(*d);
    t.start();
    installModule(*d, t);
    // The check may have ended the transaction, so it is restarted before the script and the
    // filler use it.
    t.ensureStarted();
    if (!script.isEmpty())
        db::ScriptRunner(*d, t).run(script);
    if (more)
        more(*d, t);
    // The filler may itself have committed or ended the transaction, so commit only when it is
    // still active.
    if (t.active())
        t.commit();
    return f;
}

QString installedDemo(const QString& group) {
    // The master is built on the first call and named after that call's group. Later calls,
    // whatever their group, only copy it.
    static QString master;
    if (master.isEmpty())
        master = moduleCompany(group + QStringLiteral("-installed")).companyFile(kCompanyDemo);
    static int counter = 0;
    // The process id plus a per-process counter give each copy its own directory, even when test
    // processes run in parallel.
    const QString dir = testRoot() + QStringLiteral("/%1-%2-%3").arg(group).arg(::getpid()).arg(++counter);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    const QString file = dir + QStringLiteral("/DEMO.fdb");
    if (!QFile::copy(master, file))
        throw std::runtime_error("cannot copy the installed company");
    // The server runs as its own user: it must be able to write the copy.
    QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
    return host() + QLatin1Char(':') + file;
}

} // namespace zvtest
