#include "db/Query.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/FbApi.h"
#include "db/Latin1.h"
#include "db/Transaction.h"

#include <cmath>
#include <cstring>
#include <ibase.h>

namespace db {

// ---------------------------------------------------------------- Field

QString Field::asString() const {
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value_.toByteArray());
    if (value_.typeId() == QMetaType::Double) {
        // Shortest text that reads back to the same number.
        return QString::number(value_.toDouble(), 'g', 15);
    }
    return value_.toString();
}
int Field::asInteger() const {
    if (isNull())
        return 0;
    if (value_.typeId() == QMetaType::Double)
        return int(std::llround(value_.toDouble()));
    bool ok = false;
    const int v = value_.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("El campo %1 no tiene un valor entero: %2").arg(name_, value_.toString()));
    return v;
}
qint64 Field::asInt64() const {
    if (isNull())
        return 0;
    if (value_.typeId() == QMetaType::Double)
        return std::llround(value_.toDouble());
    bool ok = false;
    const qint64 v = value_.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("El campo %1 no tiene un valor entero: %2").arg(name_, value_.toString()));
    return v;
}
double Field::asDouble() const {
    if (isNull())
        return 0.0;
    bool ok = false;
    const double v = value_.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("El campo %1 no tiene un valor numérico: %2").arg(name_, value_.toString()));
    return v;
}
bool Field::asBoolean() const { return !isNull() && value_.toBool(); }
QDate Field::asDate() const { return isNull() ? QDate() : value_.toDate(); }
QTime Field::asTime() const { return isNull() ? QTime() : value_.toTime(); }
QDateTime Field::asDateTime() const { return isNull() ? QDateTime() : value_.toDateTime(); }
QByteArray Field::asBytes() const {
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QString)
        return value_.toString().toLatin1();
    return value_.toByteArray();
}

// ---------------------------------------------------------------- translation

namespace {
bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
QChar closingOf(QChar c) {
    switch (c.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return c;
    }
}
} // namespace

Query::Translated Query::translate(const QString& sql) {
    Translated t;
    t.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        // q'<...>' string literal
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') && i + 2 < n &&
            (i == 0 || !identChar(sql.at(i - 1)))) {
            const QChar close = closingOf(sql.at(i + 2));
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql.at(j) == close && sql.at(j + 1) == QLatin1Char('\'')))
                ++j;
            j = qMin(n, j + 2);
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) { // doubled quote inside
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(n, j + 1);
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && identStart(next)) {
            qsizetype j = i + 1;
            while (j < n && identChar(sql.at(j)))
                ++j;
            t.names << sql.mid(i + 1, j - i - 1).toUpper();
            t.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        t.sql += c;
        ++i;
    }
    return t;
}

// ---------------------------------------------------------------- statement

struct Query::Impl {
    Firebird::IStatement* stmt = nullptr;
    Firebird::IMessageMetadata* inMeta = nullptr;
    Firebird::IMessageMetadata* outMeta = nullptr;
    Firebird::IResultSet* rs = nullptr;
    unsigned type = 0;
    QStringList positional; // parameter name per '?'
    QString preparedText;   // the text as sent
    std::vector<unsigned char> outBuf;
    std::vector<unsigned char> inBuf;
    // last built input metadata, reused while the parameter shapes stay the same
    Firebird::IMessageMetadata* myIn = nullptr;
    std::vector<unsigned> myInShape;
    // current row
    QStringList names;
    std::vector<QVariant> row;

    void closeCursor() {
        if (!rs)
            return;
        fb::QuietStatus st;
        rs->close(&st);
        if (st.getState() & Firebird::IStatus::STATE_ERRORS)
            rs->release();
        rs = nullptr;
    }
    void freeAll() {
        closeCursor();
        if (myIn) {
            myIn->release();
            myIn = nullptr;
        }
        myInShape.clear();
        if (inMeta) {
            inMeta->release();
            inMeta = nullptr;
        }
        if (outMeta) {
            outMeta->release();
            outMeta = nullptr;
        }
        if (stmt) {
            fb::QuietStatus st;
            stmt->free(&st);
            if (st.getState() & Firebird::IStatus::STATE_ERRORS)
                stmt->release();
            stmt = nullptr;
        }
        preparedText.clear();
        names.clear();
        row.clear();
    }
    ~Impl() { freeAll(); }
};

