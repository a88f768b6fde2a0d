#pragma once

#include <QString>
#include <QtGlobal>

namespace base {

// The machine-wide single-instance lock "Zorvan Velquor", held while the program runs. It does
// not depend on the home folder, the user or anything a file system could leave behind: the
// system lets go of it when the holder ends, however it ends (see platform::takeMachineLock).
class InstanceLock {
public:
    static constexpr const char* kName = "Zorvan Velquor";

    // Tests give a name of their own so as not to meet a station running on the machine.
    explicit InstanceLock(const QString& name = QLatin1String(kName));
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process (or another holder in this one) has it.
    bool tryLock();
    void unlock();
    bool isLocked() const { return handle_ != -1; }
    const QString& name() const { return name_; }

private:
    QString name_;
    qintptr handle_ = -1;
};

} // namespace base
