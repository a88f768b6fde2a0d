/*
 * Drives GeneradorOV::ImprimirTicket through a table of cases over one saved sale, checking what
 * it decides before anything is printed: whether it prints or only returns messages, which
 * template file it picks, and which rows it hands to the engine. Each case gets its own temporary
 * program folder, where the template is written only when the case has content. AjustesTicket is
 * then filled from the case, and the result's action, folio, messages and rows are compared. After
 * every case the generator's transaction must no longer be active.
 */
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;
using Accion = documents::ResultadoTicket::Accion;

namespace {

// One row of the table. The components flag also chooses between Ticket.xml and
// TicketComponentes.xml, so it decides both the file written and the file the core must look for.
struct TicketCase {
    const char* name;
    const char* printer;
    bool installed;
    bool preview;
    bool components;
    const char* contenido; // what the chosen template file holds; nullptr: no file
    Accion accion;
    const char* first; // the first message (before the folio), nullptr: the folio only
};

// Template content that leads to Accion::Imprimir in every case that reaches the template.
const char* const kBueno = "<plantilla version=\"1\"><banda tipo=\"titulo\" alto=\"5\"/></plantilla>";

// What the core decides before anything is printed, with the rows it hands to the engine.
TEST(TicketPrinting, OutcomesUpToTheTemplate) {
    const TicketCase cases[] = {
        {"printer NINGUNA in any case, even without printers", "ninguna", false, false, false, kBueno,
         Accion::Mensajes, nullptr},
        {"the terminal's printer is not on this machine", "Caja 1", false, false, false, kBueno,
         Accion::Mensajes,
         "La impresora \"Caja 1\" de esta terminal no está instalada en este equipo; el ticket no se "
         "imprimió."},
        {"a preview needs no printer", "Caja 1", false, true, false, kBueno, Accion::Imprimir, nullptr},
        {"template missing", "Caja 1", true, false, true, nullptr, Accion::Mensajes,
         "Se cancela la impresion, el ticket no fue encontrado."},
        {"template of another engine", "Caja 1", true, false, false, "\x07\x08 binario", Accion::Mensajes,
         "No se puede usar la plantilla del ticket"},
        {"template of a newer version", "Caja 1", true, false, false, "<plantilla version=\"7\"/>",
         Accion::Mensajes, "No se puede usar la plantilla del ticket"},
        {"template found", "Caja 1", true, false, false, kBueno, Accion::Imprimir, nullptr},
        {"template with components found", "Caja 1", true, false, true, kBueno, Accion::Imprimir, nullptr},
    };
    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    const int caja = nuevaCaja(QStringLiteral("I"), 3);
    const auto doc = gen.GenerarOV(datos(guardarOrden({lineaCombo(), lineaCafe()}), caja));
    ASSERT_EQ(doc.folio, QStringLiteral("I00000003"));

    for (const TicketCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // The path depends only on the components flag, so the expected file is known even in the
        // case where nothing is written.
        const QString archivo = home.filePath(c.components ? QStringLiteral("Reporte/TicketComponentes.xml")
                                                           : QStringLiteral("Reporte/Ticket.xml"));
        // Without a template, not even its folder: a home the defaults never reached.
        if (c.contenido) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Reporte")));
            QFile t(archivo);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(c.contenido);
        }
        documents::AjustesTicket a;
        a.impresora = QString::fromLatin1(c.printer);
        a.impresoraInstalada = c.installed;
        a.vistaPrevia = c.preview;
        a.incluirComponente = c.components;
        a.carpetaPrograma = home.path();
        const documents::ResultadoTicket r = gen.ImprimirTicket(doc.doctoPvId, a);
        EXPECT_EQ(r.accion, c.accion);
        EXPECT_EQ(r.folio, doc.folio);
        if (c.accion == Accion::Mensajes) {
            // The folio message always comes last, so a case with a first message expects exactly
            // two entries and one without expects only the folio.
            ASSERT_EQ(r.mensajes.size(), c.first ? 2 : 1);
            if (c.first) {
                EXPECT_TRUE(r.mensajes.first().startsWith(QString::fromUtf8(c.first)))
                    << r.mensajes.first().toStdString();
            }
            // Template failures name the path looked at, in native separators; the
            // uninstalled-printer message is excluded because it is decided before any template is
            // read.
            if (c.first && !QString::fromUtf8(c.first).startsWith(QStringLiteral("La impresora"))) {
                EXPECT_TRUE(r.mensajes.first().contains(QDir::toNativeSeparators(archivo)))
                    << "the message names the file looked at: " << r.mensajes.first().toStdString();
            }
            EXPECT_EQ(r.mensajes.last(), QStringLiteral("Se genero el folio: I00000003"));
        } else {
            EXPECT_TRUE(r.mensajes.isEmpty());
            EXPECT_EQ(r.archivo, archivo);
            // The kit's component rows, its own row, then the plain line: two groups.
            int lineas = 0;
            for (const QVariantMap& f : r.datos.filas)
                lineas += tickets::esFilaComponente(f) ? 0 : 1;
            EXPECT_EQ(lineas, 2);
            // At least three rows: one or more components plus the two lines. The first row must
            // be a component and the last row's ROL must be N.
            ASSERT_GE(r.datos.filas.size(), 3u);
            EXPECT_TRUE(tickets::esFilaComponente(r.datos.filas.front()));
            EXPECT_EQ(r.datos.filas.back().value(QStringLiteral("ROL")).toString(), QStringLiteral("N"));
        }
        // Read and ended: nothing of the sale idles until the next one.
        EXPECT_FALSE(gen.transaccion().active());
    }
}

} // namespace
