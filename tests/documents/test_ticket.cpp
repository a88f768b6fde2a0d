#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;
using Accion = documents::ResultadoTicket::Accion;

namespace {

struct TicketCase {
    const char* name;
    bool printers;
    const char* printer;
    bool components;
    Accion accion;
    int messages; // 1: the folio; 2: template missing, then the folio
    const char* plantilla;
};

// Only "Reporte/Ticket.rtm" is installed beside the program.
TEST(ImprimirTicket, OutcomesUpToChoosingTheTemplate) {
    const TicketCase cases[] = {
        {"no printer on the machine", false, "Caja 1", false, Accion::Nada, 0, nullptr},
        {"printer NINGUNA in any case", true, "ninguna", false, Accion::Mensajes, 1, nullptr},
        {"template with components missing", true, "Caja 1", true, Accion::Mensajes, 2, nullptr},
        {"template found", true, "Caja 1", false, Accion::Imprimir, 0, "Reporte/Ticket.rtm"},
    };
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Reporte")));
    QFile t(home.filePath(QStringLiteral("Reporte/Ticket.rtm")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();

    auto d = conectarEstacion();
    documents::GeneradorOV gen(*d);
    const int caja = nuevaCaja(QStringLiteral("I"), 3);
    const auto doc = gen.GenerarOV(datos(guardarOrden({lineaCombo(), lineaCafe()}), caja));
    ASSERT_EQ(doc.folio, QStringLiteral("I00000003"));

    for (const TicketCase& c : cases) {
        SCOPED_TRACE(c.name);
        documents::AjustesTicket a;
        a.impresora = QString::fromLatin1(c.printer);
        a.hayImpresoras = c.printers;
        a.incluirComponente = c.components;
        a.carpetaPrograma = home.path();
        const documents::ResultadoTicket r = gen.ImprimirTicket(doc.doctoPvId, a);
        EXPECT_EQ(r.accion, c.accion);
        QStringList want;
        if (c.messages == 2)
            want << QStringLiteral("Se cancela la impresion, el ticket no fue encontrado.");
        if (c.messages >= 1)
            want << QStringLiteral("Se genero el folio: I00000003");
        EXPECT_EQ(r.mensajes, want);
        EXPECT_EQ(r.plantilla, c.plantilla ? home.filePath(QString::fromLatin1(c.plantilla)) : QString());
        EXPECT_TRUE(gen.transaccion().active());
    }
}

} // namespace
