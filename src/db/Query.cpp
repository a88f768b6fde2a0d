/*
 * Runs one SQL statement through the Firebird API: the text is kept as lines, its ":NAME"
 * parameters are translated to positional markers when the check is on, and it is prepared on the
 * database's current attachment. Impl holds what the server gave back (statement, metadata,
 * cursor, the input message and the row decoder), while Query keeps the text, the parameter values
 * and the open/eof/hasRow flags. Changing the text or the parameter check frees the prepared
 * statement, and so does a new Database::epoch, so the next open() or exec() prepares it again.
 * exec() picks a cursor for selects or a single execute otherwise, and field() reads the decoded
 * current row.
 */
#include "db/Query.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Latin1.h"
#include "db/Transaction.h"
#include "db/fb/Access.h"
#include "db/fb/InputMessage.h"
#include "db/fb/RowDecoder.h"

#include <ibase.h>

namespace db {

// The statement's life: prepare, run, fetch, close. Parameters by name (NamedParams.cpp),
// the input message (fb/InputMessage), decoding rows (fb/RowDecoder), values (Field.cpp).
struct Query::Impl {
    fb::Owned<Firebird::IStatement> stmt;
    fb::Ref<Firebird::IMessageMetadata> inMeta;
    fb::Ref<Firebird::IMessageMetadata> outMeta;
    fb::Owned<Firebird::IResultSet> rs;
    // Statement type from getType(); exec() compares it with the select kinds to choose a cursor
    // over a plain execute.
    unsigned type = 0;
    bool hasOutput = false;
    QStringList positional; // parameter name per '?'
    QString preparedText;   // the text as written
    quint64 epoch = 0;      // the attachment it was prepared on (Database::epoch)
    fb::RowDecoder decoder;
    fb::InputMessage input;
    // Sized at prepare to the decoder's message length; fetchNext and execute both write the raw
    // output message here before decode() turns it into row.
    std::vector<unsigned char> outBuf;
    std::vector<QVariant> row; // current row

    // Reads the next row of the cursor; false at its end.
    bool fetch(fb::Status& st, Firebird::IResultSet* cursor, Firebird::IAttachment* att,
               Firebird::ITransaction* tra) {
        // Any result but RESULT_OK is taken as the end; row is emptied so nothing is left to read
        // past it.
        if (cursor->fetchNext(&st, outBuf.data()) != Firebird::IStatus::RESULT_OK) {
            row.clear();
            return false;
        }
        decoder.decode(st, outBuf.data(), att, tra, row);
        return true;
    }

