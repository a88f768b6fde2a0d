#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"
#include "documents/StationProcess.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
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

// Another station's statement that starts with `sql` is running (waiting on a row A holds).
bool esperando(db::Database& look, const QString& sql) {
    return scalar(look,
                  QStringLiteral(
                      "select count(*) from mon$statements s where s.mon$state = 1 and "
                      "s.mon$attachment_id <> current_connection and s.mon$sql_text starting with :S"),
                  {{QStringLiteral("S"), sql}})
               .toInt() > 0;
}
bool esperar(db::Database& look, const QString& sql) {
    return QTest::qWaitFor([&] { return esperando(look, sql); }, 60000);
}

struct ClashCase {
    const char* name;
    bool bWaitsOnA; // B reaches the counter while A still holds it, else after A committed
};

// Two stations on one register at the same moment. A takes the counter and stops after its
// header; B has already started its document. Whether B runs into A's hold on the counter
// (and waits for A's commit) or meets A's committed counter, B takes the next number: no
// Retry, no folio skipped, both documents complete.
TEST(Stations, TwoStationsOnOneRegisterBothGetTheirDocument) {
    const ClashCase cases[] = {{"B meets A's committed counter", false}, {"B waits on A's lock", true}};
    auto look = conectarAdmin();
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(QStringLiteral("C"), 1);
        const int ordenA = guardarOrden({lineaCombo(), lineaCafe()});
        const int ordenB = guardarOrden({lineaCombo(), lineaCafe()});
        StationProcess a(caja, {ordenA}, OpcionesProceso::pausaEn(QStringLiteral("Encabezado")));
        a.expectLine(QStringLiteral("LISTO"));
        a.expectLine(QStringLiteral("PAUSA"));
        StationProcess b(caja, {ordenB}, OpcionesProceso::pausaEn(QStringLiteral("Iniciado")));
        b.expectLine(QStringLiteral("LISTO"));
        b.expectLine(QStringLiteral("PAUSA"));
        if (c.bWaitsOnA) {
            b.send();
            ASSERT_TRUE(esperar(*look, QStringLiteral("select CONSECUTIVO from FOLIOS_CAJAS")))
                << "station B never waited on the counter";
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
        EXPECT_EQ(hb.reintentos, 0);
        EXPECT_EQ(hb.conflictos, 0); // B waited its turn instead of clashing
        EXPECT_EQ(ha.folio, folio(QStringLiteral("C"), 1));
        EXPECT_EQ(hb.folio, folio(QStringLiteral("C"), 2));
        EXPECT_EQ(consecutivo(caja), 3);
        EXPECT_EQ(documentos(caja), 2);
        expectDocumentoCompleto(*look, caja, ordenA, ha.folio);
        expectDocumentoCompleto(*look, caja, ordenB, hb.folio);
    }
}

// The register's folios, in order.
std::vector<QString> foliosDeCaja(db::Database& look, int caja) {
    std::vector<QString> out;
    for (const QVariant& v :
         zvtest::column(look, QStringLiteral("select FOLIO from DOCTOS_PV where CAJA_ID = :C order by FOLIO"),
                        {{QStringLiteral("C"), caja}}))
        out.push_back(v.toString());
    return out;
}

std::vector<QString> foliosSeguidos(const QString& serie, int desde, int cuantos) {
    std::vector<QString> out;
    for (int n = desde; n < desde + cuantos; ++n)
        out.push_back(folio(serie, n));
    return out;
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
    StationProcess s0(caja, ordenes[0], OpcionesProceso::esperando()),
        s1(caja, ordenes[1], OpcionesProceso::esperando());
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
    EXPECT_EQ(foliosDeCaja(*look, caja), foliosSeguidos(QStringLiteral("L"), 1, 2 * kPorEstacion));
}

