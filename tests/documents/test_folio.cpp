/*
 * Checks how a document's folio is built and taken. JustificarFolio shapes raw text into a
 * nine-character folio, and FolioCrudo makes that raw text from a series and a number.
 * GeneradorOV::FolioOrdenVenta reads a register's counter row and moves it; each test here runs it
 * inside the generator's own transaction, so commit or rollback decides whether the move stands.
 */
#include "db/Transaction.h"
#include "documents/DocFixture.h"
#include "documents/Folio.h"
#include "documents/GeneradorOV.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {

struct Shape {
    const char* raw; // UTF-8
    const char* folio;
};

// Per these cases, letters are upper-cased and zeros fill the gap up to nine characters; text
// already nine characters or longer gains no zeros, as A123456789 shows.
TEST(JustifiedFolio, ShapesRawTextToNineCharacters) {
    const Shape cases[] = {
        {"A123", "A00000123"},      {"57", "000000057"},          {"ab5", "AB0000005"},
        {"A-1", "A-0000001"},       {"ABCD12", "ABC000D12"},      {"", "000000000"},
        {"A12345678", "A12345678"}, {"A123456789", "A123456789"}, {"AB7", "AB0000007"},
        {"A17", "A00000017"},       {"é1", "é00000001"},          {"abcdefghij", "ABCDEFGHIJ"},
        {"x9ñ", "X0000009ñ"},
    };
    for (const Shape& c : cases)
        EXPECT_EQ(documents::JustificarFolio(QString::fromUtf8(c.raw)), QString::fromUtf8(c.folio)) << c.raw;
}

TEST(JustifiedFolio, RawTextIsSeriesThenPlainNumber) {
    // No padding at this stage: A1 and 7 give A17, which the counter test below expects justified
    // as A00000017.
    EXPECT_EQ(documents::FolioCrudo(QStringLiteral("A1"), 7), QStringLiteral("A17"));
    EXPECT_EQ(documents::FolioCrudo(QString(), 0), QStringLiteral("0"));
    EXPECT_EQ(documents::FolioCrudo(QStringLiteral("B"), 1200), QStringLiteral("B1200"));
}

struct Counter {
    QVariant serie;
    int consecutivo;
    const char* folio;
};

// The folio comes from the register's counter row, and taking it moves the counter;
// the move stands only when the document transaction commits.
TEST(SalesOrderFolio, FromTheRegisterCounter) {
    const Counter cases[] = {
        {QStringLiteral("A1"), 7, "A00000017"},   {QStringLiteral("AB"), 7, "AB0000007"},
        {QString::fromUtf8("é"), 1, "é00000001"}, {QVariant(), 57, "000000057"},
        {QStringLiteral("ab"), 5, "AB0000005"},
    };
    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    for (const Counter& c : cases) {
        const int caja = nuevaCaja(c.serie, c.consecutivo);
        gen.transaccion().start();
        // Each call runs inside the generator's transaction started just above; the counter is
        // read only after the commit, when it must have moved by one.
        EXPECT_EQ(gen.FolioOrdenVenta(caja), QString::fromUtf8(c.folio)) << c.folio;
        gen.transaccion().commit();
        EXPECT_EQ(consecutivo(caja), c.consecutivo + 1) << c.folio;
    }
}

TEST(SalesOrderFolio, RollbackLeavesTheCounter) {
    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    const int caja = nuevaCaja(QStringLiteral("R"), 40);
    gen.transaccion().start();
    EXPECT_EQ(gen.FolioOrdenVenta(caja), QStringLiteral("R00000040"));
    gen.transaccion().rollback();
    EXPECT_EQ(consecutivo(caja), 40);
}

TEST(SalesOrderFolio, RegisterWithoutCounterRowGivesZeros) {
    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    const int caja = nuevaCaja(QVariant(), 0, FilaFolio::Sin);
    gen.transaccion().start();
    // With no counter row there is nothing to move, so a second call in the same transaction gives
    // the same zeros.
    EXPECT_EQ(gen.FolioOrdenVenta(caja), QStringLiteral("000000000"));
    EXPECT_EQ(gen.FolioOrdenVenta(caja), QStringLiteral("000000000"));
    gen.transaccion().commit();
}

} // namespace