Query::Query(Database& db, Transaction& tr) : d_(std::make_unique<Impl>()), db_(db), tr_(&tr) {}
Query::~Query() = default;

void Query::clear() {
    close();
    d_->freeAll();
    lines_.clear();
    params_.clear();
}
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
void Query::setParamCheck(bool on) {
    if (on != paramCheck_) {
        close();
        d_->freeAll();
    }
    paramCheck_ = on;
}
void Query::setTransaction(Transaction& tr) {
    close();
    tr_ = &tr;
}

void Query::setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }
QVariant Query::param(const QString& name) const { return params_.value(name.toUpper()); }
void Query::clearParams() { params_.clear(); }

QStringList Query::paramNames() const {
    QStringList out;
    if (!paramCheck_)
        return out;
    for (const QString& n : translate(sql()).names)
        if (!out.contains(n))
            out << n;
    return out;
}

bool Query::prepared() const { return d_->stmt != nullptr; }

void Query::prepare() {
    if (d_->stmt)
        return;
    if (!tr_->active())
        throw Error(QStringLiteral("La transacción no está activa."), 0, 0, sql());
    const QString text = sql();
    QString toSend = text;
    d_->positional.clear();
    if (paramCheck_) {
        Translated t = translate(text);
        toSend = t.sql;
        d_->positional = t.names;
    }
    const QByteArray bytes = toLatin1Checked(toSend, QStringLiteral("la sentencia"));
    fb::Status st;
    try {
        d_->stmt = db_.handle()->prepare(&st, tr_->handle(), unsigned(bytes.size()), bytes.constData(),
                                         unsigned(db_.sqlDialect()),
                                         Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        d_->type = d_->stmt->getType(&st);
        d_->inMeta = d_->stmt->getInputMetadata(&st);
        d_->outMeta = d_->stmt->getOutputMetadata(&st);
        const unsigned outCount = d_->outMeta->getCount(&st);
        d_->outBuf.assign(d_->outMeta->getMessageLength(&st), 0);
        d_->names.clear();
        for (unsigned i = 0; i < outCount; ++i)
            d_->names << QString::fromLatin1(d_->outMeta->getAlias(&st, i));
    } catch (const Firebird::FbException& e) {
        const Error err = fb::toError(e.getStatus(), text);
        d_->freeAll();
        throw err;
    }
    d_->preparedText = text;
    if (!paramCheck_ && d_->inMeta) {
        fb::Status st2;
        if (d_->inMeta->getCount(&st2) > 0) {
            const QString t = text;
            d_->freeAll();
            throw Error(QStringLiteral("La sentencia tiene parámetros sin nombre."), 0, 0, t);
        }
    }
}

void Query::ensurePrepared() {
    if (!tr_->active())
        throw Error(QStringLiteral("La transacción no está activa."), 0, 0, sql());
    prepare();
}

namespace {

enum : unsigned { kCsNone = 0, kCsOctets = 1, kCsUtf8 = 4, kCsFss = 3, kCsLatin1 = 21 };

QString decodeText(const char* p, unsigned len, unsigned charset) {
    if (charset == kCsUtf8 || charset == kCsFss)
        return QString::fromUtf8(p, qsizetype(len));
    return QString::fromLatin1(p, qsizetype(len));
}

QByteArray encodeText(const QString& s, unsigned charset, const QString& what) {
    if (charset == kCsUtf8 || charset == kCsFss)
        return s.toUtf8();
    return toLatin1Checked(s, what);
}

double pow10(int n) {
    static const double t[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return (n >= 0 && n <= 18) ? t[n] : std::pow(10.0, n);
}

QByteArray readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id) {
    fb::Status st;
    Firebird::IBlob* blob = att->openBlob(&st, tra, const_cast<ISC_QUAD*>(&id), 0, nullptr);
    QByteArray out;
    char buf[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, sizeof buf, buf, &got);
            if (r == Firebird::IStatus::RESULT_NO_DATA)
                break;
            out.append(buf, qsizetype(got));
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return out;
}

ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& data) {
    fb::Status st;
    ISC_QUAD id{};
    Firebird::IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        qsizetype pos = 0;
        while (pos < data.size()) {
            const unsigned chunk = unsigned(qMin<qsizetype>(32768, data.size() - pos));
            blob->putSegment(&st, chunk, data.constData() + pos);
            pos += chunk;
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// The message shape must not change with every value, or each execution sends a new
// message format to the server: keep the declared length when the text fits.
unsigned stableLength(unsigned expType, unsigned expLen, qsizetype bytes) {
    if ((expType == SQL_TEXT || expType == SQL_VARYING) && qsizetype(expLen) >= bytes && expLen > 0)
        return expLen;
    const qsizetype bucket = 64;
    return unsigned(qMax<qsizetype>(bucket, (bytes + bucket - 1) / bucket * bucket));
}

bool isIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

void Query::open() {
    close();
    ensurePrepared();
    exec();
}

void Query::exec() {
    close();
    ensurePrepared();
    rowsAffected_ = 0;
    rowsAffectedKnown_ = true;
    Impl& d = *d_;
    fb::Status st;
    try {
        Firebird::IAttachment* att = db_.handle();
        Firebird::ITransaction* tra = tr_->handle();
        // ---- input message shaped after the values given
        const unsigned count = d.inMeta->getCount(&st);
        std::vector<unsigned> shape;
        shape.reserve(count * 4);
        struct In {
            QVariant v;
            unsigned type, len, charset, sub;
            int scale;
            QByteArray bytes;
        };
        std::vector<In> ins(count);
        for (unsigned i = 0; i < count; ++i) {
            In& in = ins[i];
            const QString& name = d.positional.at(int(i));
            in.v = params_.value(name);
            const unsigned expType = d.inMeta->getType(&st, i) & ~1u;
            const unsigned expCs = d.inMeta->getCharSet(&st, i);
            in.type = expType;
            in.len = d.inMeta->getLength(&st, i);
            in.charset = expCs;
            in.sub = unsigned(d.inMeta->getSubType(&st, i));
            in.scale = d.inMeta->getScale(&st, i);
            const QVariant& v = in.v;
            if (!v.isValid() || v.isNull()) {
                // keep the server's shape
            } else if (expType == SQL_BLOB) {
                in.len = sizeof(ISC_QUAD);
                if (v.typeId() == QMetaType::QByteArray)
                    in.bytes = v.toByteArray();
                else
                    in.bytes = encodeText(v.toString(), expCs, name);
            } else if (v.typeId() == QMetaType::Bool) {
                in.type = SQL_BOOLEAN, in.len = 1, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (isIntegral(v)) {
                in.type = SQL_INT64, in.len = 8, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                in.type = SQL_DOUBLE, in.len = 8, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (v.typeId() == QMetaType::QDate) {
                in.type = SQL_TYPE_DATE, in.len = 4, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (v.typeId() == QMetaType::QTime) {
                in.type = SQL_TYPE_TIME, in.len = 4, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (v.typeId() == QMetaType::QDateTime) {
                in.type = SQL_TIMESTAMP, in.len = 8, in.scale = 0, in.charset = 0, in.sub = 0;
            } else if (v.typeId() == QMetaType::QByteArray) {
                in.bytes = v.toByteArray();
                in.type = SQL_VARYING, in.len = stableLength(expType, in.len, in.bytes.size()), in.scale = 0;
                in.charset = kCsOctets, in.sub = 0;
            } else {
                const unsigned cs = (expCs == kCsUtf8 || expCs == kCsFss) ? kCsUtf8 : kCsLatin1;
                in.bytes = encodeText(v.toString(), cs, name);
                in.type = SQL_VARYING, in.len = stableLength(expType, in.len, in.bytes.size()), in.scale = 0;
                in.charset = cs, in.sub = 0;
            }
            shape.insert(shape.end(), {in.type, in.len, in.charset, unsigned(in.scale)});
        }
        if (!d.myIn || shape != d.myInShape) {
            Firebird::IMetadataBuilder* b = d.inMeta->getBuilder(&st);
            try {
                for (unsigned i = 0; i < count; ++i) {
                    const In& in = ins[i];
                    b->setType(&st, i, in.type | 1u);
                    b->setLength(&st, i, in.len);
                    b->setCharSet(&st, i, in.charset);
                    b->setScale(&st, i, in.scale);
                    b->setSubType(&st, i, int(in.sub));
                }
                Firebird::IMessageMetadata* m = b->getMetadata(&st);
                b->release();
                if (d.myIn)
                    d.myIn->release();
                d.myIn = m;
                d.myInShape = shape;
            } catch (...) {
                b->release();
                throw;
            }
        }
        Firebird::IMessageMetadata* meta = d.myIn;
        d.inBuf.assign(meta->getMessageLength(&st), 0);
        unsigned char* buf = d.inBuf.data();
        for (unsigned i = 0; i < count; ++i) {
            In& in = ins[i];
            unsigned char* p = buf + meta->getOffset(&st, i);
            short* nul = reinterpret_cast<short*>(buf + meta->getNullOffset(&st, i));
            if (!in.v.isValid() || in.v.isNull()) {
                *nul = -1;
                continue;
            }
            *nul = 0;
            switch (in.type) {
            case SQL_BLOB: {
                const ISC_QUAD id = writeBlob(att, tra, in.bytes);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            case SQL_BOOLEAN:
                *p = in.v.toBool() ? 1 : 0;
                break;
            case SQL_INT64: {
                const qint64 x = in.v.toLongLong();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_DOUBLE: {
                const double x = in.v.toDouble();
                if (!std::isfinite(x))
                    throw Error(QStringLiteral("El valor de %1 no es un número válido.").arg(d.positional.at(int(i))));
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate dt = in.v.toDate();
                const ISC_DATE x = fb::util()->encodeDate(unsigned(dt.year()), unsigned(dt.month()), unsigned(dt.day()));
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = in.v.toTime();
                const ISC_TIME x = fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                                          unsigned(t.msec()) * 10);
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = in.v.toDateTime();
                ISC_TIMESTAMP x;
                x.timestamp_date = fb::util()->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                          unsigned(dt.date().day()));
                x.timestamp_time = fb::util()->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                          unsigned(dt.time().second()), unsigned(dt.time().msec()) * 10);
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_VARYING: {
                const unsigned short l = (unsigned short)in.bytes.size();
                std::memcpy(p, &l, 2);
                std::memcpy(p + 2, in.bytes.constData(), l);
                break;
            }
            default:
                throw Error(QStringLiteral("Tipo de parámetro no admitido en %1").arg(d.positional.at(int(i))));
            }
        }

        // ---- run
        const bool isSelect = d.type == isc_info_sql_stmt_select || d.type == isc_info_sql_stmt_select_for_upd;
        if (isSelect) {
            d.rs = d.stmt->openCursor(&st, tra, meta, buf, d.outMeta, 0);
            open_ = true;
            fetch();
        } else {
            const bool hasOut = d.outMeta->getCount(&st) > 0;
            d.stmt->execute(&st, tra, meta, buf, hasOut ? d.outMeta : nullptr, hasOut ? d.outBuf.data() : nullptr);
            rowsAffectedKnown_ = false;
            if (hasOut) {
                open_ = true;
                eof_ = false;
                hasRow_ = true;
                // decode the single output row
                d.rs = nullptr;
                fetch();
            } else {
                open_ = false;
                eof_ = true;
                hasRow_ = false;
            }
        }
    } catch (const Firebird::FbException& e) {
        d.closeCursor();
        open_ = false;
        eof_ = true;
        hasRow_ = false;
        fb::rethrow(e, sql());
    }
}

// Reads the next row into d_->row (or the single output row of an execute).
void Query::fetch() {
    Impl& d = *d_;
    fb::Status st;
    if (d.rs) {
        if (d.rs->fetchNext(&st, d.outBuf.data()) != Firebird::IStatus::RESULT_OK) {
            eof_ = true;
            hasRow_ = false;
            d.row.clear();
            return;
        }
        eof_ = false;
        hasRow_ = true;
    }
    const unsigned count = d.outMeta->getCount(&st);
    d.row.assign(count, QVariant());
    const unsigned char* buf = d.outBuf.data();
    for (unsigned i = 0; i < count; ++i) {
        if (*reinterpret_cast<const short*>(buf + d.outMeta->getNullOffset(&st, i)))
            continue;
        const unsigned char* p = buf + d.outMeta->getOffset(&st, i);
        const unsigned type = d.outMeta->getType(&st, i) & ~1u;
        const int scale = d.outMeta->getScale(&st, i);
        const unsigned cs = d.outMeta->getCharSet(&st, i);
        QVariant v;
        switch (type) {
        case SQL_TEXT: {
            const unsigned len = d.outMeta->getLength(&st, i);
            if (cs == kCsOctets) {
                v = QByteArray(reinterpret_cast<const char*>(p), len);
            } else {
                QString s = decodeText(reinterpret_cast<const char*>(p), len, cs);
                qsizetype e = s.size();
                while (e > 0 && s.at(e - 1) == QLatin1Char(' '))
                    --e;
                s.truncate(e);
                v = s;
            }
            break;
        }
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, p, 2);
            if (cs == kCsOctets)
                v = QByteArray(reinterpret_cast<const char*>(p + 2), len);
            else
                v = decodeText(reinterpret_cast<const char*>(p + 2), len, cs);
            break;
        }
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, p, 2);
            v = scale < 0 ? QVariant(double(x) / pow10(-scale)) : QVariant(int(x));
            break;
        }
        case SQL_LONG: {
            qint32 x;
            std::memcpy(&x, p, 4);
            v = scale < 0 ? QVariant(double(x) / pow10(-scale)) : QVariant(int(x));
            break;
        }
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, p, 8);
            v = scale < 0 ? QVariant(double(x) / pow10(-scale)) : QVariant(x);
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, 4);
            v = double(x);
            break;
        }
        case SQL_DOUBLE: {
            double x;
            std::memcpy(&x, p, 8);
            v = x;
            break;
        }
        case SQL_BOOLEAN:
            v = bool(*p);
            break;
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, 4);
            unsigned y, m, dd;
            fb::util()->decodeDate(x, &y, &m, &dd);
            v = QDate(int(y), int(m), int(dd));
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, 4);
            unsigned h, mi, s, f;
            fb::util()->decodeTime(x, &h, &mi, &s, &f);
            v = QTime(int(h), int(mi), int(s), int(f / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, 8);
            unsigned y, m, dd, h, mi, s, f;
            fb::util()->decodeDate(x.timestamp_date, &y, &m, &dd);
            fb::util()->decodeTime(x.timestamp_time, &h, &mi, &s, &f);
            v = QDateTime(QDate(int(y), int(m), int(dd)), QTime(int(h), int(mi), int(s), int(f / 10)));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            const QByteArray data = readBlob(db_.handle(), tr_->handle(), id);
            if (d.outMeta->getSubType(&st, i) == 1)
                v = decodeText(data.constData(), unsigned(data.size()), cs);
            else
                v = data;
            break;
        }
        default:
            throw Error(QStringLiteral("Tipo de columna no admitido: %1").arg(d.names.value(int(i))));
        }
        d.row[i] = v;
    }
}

