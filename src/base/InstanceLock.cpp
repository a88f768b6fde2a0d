/*
 * Holds the station-wide single-instance lock. tryLock makes the folder when it is missing and
 * opens it to the group, then takes the file lock through platform::takeFileLock. unlock and the
 * destructor give the handle back.
 */
#include "base/InstanceLock.h"

#include "base/Home.h"
#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace base {

InstanceLock::InstanceLock(const QString& folder) : folder_(folder) {}

InstanceLock::~InstanceLock() {
    unlock();
}

QString InstanceLock::defaultFolder() {
    return Home::stationFolder();
}

QString InstanceLock::file() const {
    return QDir(folder_).filePath(QLatin1String(kName) + QStringLiteral(".lock"));
}

bool InstanceLock::tryLock() {
    // A second tryLock while the lock is held returns true without opening the file again.
    if (handle_ != -1)
        return true;
    // Reset first, so that held() reports only this attempt's outcome.
    held_ = false;
    if (!QFileInfo(folder_).isDir()) {
        if (!QDir().mkpath(folder_))
            return false;
        platform::shareWithGroup(folder_);
    }
    handle_ = platform::takeFileLock(file(), &held_);
    return handle_ != -1;
}

void InstanceLock::unlock() {
    platform::releaseFileLock(handle_);
    handle_ = -1;
}

} // namespace base
