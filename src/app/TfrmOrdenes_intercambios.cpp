// Order screen: the exchange programming of kits, behind its permission.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "staff/users/TfrmAcceso.h"
#include "ui/Modal.h"

void TfrmOrdenes::Intercambios1Click() {
    if (screens_.frmAcceso().Permisos(QStringLiteral("INTERCAMBIOS")))
        ui::showModal(screens_.frmCatIntercambios());
}
