#pragma once

#include "db/Error.h"

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <initializer_list>
#include <limits>
#include <optional>

namespace db {

namespace decimal_detail {

// An unsigned 128-bit magnitude, written out so that it builds with every compiler: room for
// the exact product of a price, a percentage and a quantity before it is rounded once.
struct U128 {
    quint64 hi = 0;
    quint64 lo = 0;

    friend bool operator==(const U128&, const U128&) = default;
    friend std::strong_ordering operator<=>(const U128& a, const U128& b) {
        if (a.hi != b.hi)
            return a.hi <=> b.hi;
        return a.lo <=> b.lo;
    }
};

inline U128 mul64(quint64 a, quint64 b) {
    const quint64 m = 0xffffffffULL;
    const quint64 a0 = a & m, a1 = a >> 32, b0 = b & m, b1 = b >> 32;
    const quint64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const quint64 mid = (p00 >> 32) + (p01 & m) + (p10 & m);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (p00 & m) | (mid << 32)};
}

// a * b; false when it does not fit.
inline bool mul(const U128& a, quint64 b, U128& out) {
    const U128 lo = mul64(a.lo, b);
    const U128 hi = mul64(a.hi, b);
    if (hi.hi != 0)
        return false;
    const quint64 top = lo.hi + hi.lo;
    if (top < lo.hi)
        return false;
    out = {top, lo.lo};
    return true;
}

inline U128 sub(const U128& a, const U128& b) { // a >= b
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

inline U128 add1(const U128& a) {
    return {a.lo == ~0ULL ? a.hi + 1 : a.hi, a.lo + 1};
}

// 10^n for n from 0 to 38.
inline U128 pow10(int n) {
    U128 r{0, 1};
    for (int i = 0; i < n; ++i)
        mul(r, 10, r);
    return r;
}

// a / d (d > 0 and below 2^127), truncated; the remainder in r.
inline U128 divTrunc(const U128& a, const U128& d, U128& r) {
    U128 q;
    r = {};
    for (int i = 127; i >= 0; --i) {
        r = {(r.hi << 1) | (r.lo >> 63), r.lo << 1};
        r.lo |= i >= 64 ? (a.hi >> (i - 64)) & 1 : (a.lo >> i) & 1;
        if (r >= d) {
            r = sub(r, d);
            if (i >= 64)
                q.hi |= 1ULL << (i - 64);
            else
                q.lo |= 1ULL << i;
        }
    }
    return q;
}

// a / d rounded half away from zero (d > 0 and below 2^127).
inline U128 divRound(const U128& a, const U128& d) {
    U128 r;
    const U128 q = divTrunc(a, d, r);
    return r >= sub(d, r) ? add1(q) : q;
}

// a * 10^n; false when it does not fit.
inline bool mulPow10(U128& a, int n) {
    for (; n > 0; n -= 18)
        if (!mul(a, pow10(qMin(n, 18)).lo, a))
            return false;
    return true;
}

// a / 10^n rounded half away from zero, for any n >= 0.
inline U128 divRoundPow10(const U128& a, int n) {
    if (n == 0)
        return a;
    if (n > 39) // a is below 10^39: less than half of the last place
        return {};
    U128 m = a;
    if (n > 38) {
        // 10^(n-38) divides 10^n evenly, so truncating by it first keeps the halfway test exact.
        U128 r;
        m = divTrunc(m, pow10(n - 38), r);
        n = 38;
    }
    return divRound(m, pow10(n));
}

inline quint64 magnitude(qint64 v) {
    return v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
}

} // namespace decimal_detail

// An exact decimal number as the database keeps NUMERIC and DECIMAL: a 64-bit integer and a
// scale (the value is raw / 10^scale, scale 0 to 18). Amounts are computed, rounded (half away
// from zero, as the ERP's own procedures round) and printed with it, never in binary floating
// point. Errors (a result beyond 64 bits, a division by zero) throw db::Error.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    static Decimal fromRaw(qint64 raw, int scale) {
        if (scale < 0 || scale > kMaxScale)
            throw Error(QStringLiteral("Escala decimal fuera de rango: %1").arg(scale));
        Decimal d;
        d.raw_ = raw;
        d.scale_ = scale;
        return d;
    }
    static Decimal fromInt(qint64 value) { return fromRaw(value, 0); }

    // Plain decimal text ("-12.50", "3", ".5"), surrounding spaces allowed; nullopt for
    // anything else (an exponent, a thousands separator, more than 18 decimals, too large).
    static std::optional<Decimal> parse(QStringView text);
    // A number that arrives in binary (a typed quantity, a script's result): the shortest text
    // that reads back as the same double, rounded to `scale`; without a scale, as many decimals
    // as that text has (at most 18).
    static Decimal fromDouble(double value, int scale);
    static Decimal fromDouble(double value);

    qint64 raw() const { return raw_; }
    int scale() const { return scale_; }
    bool isZero() const { return raw_ == 0; }
    int sign() const { return raw_ < 0 ? -1 : (raw_ > 0 ? 1 : 0); }

    // The value at another scale, rounded half away from zero.
    Decimal rescaled(int scale) const { return product({*this}, scale); }
    // The same value without trailing zeros: 1.50 becomes 1.5, 2.00 becomes 2.
    Decimal normalized() const;

    // Sums and differences are exact, at the larger of the two scales.
    friend Decimal operator+(const Decimal& a, const Decimal& b) { return a.plus(b, false); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a.plus(b, true); }
    Decimal operator-() const { return Decimal() - *this; }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    // The exact product of the factors, rounded once to `scale`.
    static Decimal product(std::initializer_list<Decimal> factors, int scale);
    Decimal times(const Decimal& f, int scale) const { return product({*this, f}, scale); }
    // *this / divisor rounded to `scale`.
    Decimal dividedBy(const Decimal& divisor, int scale) const;

    // By value: 1.5 and 1.50 are equal.
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

    // Fixed text at its own scale: "-1.50", "3".
    QString toString() const;
    // Rounded to `decimals`: toString(2) of 2.675 is "2.68".
    QString toString(int decimals) const { return rescaled(decimals).toString(); }
    // Without trailing zeros: "1.5", "2", "0.125".
    QString toShortString() const { return normalized().toString(); }
    // Rounded to `decimals`, thousands grouped with commas: "1,234.50".
    QString toGroupedString(int decimals) const;
    double toDouble() const { return toString().toDouble(); }
    // Rounded to a whole number.
    qint64 toInt64() const { return rescaled(0).raw(); }

    // The metatype and its conversions (to double, text and integers), so that a Decimal in a
    // QVariant reads wherever a number did. Runs once; the data layer runs it before main.
    static void registerMetaType();

