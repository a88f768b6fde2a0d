/*
 * Checks the reprint list end to end: three documents are made on a fresh register, then
 * `Reimpresion` pages them newest first, filters them by register, day and folio text, orders the
 * whole company's list by date and time, and serves a snapshot that only shows later documents
 * after `reiniciar()`.
 */
#include "documents/DocFixture.h"
#include "documents/Reimpresion.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {

// The reprint list: newest first, a page at a time, by register, day and folio, and a snapshot
// that the screen renews at each opening.
TEST(Reprint, PagesAndFilters) {
    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    const int caja = nuevaCaja(QStringLiteral("RP"), 7);
    QStringList folios;
    for (int i = 0; i < 3; ++i)
        folios << gen.GenerarOV(datos(guardarOrden({lineaCafe()}), caja)).folio;
    ASSERT_EQ(folios, (QStringList{QStringLiteral("RP0000007"), QStringLiteral("RP0000008"),
                                   QStringLiteral("RP0000009")}));

    documents::Reimpresion r(*d);
    // The snapshot is taken here, so the fourth document made at the end stays hidden until the
    // next `reiniciar()`.
    r.reiniciar();
    // Flattens one page to its folios; `mas` reports whether a further page exists, and callers
    // pass nullptr when they don't need it.
    auto pagina = [&](documents::FiltroReimpresion f, int n, int tamano, bool* mas) {
        QStringList l;
        for (const auto& doc : r.Pagina(f, n, tamano, mas))
            l << doc.folio;
        return l;
    };
    documents::FiltroReimpresion deLaCaja;
    deLaCaja.cajaId = caja;
    bool mas = false;
    // Page 0 of size 2 holds the newest two (RP0000009, RP0000008) with more to come; page 1 holds
    // only RP0000007.
    EXPECT_EQ(pagina(deLaCaja, 0, 2, &mas), (QStringList{folios[2], folios[1]}));
    EXPECT_TRUE(mas);
    EXPECT_EQ(pagina(deLaCaja, 1, 2, &mas), QStringList{folios[0]});
    EXPECT_FALSE(mas);

    struct Caso {
        const char* nombre;
        QDate fecha;
        QString folio;
        QStringList esperado;
    };
    // The server's date is used, so the "today" case matches the day the documents were stamped
    // with.
    const QDate hoy = scalar(*d, QStringLiteral("select current_date from rdb$database")).toDate();
    const Caso casos[] = {
        {"today", hoy, {}, {folios[2], folios[1], folios[0]}},
        {"another day", hoy.addDays(-1), {}, {}},
        {"part of a folio, in any case", {}, QStringLiteral("p0000008"), {folios[1]}},
        {"a folio of another register", {}, QStringLiteral("ZZ"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the register filter, so only this register's three documents can
        // match.
        documents::FiltroReimpresion f = deLaCaja;
        f.fecha = c.fecha;
        f.folio = c.folio;
        EXPECT_EQ(pagina(f, 0, 10, nullptr), c.esperado);
    }

    // Every register: this register's documents are among the newest of the company.
    const auto todas = r.Pagina({}, 0, 500, nullptr);
    int deEsta = 0;
    for (const auto& doc : todas)
        deEsta += folios.contains(doc.folio) ? 1 : 0;
    EXPECT_EQ(deEsta, 3);
    for (size_t i = 1; i < todas.size(); ++i)
        EXPECT_GE(QDateTime(todas[i - 1].fecha, todas[i - 1].hora), QDateTime(todas[i].fecha, todas[i].hora));

    // A document made meanwhile appears when the screen opens again.
    const QString cuarto = gen.GenerarOV(datos(guardarOrden({lineaCafe()}), caja)).folio;
    // Still 3: the snapshot from `reiniciar()` predates the fourth document.
    EXPECT_EQ(pagina(deLaCaja, 0, 10, nullptr).size(), 3);
    r.reiniciar();
    EXPECT_EQ(pagina(deLaCaja, 0, 10, nullptr).first(), cuarto);
}

} // namespace
