/*
 * Turns named parameter values into the input message a statement executes with. For each declared
 * parameter, fill() first picks a shape (type, length, character set, scale, subtype) from the
 * value and the declared parameter. It rebuilds the message metadata only when those shapes differ
 * from the ones cached by the previous call. It then lays out a zeroed buffer by that metadata and
 * writes each null flag and value, with blob values created in the given transaction and only
 * their ids placed in the message. reset() drops the cached metadata so that the next fill
 * rebuilds it.
 */
#include "db/fb/InputMessage.h"

#include "db/Decimal.h"
#include "db/fb/Blob.h"
#include "db/fb/Text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ibase.h>

namespace db::fb {

namespace {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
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

Shape declaredShape(Status& st, Firebird::IMessageMetadata* m, unsigned i) {
    // Clears the low bit, the nullable flag, so declared and built shapes compare alike; rebuild
    // sets it again on every parameter.
    return {m->getType(&st, i) & ~1u, m->getLength(&st, i), m->getCharSet(&st, i), m->getScale(&st, i),
            m->getSubType(&st, i)};
}

// The message shape must not change with every value, or each execution sends a new
// message format to the server: keep the declared length when the text fits.
unsigned stableLength(const Shape& declared, qsizetype bytes) {
    // Example: a declared VARCHAR of 40 bytes with 10 bytes of text keeps 40; 100 bytes round up
    // to 128; 5 bytes of text for a non-text parameter get 64.
    if ((declared.type == SQL_TEXT || declared.type == SQL_VARYING) && qsizetype(declared.length) >= bytes &&
        declared.length > 0)
        return declared.length;
    const qsizetype bucket = 64;
    return unsigned(qMax<qsizetype>(bucket, (bytes + bucket - 1) / bucket * bucket));
}

// ---- one shape per kind of value

Shape fixedShape(unsigned type, unsigned length, int scale = 0) {
    return {type, length, 0, scale};
}

Shape blobShape(const Shape& declared) {
    Shape s = declared;
    s.length = sizeof(ISC_QUAD);
    return s;
}

Shape varyingShape(const Shape& declared, const QByteArray& bytes, unsigned charset) {
    return {SQL_VARYING, stableLength(declared, bytes.size()), charset};
}

// A decimal goes as the declared numeric's own scaled integer (rounded half away from zero when
// it has more decimals): what is stored is exactly what was computed. Into a float it goes as a
// double, into anything else as its text.
Shape decimalShape(const Decimal& d, const Shape& declared, QByteArray& bytes) {
    switch (declared.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // The declared scale is kept, -2 for NUMERIC(9,2), so putScaled writes the value rescaled
        // to 2 decimals; a positive scale is clamped to 0.
        return fixedShape(SQL_INT64, 8, qMin(declared.scale, 0));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return fixedShape(SQL_DOUBLE, 8);
    default:
        bytes = d.toString().toLatin1();
        return varyingShape(declared, bytes, kCsLatin1);
    }
}

// The shape of one value, with the bytes it carries (texts, binaries, blob contents).
Shape shapeOf(const QVariant& v, const Shape& declared, const QString& name, QByteArray& bytes) {
    // A null keeps the declared shape, so nulls force no rebuild; only its null flag is written.
    if (isNull(v))
        return declared;
    if (isDecimal(v) && declared.type != SQL_BLOB)
        return decimalShape(v.value<Decimal>(), declared, bytes);
    // A blob takes the raw bytes of a QByteArray; any other value, a decimal included, goes as its
    // text in the blob's declared character set.
    if (declared.type == SQL_BLOB) {
        bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                    : encodeText(v.toString(), declared.charset, name);
        return blobShape(declared);
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return fixedShape(SQL_BOOLEAN, 1);
    case QMetaType::Double:
    case QMetaType::Float:
        return fixedShape(SQL_DOUBLE, 8);
    case QMetaType::QDate:
        return fixedShape(SQL_TYPE_DATE, 4);
    case QMetaType::QTime:
        return fixedShape(SQL_TYPE_TIME, 4);
    case QMetaType::QDateTime:
        return fixedShape(SQL_TIMESTAMP, 8);
    case QMetaType::QByteArray:
        bytes = v.toByteArray();
        return varyingShape(declared, bytes, kCsOctets);
    default:
        break;
    }
    // Integers go as INT64 with scale 0. Anything left, strings included, goes as text: UTF-8 when
    // the parameter is declared UTF-8, Latin-1 otherwise.
    if (isIntegral(v))
        return fixedShape(SQL_INT64, 8);
    const unsigned cs = isUtf8(declared.charset) ? kCsUtf8 : kCsLatin1;
    bytes = encodeText(v.toString(), cs, name);
    return varyingShape(declared, bytes, cs);
}

// ---- one writer per type

template <class T> void put(unsigned char* p, const T& x) {
    // memcpy has no alignment requirement, which a store through a cast pointer at the metadata's
    // offsets would have.
    std::memcpy(p, &x, sizeof x);
}

ISC_DATE encodeDate(const QDate& d) {
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime& t) {
    // Time fractions count ten-thousandths of a second: 13:05:07.250 gives 2500.
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                              unsigned(t.msec()) * 10);
}

void putDouble(unsigned char* p, const QVariant& v, const QString& name) {
    const double x = v.toDouble();
    // Infinities and NaN are refused with an error naming the parameter.
    if (!std::isfinite(x))
        throw Error(QStringLiteral("El valor de %1 no es un número válido.").arg(name));
    put(p, x);
}

void putScaled(unsigned char* p, const QVariant& v, int scale, const QString& name) {
    if (!isDecimal(v)) {
        // A plain number is written as is; with the scale 0 of the integral case that is the value
        // itself.
        put(p, qint64(v.toLongLong()));
        return;
    }
    try {
        put(p, v.value<Decimal>().rescaled(-scale).raw());
    } catch (const Error&) {
        throw Error(QStringLiteral("El valor de %1 (%2) no cabe en el parámetro.")
                        .arg(name, v.value<Decimal>().toString()));
    }
}

void putTimestamp(unsigned char* p, const QDateTime& dt) {
    ISC_TIMESTAMP x;
    x.timestamp_date = encodeDate(dt.date());
    x.timestamp_time = encodeTime(dt.time());
    put(p, x);
}

void putVarying(unsigned char* p, const QByteArray& bytes) {
    // Two-byte length, then the bytes; the shape's length is at least the byte count, so they fit
    // the slot.
    const auto l = static_cast<unsigned short>(bytes.size());
    put(p, l);
    std::memcpy(p + 2, bytes.constData(), l);
}

} // namespace

