// Order screen: the working area, its menu commands, and the hand-over of saved orders.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ProgramEnd.h"
#include "catalogue/TfrmBuscarCatalogo.h"
#include "customers/TfrmBuscarCliente.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmReimprimir.h"
#include "folders/screens/TfrmFolders.h"
#include "kits/exchange/IntercambiosOrden.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "staff/users/TfrmAcceso.h"
#include "staff/users/TfrmUsuario.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "terminals/binding/Vinculacion.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/Modal.h"

#include <QAction>

void TfrmOrdenes::montarPantalla() {
    if (pantalla_)
        return;
    app::Screens& s = screens_;
    toma_ = std::make_unique<orders::TomaOrdenes>(ibBd, ibTrans);
    vinculo_ = std::make_unique<terminals::Vinculacion>(ibVarios, s.frmSelCaja());
    vinculo_->alCargar([this](const terminals::Puesto& p) { aplicarPuesto(p); });

    PantallaOrden::Dependencias deps{s.frmMensaje(),    s.frmUnidades(),   s.frmNota(),
                                     s.frmReferencia(), s.frmVendedores(), s.frmPassVendedor(),
                                     ordenesActivas_};
    deps.ValidarIntercambio = [this](int IbDetalle, int articuloId, double tUniTot, bool Boton) {
        kits::ValidarIntercambio(ibBd, ibTrans, screens_.frmSeleccionIntercambio(), IbDetalle, articuloId,
                                 tUniTot, Boton, puesto_.intercambioAuto);
    };
    deps.GenerarOV = [this](const OrdenGuardada& g) { generarOV(g); };
    deps.Intercambios = [this] { IntercambiosClick(); };
    deps.Salir = [this] { pbtnSalirClick(); };
    deps.SeleccionaCliente = [this](QString& nombre) {
        const int id = screens_.frmBuscarCliente().SeleccionaCliente();
        nombre = screens_.frmBuscarCliente().nombreElegido();
        return id;
    };

    deps.BuscarCatalogo = [this] { return screens_.frmBuscarCatalogo().BuscarCatalogo(); };

    toma_->orden().setAlCambiar([this] { escribirDiario(); });

    delete centralWidget();
    pantalla_ = new PantallaOrden(*toma_, deps, this);
    pantalla_->setObjectName(QStringLiteral("pPrincipal"));
    setCentralWidget(pantalla_);

    PantallaOrden* p = pantalla_;
    auto conecta = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this, handler);
        a->setEnabled(true);
    };
    conecta(Nuevo1, [p] { p->pbtnNuevoClick(); });
    conecta(Cancelar1, [p] { p->pbtnCancelClick(); });
    conecta(Cobrar1, [p] { p->pbtnCobrarClick(); });
    conecta(mCantidad, [p] { p->CantidadClick(); });
    conecta(Masuno2, [p] { p->MasUno1Click(); });
    conecta(MenosUno2, [p] { p->MenosUno1Click(); });
    conecta(AgregarNota1, [p] { p->Nota1Click(); });
    conecta(QuitarNota2, [p] { p->QuitarNota1Click(); });
    // The line menu's own command, so the grid is refreshed the same way.
    conecta(Intercambios3, [p] { p->Intercambios2Click(); });
    conecta(AsignarCliente1, [p] { p->AsignarCliente1Click(); });
    conecta(BuscarEnCatalogo1, [p] { p->BuscarEnCatalogo1Click(); });
    conecta(Configuracin1, [this] { Configuracin1Click(); });
    conecta(Folders1, [this] { Folders1Click(); });
    conecta(Intercambios1, [this] { Intercambios1Click(); });
    conecta(Usuarios2, [this] { Usuarios2Click(); });
    conecta(Usuarios1, [this] { Usuarios1Click(); });
    conecta(OrdenesSinDocumento1, [this] { OrdenesSinDocumento1Click(); });
    conecta(Reimprimir, [this] { ReimprimirClick(); });
    conecta(icketsincomponentes1, [this] { icketsincomponentes1Click(); });
    conecta(icketconcomponentes1, [this] { icketconcomponentes1Click(); });
}

void TfrmOrdenes::IntercambiosClick() {
    if (!ordenesActivas_ || !toma_->orden().abierta())
        return;
    orders::OrdenTrabajo& o = toma_->orden();
    const int row = o.actual();
    if (row < 0)
        return;
    kits::Intercambios(ibBd, ibTrans, screens_.frmSeleccionIntercambio(), screens_.frmMensaje(),
                       o.idLinea(row), o.valor(row, QStringLiteral("ARTICULO_ID")).toInt(),
                       o.valor(row, QStringLiteral("UNIDADES")).toDouble(),
                       o.valor(row, QStringLiteral("ROL")).toString());
    o.Cambio(); // the chosen substitutes go to the journal too
}

void TfrmOrdenes::generarOV(const OrdenGuardada& g) {
    // The journal of this order (when it is this station's open one) now says "saved": a station
    // that stops before the document is made makes it at its next start, and only once.
    const bool propia = diarioGuardada(g.IdOVTemp);
    try {
        const bool otra = g.CajaId != 0;
        const documents::DocumentoGenerado doc = screens_.frmOV().GenerarOV(
            g.IdOVTemp, otra ? g.AlmacenId : puesto_.idAlmacen, otra ? g.CajeroId : puesto_.idCajero,
            otra ? g.CajaId : puesto_.idCaja, g.ClienteID, g.VendedorID, 1, g.Referencia);
        if (propia)
            diario_->borrar(Empresa, puesto_.idTerminal);
        MostrarUltimoFolio(doc.folio);
    } catch (const documents::OrdenNoDisponible&) {
        if (propia)
            diario_->borrar(Empresa, puesto_.idTerminal);
        throw;
    } catch (const documents::EncabezadoCancelado&) {
        // Cancel in the header failure box ends the program; nothing of the order reached the ERP.
        // The cashier chose so: the order waits in "Órdenes sin documento", not for the next start.
        if (propia)
            diario_->borrar(Empresa, puesto_.idTerminal);
        throw base::ProgramEnd();
    } catch (const documents::DocumentoNoGenerado&) {
        // Told, with where to finish it; a lost connection (not caught here) keeps the journal so
        // that the reconnection makes the document.
        if (propia)
            diario_->borrar(Empresa, puesto_.idTerminal);
        MostrarOrdenesSinDocumento(); // one more is waiting for its document
        throw;
    }
}

void TfrmOrdenes::Configuracin1Click() {
    if (screens_.frmAcceso().Permisos(QStringLiteral("CONFIGURACION")))
        ui::showModal(screens_.frmConfig());
}

void TfrmOrdenes::Folders1Click() {
    if (screens_.frmAcceso().Permisos(QStringLiteral("FOLDERS")))
        ui::showModal(screens_.frmFolders());
}

void TfrmOrdenes::Usuarios2Click() {
    if (screens_.frmAcceso().Permisos(QStringLiteral("USUARIOS")))
        ui::showModal(screens_.frmUsuario());
}

// Only between orders: the line list is hidden while one is open.
void TfrmOrdenes::ReimprimirClick() {
    if (!ordenesActivas_ || toma_->orden().abierta())
        return;
    if (screens_.frmAcceso().Permisos(QStringLiteral("REIMPRIMIR")))
        screens_.frmReimprimir().Reimprimir(0);
}
