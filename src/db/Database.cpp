/*
 * Keeps one Firebird attachment behind a private Impl, built from the "name=value" parameter list
 * and opened either on an existing database or on a new one. Each Transaction registers itself
 * through track(), so close(), abandon() and the destructor can end whatever is still open before
 * detaching. A mutex guards only the attachment pointer, so a cancel from another thread never
 * touches an attachment that is being released. Procedure signatures are cached per attachment,
 * and the cache is emptied on every attach and abandon.
 */
#include "db/Database.h"

#include "db/Latin1.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/fb/Access.h"

#include "db/Cancel.h"
#include <QHash>
#include <algorithm>
#include <ibase.h>
#include <mutex>
#include <vector>

namespace db {

// Owned by Database through d_; att is null whenever the object is not connected.
struct Database::Impl {
    fb::Owned<Firebird::IAttachment> att;
    // Held while the attachment pointer changes and while another thread cancels through it, so
    // that a cancel never reaches an attachment being let go.
    std::mutex attMutex;
    QHash<QString, std::shared_ptr<const ProcedureSignature>> signatures; // this attachment's
    std::vector<Transaction*> active;                                     // started and not yet ended
};

Firebird::IAttachment* fb::Access::attachment(const Database& db) {
    if (!db.d_->att)
        throw Error(QStringLiteral("La base de datos no está conectada."));
    return db.d_->att.get();
}

// Removes every copy of t and then appends it once if it is active, so a transaction is never
// listed twice. Marking inactive a transaction that was never listed changes nothing.
void Database::track(Transaction* t, bool active) {
    auto& v = d_->active;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    if (active)
        v.push_back(t);
}

Database::Database() : d_(std::make_unique<Impl>()) {}

Database::~Database() {
    // The server refuses to detach while a transaction is open.
    for (Transaction* t : std::vector<Transaction*>(d_->active))
        t->discard();
}

// The name is matched case-insensitively and the first matching entry wins: with
// {"USER_NAME=ana"}, param("user_name") returns "ana". An absent entry and an empty value both
// return an empty string.
QString Database::param(const QString& name) const {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& p : params_)
        if (p.startsWith(prefix, Qt::CaseInsensitive))
            return p.mid(prefix.size());
    return {};
}

namespace {
QByteArray latin1(const QString& s) {
    return toLatin1Checked(s, QStringLiteral("la conexión"));
}

// The attachment parameters from the "name=value" list.
fb::Disposed<Firebird::IXpbBuilder> buildDpb(fb::Status& st, const QStringList& params, int dialect) {
    fb::Disposed<Firebird::IXpbBuilder> dpb(
        fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
    for (const QString& p : params) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? p : p.left(eq)).trimmed().toLower();
        const QString val = eq < 0 ? QString() : p.mid(eq + 1);
        if (key == QLatin1String("user_name"))
            dpb->insertString(&st, isc_dpb_user_name, latin1(val).constData());
        else if (key == QLatin1String("password"))
            dpb->insertString(&st, isc_dpb_password, latin1(val).constData());
        else if (key == QLatin1String("lc_ctype"))
            dpb->insertString(&st, isc_dpb_lc_ctype, val.toLatin1().constData());
        else if (key == QLatin1String("sql_role_name"))
            dpb->insertString(&st, isc_dpb_sql_role_name, latin1(val).constData());
        else if (key == QLatin1String("connect_timeout"))
            dpb->insertInt(&st, isc_dpb_connect_timeout, val.trimmed().toInt());
        else if (key == QLatin1String("force_write"))
            dpb->insertInt(&st, isc_dpb_force_write, val.trimmed() == QLatin1String("0") ? 0 : 1);
        else if (!key.isEmpty())
            throw Error(QStringLiteral("Parámetro de conexión desconocido: %1").arg(key));
    }
    dpb->insertInt(&st, isc_dpb_sql_dialect, dialect);
    return dpb;
}
} // namespace

// Nothing is stored until the attach call returns, and the lock is taken only to publish the new
// pointer. The signature cache is cleared here because its entries belong to the previous
// attachment.
void Database::attach(bool create, const QString& charset, int pageSize) {
    if (d_->att)
        throw Error(QStringLiteral("La conexión ya está abierta."));
    d_->signatures.clear();
    fb::Status st;
    const auto dpb = buildDpb(st, params_, dialect_);
    if (create) {
        dpb->insertInt(&st, isc_dpb_set_db_sql_dialect, dialect_);
        if (!charset.isEmpty())
            dpb->insertString(&st, isc_dpb_set_db_charset, charset.toLatin1().constData());
        if (pageSize > 0)
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
    }
    const QByteArray path = name_.toLocal8Bit();
    const unsigned length = dpb->getBufferLength(&st);
    const unsigned char* buffer = dpb->getBuffer(&st);
    Firebird::IAttachment* att = create
                                     ? fb::provider()->createDatabase(&st, path.constData(), length, buffer)
                                     : fb::provider()->attachDatabase(&st, path.constData(), length, buffer);
    const std::lock_guard lock(d_->attMutex);
    d_->att.reset(att);
}

