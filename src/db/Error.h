#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// The one error type of the data layer: the server's (or the layer's) message, the SQL code
// and the primary GDS code. Texts are user-facing: the general error handler shows them.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int sqlCode = 0, long gdsCode = 0, const QString& statement = {});

    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // The statement that failed, when the error came from one (empty otherwise).
    const QString& statement() const { return statement_; }
    // Whether the server's status named `gds` anywhere, not only first (a lock time-out comes
    // as a lock conflict followed by the time-out's own code).
    bool has(long gds) const;
    void setCodes(std::vector<long> codes) { codes_ = std::move(codes); }
    // The connection itself is gone (server stopped, network down, connection aborted):
    // nothing more will work on it.
    bool connectionLost() const;
    // A wait for a row another transaction holds ran out of time (the transaction's lock
    // time-out).
    bool lockTimedOut() const;

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    QString statement_;
    std::vector<long> codes_;
};

} // namespace db
