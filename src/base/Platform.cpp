/*
 * Wraps the operating-system calls the station needs: the common data folder, a file lock that the
 * system drops when the process ends, group sharing of created paths, readable type names,
 * end-signal watching and flushing to disk. On POSIX an end signal reaches a handler that only
 * writes a byte to one or two pipes. A QSocketNotifier on the event loop drains one pipe and calls
 * onEnd. An optional detached thread wakes on the other pipe and calls whileBlocked on a fixed
 * schedule. gPipeWrite and gWatchWrite are the state these paths share, and reclaimEndSignals acts
 * only after watchEndRequests has set them.
 */
#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <cstdlib>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace base::platform {

QString commonAppDataFolder() {
#ifdef Q_OS_WIN
    QString dir = qEnvironmentVariable("PROGRAMDATA");
    if (dir.isEmpty())
        dir = QStringLiteral("C:\\ProgramData");
    return QDir::fromNativeSeparators(dir);
#else
    const QString dir = qEnvironmentVariable("ZV_PROGRAMDATA");
    // A relative override is made absolute against the current directory, so later joins do not
    // depend on where the process is when they run.
    return dir.isEmpty() ? QStringLiteral("/var/lib") : QDir(dir).absolutePath();
#endif
}

// --- file lock

#if defined(Q_OS_WIN)

qintptr takeFileLock(const QString& path, bool* held) {
    if (held)
        *held = false;
    // No sharing: while it is open here nobody else can open it.
    HANDLE h =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A sharing violation means another open handle already has the file exclusively; any other
    // error leaves held false.
    if (h == INVALID_HANDLE_VALUE) {
        if (held)
            *held = GetLastError() == ERROR_SHARING_VIOLATION;
        return -1;
    }
    return reinterpret_cast<qintptr>(h);
}

void releaseFileLock(qintptr handle) {
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool shareWithGroup(const QString&) {
    return true; // the folder's own permissions are inherited
}

#else

qintptr takeFileLock(const QString& path, bool* held) {
    if (held)
        *held = false;
    const QByteArray p = QFile::encodeName(path);
    // Opened for writing: an account that may only read the file cannot even open it.
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (fd < 0)
        return -1;
    struct stat st {};
    // Only a regular file counts; a FIFO, device or folder at the path is refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Whatever the umask made of it: the next station user must open it too, nobody else.
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0660)
        ::fchmod(fd, 0660);
    // LOCK_NB makes flock fail at once with EWOULDBLOCK instead of waiting. flock locks belong to
    // the open file description, so a second open in this same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (held)
            *held = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    // The descriptor stays open for as long as the lock is held; closing it, or the process
    // ending, lets go of the lock.
    return fd;
}

void releaseFileLock(qintptr handle) {
    if (handle >= 0)
        ::close(int(handle));
}

