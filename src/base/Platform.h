#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <typeinfo>

class QObject;

// The few places where the station asks the operating system for something.
namespace base::platform {

// The machine's common application-data folder (application data for all users):
//   Windows: %PROGRAMDATA% (C:\ProgramData)
//   elsewhere: ZV_PROGRAMDATA when set, else /var/lib
QString commonAppDataFolder();

// A lock on one file, held while the process lives and let go by the system when it ends,
// however it ends, so a crash leaves nothing that blocks the next start. The file is made when
// missing, readable and writable by its owner and group only: put it in a folder that only the
// station's group may write, and no other account can take the lock first nor hold it.
//   POSIX: flock on the file, opened for writing without following links.
//   Windows: the file opened for exclusive use.
// Returns a handle, or -1; `held` tells whether another holder has it (else the file could not
// be made or opened).
qintptr takeFileLock(const QString& path, bool* held = nullptr);
void releaseFileLock(qintptr handle);

// Makes a file or folder the station created in a shared folder readable and writable by its
// group (a folder also searchable), whatever the creating user's umask. Only the owner may do
// so; false when it could not be done.
bool shareWithGroup(const QString& path);

// The name of a type as the source spells it ("std::out_of_range").
QString typeName(const std::type_info& type);

// Runs `onEnd` on the event loop when the process is told to end from outside: SIGTERM
// (shutdown, end of the session), SIGINT (Ctrl+C) or SIGHUP (its terminal or session went
// away). The signal handler only writes a byte to a pipe; `onEnd` runs as an ordinary event,
// even while a modal dialog has its own loop. `context` owns the watcher. Call once.
// Also makes a write to a closed socket an error instead of a silent death (SIGPIPE ignored),
// so that a lost display connection reaches the toolkit's own handling.
//
// The event loop cannot take the request while the interface's thread waits inside a call (a
// database that holds a row, a server that stopped answering). `whileBlocked` runs on a thread
// of the watcher's own, with the seconds since the request, at 1, 3, 6 and 9 seconds as long as
// the process lives: it is to make that call return (cancel it, then cut the connection).
void watchEndRequests(QObject* context, std::function<void()> onEnd,
                      std::function<void(int seconds)> whileBlocked = {});

// The database client installs handlers of its own for SIGINT and SIGTERM when it first
// attaches (they shut the client's connections down and swallow the signal). Called after
// attaching, this puts the station's handlers back. Does nothing before watchEndRequests.
void reclaimEndSignals();

// Waits until what was written to the file (and, for a folder, its entries: a file renamed into
// it) is on the disk, so that a power cut cannot take it back. False when it could not be done.
bool syncFile(const QString& path);
bool syncFolder(const QString& path);

} // namespace base::platform
