#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class Transaction;
struct ProcedureSignature;
namespace fb {
struct Access;
}

// One attachment to a Firebird database. Parameters are given the way the station's
// screens describe them, one "name=value" entry each, in order:
//   user_name=, password=, lc_ctype=, sql_role_name=
// A database name without a host ("/x/y.fdb" or "C:\x\y.fdb") uses the embedded engine;
// "host:/path" goes through the server. connect_timeout=<seconds> gives up an attach whose server
// does not answer. Tooling may add force_write=0|1 (asynchronous or synchronous writes, stored in
// the database).
class Database {
public:
    Database();
    ~Database(); // closes; never throws
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseName(const QString& name) { name_ = name; }
    const QString& databaseName() const { return name_; }

    QStringList& params() { return params_; }
    const QStringList& params() const { return params_; }
    // Value of one "name=value" entry (empty when absent).
    QString param(const QString& name) const;

    void setSqlDialect(int dialect) { dialect_ = dialect; }
    int sqlDialect() const { return dialect_; }

    void open();  // throws db::Error; a failed attach leaves nothing open
    void close(); // rolls back every transaction still active on it, then detaches
    bool connected() const;
    // Lets go of a connection that was lost (or is to be given up, as when the network stopped
    // answering): cuts it on this side at once, without waiting for the server, and forgets its
    // transactions. The server ends what it still holds when it notices, or when a new attachment
    // ends this one (see attachmentId). Never throws.
    void abandon() noexcept;
    // Counts attachments made by this object: statements prepared on an earlier attachment are
    // prepared again on the current one.
    quint64 epoch() const { return epoch_; }
    // The server's id of the current attachment (CURRENT_CONNECTION), read at open(); 0 when
    // not connected.
    qint64 attachmentId() const { return attachmentId_; }
    // The transactions started on this attachment and not ended yet.
    std::vector<Transaction*> activeTransactions() const;

    // True when the connection speaks a character set (lc_ctype given); texts are then
    // exchanged in Latin-1, otherwise raw in each column's own set.
    QString charset() const { return param(QStringLiteral("lc_ctype")); }

    // Next value of a generator. Generators live outside transactions: a rollback of the
    // caller's work never gives the value back.
    qint64 genId(const QString& generator, qint64 increment = 1);

    // A stored procedure's declared inputs and outputs, read from the metadata once per
    // connection (db/Procedure.h). Throws db::Error when the database has no such procedure.
    std::shared_ptr<const ProcedureSignature> procedureSignature(const QString& name);

    // Create a new database file (used by tooling and tests, not by the station).
    // pageSize 0 lets the server choose; charset is the default character set.
    void create(const QString& charset = QStringLiteral("ISO8859_1"), int pageSize = 8192);
    // Drop the database this object is attached to (tests only).
    void drop();

private:
    friend class Transaction;
    friend struct fb::Access;
    friend void cancelOperation(Database&) noexcept;
    friend void abortConnection(Database&) noexcept;
    // From any thread: asks the attachment to stop (fb_cancel_raise or fb_cancel_abort).
    void cancelFromAnyThread(int option) noexcept;
    // open() and create(): one attach; for create the new database's character set and page size.
    void attach(bool create, const QString& charset, int pageSize);
    void track(Transaction* t, bool active);
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString name_;
    QStringList params_;
    int dialect_ = 3;
    quint64 epoch_ = 0;
    qint64 attachmentId_ = 0;
};

} // namespace db
