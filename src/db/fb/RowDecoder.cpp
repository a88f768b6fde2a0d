/*
 * Turns one fetched output row into QVariants using a column table built once from the statement's
 * output metadata. The constructor copies each column's alias, base type, length, character set,
 * buffer offsets, scale and subtype. decode then walks that table over the caller's buffer, checks
 * each null indicator and dispatches by type to a small reader; only blob columns go back to the
 * server, through the given attachment and transaction.
 */
#include "db/fb/RowDecoder.h"

#include "db/Decimal.h"
#include "db/fb/Blob.h"
#include "db/fb/Text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <ibase.h>

namespace db::fb {

namespace {

using Column = RowDecoder::Column;

// Copies the bytes instead of casting the pointer, because an offset in the message buffer need
// not be aligned for T.
template <class T> T get(const unsigned char* p) {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// A Decimal read from a row converts wherever a double or a text did before.
[[maybe_unused]] const bool kDecimalRegistrado = (Decimal::registerMetaType(), true);

// ---- one reader per type

QVariant textOf(const unsigned char* p, const Column& c) {
    // OCTETS columns come back as raw bytes, with no decoding and no trimming.
    if (c.charset == kCsOctets)
        return QByteArray(reinterpret_cast<const char*>(p), c.length);
    QString s = decodeText(reinterpret_cast<const char*>(p), c.length, c.charset);
    // Trailing spaces are trimmed after decoding, so the cut falls on characters, not bytes: a
    // CHAR(5) holding "ab" arrives as "ab   " and returns "ab".
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == QLatin1Char(' '))
        --e;
    s.truncate(e);
    return s;
}

QVariant varyingOf(const unsigned char* p, const Column& c) {
    // A VARCHAR slot starts with a two-byte length followed by that many bytes; only those bytes
    // are decoded, whatever the declared length.
    const auto len = get<unsigned short>(p);
    const char* text = reinterpret_cast<const char*>(p + 2);
    if (c.charset == kCsOctets)
        return QByteArray(text, len);
    return decodeText(text, len, c.charset);
}

// Integers with a scale are numerics: their scaled integer as it is, never through a double.
template <class T, class Plain> QVariant integerOf(const unsigned char* p, const Column& c) {
    const T x = get<T>(p);
    // Example: a NUMERIC(9,2) column holding 12345 with scale -2 goes as Decimal::fromRaw(12345,
    // 2); scale 0 gives a plain int or qint64.
    return c.scale < 0 ? QVariant::fromValue(Decimal::fromRaw(qint64(x), -c.scale)) : QVariant(Plain(x));
}

QDate dateOf(ISC_DATE x) {
    unsigned y, m, d;
    util()->decodeDate(x, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QTime timeOf(ISC_TIME x) {
    unsigned h, mi, s, f;
    util()->decodeTime(x, &h, &mi, &s, &f);
    // decodeTime yields fractions in ten-thousandths of a second and QTime takes milliseconds, so
    // 12345 becomes 1234 ms.
    return QTime(int(h), int(mi), int(s), int(f / 10));
}

QVariant timestampOf(const unsigned char* p) {
    const auto x = get<ISC_TIMESTAMP>(p);
    return QDateTime(dateOf(x.timestamp_date), timeOf(x.timestamp_time));
}

QVariant blobOf(Status& st, const unsigned char* p, const Column& c, Firebird::IAttachment* att,
                Firebird::ITransaction* tra) {
    // The slot holds only the blob id; readBlob fetches the whole content in tra. Subtype 1 marks
    // a text blob, decoded in the column's character set; any other subtype stays bytes.
    const QByteArray data = readBlob(st, att, tra, get<ISC_QUAD>(p));
    if (c.subType == 1)
        return decodeText(data.constData(), unsigned(data.size()), c.charset);
    return data;
}

} // namespace

RowDecoder::RowDecoder(Status& st, Firebird::IMessageMetadata* meta) {
    const unsigned count = meta->getCount(&st);
    length_ = meta->getMessageLength(&st);
    columns_.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        names_ << QString::fromLatin1(meta->getAlias(&st, i));
        // The low bit of a type flags a nullable column; clearing it lets decode switch on the
        // base type alone.
        columns_.push_back({meta->getType(&st, i) & ~1u, meta->getLength(&st, i), meta->getCharSet(&st, i),
                            meta->getOffset(&st, i), meta->getNullOffset(&st, i), meta->getScale(&st, i),
                            meta->getSubType(&st, i)});
    }
}

void RowDecoder::decode(Status& st, const unsigned char* buf, Firebird::IAttachment* att,
                        Firebird::ITransaction* tra, std::vector<QVariant>& row) const {
    // Every cell starts as an invalid QVariant, so NULL columns need only be skipped.
    row.assign(columns_.size(), QVariant());
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (get<short>(buf + c.nullOffset))
            continue;
        const unsigned char* p = buf + c.offset;
        switch (c.type) {
        case SQL_TEXT:
            row[i] = textOf(p, c);
            break;
        case SQL_VARYING:
            row[i] = varyingOf(p, c);
            break;
        case SQL_SHORT:
            row[i] = integerOf<short, int>(p, c);
            break;
        case SQL_LONG:
            row[i] = integerOf<qint32, int>(p, c);
            break;
        case SQL_INT64:
            row[i] = integerOf<qint64, qint64>(p, c);
            break;
        case SQL_FLOAT:
            row[i] = double(get<float>(p));
            break;
        case SQL_DOUBLE:
            row[i] = get<double>(p);
            break;
        case SQL_BOOLEAN:
            row[i] = bool(*p);
            break;
        case SQL_TYPE_DATE:
            row[i] = dateOf(get<ISC_DATE>(p));
            break;
        case SQL_TYPE_TIME:
            row[i] = timeOf(get<ISC_TIME>(p));
            break;
        case SQL_TIMESTAMP:
            row[i] = timestampOf(p);
            break;
        case SQL_BLOB:
            row[i] = blobOf(st, p, c, att, tra);
            break;
        default:
            // An unhandled type throws naming the column alias; cells already filled stay in row.
            throw Error(QStringLiteral("Tipo de columna no admitido: %1").arg(names_.value(int(i))));
        }
    }
}

} // namespace db::fb
