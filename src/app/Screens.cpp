/*
 * Builds every screen once, in a fixed order, and keeps them for the whole run. The order screen
 * comes first and receives this object; every other screen is parented to it and takes, by
 * reference, the shared database, transaction, query or other dialogs, so each screen must be
 * created after whatever it is given. Values tied to the bound station (terminal, price list,
 * user, register) are passed as lambdas that read the order screen at each call, not copied here.
 * The order screen's working area is built last, once all dialogs exist.
 */
#include "app/Screens.h"

#include "app/TfrmOrdenes.h"
#include "catalogue/TfrmBuscarCatalogo.h"
#include "customers/TfrmBuscarCliente.h"
#include "customers/TfrmCliente.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "dialogs/TfrmTeclado.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmOrdenesPendientes.h"
#include "documents/TfrmReimprimir.h"
#include "folders/screens/TfrmFolderAddArt.h"
#include "folders/screens/TfrmFolders.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "staff/sellers/TfrmPassVendedor.h"
#include "staff/sellers/TfrmVendedores.h"
#include "staff/users/TfrmAcceso.h"
#include "staff/users/TfrmUsuario.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "terminals/config/TfrmConfig.h"
#include "tickets/designer/TfrmModificarTicket.h"

namespace app {
Screens::Screens() {
    // The shown constructor only stores this reference, so the order screen can be created while
    // the other members are still empty.
    ordenes_ = std::make_unique<TfrmOrdenes>(*this);
    TfrmOrdenes* o = ordenes_.get();
    QWidget* w = o;
    db::Database& bd = o->ibBd;
    // The message dialog and the keyboard come first: other screens hold them from construction.
    mensaje_ = std::make_unique<TfrmMensaje>(w);
    teclado_ = std::make_unique<TfrmTeclado>(w);
    newConexion_ = std::make_unique<TfrmNewConexion>(w);
    // Takes the connection dialog by reference, so newConexion_ must already exist.
    logear_ = std::make_unique<TfrmLogear>(*newConexion_, w);
    empresa_ = std::make_unique<TfrmEmpresa>(w);
    config_ = std::make_unique<TfrmConfig>(bd, o->ibVarios, *mensaje_, w);
    // Read at call time, so it follows later bindings; 0 while no terminal is bound.
    config_->setTerminal([o] { return o->puesto().idTerminal; });
    folderAddArt_ = std::make_unique<TfrmFolderAddArt>(bd, *mensaje_, w);
    selCaja_ = std::make_unique<TfrmSelCaja>(o->ibVarios, *mensaje_, w);
    nota_ = std::make_unique<TfrmNota>(w);
    ov_ = std::make_unique<TfrmOV>(bd, *mensaje_, w);
    unidades_ = std::make_unique<TfrmUnidades>(w);
    referencia_ = std::make_unique<TfrmReferencia>(w);
    ayudaInfo_ = std::make_unique<TfrmAyudaInfo>(w);
    // The selection logic is made here and owned by the dialog through the unique_ptr.
    seleccionIntercambio_ = std::make_unique<TfrmSeleccionIntercambio>(
        std::make_unique<kits::SeleccionIntercambio>(bd, o->ibTrans), *mensaje_, *unidades_, *nota_, w);
    busquedaCat_ = std::make_unique<TfrmBusquedaCat>(bd, w);
    // Needs busquedaCat_ from the line above, and catIntercambios_ in turn needs this one.
    addIntercambio_ = std::make_unique<TfrmAddIntercambio>(bd, *mensaje_, *busquedaCat_, w);
    catIntercambios_ = std::make_unique<TfrmCatIntercambios>(bd, *addIntercambio_, w);
    buscarCatalogo_ = std::make_unique<TfrmBuscarCatalogo>(bd, w);
    buscarCatalogo_->setListaPrecios([o] { return o->toma().estacion().precioEmpresaId; });
    cliente_ = std::make_unique<TfrmCliente>(bd, *mensaje_, w);
    buscarCliente_ = std::make_unique<TfrmBuscarCliente>(
        std::make_unique<customers::BusquedaClientes>(bd, o->ibTrans), *cliente_, w);
    vendedores_ = std::make_unique<TfrmVendedores>(w);
    folders_ = std::make_unique<TfrmFolders>(bd, *mensaje_, *folderAddArt_, w);
    usuario_ = std::make_unique<TfrmUsuario>(bd, w);
    passVendedor_ = std::make_unique<TfrmPassVendedor>(*mensaje_, w);
    configVendedores_ = std::make_unique<TfrmConfigVendedores>(bd, *mensaje_, w);
    reimprimir_ = std::make_unique<TfrmReimprimir>(bd, *ov_, w);
    // The user is read at call time, so it is the login in force then.
    acceso_ = std::make_unique<TfrmAcceso>(
        bd, *mensaje_, *teclado_, [o] { return o->Usuario; }, w);
    ordenesPendientes_ = std::make_unique<TfrmOrdenesPendientes>(w);
    modificarTicket_ = std::make_unique<TfrmModificarTicket>(
        bd, *mensaje_, *teclado_, [o] { return o->puesto().idCaja; }, w);
    // The logo read at start-up, the one the tickets print.
    modificarTicket_->setLogo([this] { return ov_->logo(); });
    // The order screen's working area needs the dialogs above.
    o->montarPantalla();
}

// Defaulted here, where every screen type is complete, as unique_ptr needs for deletion; members
// go in reverse declaration order, ordenes_ last.
Screens::~Screens() = default;

} // namespace app
