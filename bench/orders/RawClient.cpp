/*
 * Talks to Firebird through its OO API without the db layer. `Db` owns one attachment and at most
 * one transaction. `Stmt` prepares one statement on that attachment, so a transaction must already
 * be started when a `Stmt` is built. The setters write parameters straight into the input message
 * at offsets taken from its metadata. `query` and `exec` run the statement and copy a row into
 * `firstRow_`, which `rawInt`, `number`, `isNull` and `text` read. Every call goes through a
 * ThrowStatusWrapper, so Firebird errors come out as exceptions.
 */
#include "RawClient.h"

#include "db/Query.h"

#include <cmath>
#include <cstring>
#include <ibase.h>
#include <stdexcept>

namespace rawfb {

using namespace Firebird;

// The connection character set is ISO8859_1, which matches the Latin-1 bytes that `setText` sends
// and `text` returns.
Db::Db(const QString& database, const QString& user, const QString& password)
    : master_(fb_get_master_interface()), st_(master_->getStatus()) {
    IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st_, isc_dpb_user_name, user.toLatin1().constData());
    dpb->insertString(&st_, isc_dpb_password, password.toLatin1().constData());
    dpb->insertString(&st_, isc_dpb_lc_ctype, "ISO8859_1");
    const QByteArray name = database.toLocal8Bit();
    att_ = master_->getDispatcher()->attachDatabase(&st_, name.constData(), dpb->getBufferLength(&st_),
                                                    dpb->getBuffer(&st_));
    dpb->dispose();
}

// An open transaction is rolled back before detaching. Exceptions are swallowed because a
// destructor must not throw.
Db::~Db() {
    try {
        if (tra_)
            tra_->rollback(&st_);
        if (att_)
            att_->detach(&st_);
    } catch (...) {
    }
}

void Db::start() {
    // Concurrency (snapshot) isolation, waiting on lock conflicts, read-write.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
    tra_ = att_->startTransaction(&st_, sizeof tpb, tpb);
}
void Db::commit() {
    tra_->commit(&st_);
    tra_ = nullptr;
}
void Db::rollback() {
    tra_->rollback(&st_);
    tra_ = nullptr;
}

// Named parameters come from `db::Query::translate`, and the statement is prepared in SQL dialect
// 3.
Stmt::Stmt(Db& db, const QString& sql) : db_(db) {
    const db::Query::Translated t = db::Query::translate(sql);
    for (const QString& n : t.names)
        names_.push_back(n.toLatin1());
    const QByteArray text = t.sql.toLatin1();
    stmt_ = db.att()->prepare(&db.st(), db.tra(), unsigned(text.size()), text.constData(), 3,
                              IStatement::PREPARE_PREFETCH_METADATA);
    select_ = stmt_->getType(&db.st()) == isc_info_sql_stmt_select;
    inMeta_ = stmt_->getInputMetadata(&db.st());
    outMeta_ = stmt_->getOutputMetadata(&db.st());
    inBuf_.assign(inMeta_->getMessageLength(&db.st()), 0);
    outBuf_.assign(outMeta_->getMessageLength(&db.st()), 0);
    // Every input parameter starts as NULL (flag -1), so a parameter that is never set is sent as
    // NULL.
    for (unsigned i = 0; i < inMeta_->getCount(&db.st()); ++i)
        *reinterpret_cast<short*>(inBuf_.data() + inMeta_->getNullOffset(&db.st(), i)) = -1;
}

Stmt::~Stmt() {
    try {
        inMeta_->release();
        outMeta_->release();
        stmt_->free(&db_.st());
    } catch (...) {
    }
}

// Names are matched without regard to case. A name used several times in the SQL gives several
// positions, and each setter writes all of them. An unknown name throws.
std::vector<unsigned> Stmt::positions(const char* name) const {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < names_.size(); ++i)
        if (qstricmp(names_[i].constData(), name) == 0)
            out.push_back(i);
    if (out.empty())
        throw std::runtime_error(std::string("no parameter ") + name);
    return out;
}

void Stmt::notNull(unsigned i) {
    *reinterpret_cast<short*>(inBuf_.data() + inMeta_->getNullOffset(&db_.st(), i)) = 0;
}

void Stmt::setInt(const char* name, std::int64_t v) {
    for (unsigned i : positions(name)) {
        // Masking with ~1 clears the nullable bit of the type code.
        const unsigned type = inMeta_->getType(&db_.st(), i) & ~1u;
        const int scale = inMeta_->getScale(&db_.st(), i);
        // Scaled numerics hold the value times 10^-scale. For example, 5 into a column with scale
        // -2 is stored as 500. A DOUBLE column gets the unscaled value.
        const std::int64_t x = scale < 0 ? v * std::int64_t(std::pow(10, -scale)) : v;
        if (type == SQL_LONG) {
            const std::int32_t y = std::int32_t(x);
            std::memcpy(in(i), &y, 4);
        } else if (type == SQL_SHORT) {
            const std::int16_t y = std::int16_t(x);
            std::memcpy(in(i), &y, 2);
        } else if (type == SQL_INT64) {
            std::memcpy(in(i), &x, 8);
        } else if (type == SQL_DOUBLE) {
            const double y = double(v);
            std::memcpy(in(i), &y, 8);
        } else {
            throw std::runtime_error(std::string("setInt on another type: ") + name);
        }
        notNull(i);
    }
}

