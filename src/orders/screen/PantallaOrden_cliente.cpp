// "Asignar Cliente": the open order's customer, and its prices when they are not kept.
#include "dialogs/TfrmMensaje.h"
#include "messages/MessageIcon.h"
#include "orders/screen/PantallaOrden.h"

#include <QLabel>

void PantallaOrden::AsignarCliente1Click() {
    if (!deps_.ordenesActivas || !deps_.SeleccionaCliente)
        return;
    if (!toma_.orden().abierta()) {
        aviso({QStringLiteral("Inicie antes una venta"), QStringLiteral("Aceptar"), QString(),
               messages::MessageIcon::Question});
        return;
    }
    QString nombreLista;
    const int id = deps_.SeleccionaCliente(nombreLista);
    if (id == 0)
        return;
    if (deps_.frmMensaje.Mensaje({QStringLiteral("¿Desea reemplazar los datos relacionados del cliente?"),
                                  QStringLiteral("Si"), QStringLiteral("No"),
                                  messages::MessageIcon::Question}) != 0)
        return;
    lblCliente->setVisible(true);
    QString nombre = toma_.orden().NombreCliente(id);
    // A customer created in this very search is not visible to the order's transaction yet.
    if (nombre.isEmpty())
        nombre = nombreLista;
    lblCliente->setText(nombre);
    toma_.orden().AsignarCliente(id);
    if (deps_.frmMensaje.Mensaje({QStringLiteral("¿Desea conservar los precios y descuentos?"),
                                  QStringLiteral("Si"), QStringLiteral("No"),
                                  messages::MessageIcon::Question}) != 0) {
        try {
            toma_.orden().RecalculaPrecioDscto();
        } catch (...) {
            // The core read the lines back as stored; the grid follows before the error shows.
            muestraLineas();
            throw;
        }
    }
    refrescaOrden();
}