int Query::rowsAffected() const {
    if (!rowsAffectedKnown_ && d_->stmt) {
        fb::Status st;
        try {
            rowsAffected_ = int(d_->stmt->getAffectedRecords(&st));
        } catch (const Firebird::FbException& e) {
            fb::rethrow(e, sql());
        }
        rowsAffectedKnown_ = true;
    }
    return rowsAffected_;
}

void Query::next() {
    if (!open_ || eof_)
        return;
    if (!d_->rs) { // single output row of an execute
        eof_ = true;
        hasRow_ = false;
        return;
    }
    try {
        fetch();
    } catch (const Firebird::FbException& e) {
        fb::rethrow(e, sql());
    }
}

void Query::close() {
    d_->closeCursor();
    open_ = false;
    eof_ = true;
    hasRow_ = false;
}

int Query::fieldCount() const { return int(d_->names.size()); }
QString Query::fieldName(int i) const { return d_->names.value(i); }
int Query::fieldIndex(const QString& name) const {
    for (int i = 0; i < d_->names.size(); ++i)
        if (d_->names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
Field Query::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo no encontrado: %1").arg(name), 0, 0, sql());
    return field(i);
}
Field Query::field(int i) const {
    if (i < 0 || i >= fieldCount())
        throw Error(QStringLiteral("Campo fuera de rango: %1").arg(i), 0, 0, sql());
    if (!hasRow_)
        return Field(d_->names.at(i), QVariant());
    return Field(d_->names.at(i), d_->row.at(size_t(i)));
}

} // namespace db