// epoch_ is bumped right after the attach, so statements prepared earlier are prepared again. If
// reading the id fails, abandon() drops the new attachment, which keeps a failed open() from
// leaving anything connected.
void Database::open() {
    attach(false, {}, 0);
    ++epoch_;
    try {
        Transaction t(*this, Transaction::Isolation::ReadOnly);
        t.start();
        Query q(*this, t);
        q.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        q.open();
        attachmentId_ = q.field(0).asInt64();
        q.close();
        t.commit();
    } catch (...) {
        abandon();
        throw;
    }
}

// The order matters: abort first, then discard the transactions, clear the cache, take the pointer
// under the lock, and detach quietly. The attachment is reported as ended only when the detach
// succeeds.
void Database::abandon() noexcept {
    attachmentId_ = 0;
    if (!d_->att)
        return;
    // Cut first: ending the transactions and the attachment below would otherwise wait for a
    // server that may never answer.
    {
        fb::QuietStatus st;
        d_->att->cancelOperation(&st, fb_cancel_abort);
    }
    for (Transaction* t : std::vector<Transaction*>(d_->active))
        t->discard();
    d_->signatures.clear();
    fb::Ref<Firebird::IAttachment> att;
    {
        const std::lock_guard lock(d_->attMutex);
        att.reset(d_->att.release());
    }
    fb::QuietStatus st;
    att->detach(&st);
    if (!st.failed())
        fb::ended(att);
}

// The lock is held through the cancel call itself, so close() or abandon() cannot release the
// attachment while the cancel reaches it.
void Database::cancelFromAnyThread(int option) noexcept {
    const std::lock_guard lock(d_->attMutex);
    if (!d_->att)
        return;
    fb::QuietStatus st;
    d_->att->cancelOperation(&st, option);
}

void cancelOperation(Database& db) noexcept {
    db.cancelFromAnyThread(fb_cancel_raise);
}

void abortConnection(Database& db) noexcept {
    db.cancelFromAnyThread(fb_cancel_abort);
}

void Database::create(const QString& charset, int pageSize) {
    attach(true, charset, pageSize);
    ++epoch_;
}

// Does nothing when not connected. After dropDatabase the attachment is marked as ended.
void Database::drop() {
    if (!d_->att)
        return;
    fb::Status st;
    d_->att->dropDatabase(&st);
    fb::ended(d_->att);
}

// Unlike abandon(), this rolls the transactions back and uses a throwing status for the detach.
void Database::close() {
    attachmentId_ = 0;
    if (!d_->att)
        return;
    // The server refuses to detach while a transaction is open: end them first.
    for (Transaction* t : std::vector<Transaction*>(d_->active))
        t->rollback();
    // A detach that fails (for example the server went away) still drops our side.
    fb::Ref<Firebird::IAttachment> att;
    {
        const std::lock_guard lock(d_->attMutex);
        att.reset(d_->att.release());
    }
    fb::Status st;
    att->detach(&st);
    fb::ended(att);
}

std::vector<Transaction*> Database::activeTransactions() const {
    return d_->active;
}

bool Database::connected() const {
    return d_->att != nullptr;
}

// Keys are upper-cased, so "get_x" and "GET_X" share one entry, which is read once and kept until
// the next attach or abandon.
std::shared_ptr<const ProcedureSignature> Database::procedureSignature(const QString& name) {
    const QString key = name.toUpper();
    auto it = d_->signatures.constFind(key);
    if (it != d_->signatures.constEnd())
        return *it;
    auto sig = std::make_shared<const ProcedureSignature>(readProcedureSignature(*this, key));
    d_->signatures.insert(key, sig);
    return sig;
}

// Only ASCII letters, digits, '_' and '$' are accepted: "GEN_VENTA" passes, while "GEN-X" and "GEN
// X" throw. The value is read in a transaction of its own that is committed at once.
qint64 Database::genId(const QString& generator, qint64 increment) {
    // The name goes into the statement text: accept identifiers only.
    for (const QChar c : generator)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) || c.unicode() > 0x7F)
            throw Error(QStringLiteral("Nombre de generador no válido: %1").arg(generator));
    Transaction t(*this);
    t.start();
    Query q(*this, t);
    q.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(increment));
    q.open();
    const qint64 v = q.field(0).asInt64();
    q.close();
    t.commit();
    return v;
}

} // namespace db
