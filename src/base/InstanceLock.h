#pragma once

#include <QString>
#include <QtGlobal>

namespace base {

// The single-instance lock "Zorvan Velquor", held while the program runs: a lock on the file
// "Zorvan Velquor.lock" in the station folder of this machine (Home::stationFolder), whatever
// home folder the program was pointed at. Only the station's group may write that folder, so
// no other account can take the lock first or hold it; the system lets go of it when the
// holder ends, however it ends (see platform::takeFileLock).
class InstanceLock {
public:
    static constexpr const char* kName = "Zorvan Velquor";

    // Tests give a folder of their own so as not to meet a station running on the machine.
    explicit InstanceLock(const QString& folder = defaultFolder());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process (or another holder in this one) has it, or when the folder
    // or its lock file cannot be made or opened (then held() is false).
    bool tryLock();
    void unlock();
    bool isLocked() const { return handle_ != -1; }
    // After a failed tryLock: whether someone else holds the lock.
    bool held() const { return held_; }
    const QString& folder() const { return folder_; }
    QString file() const;

    static QString defaultFolder();

private:
    QString folder_;
    qintptr handle_ = -1;
    bool held_ = false;
};

} // namespace base
