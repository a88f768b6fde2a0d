#include "db/Transaction.h"

#include "db/Database.h"
#include "db/fb/Access.h"

#include <atomic>
#include <ibase.h>
#include <vector>

namespace db {

namespace {
// A station that stopped answering while it held a row (a pulled cable) keeps it until the
// server notices, which can take hours: nobody waits for it longer than this.
std::atomic<int> gLockTimeout{10};

// Snapshot (concurrency) or read committed, wait on conflicts for the lock time-out, read-write;
// or read committed read-only, which never waits.
std::vector<unsigned char> tpb(Transaction::Isolation isolation) {
    std::vector<unsigned char> b{isc_tpb_version3};
    using I = Transaction::Isolation;
    if (isolation == I::Snapshot || isolation == I::ReadOnlySnapshot) {
        b.push_back(isc_tpb_concurrency);
    } else {
        b.push_back(isc_tpb_read_committed);
        b.push_back(isc_tpb_rec_version);
    }
    if (isolation == I::ReadOnly || isolation == I::ReadOnlySnapshot) {
        b.push_back(isc_tpb_read);
        return b;
    }
    b.push_back(isc_tpb_wait);
    b.push_back(isc_tpb_write);
    const int seconds = gLockTimeout.load();
    if (seconds > 0) {
        b.push_back(isc_tpb_lock_timeout);
        b.push_back(4);
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>((unsigned(seconds) >> (8 * i)) & 0xFFu));
    }
    return b;
}
} // namespace

void Transaction::setLockTimeout(int seconds) {
    gLockTimeout.store(seconds < 0 ? 0 : seconds);
}

int Transaction::lockTimeout() {
    return gLockTimeout.load();
}

struct Transaction::Impl {
    fb::Owned<Firebird::ITransaction> tra;
};

Firebird::ITransaction* fb::Access::transaction(const Transaction& tr) {
    return tr.d_->tra.get();
}

Transaction::Transaction(Database& db, Isolation isolation)
    : db_(db), isolation_(isolation), d_(std::make_unique<Impl>()) {}

Transaction::~Transaction() {
    discard();
}

bool Transaction::active() const {
    return d_->tra != nullptr;
}

void Transaction::start() {
    if (d_->tra)
        throw Error(QStringLiteral("La transacción ya está activa."));
    Firebird::IAttachment* att = fb::Access::attachment(db_);
    fb::Status st;
    const std::vector<unsigned char> b = tpb(isolation_);
    d_->tra.reset(att->startTransaction(&st, unsigned(b.size()), b.data()));
    db_.track(this, true);
}

bool Transaction::tryStart() noexcept {
    if (d_->tra || !db_.connected())
        return false;
    fb::QuietStatus st;
    Firebird::IAttachment* att = fb::Access::attachment(db_);
    const std::vector<unsigned char> b = tpb(isolation_);
    Firebird::ITransaction* t = att->startTransaction(&st, unsigned(b.size()), b.data());
    if (st.failed() || !t)
        return false;
    d_->tra.reset(t);
    db_.track(this, true);
    return true;
}

void Transaction::commit() {
    if (!d_->tra)
        throw Error(QStringLiteral("La transacción no está activa."));
    // A commit that fails leaves the transaction active on the server: the caller may roll back.
    fb::Status st;
    d_->tra->commit(&st);
    fb::ended(d_->tra);
    db_.track(this, false);
}

void Transaction::commitRetaining() {
    if (!d_->tra)
        throw Error(QStringLiteral("La transacción no está activa."));
    fb::Status st;
    d_->tra->commitRetaining(&st);
}

void Transaction::rollback() {
    if (!d_->tra)
        throw Error(QStringLiteral("La transacción no está activa."));
    // A rollback that fails (connection lost) leaves nothing we can still use: it is only released.
    fb::Ref<Firebird::ITransaction> tra(d_->tra.release());
    db_.track(this, false);
    fb::Status st;
    tra->rollback(&st);
    fb::ended(tra);
}

void Transaction::discard() noexcept {
    if (!d_->tra)
        return;
    db_.track(this, false);
    d_->tra.reset();
}

} // namespace db