private:
    using U128 = decimal_detail::U128;
    static int compare(const Decimal& a, const Decimal& b);
    static Decimal fromMagnitude(bool negative, const U128& magnitude, int scale);
    [[noreturn]] static void overflow();
    Decimal plus(const Decimal& b, bool minus) const;

    qint64 raw_ = 0;
    int scale_ = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)

namespace db {

inline void Decimal::overflow() {
    throw Error(QStringLiteral("El número es demasiado grande para calcularlo con exactitud."));
}

inline Decimal Decimal::fromMagnitude(bool negative, const U128& m, int scale) {
    const quint64 limit = quint64(std::numeric_limits<qint64>::max());
    if (m.hi != 0 || m.lo > limit)
        overflow();
    return fromRaw(negative ? -qint64(m.lo) : qint64(m.lo), scale);
}

inline Decimal Decimal::product(std::initializer_list<Decimal> factors, int scale) {
    using namespace decimal_detail;
    if (scale < 0 || scale > kMaxScale)
        throw Error(QStringLiteral("Escala decimal fuera de rango: %1").arg(scale));
    bool negative = false;
    U128 m{0, 1};
    int s = 0;
    for (const Decimal& f : factors) {
        negative = negative != (f.raw_ < 0);
        if (!mul(m, magnitude(f.raw_), m))
            overflow();
        s += f.scale_;
    }
    if (scale >= s) {
        if (!mulPow10(m, scale - s))
            overflow();
    } else {
        m = divRoundPow10(m, s - scale);
    }
    return fromMagnitude(negative && !(m == U128{}), m, scale);
}

inline Decimal Decimal::dividedBy(const Decimal& divisor, int scale) const {
    using namespace decimal_detail;
    if (divisor.raw_ == 0)
        throw Error(QStringLiteral("División entre cero."));
    if (scale < 0 || scale > kMaxScale)
        throw Error(QStringLiteral("Escala decimal fuera de rango: %1").arg(scale));
    const bool negative = (raw_ < 0) != (divisor.raw_ < 0);
    // raw * 10^(scale + divisor.scale - this.scale) / divisor.raw, rounded once.
    const int e = scale + divisor.scale_ - scale_;
    U128 n{0, magnitude(raw_)};
    U128 d{0, magnitude(divisor.raw_)};
    if (!mulPow10(e >= 0 ? n : d, e >= 0 ? e : -e))
        overflow();
    const U128 q = divRound(n, d);
    return fromMagnitude(negative && !(q == U128{}), q, scale);
}

inline Decimal Decimal::plus(const Decimal& b, bool minus) const {
    const int s = qMax(scale_, b.scale_);
    const qint64 x = rescaled(s).raw_;
    qint64 y = b.rescaled(s).raw_;
    if (minus) {
        if (y == std::numeric_limits<qint64>::min())
            overflow();
        y = -y;
    }
    qint64 r = 0;
    if (qAddOverflow(x, y, &r))
        overflow();
    return fromRaw(r, s);
}

inline int Decimal::compare(const Decimal& a, const Decimal& b) {
    using namespace decimal_detail;
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    const int s = qMax(a.scale_, b.scale_);
    U128 x{0, magnitude(a.raw_)}, y{0, magnitude(b.raw_)};
    mul(x, pow10(s - a.scale_).lo, x); // below 2^63 * 10^18: always fits
    mul(y, pow10(s - b.scale_).lo, y);
    const int c = x == y ? 0 : (x < y ? -1 : 1);
    return a.sign() < 0 ? -c : c;
}

inline Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.raw_ % 10 == 0) {
        d.raw_ /= 10;
        --d.scale_;
    }
    return d;
}