bool shareWithGroup(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    // A link is refused rather than followed, so the chmod below only ever changes the path
    // itself.
    if (::lstat(p.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    mode_t mode = st.st_mode & 07777;
    mode |= S_IRGRP | S_IWGRP;
    // Group search on a folder lets group members reach the entries inside it; for example, a
    // folder at 0755 becomes 0775.
    if (S_ISDIR(st.st_mode))
        mode |= S_IXGRP;
    // When nothing changes, success is returned without calling chmod, which fails for anyone but
    // the owner.
    if (mode == (st.st_mode & 07777))
        return true;
    return ::chmod(p.constData(), mode) == 0;
}

#endif

QString typeName(const std::type_info& type) {
#if defined(__GNUC__)
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails (status non-zero, or a null result), the raw name is used; std::free
    // on a null pointer does nothing.
    const QString r = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return r;
#else
    // MSVC names the type already ("class std::out_of_range").
    QString r = QString::fromLatin1(type.name());
    for (const char* kind : {"class ", "struct "})
        if (r.startsWith(QLatin1String(kind)))
            r.remove(0, int(qstrlen(kind)));
    return r;
#endif
}

// --- end requests from outside

#ifdef Q_OS_WIN

void watchEndRequests(QObject*, std::function<void()>, std::function<void(int)>) {}
void reclaimEndSignals() {}

#else

namespace {
// Write end of the pipe the event loop watches. It stays -1 until watchEndRequests sets it, and it
// also marks that call as done.
int gPipeWrite = -1;
int gWatchWrite = -1; // the watcher thread's own pipe
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onEndSignal(int sig) {
    // The handler can interrupt any code, so it saves and restores errno and calls only write,
    // which is async-signal-safe. Write results are ignored: a full non-blocking pipe fails, but
    // it already holds a byte that wakes the reader.
    const int saved = errno;
    // The signal number as one byte; both readers only care that a byte arrived.
    const char c = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(gPipeWrite, &c, 1);
    if (gWatchWrite >= 0) {
        [[maybe_unused]] const ssize_t m = ::write(gWatchWrite, &c, 1);
    }
    errno = saved;
}

// Waits for the first end request, then calls `whileBlocked` on its schedule. Lives until the
// process ends.
void watchWhileBlocked(int fd, std::function<void(int)> whileBlocked) {
    // Blocks until the first end request; poll is retried when a signal interrupts it.
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
    // Each mark is measured from the first request, so the calls fall at 1, 3, 6 and 9 seconds
    // however long each whileBlocked takes. sleep_until returns at once for a mark already past.
    const auto start = std::chrono::steady_clock::now();
    for (int seconds : {1, 3, 6, 9}) {
        std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
        whileBlocked(seconds);
    }
}

void installHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes system calls the handler interrupted, instead of making them fail with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    for (int s : kEndSignals)
        ::sigaction(s, &sa, nullptr);
}

// Close-on-exec keeps the descriptor out of child processes; non-blocking keeps the handler's
// write and the drain loop from ever stalling.
void setFlags(int fd) {
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}
} // namespace

void watchEndRequests(QObject* context, std::function<void()> onEnd, std::function<void(int)> whileBlocked) {
    // Second and later calls do nothing.
    if (gPipeWrite >= 0)
        return;
    if (whileBlocked) {
        int w[2];
        if (::pipe(w) == 0) {
            // Only the write end is made non-blocking, so the handler never stalls; the watcher
            // thread waits in poll on the read end.
            setFlags(w[1]);
            ::fcntl(w[0], F_SETFD, ::fcntl(w[0], F_GETFD) | FD_CLOEXEC);
            gWatchWrite = w[1];
            // Detached: the thread waits for the life of the process and is never joined.
            std::thread(watchWhileBlocked, w[0], std::move(whileBlocked)).detach();
        }
    }
    int fds[2];
    // Without this pipe no handler is installed, and a watcher thread started above never wakes.
    if (::pipe(fds) != 0)
        return;
    setFlags(fds[0]);
    setFlags(fds[1]);
    gPipeWrite = fds[1];
    // The notifier is a child of context and is destroyed with it.
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [fd = fds[0], onEnd] {
        char buf[64];
        // Drains every pending byte until read fails on the empty non-blocking pipe, so the
        // notifier does not fire again for bytes already seen.
        while (::read(fd, buf, sizeof buf) > 0) {
        }
        onEnd();
    });
    ::signal(SIGPIPE, SIG_IGN);
    // The handlers go in last, after gPipeWrite is set, so a signal never writes to -1.
    installHandlers();
}

void reclaimEndSignals() {
    // Puts the same handlers back over any that another library installed since.
    if (gPipeWrite >= 0)
        installHandlers();
}

#endif

// --- durable files
#ifdef Q_OS_WIN
bool syncFile(const QString& path) {
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // FlushFileBuffers needs a handle opened with write access, hence GENERIC_WRITE above.
    const bool ok = FlushFileBuffers(h) != 0;
    CloseHandle(h);
    return ok;
}
bool syncFolder(const QString&) {
    return true; // NTFS keeps a rename with its own journal
}
#else
namespace {
bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is opened read-only; fsync waits until the file's data, or a folder's
    // entries, reach the disk.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace
bool syncFile(const QString& path) {
    return syncPath(path, O_RDONLY);
}
bool syncFolder(const QString& path) {
    // O_DIRECTORY makes open fail when the path is not a folder.
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}
#endif

} // namespace base::platform
