#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    return dir.isEmpty() ? QStringLiteral("/var/lib") : QDir(dir).absolutePath();
#endif
}

// --- machine-wide lock

#if defined(Q_OS_WIN)

qintptr takeMachineLock(const QString& name) {
    const std::wstring global = (QStringLiteral("Global\\") + name).toStdWString();
    HANDLE h = CreateMutexW(nullptr, FALSE, global.c_str());
    if (!h)
        return -1; // it exists and its owner's rights keep us out
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return -1;
    }
    return reinterpret_cast<qintptr>(h);
}

void releaseMachineLock(qintptr handle) {
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

#elif defined(Q_OS_LINUX)

qintptr takeMachineLock(const QString& name) {
    const QByteArray n = name.toUtf8();
    sockaddr_un addr{};
    if (size_t(n.size()) + 1 > sizeof addr.sun_path)
        return -1;
    addr.sun_family = AF_UNIX;
    // A leading NUL puts the name in the abstract namespace: no file, gone with the process.
    std::memcpy(addr.sun_path + 1, n.constData(), size_t(n.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const auto len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(n.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

#else

qintptr takeMachineLock(const QString& name) {
    // Shared by every user. Another user's file of that name is opened, never replaced, and
    // a link is refused.
    const QByteArray path = QFile::encodeName(QStringLiteral("/tmp/") + name + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (st.st_uid == ::geteuid())
        ::fchmod(fd, 0666); // whoever comes next must be able to open it too
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

#endif

#ifndef Q_OS_WIN
// Both POSIX forms hold the lock in a descriptor.
void releaseMachineLock(qintptr handle) {
    if (handle >= 0)
        ::close(int(handle));
}
#endif

// --- end requests from outside

#ifdef Q_OS_WIN

void watchEndRequests(QObject*, std::function<void()>, std::function<void(int)>) {}
void reclaimEndSignals() {}

#else

namespace {
int gPipeWrite = -1;
int gWatchWrite = -1; // the watcher thread's own pipe
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onEndSignal(int sig) {
    const int saved = errno;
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
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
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
    sa.sa_flags = SA_RESTART;
    for (int s : kEndSignals)
        ::sigaction(s, &sa, nullptr);
}

void setFlags(int fd) {
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}
} // namespace

void watchEndRequests(QObject* context, std::function<void()> onEnd, std::function<void(int)> whileBlocked) {
    if (gPipeWrite >= 0)
        return;
    if (whileBlocked) {
        int w[2];
        if (::pipe(w) == 0) {
            setFlags(w[1]);
            ::fcntl(w[0], F_SETFD, ::fcntl(w[0], F_GETFD) | FD_CLOEXEC);
            gWatchWrite = w[1];
            std::thread(watchWhileBlocked, w[0], std::move(whileBlocked)).detach();
        }
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    setFlags(fds[0]);
    setFlags(fds[1]);
    gPipeWrite = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [fd = fds[0], onEnd] {
        char buf[64];
        while (::read(fd, buf, sizeof buf) > 0) {
        }
        onEnd();
    });
    ::signal(SIGPIPE, SIG_IGN);
    installHandlers();
}

void reclaimEndSignals() {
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
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace
bool syncFile(const QString& path) {
    return syncPath(path, O_RDONLY);
}
bool syncFolder(const QString& path) {
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}
#endif

} // namespace base::platform
