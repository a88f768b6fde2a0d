#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"
#include "documents/OrdenesPendientes.h"
#include "documents/StationProcess.h"

#include <gtest/gtest.h>
#include <optional>

using namespace doctest;

namespace {

using PendingOrders = WithGenerator;

std::optional<documents::OrdenPendiente> buscar(documents::OrdenesPendientes& p, int orden) {
    for (const documents::OrdenPendiente& o : p.Listar())
        if (o.id == orden)
            return o;
    return std::nullopt;
}

struct PendienteCase {
    const char* name;
    bool matar; // the station dies in the middle of the save; else its header is refused
};

// An order saved at "Guardar" whose document then failed (the register had no folio counter)
// or whose station was killed in the middle of the document: it is counted and listed with
// what tells it apart, and once the cause is gone its document is made through the same path,
// with the register's next folio. Then it leaves the list.
TEST_F(PendingOrders, OrderLeftWithoutADocumentIsListedUntilItsDocumentIsMade) {
    const PendienteCase cases[] = {{"header refused", false}, {"station killed during the save", true}};
    documents::OrdenesPendientes pendientes(*station);
    for (const PendienteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int caja = nuevaCaja(QStringLiteral("V"), 7, c.matar ? FilaFolio::Con : FilaFolio::Sin);
        const int antes = pendientes.Contar();
        const int orden = guardarOrden({lineaCombo(2), lineaCafe()});
        EXPECT_EQ(pendientes.Contar(), antes + 1); // saved, its document not made yet
        if (c.matar) {
            StationProcess s(caja, {orden}, OpcionesProceso::pausaEn(QStringLiteral("Partida")));
            s.expectLine(QStringLiteral("LISTO"));
            s.expectLine(QStringLiteral("PAUSA"));
            s.kill();
        } else {
            EXPECT_THROW(gen->GenerarOV(datos(orden, caja)), documents::DocumentoNoGenerado);
            exec(*look,
                 QStringLiteral("insert into FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) values "
                                "(:C, 'O', 'V', 7)"),
                 {{QStringLiteral("C"), caja}});
        }
        EXPECT_EQ(documentos(caja), 0);
        EXPECT_EQ(pendientes.Contar(), antes + 1);
        const auto p = buscar(pendientes, orden);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->partidas, 2);
        EXPECT_EQ(p->total, db::Decimal::fromInt(2 * 116 + 29));
        EXPECT_EQ(p->vendedorId, cat.vendedor);
        EXPECT_EQ(p->vendedor, QString::fromUtf8("Rosalía Docs"));
        EXPECT_EQ(p->clienteId, 0); // the walk-in customer: none stored
        EXPECT_TRUE(p->cliente.isEmpty());

        const auto doc = gen->GenerarOV(datos(p->id, caja));
        EXPECT_EQ(doc.folio, QStringLiteral("V00000007"));
        EXPECT_EQ(consecutivo(caja), 8);
        EXPECT_EQ(lineasDocumento(*look, doc.doctoPvId).size(), 5u);
        EXPECT_EQ(scalar(*look,
                         QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                         {{QStringLiteral("ID"), orden}})
                      .toString(),
                  doc.folio);
        EXPECT_FALSE(buscar(pendientes, orden).has_value());
        EXPECT_EQ(pendientes.Contar(), antes);
    }
}

// What the list shows of an order: its terminal's register, its assigned customer and seller.
TEST_F(PendingOrders, PendingOrderShowsItsTerminalCustomerAndSeller) {
    const int terminal = int(look->genId(QStringLiteral("ZORVAN_OVT_ID")));
    exec(*look,
         QStringLiteral(
             "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, ESTATUS) values (:T, "
             "'Caja terraza', 'L')"),
         {{QStringLiteral("T"), terminal}});
    const int orden = guardarOrden({lineaCafe()});
    exec(
        *look,
        QStringLiteral("update ZORVAN_OVT_TEMP set ZORVAN_OVT_TERMINAL_ID = :T, CLIENTE_ID = :C where "
                       "ZORVAN_OVT_TEMP_ID = :ID"),
        {{QStringLiteral("T"), terminal}, {QStringLiteral("C"), cat.cliente}, {QStringLiteral("ID"), orden}});
    documents::OrdenesPendientes pendientes(*station);
    const auto p = buscar(pendientes, orden);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->terminal, QStringLiteral("Caja terraza"));
    EXPECT_EQ(p->clienteId, cat.cliente);
    EXPECT_EQ(p->cliente, QStringLiteral("Cliente Docs"));
    EXPECT_EQ(p->partidas, 1);
}

} // namespace
