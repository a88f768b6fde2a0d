#include "base/InstanceLock.h"

#include "base/Platform.h"

namespace base {

InstanceLock::InstanceLock(const QString& name) : name_(name) {}

InstanceLock::~InstanceLock() {
    unlock();
}

bool InstanceLock::tryLock() {
    if (handle_ == -1)
        handle_ = platform::takeMachineLock(name_);
    return handle_ != -1;
}

void InstanceLock::unlock() {
    platform::releaseMachineLock(handle_);
    handle_ = -1;
}

} // namespace base
