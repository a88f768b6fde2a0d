/*
 * Checks the ticket text formatters against tables of inputs and expected strings: numbers under
 * sectioned patterns, dates with Spanish month names and quoted literals, and general values as a
 * printed field shows them. The value formatter's cases cover null, blank-when-zero, text, date,
 * time and exact decimals. Each test walks its table under SCOPED_TRACE, so a failing row names
 * its format and value.
 */
#include "support/Printers.h"
#include "tickets/Formato.h"

#include <gtest/gtest.h>

namespace {

// A pattern splits on ';' into positive, negative and optional zero sections, where '#' is an
// optional digit, '0' a forced one and other text is copied. The sign is chosen after rounding:
// -0.001 at two decimals becomes 0.00, so it takes the positive section and prints "$0.00".
TEST(Formatting, Numbers) {
    struct Caso {
        double valor;
        const char* formato;
        const char* texto;
    };
    // The rounding rows fail under plain double rounding: 2.675 is stored a little under 2.675, so
    // binary rounding gives 2.67. The expected "$2.68" and, for -2.675, "-$2.68" need decimal
    // rounding by magnitude.
    const Caso casos[] = {
        {1234.5, "$#,0.00;-$#,0.00", "$1,234.50"},
        {-1234.5, "$#,0.00;-$#,0.00", "-$1,234.50"},
        {0, "$#,0.00;-$#,0.00", "$0.00"},
        {0.5, "$#,0.00;-$#,0.00", "$0.50"},
        {1234567.891, "$#,0.00;-$#,0.00", "$1,234,567.89"},
        {-0.001, "$#,0.00;-$#,0.00", "$0.00"}, // rounds to zero: no sign
        {10, "#,0.00;-#,0.00", "10.00"},
        {-7.5, "#,0.00;-#,0.00", "-7.50"},
        {2, "#,0.###", "2"},
        {1.25, "#,0.###", "1.25"},
        {0.3333333, "#,0.###", "0.333"},
        {1000, "0", "1000"},
        {-3, "0.0", "-3.0"},
        {0, "#,0.00;-#,0.00;", ""}, // an empty zero section: blank
        {5, "0.00 pzas.", "5.00 pzas."},
        {7, "000", "007"},
        // Decimal rounding, half away from zero, where binary digits fall short of the half.
        {2.675, "$#,0.00;-$#,0.00", "$2.68"},
        {1.005, "0.00", "1.01"},
        {-2.675, "$#,0.00;-$#,0.00", "-$2.68"},
        {0.045, "0.00", "0.05"},
        {1.0005, "#,0.###", "1.001"},
    };
    for (const Caso& c : casos) {
        // std::to_string prints six decimals, so the trace shows 0.3333333 as 0.333333 and -0.001
        // as -0.001000.
        SCOPED_TRACE(std::string(c.formato) + " " + std::to_string(c.valor));
        EXPECT_EQ(tickets::formatoNumero(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto));
    }
}

// 'd' and 'h' print without padding, 'dd', 'hh' and 'yy' pad or cut to two digits, 'mmm' and
// 'mmmm' give the short and full Spanish month, and 'nn' gives minutes. Text in single quotes is
// copied, and seconds are left out unless 'ss' asks for them (23:59:04 prints 23:59).
TEST(Formatting, DatesInSpanish) {
    struct Caso {
        QDateTime valor;
        const char* formato;
        const char* texto;
    };
    const Caso casos[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(9, 7)), "d/mmm/yyyy h:nn", "5/ene/2026 9:07"},
        {QDateTime(QDate(2026, 8, 31), QTime(23, 59, 4)), "d/mmm/yyyy h:nn", "31/ago/2026 23:59"},
        {QDateTime(QDate(2026, 12, 1), QTime(0, 0)), "dd/mm/yy hh:nn:ss", "01/12/26 00:00:00"},
        {QDateTime(QDate(2026, 9, 15), QTime(13, 5)), "d 'de' mmmm 'de' yyyy", "15 de septiembre de 2026"},
        {QDateTime(QDate(2026, 5, 2), QTime(8, 30)), "'Venta: 'd/mmm/yyyy h:nn", "Venta: 2/may/2026 8:30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        EXPECT_EQ(tickets::formatoFecha(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto));
    }
}

TEST(Formatting, ValuesAsPrinted) {
    struct Caso {
        QVariant valor;
        const char* formato;
        bool vacioSiCero;
        const char* texto;
    };
    // With no format, numbers print in their shortest form and dates, times and date-times fall
    // back to d/mmm/yyyy and h:nn. Text ignores a numeric format. Decimal::fromRaw(2675, 3) is
    // exactly 2.675 and prints "$2.68". fromRaw(-125, 3) is -0.125 and rounds away from zero to
    // -0.13. fromRaw(4, 7) is 0.0000004 and blanks as zero. The last row has 18 significant
    // digits, more than a double keeps, yet its cents come out exact.
    const Caso casos[] = {
        {QVariant(), "$#,0.00;-$#,0.00", false, ""},
        {QVariant(0.0), "#,0.00;-#,0.00", true, ""},
        {QVariant(0.0000001), "#,0.00;-#,0.00", true, ""},
        {QVariant(10.0), "#,0.00;-#,0.00", true, "10.00"},
        {QVariant(2.5), "", false, "2.5"},
        {QVariant(3), "", false, "3"},
        {QVariant(QStringLiteral("A00000123")), "$#,0.00", false, "A00000123"},
        {QVariant(QDate(2026, 3, 4)), "", false, "4/mar/2026"},
        {QVariant(QTime(7, 5)), "", false, "7:05"},
        {QVariant(QDateTime(QDate(2026, 3, 4), QTime(7, 5))), "", false, "4/mar/2026 7:05"},
        // A NUMERIC column as read: its own digits, whatever a double would make of them.
        {QVariant::fromValue(db::Decimal::fromRaw(2675, 3)), "$#,0.00;-$#,0.00", false, "$2.68"},
        {QVariant::fromValue(db::Decimal::fromRaw(-125, 3)), "0.00", false, "-0.13"},
        {QVariant::fromValue(db::Decimal::fromRaw(2500000, 6)), "", false, "2.5"},
        {QVariant::fromValue(db::Decimal::fromRaw(4, 7)), "#,0.00;-#,0.00", true, ""},
        {QVariant::fromValue(db::Decimal::fromRaw(123456789012345678, 6)), "$#,0.00;-$#,0.00", false,
         "$123,456,789,012.35"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(tickets::formatoValor(c.valor, QString::fromUtf8(c.formato), c.vacioSiCero),
                  QString::fromUtf8(c.texto));
    }
}

} // namespace
