#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace app {

// The machine-wide single-instance lock "Zorvan Velquor": a lock file held while the program
// runs. A lock left by a run that crashed (its process is gone) does not block the next start;
// a live holder is never taken over, however long it has run.
class InstanceLock {
public:
    static constexpr const char* kName = "Zorvan Velquor";

    // The lock file in `folder` (default: the platform's lock folder).
    explicit InstanceLock(const QString& folder = {});
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another live process holds it, or the lock cannot be taken at all.
    bool tryLock();
    void unlock();
    bool isLocked() const;
    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    std::unique_ptr<QLockFile> file_;
};

} // namespace app