void Stmt::setDouble(const char* name, double v) {
    for (unsigned i : positions(name)) {
        const unsigned type = inMeta_->getType(&db_.st(), i) & ~1u;
        const int scale = inMeta_->getScale(&db_.st(), i);
        // Rounded to the nearest integer. For example, 11.6 with scale -2 becomes 1160.
        const std::int64_t x = std::llround(v * std::pow(10, -scale));
        if (type == SQL_LONG) {
            const std::int32_t y = std::int32_t(x);
            std::memcpy(in(i), &y, 4);
        } else if (type == SQL_INT64) {
            std::memcpy(in(i), &x, 8);
        } else if (type == SQL_DOUBLE) {
            std::memcpy(in(i), &v, 8);
        } else {
            throw std::runtime_error(std::string("setDouble on another type: ") + name);
        }
        notNull(i);
    }
}

// The limit is checked in bytes against the declared length. VARYING takes a 2-byte length
// followed by the bytes; CHAR is padded with spaces to its full length.
void Stmt::setText(const char* name, const QByteArray& latin1) {
    for (unsigned i : positions(name)) {
        const unsigned type = inMeta_->getType(&db_.st(), i) & ~1u;
        const unsigned len = inMeta_->getLength(&db_.st(), i);
        if (unsigned(latin1.size()) > len)
            throw std::runtime_error(std::string("text too long: ") + name);
        if (type == SQL_VARYING) {
            const unsigned short l = (unsigned short)latin1.size();
            std::memcpy(in(i), &l, 2);
            std::memcpy(in(i) + 2, latin1.constData(), l);
        } else if (type == SQL_TEXT) {
            std::memset(in(i), ' ', len);
            std::memcpy(in(i), latin1.constData(), size_t(latin1.size()));
        } else {
            throw std::runtime_error(std::string("setText on another type: ") + name);
        }
        notNull(i);
    }
}

void Stmt::setDate(const char* name, const QDate& d) {
    const ISC_DATE x = fb_get_master_interface()->getUtilInterface()->encodeDate(
        unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
    for (unsigned i : positions(name)) {
        std::memcpy(in(i), &x, 4);
        notNull(i);
    }
}

void Stmt::setTime(const char* name, const QTime& t) {
    // ISC_TIME counts ten-thousandths of a second, so milliseconds are multiplied by 10.
    const ISC_TIME x = fb_get_master_interface()->getUtilInterface()->encodeTime(
        unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
    for (unsigned i : positions(name)) {
        std::memcpy(in(i), &x, 4);
        notNull(i);
    }
}

// Sets only the null flag; the value bytes are left as they were.
void Stmt::setNull(const char* name) {
    for (unsigned i : positions(name))
        *reinterpret_cast<short*>(inBuf_.data() + inMeta_->getNullOffset(&db_.st(), i)) = -1;
}

// Fetches every row to count them but keeps only the first. With no rows, `firstRow_` is zeroed,
// so the accessors read 0 and report not-null.
int Stmt::query() {
    IResultSet* rs = stmt_->openCursor(&db_.st(), db_.tra(), inMeta_, inBuf_.data(), outMeta_, 0);
    int n = 0;
    while (rs->fetchNext(&db_.st(), outBuf_.data()) == IStatus::RESULT_OK) {
        if (n++ == 0)
            firstRow_ = outBuf_;
    }
    rs->close(&db_.st());
    if (n == 0)
        firstRow_.assign(outBuf_.size(), 0);
    return n;
}

void Stmt::exec() {
    // A statement with output columns, such as EXECUTE PROCEDURE, returns its single row here.
    // Otherwise `firstRow_` keeps the previous row.
    if (outMeta_->getCount(&db_.st()) > 0) {
        stmt_->execute(&db_.st(), db_.tra(), inMeta_, inBuf_.data(), outMeta_, outBuf_.data());
        firstRow_ = outBuf_;
    } else {
        stmt_->execute(&db_.st(), db_.tra(), inMeta_, inBuf_.data(), nullptr, nullptr);
    }
}

bool Stmt::isNull(unsigned i) const {
    return *reinterpret_cast<const short*>(firstRow_.data() + outMeta_->getNullOffset(&db_.st(), i)) != 0;
}

std::int64_t Stmt::rawInt(unsigned i) const {
    const unsigned char* p = firstRow_.data() + outMeta_->getOffset(&db_.st(), i);
    switch (outMeta_->getType(&db_.st(), i) & ~1u) {
    case SQL_SHORT:
        return *reinterpret_cast<const std::int16_t*>(p);
    case SQL_LONG:
        return *reinterpret_cast<const std::int32_t*>(p);
    case SQL_INT64:
        return *reinterpret_cast<const std::int64_t*>(p);
    default:
        throw std::runtime_error("rawInt on another type");
    }
}

// A NULL reads as 0. The raw integer is divided by 10^-scale; for example, 1160 with scale -2
// gives 11.6.
double Stmt::number(unsigned i) const {
    if (isNull(i))
        return 0;
    return double(rawInt(i)) / std::pow(10, -outMeta_->getScale(&db_.st(), i));
}

QByteArray Stmt::text(unsigned i) const {
    const unsigned char* p = firstRow_.data() + outMeta_->getOffset(&db_.st(), i);
    if ((outMeta_->getType(&db_.st(), i) & ~1u) == SQL_VARYING) {
        unsigned short l;
        std::memcpy(&l, p, 2);
        return QByteArray(reinterpret_cast<const char*>(p + 2), l);
    }
    // CHAR values lose their padding here, since trimmed() strips whitespace at both ends.
    return QByteArray(reinterpret_cast<const char*>(p), int(outMeta_->getLength(&db_.st(), i))).trimmed();
}

} // namespace rawfb