    // The cursor goes first, then the input message, the metadata and the statement; epoch is left
    // as it was, but prepared() reads false because stmt is null.
    void freeAll() {
        rs.reset();
        input.reset();
        inMeta.reset();
        outMeta.reset();
        stmt.reset();
        decoder = {};
        preparedText.clear();
        row.clear();
    }
};

Query::Query(Database& db, Transaction& tr) : d_(std::make_unique<Impl>()), db_(db), tr_(&tr) {}
Query::~Query() = default;

void Query::clear() {
    close();
    d_->freeAll();
    lines_.clear();
    params_.clear();
}
// Unlike clear() and setSql(), this keeps the parameter values, so a statement built line by line
// can have them set before or after.
void Query::add(const QString& line) {
    close();
    d_->freeAll();
    lines_ << line;
}
void Query::setSql(const QString& sql) {
    close();
    d_->freeAll();
    lines_ = sql.split(QLatin1Char('\n'));
    params_.clear();
}
// The check decides whether the text is translated or sent as written, so a real switch drops the
// prepared statement; setting the current value keeps it.
void Query::setParamCheck(bool on) {
    if (on != paramCheck_) {
        close();
        d_->freeAll();
    }
    paramCheck_ = on;
}
// The prepared statement is kept: prepare() only compares the attachment epoch, so it is reused
// under the new transaction.
void Query::setTransaction(Transaction& tr) {
    close();
    tr_ = &tr;
}

// Names are upper-cased here and in param(), as translate() upper-cases the names in the text, so
// matching ignores case.
void Query::setParam(const QString& name, const QVariant& value) {
    params_.insert(name.toUpper(), value);
}
QVariant Query::param(const QString& name) const {
    return params_.value(name.toUpper());
}
void Query::clearParams() {
    params_.clear();
}

// With the check off the text is never scanned, so the list is empty; a name repeated in the text
// is listed once.
QStringList Query::paramNames() const {
    QStringList out;
    if (!paramCheck_)
        return out;
    for (const QString& n : translate(sql()).names)
        if (!out.contains(n))
            out << n;
    return out;
}

bool Query::prepared() const {
    return d_->stmt != nullptr && d_->epoch == db_.epoch();
}

// Returns at once when a statement exists for the current attachment; otherwise the stale cursor
// and statement are dropped before a new one is made.
void Query::prepare() {
    if (d_->stmt && d_->epoch == db_.epoch())
        return;
    if (d_->stmt) {
        // Prepared on an attachment that is gone (a reconnection): prepared again below.
        d_->rs.reset();
        d_->stmt.reset();
        open_ = false;
    }
    const QString text = sql();
    // An inactive transaction is started only when it allows autoStart; otherwise the error
    // carries the statement text.
    if (!tr_->active() && tr_->autoStart())
        tr_->start();
    if (!tr_->active())
        throw Error(QStringLiteral("La transacción no está activa."), 0, 0, text);
    QString toSend = text;
    QStringList positional;
    // For example "WHERE A = :x OR B = :X" goes to the server as "WHERE A = ? OR B = ?" with
    // positional [X, X].
    if (paramCheck_) {
        Translated t = translate(text);
        toSend = std::move(t.sql);
        positional = std::move(t.names);
    }
    const QByteArray bytes = toLatin1Checked(toSend, QStringLiteral("la sentencia"));
    // Built aside and kept only whole: a failure leaves the query unprepared.
    fb::Status st(text);
    fb::Owned<Firebird::IStatement> stmt(fb::Access::attachment(db_)->prepare(
        &st, fb::Access::transaction(*tr_), unsigned(bytes.size()), bytes.constData(),
        unsigned(db_.sqlDialect()), Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    fb::Ref<Firebird::IMessageMetadata> inMeta(stmt->getInputMetadata(&st));
    fb::Ref<Firebird::IMessageMetadata> outMeta(stmt->getOutputMetadata(&st));
    // Text sent as written has no names to bind by, so input parameters in it are refused.
    if (!paramCheck_ && inMeta->getCount(&st) > 0)
        throw Error(QStringLiteral("La sentencia tiene parámetros sin nombre."), 0, 0, text);
    fb::RowDecoder decoder(st, outMeta.get());

    Impl& d = *d_;
    d.type = stmt->getType(&st);
    // True when the statement returns columns: selects, procedures with outputs, or statements
    // with RETURNING.
    d.hasOutput = !decoder.names().isEmpty();
    d.outBuf.assign(decoder.messageLength(), 0);
    d.decoder = std::move(decoder);
    d.positional = std::move(positional);
    d.stmt = std::move(stmt);
    d.inMeta = std::move(inMeta);
    d.outMeta = std::move(outMeta);
    d.preparedText = text;
    // The epoch is set last, with everything else, so the statement counts as prepared only for
    // this attachment.
    d.epoch = db_.epoch();
}

// prepare() returns early when already prepared, before its own transaction check, so this check
// runs on every call and a finished transaction is refused even with a prepared statement.
void Query::ensurePrepared() {
    if (!tr_->active() && tr_->autoStart())
        tr_->start();
    if (!tr_->active())
        throw Error(QStringLiteral("La transacción no está activa."), 0, 0, sql());
    prepare();
}

// Same path as exec(): the statement type decides between a cursor and a single execute.
void Query::open() {
    close();
    ensurePrepared();
    exec();
}

void Query::exec() {
    close();
    ensurePrepared();
    // For a select the count stays 0 and known, so rowsAffected() asks nothing of the server.
    rowsAffected_ = 0;
    rowsAffectedKnown_ = true;
    Impl& d = *d_;
    fb::Status st(d.preparedText);
    Firebird::IAttachment* att = fb::Access::attachment(db_);
    Firebird::ITransaction* tra = fb::Access::transaction(*tr_);
    // The message is built from params_ in positional order, so a name used twice fills both
    // markers.
    d.input.fill(st, d.inMeta.get(), d.positional, params_, att, tra);
    Firebird::IMessageMetadata* in = d.input.metadata();

    const bool isSelect = d.type == isc_info_sql_stmt_select || d.type == isc_info_sql_stmt_select_for_upd;
    if (isSelect) {
        // The cursor is kept only once its first row is read.
        fb::Owned<Firebird::IResultSet> rs(
            d.stmt->openCursor(&st, tra, in, d.input.buffer(), d.outMeta.get(), 0));
        const bool row = d.fetch(st, rs.get(), att, tra);
        d.rs = std::move(rs);
        // open_ is set even for an empty result; eof_ is then true at once and hasRow_ false.
        open_ = true;
        eof_ = !row;
        hasRow_ = row;
        return;
    }
    d.stmt->execute(&st, tra, in, d.input.buffer(), d.hasOutput ? d.outMeta.get() : nullptr,
                    d.hasOutput ? d.outBuf.data() : nullptr);
    // The count is read from the server later, only when rowsAffected() is called.
    rowsAffectedKnown_ = false;
    if (d.hasOutput) {
        // The single output row is current.
        d.decoder.decode(st, d.outBuf.data(), att, tra, d.row);
        open_ = true;
        eof_ = false;
        hasRow_ = true;
    }
}

// Caches the server's answer in mutable members, so repeated calls after one exec() cost one round
// trip.
int Query::rowsAffected() const {
    if (!rowsAffectedKnown_ && d_->stmt) {
        fb::Status st(d_->preparedText);
        rowsAffected_ = int(d_->stmt->getAffectedRecords(&st));
        rowsAffectedKnown_ = true;
    }
    return rowsAffected_;
}

// An execute's output row has no cursor; moving past it just marks the end.
void Query::next() {
    if (!open_ || eof_)
        return;
    if (!d_->rs) { // single output row of an execute
        eof_ = true;
        hasRow_ = false;
        return;
    }
    fb::Status st(d_->preparedText);
    const bool row = d_->fetch(st, d_->rs.get(), fb::Access::attachment(db_), fb::Access::transaction(*tr_));
    eof_ = !row;
    hasRow_ = row;
}

// Releases only the cursor; the statement stays prepared for the next open() or exec().
void Query::close() {
    d_->rs.reset();
    open_ = false;
    eof_ = true;
    hasRow_ = false;
}

int Query::fieldCount() const {
    return int(d_->decoder.names().size());
}
QString Query::fieldName(int i) const {
    return d_->decoder.names().value(i);
}
// Linear search, first match wins when two columns share a name ignoring case.
int Query::fieldIndex(const QString& name) const {
    const QStringList& names = d_->decoder.names();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
Field Query::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo no encontrado: %1").arg(name), 0, 0, sql());
    return field(i);
}
// An index out of range throws even with no current row; in range with no row, the Field holds an
// invalid QVariant and reads as NULL.
Field Query::field(int i) const {
    if (i < 0 || i >= fieldCount())
        throw Error(QStringLiteral("Campo fuera de rango: %1").arg(i), 0, 0, sql());
    const QString& name = d_->decoder.names().at(i);
    if (!hasRow_)
        return Field(name, QVariant());
    return Field(name, d_->row.at(size_t(i)));
}

} // namespace db
