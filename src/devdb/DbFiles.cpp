#include "devdb/DbFiles.h"

#include "db/Error.h"
#include "devdb/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devdb {

namespace {
void setParams(db::Database& d, const Options& o) {
    d.params() << QStringLiteral("user_name=") + o.user << QStringLiteral("password=") + o.password
               << QStringLiteral("lc_ctype=ISO8859_1");
}
} // namespace

std::unique_ptr<db::Database> createDatabase(const Options& o, const QString& relative) {
    const QString name = o.databaseName(relative);
    {
        db::Database old;
        old.setDatabaseName(name);
        setParams(old, o);
        bool exists = true;
        try {
            old.open();
        } catch (const db::Error&) {
            exists = false; // absent (or unreadable: create below says why)
        }
        if (exists)
            old.drop();
    }
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(name);
    setParams(*d, o);
    d->create(QStringLiteral("ISO8859_1"), 8192);
    d->close();
    // Asynchronous writes: these databases are rebuilt at will, and every DDL statement of the
    // schema commits on its own, which with synchronous writes costs a disk flush each. A killed
    // process still leaves a sound database; only a crash of the machine could lose pages.
    // The setting is stored in the database by this one attachment.
    {
        db::Database w;
        w.setDatabaseName(name);
        setParams(w, o);
        w.params() << QStringLiteral("force_write=0");
        w.open();
        w.close();
    }
    d->open();
    if (o.host.isEmpty() || QFileInfo::exists(o.localPath(relative)))
        shareFile(o.localPath(relative));
    return d;
}

void makeSharedFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw db::Error(QStringLiteral("No se pudo crear la carpeta %1").arg(path));
    QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
}

void shareFile(const QString& path) {
    // Not fatal: a file the server owns may refuse when we are not root, and the server
    // keeps its own access anyway.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteOther);
}

} // namespace devdb
