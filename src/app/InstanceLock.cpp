#include "app/InstanceLock.h"

#include "app/Platform.h"

#include <QDir>

namespace app {

InstanceLock::InstanceLock(const QString& folder) {
    const QString dir = folder.isEmpty() ? platform::lockFolder() : folder;
    fileName_ = QDir(dir).filePath(QLatin1String(kName) + QStringLiteral(".lock"));
    file_ = std::make_unique<QLockFile>(fileName_);
    // Only a dead holder makes the lock stale; the default would also give up a live
    // holder's lock once it is 30 seconds old.
    file_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock() {
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    return file_->tryLock(0);
}

void InstanceLock::unlock() {
    file_->unlock();
}

bool InstanceLock::isLocked() const {
    return file_->isLocked();
}

} // namespace app
