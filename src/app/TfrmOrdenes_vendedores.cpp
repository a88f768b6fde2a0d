// Order screen: "Configuracion" > "Acceso a vendedores".
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "staff/users/TfrmAcceso.h"
#include "ui/Modal.h"

// Opens the sellers' configuration modally only when the access check grants VENDEDORES; otherwise
// nothing happens.
void TfrmOrdenes::Usuarios1Click() {
    if (screens_.frmAcceso().Permisos(QStringLiteral("VENDEDORES")))
        ui::showModal(screens_.frmConfigVendedores());
}
