#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

namespace zvtest {

// A loopback TCP relay between Firebird clients (an in-process db::Database or a station
// process) and the test's server, so that a test can make network faults happen. It listens on
// 127.0.0.1 on a free port of its own and forwards every connection on a thread of its own: it
// keeps working while the test's thread is blocked inside a Firebird call.
//
// Reach a database through it with dbPrefix(path). Faults:
//   cut()         closes both sides of every current connection with a reset; connections
//                 accepted afterwards are forwarded again (unless refused).
//   blackHole()   keeps every socket open and drops every byte in both directions, as a pulled
//                 cable would; connections accepted while it lasts stay silent as well and never
//                 reach the server.
//   restore()     forwards the connections accepted from now on. Black-holed connections stay
//                 silent until cut() or until their client closes them: the bytes already
//                 dropped left their protocol out of step, so resuming them would prove nothing.
//   refuse(true)  closes each new connection as soon as it is accepted (the server is away),
//                 until refuse(false).
// Every call is thread-safe; the fault calls return once the relay's thread has applied them.
// The relay never throws from its thread; a connection it cannot forward (the server does not
// answer) is closed at once.
class TcpRelay {
public:
    // `upstreamHost` is resolved at every new connection and each of its addresses is tried in
    // turn: Debian's "localhost" may be ::1 or 127.0.0.1. Throws std::runtime_error when it cannot
    // listen.
    explicit TcpRelay(const QString& upstreamHost = QStringLiteral("localhost"), quint16 upstreamPort = 3050);
    ~TcpRelay(); // closes every connection and stops the thread
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    quint16 port() const;
    // Firebird's connection string through the relay: "127.0.0.1/<port>:<path>". Given a data
    // folder ("/abs/folder/") it is the folder's prefix for a connection profile.
    QString dbPrefix(const QString& path) const;

    void cut();
    void blackHole();
    void restore();
    void refuse(bool on);

    // Connections now open through the relay (black-holed ones included).
    int connections() const;
    // Bytes the black hole swallowed: sent by clients, and sent by the server.
    std::uint64_t droppedFromClients() const;
    std::uint64_t droppedFromServer() const;

    // Wait until the condition holds; false when `timeout` passes first.
    bool waitForConnections(int atLeast, std::chrono::milliseconds timeout) const;
    bool waitForDroppedFromClients(std::uint64_t atLeast, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace zvtest
