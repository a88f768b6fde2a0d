#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"
#include "documents/StationProcess.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace doctest;

namespace {

// Everything one saved order must have in the ERP: header with folio, the kit with its three
// linked components, the coffee, totals, and the stamped working order.
void expectDocumentoCompleto(db::Database& look, int caja, int orden, const QString& folio) {
    const auto h = rows(look, QStringLiteral("select * from DOCTOS_PV where CAJA_ID = :C and FOLIO = :F"),
                        {{QStringLiteral("C"), caja}, {QStringLiteral("F"), folio}});
    ASSERT_EQ(h.size(), 1u) << folio.toStdString();
    const int docto = h[0].value(QStringLiteral("DOCTO_PV_ID")).toInt();
    EXPECT_NEAR(h[0].value(QStringLiteral("IMPORTE_NETO")).toDouble() +
                    h[0].value(QStringLiteral("TOTAL_IMPUESTOS")).toDouble(),
                145.0, 1e-6);
    const auto lines = lineasDocumento(look, docto);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(componentesDe(look, lines[0].value(QStringLiteral("DOCTO_PV_DET_ID")).toInt()).size(), 3u);
    EXPECT_EQ(scalar(look, QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                     {{QStringLiteral("ID"), orden}})
                  .toString(),
              folio);
}

QString folio(const QString& serie, int n) {
    return serie + QStringLiteral("%1").arg(n, 9 - int(serie.size()), 10, QLatin1Char('0'));
}

// Station B's counter update waits for station A's document, then conflicts.
bool updateWaiting(db::Database& look) {
    return scalar(look, QStringLiteral("select count(*) from mon$statements s where s.mon$state = 1 and "
                                       "s.mon$attachment_id <> current_connection and s.mon$sql_text like "
                                       "'UPDATE FOLIOS_CAJAS%'"))
               .toInt() > 0;
}

struct ClashCase {
    const char* name;
    bool bWaitsOnA; // B reaches the counter while A still holds it, else after A committed
};

// Two stations on one register at the same moment. A takes the counter and stops after its
// header; B has already taken its snapshot. Whether B runs into A's lock (and waits) or meets
// A's committed counter, its counter update conflicts, its header fails, Retry moves the
// counter and B's document gets the next free folio. Both documents are complete.
TEST(Stations, TwoStationsOnOneRegisterBothGetTheirDocument) {
    const ClashCase cases[] = {{"B meets A's committed counter", false}, {"B waits on A's lock", true}};
    auto look = conectarAdmin();
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(QStringLiteral("C"), 1);
        const int ordenA = guardarOrden({lineaCombo(), lineaCafe()});
        const int ordenB = guardarOrden({lineaCombo(), lineaCafe()});
        StationProcess a(caja, {ordenA}, QStringLiteral("Encabezado"));
        a.expectLine(QStringLiteral("LISTO"));
        a.expectLine(QStringLiteral("PAUSA"));
        StationProcess b(caja, {ordenB}, QStringLiteral("Iniciado"));
        b.expectLine(QStringLiteral("LISTO"));
        b.expectLine(QStringLiteral("PAUSA"));
        if (c.bWaitsOnA) {
            b.send();
            QElapsedTimer t;
            t.start();
            while (!updateWaiting(*look) && t.elapsed() < 60000)
                QThread::msleep(50);
            ASSERT_TRUE(updateWaiting(*look)) << "station B never waited on the counter";
        }
        a.send();
        a.expectLine(QStringLiteral("HECHO"));
        ASSERT_TRUE(a.finishedOk());
        if (!c.bWaitsOnA)
            b.send();
        b.expectLine(QStringLiteral("HECHO"));
        ASSERT_TRUE(b.finishedOk());

        ASSERT_EQ(a.hechos().size(), 1u);
        ASSERT_EQ(b.hechos().size(), 1u);
        const Hecho ha = a.hechos()[0], hb = b.hechos()[0];
        EXPECT_EQ(ha.reintentos, 0);
        EXPECT_EQ(hb.reintentos, 1);
        EXPECT_EQ(ha.folio, folio(QStringLiteral("C"), 1));
        // Retry moved the counter past A's folio once more: 2 is skipped.
        EXPECT_EQ(hb.folio, folio(QStringLiteral("C"), 3));
        EXPECT_EQ(consecutivo(caja), 4);
        EXPECT_EQ(documentos(caja), 2);
        expectDocumentoCompleto(*look, caja, ordenA, ha.folio);
        expectDocumentoCompleto(*look, caja, ordenB, hb.folio);
    }
}