void InputMessage::reset() {
    meta_.reset();
    shapes_.clear();
    buf_.clear();
}

void InputMessage::rebuild(Status& st, Firebird::IMessageMetadata* declared,
                           const std::vector<Shape>& shapes) {
    Ref<Firebird::IMetadataBuilder> b(declared->getBuilder(&st));
    for (unsigned i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        // Every parameter is marked nullable so the null flag written by fill is honoured.
        b->setType(&st, i, s.type | 1u);
        b->setLength(&st, i, s.length);
        b->setCharSet(&st, i, s.charset);
        b->setScale(&st, i, s.scale);
        b->setSubType(&st, i, s.subType);
    }
    meta_.reset(b->getMetadata(&st));
    shapes_ = shapes;
}

void InputMessage::fill(Status& st, Firebird::IMessageMetadata* declared, const QStringList& names,
                        const QHash<QString, QVariant>& values, Firebird::IAttachment* att,
                        Firebird::ITransaction* tra) {
    const unsigned count = declared->getCount(&st);
    std::vector<QVariant> vals(count);
    std::vector<QByteArray> bytes(count);
    std::vector<Shape> shapes(count);
    for (unsigned i = 0; i < count; ++i) {
        // names gives one name per declared parameter, by position; a name absent from values
        // yields an invalid QVariant, which goes as null.
        const QString& name = names.at(int(i));
        vals[i] = values.value(name);
        shapes[i] = shapeOf(vals[i], declaredShape(st, declared, i), name, bytes[i]);
    }
    // The metadata is built before the buffer is sized, since the buffer's length and every offset
    // come from meta_.
    if (!meta_ || shapes != shapes_)
        rebuild(st, declared, shapes);

    buf_.assign(meta_->getMessageLength(&st), 0);
    for (unsigned i = 0; i < count; ++i) {
        unsigned char* p = buf_.data() + meta_->getOffset(&st, i);
        const QVariant& v = vals[i];
        // -1 marks null and 0 a value; a null's data slot stays zero.
        const short nullFlag = isNull(v) ? -1 : 0;
        put(buf_.data() + meta_->getNullOffset(&st, i), nullFlag);
        if (nullFlag)
            continue;
        switch (shapes[i].type) {
        case SQL_BLOB:
            // The blob is written now, in tra, and only its id is put in the message.
            put(p, writeBlob(st, att, tra, bytes[i]));
            break;
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_INT64:
            putScaled(p, v, shapes[i].scale, names.at(int(i)));
            break;
        case SQL_DOUBLE:
            putDouble(p, v, names.at(int(i)));
            break;
        case SQL_TYPE_DATE:
            put(p, encodeDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            put(p, encodeTime(v.toTime()));
            break;
        case SQL_TIMESTAMP:
            putTimestamp(p, v.toDateTime());
            break;
        case SQL_VARYING:
            putVarying(p, bytes[i]);
            break;
        default:
            throw Error(QStringLiteral("Tipo de parámetro no admitido en %1").arg(names.at(int(i))));
        }
    }
}

} // namespace db::fb
