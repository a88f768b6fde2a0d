#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

class Failure : public ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        gen->retryHeader = [this](const QString& error) {
            errors << error;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
    }
    // A document of another station that already holds `folio` on the register.
    void folioTomado(int caja, const QString& folio) {
        exec(*look,
             QStringLiteral(
                 "insert into DOCTOS_PV (DOCTO_PV_ID, TIPO_DOCTO, CAJA_ID, CAJERO_ID, ALMACEN_ID, FOLIO, "
                 "FECHA, CLIENTE_ID, MONEDA_ID, ESTATUS) values (gen_id(ID_DOCTOS, 1), 'O', :C, :CJ, :A, "
                 ":F, current_date, :CL, 1, 'P')"),
             {{QStringLiteral("C"), caja},
              {QStringLiteral("CJ"), cat.cajero},
              {QStringLiteral("A"), cat.almacen},
              {QStringLiteral("F"), folio},
              {QStringLiteral("CL"), cat.cliente}});
    }
    QVariant folioOrden(int orden) {
        return scalar(*look,
                      QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                      {{QStringLiteral("ID"), orden}});
    }
    QList<bool> answers;
    QStringList errors;
};

// A line the server refuses after the header is written: nothing of the document may stay
// pending for the next save to commit, and the saved working order stays as it was.
TEST_F(Failure, LineFailureRollsBackTheWholeDocument) {
    const int caja = nuevaCaja(QStringLiteral("F"), 20);
    Linea malo = lineaCafe();
    malo.articulo = cat.rechazado;
    const int orden = guardarOrden({lineaCombo(), malo});

    try {
        gen->GenerarOV(datos(orden, caja));
        FAIL() << "the refused line did not stop the document";
    } catch (const documents::DocumentoNoGenerado& e) {
        EXPECT_EQ(e.idOVTemp(), orden);
        EXPECT_TRUE(e.message().contains(QString::number(orden))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Partida rechazada por la prueba")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(gen->transaccion().active());
    EXPECT_TRUE(errors.isEmpty()); // not a header failure
    EXPECT_EQ(documentos(caja), 0);
    EXPECT_EQ(consecutivo(caja), 20);
    EXPECT_FALSE(folioOrden(orden).isValid());
    EXPECT_EQ(
        scalar(*look,
               QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = :ID"),
               {{QStringLiteral("ID"), orden}})
            .toInt(),
        2);

    // The next save on the same generator commits only its own document, with the folio
    // the failed one never took.
    const auto next = gen->GenerarOV(datos(guardarOrden({lineaCafe()}), caja));
    EXPECT_EQ(next.folio, QStringLiteral("F00000020"));
    EXPECT_EQ(documentos(caja), 1);
    EXPECT_EQ(lineasDocumento(*look, next.doctoPvId).size(), 1u);
    EXPECT_EQ(consecutivo(caja), 21);
    EXPECT_FALSE(folioOrden(orden).isValid());
}

struct RetryCase {
    const char* name;
    std::vector<const char*> taken; // folios other documents already hold
    QList<bool> answers;
    int boxes;         // header failure boxes shown
    const char* folio; // the document's folio; nullptr: cancelled
    int counterAfter;
};

// Header failures, driven by folios that are already taken on the register (counter at 5).
TEST_F(Failure, HeaderFailureRetriesWithTheNextFolioOrCancels) {
    const RetryCase cases[] = {
        {"one retry", {"H00000005"}, {true}, 1, "H00000006", 7},
        {"two retries", {"H00000005", "H00000006"}, {true, true}, 2, "H00000007", 8},
        {"cancel", {"H00000005"}, {false}, 1, nullptr, 5},
        {"retry then cancel", {"H00000005", "H00000006"}, {true, false}, 2, nullptr, 6},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(QStringLiteral("H"), 5);
        for (const char* f : c.taken)
            folioTomado(caja, QString::fromLatin1(f));
        answers = c.answers;
        errors.clear();
        const int orden = guardarOrden({lineaCombo(), lineaCafe()});
        if (c.folio) {
            const auto doc = gen->GenerarOV(datos(orden, caja));
            EXPECT_EQ(doc.folio, QString::fromLatin1(c.folio));
            EXPECT_EQ(lineasDocumento(*look, doc.doctoPvId).size(), 5u);
            EXPECT_EQ(folioOrden(orden).toString(), doc.folio);
            EXPECT_EQ(documentos(caja), int(c.taken.size()) + 1);
        } else {
            EXPECT_THROW(gen->GenerarOV(datos(orden, caja)), documents::EncabezadoCancelado);
            EXPECT_FALSE(gen->transaccion().active());
            EXPECT_EQ(documentos(caja), int(c.taken.size()));
            EXPECT_FALSE(folioOrden(orden).isValid());
        }
        EXPECT_EQ(errors.size(), c.boxes);
        for (const QString& e : errors)
            EXPECT_TRUE(e.contains(QStringLiteral("UQ_DOCTOS_PV_FOLIO"))) << e.toStdString();
        EXPECT_EQ(consecutivo(caja), c.counterAfter);
        // No line of this register's documents without its header, and none beyond the
        // documents that exist.
        EXPECT_EQ(
            scalar(*look,
                   QStringLiteral("select count(*) from DOCTOS_PV_DET d join DOCTOS_PV v on v.DOCTO_PV_ID = "
                                  "d.DOCTO_PV_ID where v.CAJA_ID = :C"),
                   {{QStringLiteral("C"), caja}})
                .toInt(),
            c.folio ? 5 : 0);
    }
}

TEST_F(Failure, WithoutRetryCallbackTheHeaderFailureCancels) {
    gen->retryHeader = nullptr;
    const int caja = nuevaCaja(QStringLiteral("N"), 1);
    folioTomado(caja, QStringLiteral("N00000001"));
    EXPECT_THROW(gen->GenerarOV(datos(guardarOrden({lineaCafe()}), caja)), documents::EncabezadoCancelado);
    EXPECT_EQ(documentos(caja), 1);
    EXPECT_EQ(consecutivo(caja), 1);
}

} // namespace
