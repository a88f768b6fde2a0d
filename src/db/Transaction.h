#pragma once

#include <memory>

namespace db {

class Database;
namespace fb {
struct Access;
}

// A transaction on one Database: snapshot isolation (or read committed), wait on conflicts,
// read-write. Several may be active at once on the same Database.
class Transaction {
public:
    // ReadCommitted (record versions): each statement sees what is committed when it runs. A row
    // another transaction holds is waited for; "select ... with lock" then takes it as that
    // transaction committed it, where a snapshot (or an update) fails with an update conflict.
    // ReadOnly: read committed and read-only. The server starts such a transaction as already
    // committed, so however long it stays open it holds back no other transaction's garbage:
    // the form for screens that only read.
    // ReadOnlySnapshot: a read-only snapshot, for a screen whose pages must not shift while it is
    // open; it holds back garbage while it lives, so its owner ends it when the screen closes.
    enum class Isolation { Snapshot, ReadCommitted, ReadOnly, ReadOnlySnapshot };

    // Seconds a statement waits for a row another transaction holds before it fails with a lock
    // time-out (Error::lockTimedOut); 0 waits without limit. For every transaction started from
    // now on, in every thread.
    static void setLockTimeout(int seconds);
    static int lockTimeout();

    explicit Transaction(Database& db, Isolation isolation = Isolation::Snapshot);
    ~Transaction(); // an active transaction is rolled back; never throws
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start(); // throws when already active
    void commit();
    void rollback();
    // Commit and keep the snapshot context open (the classic "commit retaining").
    void commitRetaining();
    bool active() const;
    // Start when not active yet.
    void ensureStarted() {
        if (!active())
            start();
    }
    // A fresh start: whatever is still active is rolled back first.
    void restart() {
        if (active())
            rollback();
        start();
    }

    Database& database() const { return db_; }

    // A statement run on an inactive transaction starts it instead of failing: for a
    // transaction that its owner ends whenever it holds nothing (so that it never idles) and
    // that every reader may find ended.
    void setAutoStart(bool on) { autoStart_ = on; }
    bool autoStart() const { return autoStart_; }

private:
    friend class Database;
    friend class TransactionGuard;
    friend struct fb::Access;
    // Rolls back without throwing; what cannot be rolled back is dropped on our side.
    void discard() noexcept;
    bool tryStart() noexcept;

    struct Impl;
    Database& db_;
    Isolation isolation_;
    std::unique_ptr<Impl> d_;
    bool autoStart_ = false;
};

// Commits when told to; when the scope ends otherwise, rolls back, and with Restart starts the
// transaction again so that the screen that owns it can go on (its held edits are applied anew
// by the next try).
class TransactionGuard {
public:
    enum class OnFailure { Rollback, Restart };

    explicit TransactionGuard(Transaction& t, OnFailure onFailure = OnFailure::Rollback)
        : t_(t), onFailure_(onFailure) {
        t_.ensureStarted();
    }
    ~TransactionGuard() {
        if (done_)
            return;
        t_.discard();
        if (onFailure_ == OnFailure::Restart)
            t_.tryStart(); // the failure on its way out says more than this one would
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit() {
        t_.commit();
        done_ = true;
    }

private:
    Transaction& t_;
    OnFailure onFailure_;
    bool done_ = false;
};

} // namespace db