inline QString Decimal::toString() const {
    QString digits = QString::number(decimal_detail::magnitude(raw_));
    if (scale_ > 0) {
        if (digits.size() <= scale_)
            digits.prepend(QString(scale_ - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return raw_ < 0 ? QLatin1Char('-') + digits : digits;
}

inline QString Decimal::toGroupedString(int decimals) const {
    QString t = toString(decimals);
    const qsizetype start = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = t.size();
    for (qsizetype i = point - 3; i > start; i -= 3)
        t.insert(i, QLatin1Char(','));
    return t;
}

inline std::optional<Decimal> Decimal::parse(QStringView text) {
    using namespace decimal_detail;
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    U128 m;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (!mul(m, 10, m))
            return std::nullopt;
        const U128 next{m.lo + quint64(c.unicode() - '0') < m.lo ? m.hi + 1 : m.hi,
                        m.lo + quint64(c.unicode() - '0')};
        m = next;
        ++digits;
        if (point)
            ++decimals;
    }
    if (digits == 0 || decimals > kMaxScale || m.hi != 0 ||
        m.lo > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return fromRaw(negative ? -qint64(m.lo) : qint64(m.lo), decimals);
}

namespace decimal_detail {
// The shortest decimal text of a double, as mantissa digits and a power of ten.
struct Corto {
    bool negative = false;
    U128 digits;
    int exponent = 0; // value = digits * 10^exponent
};
inline Corto corto(double value) {
    if (!qIsFinite(value))
        throw Error(QStringLiteral("El valor no es un número válido."));
    // "-d.ddde+xx": at most 17 significant digits.
    const QString t = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    Corto c;
    int decimales = 0;
    bool punto = false;
    for (qsizetype i = 0; i < (e < 0 ? t.size() : e); ++i) {
        const QChar ch = t[i];
        if (ch == QLatin1Char('-'))
            c.negative = true;
        else if (ch == QLatin1Char('.'))
            punto = true;
        else {
            mul(c.digits, 10, c.digits);
            c.digits = {c.digits.hi, c.digits.lo + quint64(ch.unicode() - '0')};
            if (punto)
                ++decimales;
        }
    }
    c.exponent = (e < 0 ? 0 : t.mid(e + 1).toInt()) - decimales;
    return c;
}
} // namespace decimal_detail

inline Decimal Decimal::fromDouble(double value, int scale) {
    using namespace decimal_detail;
    if (scale < 0 || scale > kMaxScale)
        throw Error(QStringLiteral("Escala decimal fuera de rango: %1").arg(scale));
    const Corto c = corto(value);
    U128 m = c.digits;
    const int p = c.exponent + scale; // raw = digits * 10^p
    if (p >= 0) {
        if (p > 38 || !mulPow10(m, p))
            overflow();
    } else {
        m = divRoundPow10(m, -p);
    }
    return fromMagnitude(c.negative && !(m == U128{}), m, scale);
}

inline Decimal Decimal::fromDouble(double value) {
    return fromDouble(value, qBound(0, -decimal_detail::corto(value).exponent, kMaxScale));
}

inline void Decimal::registerMetaType() {
    static const bool done = [] {
        qRegisterMetaType<Decimal>();
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toShortString);
        QMetaType::registerConverter<Decimal, qlonglong>(&Decimal::toInt64);
        QMetaType::registerConverter<Decimal, int>([](const Decimal& d) { return int(d.toInt64()); });
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace db
