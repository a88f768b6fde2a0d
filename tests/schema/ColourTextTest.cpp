/*
 * Tests the conversion between QColor and the stored colour text. Two forms are accepted: "$"
 * followed by up to eight hex digits laid out as 00BBGGRR, or a "cl" name from the table below,
 * read without regard to case or surrounding spaces. Writing uses the name when the red, green and
 * blue match a table entry, eight hex digits otherwise, and empty text for an invalid colour. The
 * last test checks that written text reads back unchanged.
 */
#include "schema/ColourText.h"

#include <gtest/gtest.h>

using schema::colourFromText;
using schema::colourToText;

namespace {

// Pairs a colour name with its colour; the table is used both for reading and for writing.
struct Named {
    const char* name;
    QColor colour;
};

// The toolkit's colour names with their red, green and blue.
const Named kNamed[] = {
    {"clBlack", QColor(0, 0, 0)},
    {"clMaroon", QColor(128, 0, 0)},
    {"clGreen", QColor(0, 128, 0)},
    {"clOlive", QColor(128, 128, 0)},
    {"clNavy", QColor(0, 0, 128)},
    {"clPurple", QColor(128, 0, 128)},
    {"clTeal", QColor(0, 128, 128)},
    {"clGray", QColor(128, 128, 128)},
    {"clSilver", QColor(192, 192, 192)},
    {"clRed", QColor(255, 0, 0)},
    {"clLime", QColor(0, 255, 0)},
    {"clYellow", QColor(255, 255, 0)},
    {"clBlue", QColor(0, 0, 255)},
    {"clFuchsia", QColor(255, 0, 255)},
    {"clAqua", QColor(0, 255, 255)},
    {"clWhite", QColor(255, 255, 255)},
    {"clMoneyGreen", QColor(192, 220, 192)},
    {"clSkyBlue", QColor(166, 202, 240)},
    {"clCream", QColor(255, 251, 240)},
    {"clMedGray", QColor(160, 160, 164)},
};

} // namespace

// Blue is the high byte and red the low one, so "$00123456" gives red 0x56, green 0x34 and blue
// 0x12.
TEST(ColourText, ReadsBothForms) {
    const struct {
        const char* text;
        QColor colour;
    } cases[] = {
        {"$000080FF", QColor(255, 128, 0)}, // the installed orange: red FF, green 80, blue 00
        {"$00FF0000", QColor(0, 0, 255)},
        {"$00123456", QColor(0x56, 0x34, 0x12)},
        {"$00abcdef", QColor(0xef, 0xcd, 0xab)},
        {"$FF", QColor(255, 0, 0)}, // fewer digits are the low bytes
        {"clRed", QColor(255, 0, 0)},
        {"CLRED", QColor(255, 0, 0)},
        {"clskyblue", QColor(166, 202, 240)},
        {" clNavy ", QColor(0, 0, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = colourFromText(QLatin1String(c.text));
        ASSERT_TRUE(got.has_value());
        // Only rgb() is compared, so alpha plays no part in the result.
        EXPECT_EQ(got->rgb(), c.colour.rgb());
    }
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        const auto got = colourFromText(QLatin1String(n.name));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->rgb(), n.colour.rgb());
    }
}

// Refused: empty text, a bare "$", non-hex digits, nine digits, a nonzero top byte, the "#" and
// "0x" notations, unknown names, and signs.
TEST(ColourText, RefusesWhatIsNoColour) {
    for (const char* text : {"", "$", "$0000GG00", "$000000000", "$01000000", "$FF00000F", "red", "#ff0000",
                             "clNoColour", "0x0000FF", "$-1", "$+FF"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(colourFromText(QLatin1String(text)).has_value());
    }
}

// A name is preferred whenever one exists. Otherwise the hex is padded to eight digits, so red 1
// becomes "$00000001".
TEST(ColourText, WritesNamesWhereTheyExistAndHexOtherwise) {
    for (const Named& n : kNamed)
        EXPECT_EQ(colourToText(n.colour), QLatin1String(n.name));
    const struct {
        QColor colour;
        const char* text;
    } cases[] = {
        {QColor(255, 128, 0), "$000080FF"},
        {QColor(0x56, 0x34, 0x12), "$00123456"},
        {QColor(1, 0, 0), "$00000001"},
        {QColor(255, 0, 0, 40), "clRed"}, // alpha has no place in the text
        {QColor(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourToText(c.colour), QLatin1String(c.text));
}

// Besides the named colours, each channel in turn takes the edge values 0, 1, 0x7f, 0x80, 0xfe and
// 0xff, while the other channels stay fixed.
TEST(ColourText, EveryWrittenTextReadsBackAsTheSameColour) {
    std::vector<QColor> colours;
    for (const Named& n : kNamed)
        colours.push_back(n.colour);
    for (int v : {0, 1, 0x7f, 0x80, 0xfe, 0xff})
        colours.insert(colours.end(), {QColor(v, 0x10, 0xa0), QColor(0x33, v, 0x44), QColor(0xc1, 0x02, v)});
    for (const QColor& c : colours) {
        const QString text = colourToText(c);
        SCOPED_TRACE(text.toStdString());
        const auto back = colourFromText(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->rgb(), c.rgb());
    }
}
