// Order screen: saved orders whose document was never made, and how a cashier finishes them.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/GeneradorOV.h"
#include "documents/OrdenesPendientes.h"
#include "documents/TfrmOrdenesPendientes.h"
#include "messages/MessageIcon.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"

#include <QLabel>

void TfrmOrdenes::MostrarOrdenesSinDocumento() {
    int n = 0;
    try {
        n = documents::OrdenesPendientes(ibBd).Contar();
    } catch (...) {
        // Only a reminder: a count that cannot be read must not stop the screen.
    }
    MostrarPendientes(n);
}

void TfrmOrdenes::MostrarPendientes(int n) {
    estPendientes_->setText(n == 1 ? QStringLiteral("1 orden sin documento")
                                   : QStringLiteral("%1 órdenes sin documento").arg(n));
    estPendientes_->setVisible(n > 0);
    acomodaEsquina();
}

void TfrmOrdenes::OrdenesSinDocumento1Click() {
    if (!ordenesActivas_)
        return;
    TfrmMensaje& mensaje = screens_.frmMensaje();
    // Cancel in the folio box ends the program, which would throw an open order away.
    if (toma_->orden().abierta()) {
        mensaje.Mensaje({QStringLiteral("Guarde o cancele antes la orden abierta."),
                         QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Information});
        return;
    }
    const std::vector<documents::OrdenPendiente> ordenes = documents::OrdenesPendientes(ibBd).Listar();
    if (ordenes.empty()) {
        MostrarOrdenesSinDocumento();
        mensaje.Mensaje({QStringLiteral("No hay órdenes sin documento."), QStringLiteral("Aceptar"),
                         QString(), messages::MessageIcon::Information});
        return;
    }
    const int i = screens_.frmOrdenesPendientes().Elegir(ordenes);
    if (i < 0)
        return;
    const documents::OrdenPendiente& o = ordenes[size_t(i)];
    OrdenGuardada g;
    g.IdOVTemp = o.id;
    // A saved order keeps its customer only when one was assigned; otherwise it was the walk-in one.
    g.ClienteID = o.clienteId != 0 ? o.clienteId : toma_->estacion().clienteEventual;
    g.VendedorID = o.vendedorId;
    // Booked where it was sold: the folio series, the cash cut and the stock of its own terminal's
    // register, cashier and warehouse, whichever station finishes it.
    if (o.terminalId != 0 && o.terminalId != puesto_.idTerminal) {
        if (o.cajaId == 0 || o.cajeroId == 0) {
            const QString texto =
                o.terminal.isEmpty()
                    ? QStringLiteral(
                          "La orden %1 se guardó en una terminal que ya no existe; su documento no "
                          "se puede generar.")
                          .arg(o.id)
                    : QStringLiteral(
                          "La orden %1 se guardó en la terminal %2, cuya caja o cajero ya no están "
                          "en el sistema; su documento no se puede generar.")
                          .arg(o.id)
                          .arg(o.terminal);
            mensaje.Mensaje({texto, QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Warning});
            return;
        }
        g.CajaId = o.cajaId;
        g.CajeroId = o.cajeroId;
        g.AlmacenId = o.almacenId;
    }
    try {
        generarOV(g);
    } catch (const documents::OrdenNoDisponible& e) {
        MostrarOrdenesSinDocumento();
        mensaje.Mensaje(
            {e.message(), QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Information});
        return;
    }
    MostrarOrdenesSinDocumento();
}

void TfrmOrdenes::generarPendiente(int idOVTemp, int clienteId, int vendedorId, const QString& referencia) {
    OrdenGuardada g;
    g.IdOVTemp = idOVTemp;
    g.ClienteID = clienteId != 0 ? clienteId : toma_->estacion().clienteEventual;
    g.VendedorID = vendedorId;
    g.Referencia = referencia;
    try {
        generarOV(g);
    } catch (const documents::OrdenNoDisponible& e) {
        screens_.frmMensaje().Mensaje(
            {e.message(), QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Information});
    }
    MostrarOrdenesSinDocumento();
}
