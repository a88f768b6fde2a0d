/*
 * Checks whether the test host's Firebird port accepts TCP connections, and restarts the server
 * through a shell script kept in the source checkout. restartServer runs the script and fails on a
 * timeout, a crash or a nonzero exit, reporting the script's stderr. It then polls serverAnswers
 * every 100 ms until one shared deadline.
 */
#include "support/ServerControl.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <netdb.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zvtest {
namespace {

// The script lives in the same checkout as this file; tests run from the build tree only.
QString serverScript() {
    // The path is resolved from __FILE__, so it points into the source tree this file was compiled
    // from, not the build directory.
    const QString path = QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                                         QStringLiteral("/../../scripts/firebird-server.sh"));
    if (!QFileInfo(path).isExecutable())
        throw std::runtime_error("server script missing: " + path.toStdString());
    return path;
}

} // namespace

bool serverAnswers() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    // A name that does not resolve counts as not answering; no exception is raised.
    if (::getaddrinfo(host().toLocal8Bit().constData(), "3050", &hints, &res) != 0)
        return false;
    bool ok = false;
    for (addrinfo* a = res; a != nullptr && !ok; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        // The first address that accepts stops the loop, and each socket is closed right after its
        // attempt.
        ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(res);
    return ok;
}

void restartServer(std::chrono::seconds timeout) {
    // One deadline covers both the script run and the polling after it, so the polling gets only
    // what the script left of `timeout`.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QProcess p;
    p.start(serverScript(), {QStringLiteral("restart")});
    if (!p.waitForFinished(static_cast<int>(std::chrono::milliseconds(timeout).count()))) {
        p.kill();
        p.waitForFinished();
        throw std::runtime_error("server restart did not finish");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("server restart failed: " +
                                 QString::fromLocal8Bit(p.readAllStandardError()).trimmed().toStdString());
    // Checked here too, the way the client connects: any address of the name that answers.
    while (!serverAnswers()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("server does not answer on " + host().toStdString() +
                                     ":3050 after a restart");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace zvtest
