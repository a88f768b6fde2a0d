#pragma once

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;

// A transaction on one Database: snapshot isolation (or read committed), wait on conflicts,
// read-write. Several may be active at once on the same Database.
class Transaction {
public:
    // ReadCommitted (record versions): each statement sees what is committed when it runs. A row
    // another transaction holds is waited for; "select ... with lock" then takes it as that
    // transaction committed it, where a snapshot (or an update) fails with an update conflict.
    enum class Isolation { Snapshot, ReadCommitted };

    explicit Transaction(Database& db, Isolation isolation = Isolation::Snapshot);
    ~Transaction(); // an active transaction is rolled back; never throws
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start(); // throws when already active
    void commit();
    void rollback();
    // Commit and keep the snapshot context open (the classic "commit retaining").
    void commitRetaining();
    bool active() const { return tra_ != nullptr; }
    // Start when not active yet.
    void ensureStarted() {
        if (!active())
            start();
    }

    Database& database() const { return db_; }
    Firebird::ITransaction* handle() const { return tra_; }

private:
    Database& db_;
    Isolation isolation_;
    Firebird::ITransaction* tra_ = nullptr;
};

// Commits when told to, rolls back when the scope ends otherwise.
class TransactionGuard {
public:
    explicit TransactionGuard(Transaction& t) : t_(t) { t_.ensureStarted(); }
    ~TransactionGuard() {
        if (!done_ && t_.active()) {
            try {
                t_.rollback();
            } catch (...) {
            }
        }
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit() {
        t_.commit();
        done_ = true;
    }

private:
    Transaction& t_;
    bool done_ = false;
};

} // namespace db
