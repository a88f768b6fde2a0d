#include "db/Transaction.h"

#include "db/Database.h"
#include "db/fb/Access.h"

#include <ibase.h>

namespace db {

namespace {
// Snapshot (concurrency), wait on conflicts, read-write: the server's defaults, spelled out.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
const unsigned char kTpbReadCommitted[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version,
                                           isc_tpb_wait, isc_tpb_write};
} // namespace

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
    d_->tra.reset(isolation_ == Isolation::ReadCommitted
                      ? att->startTransaction(&st, sizeof kTpbReadCommitted, kTpbReadCommitted)
                      : att->startTransaction(&st, sizeof kTpb, kTpb));
    db_.track(this, true);
}

bool Transaction::tryStart() noexcept {
    if (d_->tra || !db_.connected())
        return false;
    fb::QuietStatus st;
    Firebird::IAttachment* att = fb::Access::attachment(db_);
    Firebird::ITransaction* t = isolation_ == Isolation::ReadCommitted
                                    ? att->startTransaction(&st, sizeof kTpbReadCommitted, kTpbReadCommitted)
                                    : att->startTransaction(&st, sizeof kTpb, kTpb);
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
