#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

class Failure : public WithGenerator {
protected:
    void SetUp() override {
        WithGenerator::SetUp();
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

namespace {

struct RechazoCase {
    const char* name;
    QVariant serie;
    int consecutivo;
    bool conFolio;   // the register has its counter row
    int cliente;     // 0: the catalogue's customer
    bool sinPermiso; // the station's role loses UPDATE on FOLIOS_CAJAS
    const char* causa;
};

// Header failures where no other document holds the folio: each with its own message, no
// Retry box, nothing of the document kept, the counter where it was and the order saved
// without folio (it stays in the list of orders without a document).
TEST_F(Failure, HeaderRefusedForAnyOtherCauseKeepsTheOrderAndTheCounter) {
    const RechazoCase cases[] = {
        {"no counter row", QVariant(), 0, false, 0, false, "no tiene consecutivo de folios"},
        {"folio longer than the column", QStringLiteral("ABCDE"), 123456, true, 0, false,
         "el folio ABCDE123456 de la caja"},
        {"a constraint", QStringLiteral("K"), 3, true, 987654321, false, "rechazó el encabezado"},
        {"missing grant", QStringLiteral("G"), 3, true, 0, true, "no tiene permiso"},
    };
    for (const RechazoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(c.serie, c.consecutivo, c.conFolio ? FilaFolio::Con : FilaFolio::Sin);
        const int orden = guardarOrden({lineaCombo(), lineaCafe()});
        struct Permiso {
            db::Database& d;
            bool quitado;
            ~Permiso() {
                if (quitado)
                    exec(d, QStringLiteral("GRANT UPDATE ON FOLIOS_CAJAS TO USUARIO_MICROSIP"));
            }
        } permiso{*look, c.sinPermiso};
        if (c.sinPermiso)
            exec(*look, QStringLiteral("REVOKE UPDATE ON FOLIOS_CAJAS FROM USUARIO_MICROSIP"));
        // A connection of its own: rights are read when it attaches.
        auto estacion = conectarEstacion();
        documents::GeneradorOV g(*estacion);
        g.retryHeader = gen->retryHeader;
        errors.clear();
        documents::DatosOV d = datos(orden, caja);
        if (c.cliente)
            d.clienteId = c.cliente;
        try {
            g.GenerarOV(d);
            ADD_FAILURE() << "the header was not refused";
        } catch (const documents::DocumentoNoGenerado& e) {
            EXPECT_EQ(e.idOVTemp(), orden);
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("La orden %1 quedó guardada, pero su documento no se generó: ").arg(orden)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.causa))) << e.message().toStdString();
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(g.transaccion().active());
        EXPECT_EQ(documentos(caja), 0);
        if (c.conFolio) {
            EXPECT_EQ(consecutivo(caja), c.consecutivo);
        }
        EXPECT_FALSE(folioOrden(orden).isValid());
    }
}

struct ConflictoCase {
    const char* name;
    int conflictos; // attempts the server answers with a deadlock
    bool hecho;
};

// The server's deadlock or update conflict drops the attempt, counter move included, and the
// document starts again with the same folio; after kIntentos attempts the save is reported
// as not made, with nothing moved.
TEST_F(Failure, ConflictsStartTheDocumentAgainAFewTimesThenAreReported) {
    const ConflictoCase cases[] = {
        {"one conflict", 1, true},
        {"a conflict on every attempt", documents::GeneradorOV::kIntentos, false},
    };
    for (const ConflictoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(QStringLiteral("D"), 10);
        const int orden = guardarOrden({lineaCombo(), lineaCafe()});
        int lanzados = 0;
        gen->alPaso = [&](documents::GeneradorOV::Paso p) {
            if (p == documents::GeneradorOV::Paso::Partida && lanzados < c.conflictos) {
                ++lanzados;
                throw db::Error(QStringLiteral("deadlock\nupdate conflicts with concurrent update"), -913,
                                335544336);
            }
        };
        errors.clear();
        if (c.hecho) {
            const auto doc = gen->GenerarOV(datos(orden, caja));
            EXPECT_EQ(doc.folio, QStringLiteral("D00000010"));
            EXPECT_EQ(gen->conflictos(), c.conflictos);
            EXPECT_EQ(lineasDocumento(*look, doc.doctoPvId).size(), 5u);
            EXPECT_EQ(folioOrden(orden).toString(), doc.folio);
            EXPECT_EQ(consecutivo(caja), 11);
            EXPECT_EQ(documentos(caja), 1);
        } else {
            try {
                gen->GenerarOV(datos(orden, caja));
                ADD_FAILURE() << "the conflicts were not reported";
            } catch (const documents::DocumentoNoGenerado& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("en %1 intentos seguidos").arg(c.conflictos)))
                    << e.message().toStdString();
            }
            EXPECT_FALSE(gen->transaccion().active());
            EXPECT_EQ(consecutivo(caja), 10);
            EXPECT_EQ(documentos(caja), 0);
            EXPECT_FALSE(folioOrden(orden).isValid());
        }
        EXPECT_EQ(lanzados, c.conflictos);
        EXPECT_TRUE(errors.isEmpty());
        gen->alPaso = nullptr;
    }
}

// An order that already has its document (another station made it), or that was never saved,
// is not sent: nothing written, nothing moved.
TEST_F(Failure, AnOrderThatHasItsDocumentIsNotSentAgain) {
    const int caja = nuevaCaja(QStringLiteral("Y"), 1);
    const int orden = guardarOrden({lineaCafe()});
    const auto doc = gen->GenerarOV(datos(orden, caja));
    try {
        gen->GenerarOV(datos(orden, caja));
        ADD_FAILURE() << "the order was sent twice";
    } catch (const documents::OrdenNoDisponible& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("La orden %1 ya tiene su documento, con el folio %2.").arg(orden).arg(doc.folio));
    }
    EXPECT_THROW(gen->GenerarOV(datos(orden + 1000000, caja)), documents::OrdenNoDisponible);
    EXPECT_FALSE(gen->transaccion().active());
    EXPECT_EQ(documentos(caja), 1);
    EXPECT_EQ(consecutivo(caja), 2);
}

} // namespace

namespace {

// The station's connection is lost right after the commit: the document stands, and the save
// returns it as made; nothing after the commit turns it into a failure.
TEST_F(Failure, AConnectionLostAfterTheCommitLeavesTheSaveMade) {
    auto estacion = conectarEstacion();
    documents::GeneradorOV g(*estacion);
    const QVariant yo = scalar(*estacion, QStringLiteral("select current_connection from rdb$database"));
    const int caja = nuevaCaja(QStringLiteral("Z"), 4);
    const int orden = guardarOrden({lineaCombo(), lineaCafe()});
    g.alPaso = [&](documents::GeneradorOV::Paso p) {
        if (p == documents::GeneradorOV::Paso::Confirmado)
            exec(*look, QStringLiteral("delete from mon$attachments where mon$attachment_id = :A"),
                 {{QStringLiteral("A"), yo}});
    };
    const auto doc = g.GenerarOV(datos(orden, caja));
    EXPECT_EQ(doc.folio, QStringLiteral("Z00000004"));
    EXPECT_EQ(lineasDocumento(*look, doc.doctoPvId).size(), 5u);
    EXPECT_EQ(folioOrden(orden).toString(), doc.folio);
    EXPECT_EQ(consecutivo(caja), 5);
    // The connection really is gone: the next use of it fails.
    EXPECT_THROW(scalar(*estacion, QStringLiteral("select 1 from rdb$database")), db::Error);
}

} // namespace
