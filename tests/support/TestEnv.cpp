/*
 * Supplies the environment of database tests: the server host, the SYSDBA password and the test
 * root, each from an environment variable with a fallback. It also makes fresh per-test copies of
 * the template data folder and opens or creates Firebird connections. Folder and file names
 * combine a caller's label, the process id and a per-process counter, so parallel processes and
 * repeated calls never share files.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace zvtest {

QString host() {
    const QString h = qEnvironmentVariable("ZV_TEST_HOST");
    return h.isEmpty() ? QStringLiteral("localhost") : h;
}

QString sysdbaPassword() {
    QString p = qEnvironmentVariable("ZV_SYSDBA_PASSWORD");
    if (!p.isEmpty())
        return p;
    // When the variable is unset, the first ISC_PASSWORD line of the server's password file is
    // used with its quotes stripped; an unreadable file or no such line falls back to the literal
    // default.
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (f.open(QIODevice::ReadOnly)) {
        // Example: the line ISC_PASSWORD="abc" captures abc, and an unquoted value ends at the
        // first space.
        static const QRegularExpression re(QStringLiteral("^ISC_PASSWORD=\"?([^\"\\s]*)\"?"));
        QTextStream in(&f);
        while (!in.atEnd()) {
            const auto m = re.match(in.readLine().trimmed());
            if (m.hasMatch())
                return m.captured(1);
        }
    }
    return QStringLiteral("masterkey");
}

QString testRoot() {
    QString r = qEnvironmentVariable("ZV_TEST_ROOT");
    if (r.isEmpty())
        r = QStringLiteral(ZV_DEFAULT_TEST_ROOT);
    return QDir::cleanPath(r);
}

namespace {
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QFile::setPermissions(to, QFileDevice::Permissions(0x7777));
    const QDir src(from);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir()) {
            copyTree(fi.absoluteFilePath(), target);
        } else {
            // Any existing file is removed first, because QFile::copy does not overwrite.
            QFile::remove(target);
            if (!QFile::copy(fi.absoluteFilePath(), target))
                throw std::runtime_error("cannot copy " + fi.absoluteFilePath().toStdString());
            // The server runs as its own user: it must be able to write the copy.
            QFile::setPermissions(target, QFileDevice::Permissions(0x6666));
        }
    }
}
} // namespace

bool erpShapeReordered() {
    return qEnvironmentVariable("ZV_TEST_ERP_SHAPE") == QLatin1String("reordered");
}

DataFolder freshDataFolder(const QString& group) {
    static std::atomic<int> counter{0};
    const QString tmpl = testRoot() + QStringLiteral("/template") +
                         (erpShapeReordered() ? QStringLiteral("-reordered") : QString());
    // Only the template's Config.fdb is checked before copying.
    if (!QFileInfo::exists(tmpl + QStringLiteral("/System/Config.fdb")))
        throw std::runtime_error("test databases missing: run the suite through ctest (fixture creates " +
                                 tmpl.toStdString() + ")");
    // Example: group sales in process 4242 on its third call gives <root>/sales-4242-3, emptied
    // before the copy.
    const QString dir = testRoot() + QStringLiteral("/%1-%2-%3").arg(group).arg(::getpid()).arg(++counter);
    QDir(dir).removeRecursively();
    copyTree(tmpl, dir);
    DataFolder f;
    f.localPath = dir + QLatin1Char('/');
    // The prefix is host:path ending in a slash, so a database file name can be appended directly.
    f.serverPrefix = host() + QLatin1Char(':') + f.localPath;
    return f;
}

std::unique_ptr<db::Database> connect(const QString& database, const QString& user, const QString& password) {
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(database);
    // The user is upper-cased and compared with SYSDBA, and any other user also gets a fixed SQL
    // role.
    const QString u = user.toUpper();
    d->params() << QStringLiteral("user_name=") + u
                << QStringLiteral("password=") + (password.isEmpty() ? sysdbaPassword() : password)
                << QStringLiteral("lc_ctype=ISO8859_1");
    if (u != QStringLiteral("SYSDBA"))
        d->params() << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
    d->open();
    return d;
}

std::unique_ptr<db::Database> createEmptyDatabase(const QString& name) {
    static std::atomic<int> counter{0};
    QDir().mkpath(testRoot());
    const QString file =
        testRoot() + QStringLiteral("/%1-%2-%3.fdb").arg(name).arg(::getpid()).arg(++counter);
    QFile::remove(file);
    auto d = std::make_unique<db::Database>();
    // The database is created through the server at host(), always as SYSDBA.
    d->setDatabaseName(host() + QLatin1Char(':') + file);
    d->params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + sysdbaPassword()
                << QStringLiteral("lc_ctype=ISO8859_1");
    d->create();
    return d;
}

} // namespace zvtest
