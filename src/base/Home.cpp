/*
 * Resolves the station's home folder once at start and keeps it in process-wide state. init sets
 * gFolder from the command line, from ZV_HOME or, for an installed executable, from the shared
 * station folder; while gFolder is empty, folder() falls back to the executable's folder.
 * gInstalled is true only when init chose the station folder, and set() clears it. seed copies a
 * defaults tree into a folder recursively without replacing files, and makeFolder creates folders
 * shared with the group.
 */
#include "base/Home.h"

#include "base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace base {
namespace {
QString gFolder;
bool gInstalled = false;

// A folder the station's users share: the next user must be able to write in it too.
bool makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    platform::shareWithGroup(folder);
    return true;
}
} // namespace

void Home::init(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The first --home wins; a trailing --home with no value is skipped and the scan goes on.
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            set(arguments.at(i + 1));
            return;
        }
        if (a.startsWith(QLatin1String("--home="))) {
            set(a.mid(7));
            return;
        }
    }
    const QString env = qEnvironmentVariable("ZV_HOME");
    if (!env.isEmpty()) {
        set(env);
        return;
    }
    // With none of these and no installed layout, gFolder stays empty and folder() returns the
    // executable's folder.
    if (!defaultsFolder(QCoreApplication::applicationDirPath()).isEmpty()) {
        set(stationFolder());
        gInstalled = true;
        // Best effort: the program refuses to start in a station folder that the user may not write.
        makeFolder(gFolder);
    }
}

void Home::set(const QString& folder) {
    gFolder = QDir(folder).absolutePath();
    gInstalled = false;
}

QString Home::folder() {
    if (!gFolder.isEmpty())
        return gFolder;
    return QCoreApplication::applicationDirPath();
}

bool Home::overridden() {
    return !gFolder.isEmpty();
}

bool Home::installed() {
    return gInstalled;
}

QString Home::file(const QString& name) {
    return QDir(folder()).filePath(name);
}

QString Home::defaultsFolder(const QString& executableFolder) {
    const QString dir = QDir::cleanPath(executableFolder + QStringLiteral("/../share/zorvan-velquor"));
    // Both conditions are needed: an executable in a "bin" folder with no share/zorvan-velquor
    // beside it yields empty.
    return QFileInfo(executableFolder).fileName() == QLatin1String("bin") && QFileInfo(dir).isDir()
               ? dir
               : QString();
}

bool Home::installedProgram() {
    return !defaultsFolder(QCoreApplication::applicationDirPath()).isEmpty();
}

QString Home::defaults() {
    const QString installed = defaultsFolder(QCoreApplication::applicationDirPath());
    // Built in, so that a build tree, a test or any home folder finds the same defaults.
    return installed.isEmpty() ? QStringLiteral(":/zorvan-velquor/defaults") : installed;
}

QString Home::stationFolder() {
    return QDir(platform::commonAppDataFolder()).filePath(QStringLiteral("zorvan-velquor"));
}

bool Home::seed(const QString& defaults, const QString& folder) {
    if (!makeFolder(folder))
        return false;
    bool ok = true;
    const QDir from(defaults);
    const QDir to(folder);
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to.filePath(entry.fileName());
        if (entry.isDir()) {
            // The recursive call comes before "&& ok", so one failure never skips seeding the
            // remaining subfolders.
            ok = seed(entry.filePath(), target) && ok;
        } else if (QFileInfo::exists(target)) {
            continue;
        } else if (QFile::copy(entry.filePath(), target)) {
            // The copy is made writable by owner and group, so the next user of the group can
            // change it.
            QFile::setPermissions(target, entry.permissions() | QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ReadGroup | QFile::WriteGroup);
        } else {
            ok = false;
        }
    }
    return ok;
}

bool Home::seedDefaults() {
    return seed(defaults(), folder());
}

} // namespace base
