/*
 * Converts between QColor and the stored colour text: either a name from kNames or "$" followed by
 * hexadecimal in blue-green-red order. Reading trims the text and accepts either form; writing
 * prefers the name whenever the colour has one. Both directions go through the same bgr packing,
 * where the low byte is red.
 */
#include "schema/ColourText.h"

#include <array>

namespace schema {
namespace {

struct NamedColour {
    const char* name;
    unsigned bgr; // 0x00BBGGRR
};

// The sixteen basic colours and the four extra named ones of the toolkit's table, in its
// order (a value listed twice would be written by its first name).
constexpr std::array<NamedColour, 20> kNames{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

// The low byte is red, so 0x0000FF gives QColor(255, 0, 0).
QColor fromBgr(unsigned bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

std::optional<QColor> colourFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('$'))) {
        const QStringView digits = QStringView(t).mid(1);
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        for (const QChar c : digits) {
            const char16_t u = c.unicode();
            // Only hexadecimal digits pass, so a sign or an inner space is refused before the
            // number is converted.
            if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
                return std::nullopt;
        }
        const uint v = digits.toUInt(nullptr, 16);
        // Eight digits with a nonzero top byte, such as "$01000000", are refused.
        if ((v >> 24) != 0)
            return std::nullopt;
        return fromBgr(v);
    }
    // The first name matching without regard to case wins, so "CLRED" reads as red.
    for (const NamedColour& n : kNames) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return fromBgr(n.bgr);
    }
    return std::nullopt;
}

QString colourToText(const QColor& colour) {
    if (!colour.isValid())
        return {};
    const QRgb rgb = colour.rgb();
    // QColor(255, 0, 0) packs to 0x0000FF and is written as "clRed".
    const unsigned bgr = unsigned(qRed(rgb)) | unsigned(qGreen(rgb)) << 8 | unsigned(qBlue(rgb)) << 16;
    for (const NamedColour& n : kNames) {
        if (n.bgr == bgr)
            return QLatin1String(n.name);
    }
    // A colour with no name, such as red 0x12, green 0x34, blue 0x56, packs to 0x563412 and is
    // written as "$00563412", zero-padded to eight digits.
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace schema
