#include "db/Database.h"

#include "db/FbApi.h"
#include "db/Latin1.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QHash>
#include <algorithm>
#include <ibase.h>
#include <vector>

namespace db {

struct Database::Impl {
    Firebird::IAttachment* att = nullptr;
    QHash<QString, std::shared_ptr<const ProcedureSignature>> signatures; // this attachment's
    std::vector<Transaction*> active; // started and not yet ended
};

void Database::track(Transaction* t, bool active) {
    auto& v = d_->active;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    if (active)
        v.push_back(t);
}

Database::Database() : d_(std::make_unique<Impl>()) {}

Database::~Database() {
    for (Transaction* t : std::vector<Transaction*>(d_->active)) {
        try {
            t->rollback();
        } catch (...) {
        }
    }
    if (d_->att) {
        fb::QuietStatus st;
        d_->att->detach(&st);
        if (st.getState() & Firebird::IStatus::STATE_ERRORS)
            d_->att->release();
        d_->att = nullptr;
    }
}

QString Database::param(const QString& name) const {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& p : params_)
        if (p.startsWith(prefix, Qt::CaseInsensitive))
            return p.mid(prefix.size());
    return {};
}

namespace {
// Builds the attachment parameters from the "name=value" list.
QByteArray encodeName(const QString& s, bool latin1) {
    return latin1 ? toLatin1Checked(s, QStringLiteral("la conexión")) : s.toUtf8();
}

Firebird::IXpbBuilder* buildDpb(fb::Status& st, const QStringList& params, int dialect, bool forCreate,
                                const QString& charset, int pageSize) {
    Firebird::IXpbBuilder* dpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    for (const QString& p : params) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? p : p.left(eq)).trimmed().toLower();
        const QString val = eq < 0 ? QString() : p.mid(eq + 1);
        const bool latin1 = true;
        if (key == QLatin1String("user_name"))
            dpb->insertString(&st, isc_dpb_user_name, encodeName(val, latin1).constData());
        else if (key == QLatin1String("password"))
            dpb->insertString(&st, isc_dpb_password, encodeName(val, latin1).constData());
        else if (key == QLatin1String("lc_ctype"))
            dpb->insertString(&st, isc_dpb_lc_ctype, val.toLatin1().constData());
        else if (key == QLatin1String("sql_role_name"))
            dpb->insertString(&st, isc_dpb_sql_role_name, encodeName(val, latin1).constData());
        else if (!key.isEmpty()) {
            dpb->dispose();
            throw Error(QStringLiteral("Parámetro de conexión desconocido: %1").arg(key));
        }
    }
    dpb->insertInt(&st, isc_dpb_sql_dialect, dialect);
    if (forCreate) {
        dpb->insertInt(&st, isc_dpb_set_db_sql_dialect, dialect);
        if (!charset.isEmpty())
            dpb->insertString(&st, isc_dpb_set_db_charset, charset.toLatin1().constData());
        if (pageSize > 0)
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
    }
    return dpb;
}
} // namespace

void Database::open() {
    if (d_->att)
        throw Error(QStringLiteral("La conexión ya está abierta."));
    d_->signatures.clear();
    fb::Status st;
    Firebird::IXpbBuilder* dpb = nullptr;
    try {
        dpb = buildDpb(st, params_, dialect_, false, {}, 0);
        const QByteArray path = name_.toLocal8Bit();
        d_->att = fb::provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                 dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const Firebird::FbException& e) {
        if (dpb)
            dpb->dispose();
        fb::rethrow(e);
    }
}

void Database::create(const QString& charset, int pageSize) {
    if (d_->att)
        throw Error(QStringLiteral("La conexión ya está abierta."));
    d_->signatures.clear();
    fb::Status st;
    Firebird::IXpbBuilder* dpb = nullptr;
    try {
        dpb = buildDpb(st, params_, dialect_, true, charset, pageSize);
        const QByteArray path = name_.toLocal8Bit();
        d_->att = fb::provider()->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                 dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const Firebird::FbException& e) {
        if (dpb)
            dpb->dispose();
        fb::rethrow(e);
    }
}

void Database::drop() {
    if (!d_->att)
        return;
    fb::Status st;
    try {
        d_->att->dropDatabase(&st);
        d_->att = nullptr;
    } catch (const Firebird::FbException& e) {
        fb::rethrow(e);
    }
}

void Database::close() {
    if (!d_->att)
        return;
    // The server refuses to detach while a transaction is open: end them first.
    for (Transaction* t : std::vector<Transaction*>(d_->active))
        t->rollback();
    fb::Status st;
    try {
        d_->att->detach(&st);
        d_->att = nullptr;
    } catch (const Firebird::FbException& e) {
        // Detach failed (for example the server went away): drop our side anyway.
        d_->att->release();
        d_->att = nullptr;
        fb::rethrow(e);
    }
}

bool Database::connected() const { return d_->att != nullptr; }

Firebird::IAttachment* Database::handle() const {
    if (!d_->att)
        throw Error(QStringLiteral("La base de datos no está conectada."));
    return d_->att;
}

std::shared_ptr<const ProcedureSignature> Database::procedureSignature(const QString& name) {
    const QString key = name.toUpper();
    auto it = d_->signatures.constFind(key);
    if (it != d_->signatures.constEnd())
        return *it;
    auto sig = std::make_shared<const ProcedureSignature>(readProcedureSignature(*this, key));
    d_->signatures.insert(key, sig);
    return sig;
}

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
