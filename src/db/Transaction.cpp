#include "db/Transaction.h"

#include "db/Database.h"
#include "db/FbApi.h"

#include <ibase.h>

namespace db {

namespace {
// Snapshot (concurrency), wait on conflicts, read-write: the server's defaults, spelled out.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
const unsigned char kTpbReadCommitted[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version,
                                           isc_tpb_wait, isc_tpb_write};
} // namespace

Transaction::Transaction(Database& db, Isolation isolation) : db_(db), isolation_(isolation) {}

Transaction::~Transaction() {
    if (tra_) {
        db_.track(this, false);
        fb::QuietStatus st;
        tra_->rollback(&st);
        if (st.getState() & Firebird::IStatus::STATE_ERRORS)
            tra_->release();
        tra_ = nullptr;
    }
}

void Transaction::start() {
    if (tra_)
        throw Error(QStringLiteral("La transacción ya está activa."));
    fb::Status st;
    try {
        tra_ = isolation_ == Isolation::ReadCommitted
                   ? db_.handle()->startTransaction(&st, sizeof kTpbReadCommitted, kTpbReadCommitted)
                   : db_.handle()->startTransaction(&st, sizeof kTpb, kTpb);
        db_.track(this, true);
    } catch (const Firebird::FbException& e) {
        fb::rethrow(e);
    }
}

void Transaction::commit() {
    if (!tra_)
        throw Error(QStringLiteral("La transacción no está activa."));
    fb::Status st;
    try {
        tra_->commit(&st);
        tra_ = nullptr;
        db_.track(this, false);
    } catch (const Firebird::FbException& e) {
        // Still active on the server side: the caller may roll back.
        fb::rethrow(e);
    }
}

void Transaction::commitRetaining() {
    if (!tra_)
        throw Error(QStringLiteral("La transacción no está activa."));
    fb::Status st;
    try {
        tra_->commitRetaining(&st);
    } catch (const Firebird::FbException& e) {
        fb::rethrow(e);
    }
}

void Transaction::rollback() {
    if (!tra_)
        throw Error(QStringLiteral("La transacción no está activa."));
    fb::Status st;
    try {
        tra_->rollback(&st);
        tra_ = nullptr;
        db_.track(this, false);
    } catch (const Firebird::FbException& e) {
        db_.track(this, false);
        // A rollback that fails (connection lost) leaves nothing we can still use.
        tra_->release();
        tra_ = nullptr;
        fb::rethrow(e);
    }
}

} // namespace db