// Free run: two stations saving a batch each on the same register at once lose no order
// and repeat no folio.
TEST(Stations, TwoStationsSavingBatchesRepeatNoFolio) {
    constexpr int kPorEstacion = 8;
    const int caja = nuevaCaja(QStringLiteral("L"), 1);
    std::vector<int> ordenes[2];
    for (auto& o : ordenes)
        for (int i = 0; i < kPorEstacion; ++i)
            o.push_back(guardarOrden({lineaCombo(), lineaCafe()}));
    StationProcess s0(caja, ordenes[0], {}, true), s1(caja, ordenes[1], {}, true);
    s0.expectLine(QStringLiteral("LISTO"));
    s1.expectLine(QStringLiteral("LISTO"));
    s0.send();
    s1.send();
    for (int i = 0; i < kPorEstacion; ++i) {
        s0.expectLine(QStringLiteral("HECHO"));
        s1.expectLine(QStringLiteral("HECHO"));
    }
    ASSERT_TRUE(s0.finishedOk());
    ASSERT_TRUE(s1.finishedOk());

    auto look = conectarAdmin();
    QSet<QString> folios;
    int maxNumero = 0;
    for (const StationProcess* s : {&s0, &s1})
        for (const Hecho& h : s->hechos()) {
            folios.insert(h.folio);
            maxNumero = qMax(maxNumero, h.folio.mid(1).toInt());
            expectDocumentoCompleto(*look, caja, h.orden, h.folio);
        }
    EXPECT_EQ(folios.size(), 2 * kPorEstacion);
    EXPECT_EQ(documentos(caja), 2 * kPorEstacion);
    EXPECT_GT(consecutivo(caja), maxNumero);
}

struct KillCase {
    const char* paso;
    bool completo; // the document was committed before the kill
};

// A station killed in the middle of a save: afterwards the ERP holds the whole document or
// nothing of it, the counter says which, and the register goes on working.
TEST(Stations, KilledStationLeavesAWholeDocumentOrNone) {
    const KillCase cases[] = {{"Encabezado", false},
                              {"Partida", false},
                              {"Totales", false},
                              {"Sellado", false},
                              {"Confirmado", true}};
    auto look = conectarAdmin();
    auto station = conectarEstacion();
    documents::GeneradorOV gen(*station);
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.paso);
        const int caja = nuevaCaja(QStringLiteral("M"), 1);
        const int orden = guardarOrden({lineaCombo(), lineaCafe()});
        {
            StationProcess s(caja, {orden}, QString::fromLatin1(c.paso));
            s.expectLine(QStringLiteral("LISTO"));
            s.expectLine(QStringLiteral("PAUSA"));
            s.kill();
        }
        if (c.completo) {
            expectDocumentoCompleto(*look, caja, orden, folio(QStringLiteral("M"), 1));
            EXPECT_EQ(consecutivo(caja), 2);
        } else {
            EXPECT_EQ(documentos(caja), 0);
            EXPECT_EQ(consecutivo(caja), 1);
            EXPECT_FALSE(
                scalar(*look,
                       QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                       {{QStringLiteral("ID"), orden}})
                    .isValid());
        }
        // The dead station's locks are gone: the order (or a new one) is saved with the
        // folio the counter holds.
        const int siguiente = c.completo ? guardarOrden({lineaCombo(), lineaCafe()}) : orden;
        const auto doc = gen.GenerarOV(datos(siguiente, caja));
        EXPECT_EQ(doc.folio, folio(QStringLiteral("M"), c.completo ? 2 : 1));
        expectDocumentoCompleto(*look, caja, siguiente, doc.folio);
        EXPECT_EQ(documentos(caja), c.completo ? 2 : 1);
    }
}

} // namespace
