/*
 * Turns a Field's stored QVariant into the typed value a caller asks for. Each accessor first
 * returns an empty or zero value for a null field, then handles a stored Decimal, then bytes or
 * doubles. Otherwise it falls back to QVariant's own conversion, throwing db::Error where a number
 * cannot be read.
 */
#include "db/Query.h"

#include "db/Error.h"

#include <cmath>

namespace db {

namespace {
bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}
} // namespace

QString Field::asString() const {
    if (isNull())
        return {};
    // Decimals print without trailing zeros, so 1.50 reads as "1.5".
    if (isDecimal(value_))
        return value_.value<Decimal>().toShortString();
    // Raw bytes are read as Latin-1, one character per byte.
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
    if (isDecimal(value_))
        return int(value_.value<Decimal>().toInt64());
    // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, the same rule
    // Decimal uses.
    if (value_.typeId() == QMetaType::Double)
        return int(std::llround(value_.toDouble()));
    bool ok = false;
    const int v = value_.toInt(&ok);
    // Text QVariant cannot read as an int, such as "abc", throws here instead of giving 0.
    if (!ok)
        throw Error(QStringLiteral("El campo %1 no tiene un valor entero: %2").arg(name_, value_.toString()));
    return v;
}
qint64 Field::asInt64() const {
    if (isNull())
        return 0;
    if (isDecimal(value_))
        return value_.value<Decimal>().toInt64();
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
    if (isDecimal(value_))
        return value_.value<Decimal>().toDouble();
    bool ok = false;
    const double v = value_.toDouble(&ok);
    if (!ok)
        throw Error(
            QStringLiteral("El campo %1 no tiene un valor numérico: %2").arg(name_, value_.toString()));
    return v;
}
Decimal Field::asDecimal() const {
    if (isNull())
        return {};
    if (isDecimal(value_))
        return value_.value<Decimal>();
    switch (value_.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Decimal::fromInt(value_.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // A double takes as many decimals as its shortest text: 0.1 prints as "1e-01", so it
        // becomes 0.1 at scale 1.
        return Decimal::fromDouble(value_.toDouble());
    default:
        break;
    }
    // Any other type, such as the text "12.50", is parsed as plain decimal text. Text with a
    // thousands separator or an exponent is refused and reaches the error below.
    if (const std::optional<Decimal> d = Decimal::parse(asString()))
        return *d;
    throw Error(QStringLiteral("El campo %1 no tiene un valor numérico: %2").arg(name_, value_.toString()));
}

bool Field::asBoolean() const {
    return !isNull() && value_.toBool();
}
QDate Field::asDate() const {
    return isNull() ? QDate() : value_.toDate();
}
QTime Field::asTime() const {
    return isNull() ? QTime() : value_.toTime();
}
QDateTime Field::asDateTime() const {
    return isNull() ? QDateTime() : value_.toDateTime();
}
QByteArray Field::asBytes() const {
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QString)
        return value_.toString().toLatin1();
    return value_.toByteArray();
}

} // namespace db
