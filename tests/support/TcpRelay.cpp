/*
 * Runs the relay on a thread of its own, with one poll() over a wake-up pipe, the listening socket
 * and two descriptors per pair. Bytes move through bounded buffers, one per direction. A
 * test-thread call changes flags under the mutex, takes a request number and writes to the pipe.
 * The loop applies all requests at the top of each pass and publishes the number it reached, which
 * the caller waits for. Black-holed pairs are read and discarded, and their byte counts are
 * reported under the same mutex.
 */
#include "support/TcpRelay.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zvtest {
namespace {

// Bytes held for a peer that does not read; beyond it the other side is not read either.
constexpr std::size_t kMaxPending = 256 * 1024;

void setNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The relay must add no delay of its own to the protocol's small packets.
void setNoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A zero linger makes close() send a reset: the peer sees the connection torn, not ended.
void closeHard(int fd) {
    if (fd < 0)
        return;
    linger l{};
    l.l_onoff = 1;
    l.l_linger = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

void closeSoft(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// Every address of the name in turn, as the Firebird client does; -1 when none answers.
int connectUpstream(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &res) != 0)
        return -1;
    int fd = -1;
    // The loop ends at the first address whose connect succeeds; a failed socket or connect leaves
    // fd at -1, so the next address is tried.
    for (addrinfo* a = res; a != nullptr && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        // Blocking: on loopback the answer (accepted or refused) is immediate.
        int rc;
        // connect is retried only when a signal interrupted it; any other error moves on to the
        // next address.
        do {
            rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(res);
    if (fd >= 0) {
        setNonBlocking(fd);
        setNoDelay(fd);
    }
    return fd;
}

bool transient(int err) {
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

// Bytes on their way from one side to the other.
struct Flow {
    std::string pending;
    bool ended = false; // the source sent its end
    bool shut = false;  // and the end was passed on
};

struct Pair {
    int client = -1;
    int server = -1; // -1 for a connection accepted into the black hole
    // Set for a pair accepted during a black hole or caught when one starts: from then on its
    // bytes are swallowed and it never forwards again.
    bool silent = false;
    // Set by closePair; closed pairs are erased only after the whole serving pass, so pair indices
    // still match the poll array during it.
    bool closed = false;
    Flow up;   // client -> server
    Flow down; // server -> client
};

} // namespace

struct TcpRelay::Impl {
    std::string upHost;
    std::string upPort;
    int listenFd = -1;
    // The wake-up pipe has both ends non-blocking: a byte written by a test-thread call makes
    // poll() return, so the request is applied without waiting for traffic.
    int wakeRead = -1;
    int wakeWrite = -1;
    quint16 port = 0;
    std::thread thread;

    mutable std::mutex m;
    mutable std::condition_variable cv;
    // Asked by the test (under m).
    bool stop = false;
    bool blackHoled = false;
    bool refusing = false;
    // A counter compared with cutsDone, so one cut is applied for any number of requests that
    // arrive before the thread looks.
    unsigned long cutsAsked = 0;
    unsigned long asked = 0;
    // Reported by the thread (under m).
    unsigned long applied = 0;
    bool dead = false;
    int live = 0;
    std::uint64_t droppedUp = 0;
    std::uint64_t droppedDown = 0;

    // The thread's own.
    std::vector<Pair> pairs;
    unsigned long cutsDone = 0;
    bool silentMode = false;
    bool refuseMode = false;

    void wake() const {
        const char c = 'w';
        // A full pipe already holds a wake-up.
        [[maybe_unused]] const auto n = ::write(wakeWrite, &c, 1);
    }

    // The caller takes a ticket after changing the flags and waits until the thread has applied
    // that ticket or died. applyAsked takes every request at once, so one pass covers all earlier
    // tickets. Example: with asked now 4, the caller returns once applied reaches 4.
    template <class F> void ask(F change) {
        unsigned long mine;
        {
            std::lock_guard l(m);
            change();
            mine = ++asked;
        }
        wake();
        std::unique_lock l(m);
        cv.wait(l, [&] { return applied >= mine || dead; });
    }

    void dropped(std::uint64_t up, std::uint64_t down) {
        if (up == 0 && down == 0)
            return;
        {
            std::lock_guard l(m);
            droppedUp += up;
            droppedDown += down;
        }
        cv.notify_all();
    }

    void publishLive() {
        {
            std::lock_guard l(m);
            live = static_cast<int>(pairs.size());
        }
        cv.notify_all();
    }

    // Takes what the test asked; called with m held.
    void applyAsked() {
        // A cut resets both sides of every pair, black-holed ones included, and forgets them;
        // pairs accepted later follow the current mode.
        if (cutsDone != cutsAsked) {
            for (Pair& p : pairs) {
                closeHard(p.client);
                closeHard(p.server);
            }
            pairs.clear();
            cutsDone = cutsAsked;
        }
        // Existing pairs are silenced only on the switch into black-hole mode; later passes find
        // silentMode already set and skip this.
        if (blackHoled && !silentMode) {
            for (Pair& p : pairs) {
                // Counted here, not through dropped(): m is held.
                if (!p.silent) {
                    droppedUp += p.up.pending.size();
                    droppedDown += p.down.pending.size();
                    p.silent = true;
                    p.up = Flow{};
                    p.down = Flow{};
                }
            }
        }
        silentMode = blackHoled;
        refuseMode = refusing;
        live = static_cast<int>(pairs.size());
        // applied is set last, under the same lock, so the notify in loop() releases every ask()
        // whose ticket is now covered.
        applied = asked;
    }

    void acceptAll() {
        // Drains the listen socket until accept fails with anything but EINTR or ECONNABORTED,
        // normally EAGAIN once the backlog is empty.
        for (;;) {
            const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            // Refusing wins over black-holing: a refused connection is reset before any pair is
            // made.
            if (refuseMode) {
                closeHard(c);
                continue;
            }
            setNoDelay(c);
            Pair p;
            p.client = c;
            if (silentMode) {
                p.silent = true;
            } else {
                // The upstream connect blocks the relay's thread; a client whose server cannot be
                // reached is reset at once.
                p.server = connectUpstream(upHost, upPort);
                if (p.server < 0) {
                    closeHard(c);
                    continue;
                }
            }
            pairs.push_back(std::move(p));
        }
    }

    // hard resets both peers and soft ends them normally; the descriptors become -1, so closing
    // the pair a second time does nothing.
    static void closePair(Pair& p, bool hard) {
        if (hard) {
            closeHard(p.client);
            closeHard(p.server);
        } else {
            closeSoft(p.client);
            closeSoft(p.server);
        }
        p.client = p.server = -1;
        p.closed = true;
    }

    // false when the connection broke.
    static bool readInto(int from, Flow& f) {
        // An ended or full direction is left unread, and returning true keeps the pair alive so
        // its buffered bytes can still drain.
        if (f.ended || f.pending.size() >= kMaxPending)
            return true;
        char buf[64 * 1024];
        // Reads no more than the room left: with 250000 bytes pending, at most 262144 - 250000 =
        // 12144 are read.
        const std::size_t room = std::min(sizeof buf, kMaxPending - f.pending.size());
        const ssize_t n = ::recv(from, buf, room, 0);
        if (n > 0)
            f.pending.append(buf, static_cast<std::size_t>(n));
        else if (n == 0)
            f.ended = true;
        else if (!transient(errno))
            return false;
        return true;
    }

    static bool writeFrom(Flow& f, int to) {
        if (!f.pending.empty()) {
            const ssize_t n = ::send(to, f.pending.data(), f.pending.size(), MSG_NOSIGNAL);
            if (n > 0)
                f.pending.erase(0, static_cast<std::size_t>(n));
            else if (n < 0 && !transient(errno))
                return false;
        }
        // The end is passed on with shutdown(SHUT_WR) only after every buffered byte was sent, so
        // the receiver gets all data before the end.
        if (f.ended && f.pending.empty() && !f.shut) {
            ::shutdown(to, SHUT_WR);
            f.shut = true;
        }
        return true;
    }

    // Reads whatever arrived and lets it fall.
    std::uint64_t swallow(int& fd, bool isClient, Pair& p) {
        std::uint64_t total = 0;
        char buf[64 * 1024];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                total += static_cast<std::uint64_t>(n);
                continue;
            }
            if (n < 0 && transient(errno))
                break;
            // The client leaving ends the pair; the server's end stays unseen, as behind a pulled cable.
            if (isClient) {
                closePair(p, false);
            } else {
                // Only the server side is closed and set to -1, so the client keeps seeing an
                // open, silent connection.
                closeSoft(fd);
                fd = -1;
            }
            break;
        }
        return total;
    }

    void serve(Pair& p, short clientEvents, short serverEvents) {
        const short broken = POLLERR | POLLNVAL;
        if (p.silent) {
            std::uint64_t up = 0;
            std::uint64_t down = 0;
            if (clientEvents != 0)
                up = swallow(p.client, true, p);
            if (!p.closed && p.server >= 0 && serverEvents != 0)
                down = swallow(p.server, false, p);
            dropped(up, down);
            return;
        }
        // POLLERR or POLLNVAL on either side resets both peers before any buffered bytes are
        // moved.
        if ((clientEvents & broken) != 0 || (serverEvents & broken) != 0) {
            closePair(p, true);
            return;
        }
        bool ok = true;
        if ((clientEvents & (POLLIN | POLLHUP)) != 0)
            ok = readInto(p.client, p.up);
        if (ok && (serverEvents & (POLLIN | POLLHUP)) != 0)
            ok = readInto(p.server, p.down);
        // Both directions are written on every event, so space freed by POLLOUT is used without a
        // separate check.
        ok = ok && writeFrom(p.up, p.server) && writeFrom(p.down, p.client);
        if (!ok) {
            closePair(p, true);
            return;
        }
        if (p.up.shut && p.down.shut) {
            closePair(p, false);
            return;
        }
        // A hang-up with nothing left to read: nobody will move these bytes any more.
        const bool clientGone = (clientEvents & POLLHUP) != 0 && (clientEvents & POLLIN) == 0;
        const bool serverGone = (serverEvents & POLLHUP) != 0 && (serverEvents & POLLIN) == 0;
        if (clientGone || serverGone)
            closePair(p, true);
    }

    void loop() {
        std::vector<pollfd> fds;
        for (;;) {
            {
                std::lock_guard l(m);
                if (stop)
                    return;
                applyAsked();
            }
            cv.notify_all();

            fds.clear();
            // Slots 0 and 1 are fixed; pair i uses slots 2+2i and 3+2i, which the serving pass
            // below relies on.
            fds.push_back({wakeRead, POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            for (const Pair& p : pairs) {
                short ce = POLLIN;
                short se = POLLIN;
                // A silent pair is always polled for input so its bytes get swallowed. A
                // forwarding pair asks only for what its buffers allow, for example POLLOUT on the
                // client only while server-to-client bytes wait.
                if (!p.silent) {
                    ce = 0;
                    se = 0;
                    if (!p.up.ended && p.up.pending.size() < kMaxPending)
                        ce |= POLLIN;
                    if (!p.down.pending.empty())
                        ce |= POLLOUT;
                    if (!p.down.ended && p.down.pending.size() < kMaxPending)
                        se |= POLLIN;
                    if (!p.up.pending.empty())
                        se |= POLLOUT;
                }
                fds.push_back({p.client, ce, 0});
                // A negative descriptor is ignored by poll(): the slot keeps the indices aligned.
                fds.push_back({p.server, se, 0});
            }
            // There is no timeout: only traffic, a new connection or the wake-up pipe ends the
            // wait.
            const int rc = ::poll(fds.data(), fds.size(), -1);
            if (rc < 0) {
                if (errno == EINTR)
                    continue;
                // Any other poll error ends the loop; run() then resets every pair and marks the
                // relay dead.
                return;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                char buf[64];
                while (::read(wakeRead, buf, sizeof buf) > 0) {
                }
            }
            // Only pairs that existed when fds was built are served; new ones are accepted after
            // the erase, so no index runs past fds.
            const std::size_t before = pairs.size();
            for (std::size_t i = 0; i < before; ++i) {
                const short ce = fds[2 + 2 * i].revents;
                const short se = fds[3 + 2 * i].revents;
                if (ce != 0 || se != 0)
                    serve(pairs[i], ce, se);
            }
            std::erase_if(pairs, [](const Pair& p) { return p.closed; });
            if ((fds[1].revents & POLLIN) != 0)
                acceptAll();
            if (pairs.size() != before)
                publishLive();
        }
    }

    // However the loop ends, every remaining pair is reset and dead is set, which releases callers
    // waiting in ask() and the wait methods.
    void run() noexcept {
        try {
            loop();
        } catch (...) {
            // Never out of the thread: the test sees the connections closed instead.
        }
        for (Pair& p : pairs)
            closePair(p, true);
        pairs.clear();
        {
            std::lock_guard l(m);
            dead = true;
            live = 0;
        }
        cv.notify_all();
    }
};

TcpRelay::TcpRelay(const QString& upstreamHost, quint16 upstreamPort) : d_(std::make_unique<Impl>()) {
    d_->upHost = upstreamHost.toStdString();
    d_->upPort = std::to_string(upstreamPort);

    d_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (d_->listenFd < 0)
        throw std::runtime_error(std::string("relay: socket: ") + std::strerror(errno));
    int one = 1;
    ::setsockopt(d_->listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int fds[2];
    if (::bind(d_->listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(d_->listenFd, SOMAXCONN) != 0 ||
        ::getsockname(d_->listenFd, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
        ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        ::close(d_->listenFd);
        throw std::runtime_error("relay: cannot listen on 127.0.0.1: " + why);
    }
    d_->port = ntohs(a.sin_port);
    d_->wakeRead = fds[0];
    d_->wakeWrite = fds[1];
    // The thread holds a raw Impl pointer; the destructor joins it before d_ is freed.
    d_->thread = std::thread([impl = d_.get()] { impl->run(); });
}

// The thread is joined before the descriptors are closed, so it never polls a closed or reused
// descriptor.
TcpRelay::~TcpRelay() {
    {
        std::lock_guard l(d_->m);
        d_->stop = true;
    }
    d_->wake();
    d_->thread.join();
    ::close(d_->listenFd);
    ::close(d_->wakeRead);
    ::close(d_->wakeWrite);
}

quint16 TcpRelay::port() const {
    return d_->port;
}

QString TcpRelay::dbPrefix(const QString& path) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(d_->port).arg(path);
}

void TcpRelay::cut() {
    d_->ask([this] { ++d_->cutsAsked; });
}

void TcpRelay::blackHole() {
    d_->ask([this] { d_->blackHoled = true; });
}

void TcpRelay::restore() {
    d_->ask([this] { d_->blackHoled = false; });
}

void TcpRelay::refuse(bool on) {
    d_->ask([this, on] { d_->refusing = on; });
}

int TcpRelay::connections() const {
    std::lock_guard l(d_->m);
    return d_->live;
}

std::uint64_t TcpRelay::droppedFromClients() const {
    std::lock_guard l(d_->m);
    return d_->droppedUp;
}

std::uint64_t TcpRelay::droppedFromServer() const {
    std::lock_guard l(d_->m);
    return d_->droppedDown;
}

// Woken by publishLive, by the loop's notify after applyAsked and by run's end; the predicate is
// checked again on each wake-up, so spurious wake-ups do no harm.
bool TcpRelay::waitForConnections(int atLeast, std::chrono::milliseconds timeout) const {
    std::unique_lock l(d_->m);
    return d_->cv.wait_for(l, timeout, [&] { return d_->live >= atLeast; });
}

bool TcpRelay::waitForDroppedFromClients(std::uint64_t atLeast, std::chrono::milliseconds timeout) const {
    std::unique_lock l(d_->m);
    return d_->cv.wait_for(l, timeout, [&] { return d_->droppedUp >= atLeast; });
}

} // namespace zvtest