// Eight station processes save 25 orders each on one register at once. They queue on the
// register's counter: 200 documents whose folios run from 1 to 200, none repeated and none
// skipped, no Retry box, every document whole and every order stamped with its own folio.
TEST(Stations, EightStationsOnOneRegisterTakeConsecutiveFolios) {
    constexpr int kEstaciones = 8, kPorEstacion = 25, kTotal = kEstaciones * kPorEstacion;
    const int caja = nuevaCaja(QStringLiteral("Q"), 1);
    std::vector<std::vector<int>> ordenes(kEstaciones);
    for (auto& o : ordenes)
        for (int i = 0; i < kPorEstacion; ++i)
            o.push_back(guardarOrden({lineaCombo(), lineaCafe()}));
    std::vector<std::unique_ptr<StationProcess>> estaciones;
    for (const auto& o : ordenes)
        estaciones.push_back(std::make_unique<StationProcess>(caja, o, OpcionesProceso::esperando()));
    for (auto& s : estaciones)
        s->expectLine(QStringLiteral("LISTO"));
    for (auto& s : estaciones)
        s->send();
    for (auto& s : estaciones) {
        for (int i = 0; i < kPorEstacion; ++i)
            s->expectLine(QStringLiteral("HECHO"));
        ASSERT_TRUE(s->finishedOk());
    }

    auto look = conectarAdmin();
    std::map<int, QString> folioDeOrden;
    for (const auto& s : estaciones)
        for (const Hecho& h : s->hechos()) {
            // They queued: no Retry box, and no attempt thrown away on a conflict.
            EXPECT_EQ(h.reintentos, 0) << h.folio.toStdString();
            EXPECT_EQ(h.conflictos, 0) << h.folio.toStdString();
            folioDeOrden[h.orden] = h.folio;
        }
    ASSERT_EQ(folioDeOrden.size(), size_t(kTotal));
    EXPECT_EQ(foliosDeCaja(*look, caja), foliosSeguidos(QStringLiteral("Q"), 1, kTotal));
    EXPECT_EQ(consecutivo(caja), kTotal + 1);

    std::map<int, QString> sellos;
    for (const QVariantMap& r :
         rows(*look,
              QStringLiteral(
                  "select t.ZORVAN_OVT_TEMP_ID, t.FOLIO from ZORVAN_OVT_TEMP t where exists (select 1 "
                  "from DOCTOS_PV v where v.CAJA_ID = :C and v.FOLIO = t.FOLIO)"),
              {{QStringLiteral("C"), caja}}))
        sellos[r.value(QStringLiteral("ZORVAN_OVT_TEMP_ID")).toInt()] =
            r.value(QStringLiteral("FOLIO")).toString();
    EXPECT_EQ(sellos, folioDeOrden);
    // Whole documents: the kit with its three linked components and the coffee, totals 145.
    const QVariantMap c{{QStringLiteral("C"), caja}};
    EXPECT_EQ(
        scalar(*look,
               QStringLiteral("select count(*) from DOCTOS_PV_DET d join DOCTOS_PV v on v.DOCTO_PV_ID = "
                              "d.DOCTO_PV_ID where v.CAJA_ID = :C"),
               c)
            .toInt(),
        5 * kTotal);
    EXPECT_EQ(scalar(*look,
                     QStringLiteral(
                         "select count(*) from SUB_MOVTOS_PV s join DOCTOS_PV_DET d on d.DOCTO_PV_DET_ID "
                         "= s.DOCTO_PV_DET_ID join DOCTOS_PV v on v.DOCTO_PV_ID = d.DOCTO_PV_ID where "
                         "v.CAJA_ID = :C"),
                     c)
                  .toInt(),
              3 * kTotal);
    EXPECT_EQ(scalar(*look,
                     QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C and "
                                    "abs(IMPORTE_NETO + TOTAL_IMPUESTOS - 145) > 0.001"),
                     c)
                  .toInt(),
              0);
}

// One saved order sent by two stations at once (one saving it, the other picking it from the
// orders without a document): the second waits for the first, then is told the order already
// has its document. One document, one folio taken.
TEST(Stations, TheSameOrderFromTwoStationsMakesOneDocument) {
    auto look = conectarAdmin();
    const int caja = nuevaCaja(QStringLiteral("U"), 1);
    const int orden = guardarOrden({lineaCombo(), lineaCafe()});
    StationProcess a(caja, {orden}, OpcionesProceso::pausaEn(QStringLiteral("Encabezado")));
    a.expectLine(QStringLiteral("LISTO"));
    a.expectLine(QStringLiteral("PAUSA"));
    StationProcess b(caja, {orden}, OpcionesProceso::esperando());
    b.expectLine(QStringLiteral("LISTO"));
    b.send();
    ASSERT_TRUE(esperar(*look, QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP")))
        << "station B never waited on the order";
    a.send();
    a.expectLine(QStringLiteral("HECHO"));
    ASSERT_TRUE(a.finishedOk());
    const QString error = b.expectLine(QStringLiteral("ERROR"));
    EXPECT_TRUE(error.contains(QStringLiteral("ya tiene su documento, con el folio U00000001")))
        << error.toStdString();
    EXPECT_FALSE(b.finishedOk());
    EXPECT_EQ(documentos(caja), 1);
    EXPECT_EQ(consecutivo(caja), 2);
    expectDocumentoCompleto(*look, caja, orden, folio(QStringLiteral("U"), 1));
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
            StationProcess s(caja, {orden}, OpcionesProceso::pausaEn(QString::fromLatin1(c.paso)));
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

// A station that holds the register's counter and never lets go (its cable was pulled in the
// middle of "Guardar") must not freeze the others: they give up after the lock time-out and a
// retry, say what is held, and leave the order saved for "Órdenes sin documento". Once the
// holder is gone, the order's document is made with the next folio, none skipped.
TEST_F(WithGenerator, ACounterHeldTooLongIsToldInsteadOfWaitedFor) {
    const int previo = db::Transaction::lockTimeout();
    db::Transaction::setLockTimeout(1);
    struct Restaura {
        int s;
        ~Restaura() { db::Transaction::setLockTimeout(s); }
    } restaura{previo};

    const int caja = nuevaCaja(QStringLiteral("T"), 40);
    const int orden = guardarOrden({lineaCafe()});
    auto holder = conectarEstacion();
    db::Transaction held(*holder, db::Transaction::Isolation::ReadCommitted);
    held.start();
    db::Query lock(*holder, held);
    lock.setSql(QStringLiteral(
        "select CONSECUTIVO from FOLIOS_CAJAS where CAJA_ID = :C and TIPO_DOCTO = 'O' with lock"));
    lock.setParam(QStringLiteral("C"), caja);
    lock.open();
    lock.close();

    try {
        gen->GenerarOV(datos(orden, caja));
        FAIL() << "the document was made while another station held the counter";
    } catch (const documents::DocumentoNoGenerado& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("contador de folios")) &&
                    e.message().contains(QStringLiteral("Órdenes sin documento")))
            << e.message().toStdString();
    }
    EXPECT_EQ(documentos(caja), 0);
    EXPECT_EQ(consecutivo(caja), 40);

    held.rollback();
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(orden, caja));
    EXPECT_EQ(doc.folio, folio(QStringLiteral("T"), 40));
    EXPECT_EQ(consecutivo(caja), 41);
    // The document transaction does not idle once the sale is made.
    EXPECT_FALSE(gen->transaccion().active());
}
