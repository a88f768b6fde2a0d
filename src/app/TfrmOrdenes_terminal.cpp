// Order screen: binding the station to a terminal, and the company logo.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/TfrmOV.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "messages/MessageIcon.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/LogoEmpresa.h"
#include "terminals/binding/Vinculacion.h"

#include <QPixmap>

void TfrmOrdenes::CargaTerminal(int IdTerminalP, bool ValidacionPrev) {
    vinculo_->CargaTerminal(IdTerminalP, ValidacionPrev);
}

void TfrmOrdenes::MostrarSelCaja() {
    vinculo_->MostrarSelCaja();
}

int TfrmOrdenes::Cliente_Eventual() {
    return vinculo_->Cliente_Eventual();
}

void TfrmOrdenes::CargarLogEmp() {
    // A logo that cannot be shown is said once; the station works without it.
    QString aviso;
    const QImage logo = terminals::CargarLogEmp(ibVarios, &aviso);
    if (!aviso.isEmpty())
        screens_.frmMensaje().Mensaje(aviso, QStringLiteral("Aceptar"), QString(),
                                      int(messages::MessageIcon::Warning));
    pantalla_->setLogoEmpresa(QPixmap::fromImage(logo));
    screens_.frmOV().setLogo(logo);
}

// The bound terminal reaches every part that prices, shows or prints with it.
void TfrmOrdenes::aplicarPuesto(const terminals::Puesto& p) {
    // The sellers' password setting comes from the configuration check, not from the terminal.
    const bool claveVendedor = puesto_.usaClaveVendedor;
    puesto_ = p;
    puesto_.usaClaveVendedor = claveVendedor;
    setPanel(2, p.panelTerminal());
    setPanel(3, p.panelCajero());
    setPanel(4, p.panelListaPrecios());
    ordenesActivas_ = INICIADO && puesto_.idTerminal != 0;
    registrarTerminal();
    toma_->estacion() = p.estacion();
    pantalla_->setPanelFolders(p.panelFldrFila, p.panelFldrColumna);
    pantalla_->setPanelProductos(p.panelProdFila, p.panelProdColumna);
    if (p.colorSeleccion.isValid())
        pantalla_->setColorSeleccion(p.colorSeleccion);
    screens_.frmSeleccionIntercambio().setBotones(p.modoBotones, p.rolClaveBoton);
    documents::AjustesTicket a;
    a.impresora = p.nomImpresora;
    a.incluirComponente = p.incluirComponente;
    a.vistaPrevia = p.vistaPreviaTK;
    a.dialogoImpresion = p.mostrarDialogPrint;
    a.copias = p.numCopias;
    a.carpetaPrograma = base::Home::folder();
    screens_.frmOV().setAjustes(a);
}
