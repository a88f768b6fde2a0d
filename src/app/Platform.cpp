/*
 * Chooses the machine-wide folders: commonAppDataFolder reads PROGRAMDATA on Windows or
 * ZV_PROGRAMDATA elsewhere, with fixed fallbacks, and lockFolder moves the lock into an overridden
 * home folder.
 */
#include "app/Platform.h"

#include "app/Home.h"

#include <QDir>

namespace app::platform {

QString commonAppDataFolder() {
#ifdef Q_OS_WIN
    QString dir = qEnvironmentVariable("PROGRAMDATA");
    if (dir.isEmpty())
        dir = QStringLiteral("C:\\ProgramData");
    // Forward slashes throughout, so C:\ProgramData becomes C:/ProgramData.
    return QDir::fromNativeSeparators(dir);
#else
    const QString dir = qEnvironmentVariable("ZV_PROGRAMDATA");
    return dir.isEmpty() ? QStringLiteral("/var/lib") : QDir(dir).absolutePath();
#endif
}

QString lockFolder() {
    if (Home::overridden())
        return Home::folder();
#ifdef Q_OS_WIN
    return commonAppDataFolder();
#else
    // Not QDir::tempPath(): TMPDIR may differ per user, the lock must not.
    return QStringLiteral("/tmp");
#endif
}

} // namespace app::platform
