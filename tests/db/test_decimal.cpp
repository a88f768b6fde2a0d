/*
 * Checks db::Decimal against fixed expected text. Each case builds a value by parsing, rescaling,
 * multiplying, dividing or converting a double, then compares the toString result. The second test
 * expects db::Error, or an empty parse result, wherever the 64-bit raw value would overflow or the
 * input is not plain dotted decimal text. The dec helper unwraps the parse result without checking
 * it, so it only suits literals known to parse.
 */
#include "db/Decimal.h"
#include "db/Error.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// value() on an empty optional throws std::bad_optional_access, so every literal passed here must
// be valid decimal text.
db::Decimal dec(const char* texto) {
    return db::Decimal::parse(QString::fromLatin1(texto)).value();
}

// One rounding, half away from zero, at the scale asked: what the ERP's procedures do and what
// binary floating point gets wrong just below each half.
TEST(Decimal, RoundsHalfAwayFromZeroOnce) {
    // One row of the table: a label for the trace, the value already computed, and the exact text
    // toString must give.
    struct Caso {
        const char* nombre;
        db::Decimal valor;
        const char* texto;
    };
    // Worked numbers: 2.675 at scale 2 sits exactly on the half, so it gives 2.68, and -2.675
    // mirrors it to -2.68. 0.05 x 90 x 0.01 is 0.045, which rounds once to 0.05. 18.965517 x 1.16
    // is 21.99999972, which rounds to 22.00. 0.125 x 3 is 0.375, which gives 0.38.
    const Caso casos[] = {
        {"2.675 to cents", dec("2.675").rescaled(2), "2.68"},
        {"-2.675 to cents", dec("-2.675").rescaled(2), "-2.68"},
        {"2.665 to cents", dec("2.665").rescaled(2), "2.67"},
        {"-0.005 to cents", dec("-0.005").rescaled(2), "-0.01"},
        {"-0.0049 to cents is zero, unsigned", dec("-0.0049").rescaled(2), "0.00"},
        {"a scale up keeps the value", dec("-1.5").rescaled(6), "-1.500000"},
        {"0.05 less 10 %", db::Decimal::product({dec("0.05"), dec("90"), dec("0.01")}, 2), "0.05"},
        {"16 % on 18.965517", db::Decimal::product({dec("18.965517"), dec("1.16")}, 2), "22.00"},
        {"0.125 x 3", dec("0.125").times(dec("3"), 2), "0.38"},
        {"-0.125 x 3", dec("-0.125").times(dec("3"), 2), "-0.38"},
        // 1.005 x 1.005 x 100 is 101.0025: rounding 1.005 x 1.005 to cents first would give 102.00.
        {"three factors, rounded once", db::Decimal::product({dec("1.005"), dec("1.005"), dec("100")}, 2),
         "101.00"},
        {"2 / 3", dec("2").dividedBy(dec("3"), 2), "0.67"},
        {"-2 / 3", dec("-2").dividedBy(dec("3"), 2), "-0.67"},
        {"0.38 / 0.125", dec("0.38").dividedBy(dec("0.125"), 2), "3.04"},
        {"a double by its shortest text", db::Decimal::fromDouble(2.675, 2), "2.68"},
        {"a negative double", db::Decimal::fromDouble(-1.005, 2), "-1.01"},
        {"a tiny double", db::Decimal::fromDouble(4e-7, 6), "0.000000"},
    };
    // SCOPED_TRACE tags any failure inside the loop with the case name, so a mismatch points at
    // its row.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.valor.toString(), QString::fromLatin1(c.texto));
    }
    // Comparison goes by value, not by scale: 1.50 and 1.5 are equal.
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-2.5"), dec("-2.45"));
    // Grouping rounds to two places first (.891 gives .89), then puts a comma every three integer
    // digits and keeps the sign in front.
    EXPECT_EQ(dec("-1234567.891").toGroupedString(2), QStringLiteral("-1,234,567.89"));
}

// A result beyond 64 bits is refused, never wrapped around into another amount.
TEST(Decimal, ResultsBeyondItsRangeAreRefused) {
    // fromRaw takes the raw integer and its scale; the qint64 maximum at scale 0 is the top of the
    // range, so adding 1 must throw.
    const db::Decimal mayor = db::Decimal::fromRaw(std::numeric_limits<qint64>::max(), 0);
    EXPECT_THROW(mayor + dec("1"), db::Error);
    // Negating the maximum gives the minimum plus one, so subtracting 2 goes one below the range.
    EXPECT_THROW(-mayor - dec("2"), db::Error);
    // Ten at scale 18 needs a raw value of 10^19, above the qint64 maximum of about 9.22 x 10^18.
    EXPECT_THROW(dec("10").rescaled(18), db::Error);
    EXPECT_THROW(db::Decimal::product({mayor, mayor, mayor}, 0), db::Error);
    EXPECT_THROW(dec("1").dividedBy(dec("0"), 2), db::Error);
    EXPECT_THROW(db::Decimal::fromDouble(1e30, 2), db::Error);
    // Parse refuses by returning an empty optional rather than throwing: twenty digits overflow,
    // and exponent or comma-decimal forms are not accepted.
    EXPECT_FALSE(db::Decimal::parse(QStringLiteral("99999999999999999999")).has_value());
    EXPECT_FALSE(db::Decimal::parse(QStringLiteral("1e5")).has_value());
    EXPECT_FALSE(db::Decimal::parse(QStringLiteral("1,5")).has_value());
    // The largest that fits still computes.
    EXPECT_EQ((mayor - dec("1") + dec("1")).raw(), std::numeric_limits<qint64>::max());
}

} // namespace
