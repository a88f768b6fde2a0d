#pragma once

#include <QDialog>
#include <memory>

class TfrmOrdenes;
class TfrmLogear;
class TfrmEmpresa;
class TfrmNewConexion;
class TfrmMensaje;
class TfrmNota;
class TfrmUnidades;
class TfrmReferencia;
class TfrmAyudaInfo;
class TfrmTeclado;
class TfrmConfig;
class TfrmFolderAddArt;
class TfrmOV;
class TfrmSeleccionIntercambio;
class TfrmAddIntercambio;
class TfrmCatIntercambios;
class TfrmBusquedaCat;
class TfrmVendedores;
class TfrmFolders;
class TfrmUsuario;
class TfrmPassVendedor;
class TfrmConfigVendedores;
class TfrmAcceso;
class TfrmSelCaja;
class TfrmOrdenesPendientes;
class TfrmReimprimir;
class TfrmBuscarCliente;
class TfrmCliente;
class TfrmBuscarCatalogo;
class TfrmModificarTicket;

namespace app {

// Owns every screen of the program. They are created once, in a fixed order, live for the
// whole run and reach each other through here. The order screen is the main window; every
// other screen is a dialog parented to it and shown modally when a command needs it.
// Screens whose group is not built yet are plain dialogs with their name and caption.
class Screens {
public:
    Screens();
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    TfrmOrdenes& frmOrdenes() const { return *ordenes_; }
    TfrmLogear& frmLogear() const { return *logear_; }
    TfrmEmpresa& frmEmpresa() const { return *empresa_; }
    TfrmConfig& frmConfig() const { return *config_; }
    TfrmNewConexion& frmNewConexion() const { return *newConexion_; }
    TfrmFolderAddArt& frmFolderAddArt() const { return *folderAddArt_; }
    TfrmMensaje& frmMensaje() const { return *mensaje_; }
    TfrmSelCaja& frmSelCaja() const { return *selCaja_; }
    TfrmNota& frmNota() const { return *nota_; }
    TfrmOV& frmOV() const { return *ov_; }
    TfrmUnidades& frmUnidades() const { return *unidades_; }
    TfrmReferencia& frmReferencia() const { return *referencia_; }
    TfrmAyudaInfo& frmAyudaInfo() const { return *ayudaInfo_; }
    TfrmSeleccionIntercambio& frmSeleccionIntercambio() const { return *seleccionIntercambio_; }
    TfrmAddIntercambio& frmAddIntercambio() const { return *addIntercambio_; }
    TfrmCatIntercambios& frmCatIntercambios() const { return *catIntercambios_; }
    TfrmBusquedaCat& frmBusquedaCat() const { return *busquedaCat_; }
    TfrmBuscarCatalogo& frmBuscarCatalogo() const { return *buscarCatalogo_; }
    TfrmBuscarCliente& frmBuscarCliente() const { return *buscarCliente_; }
    TfrmCliente& frmCliente() const { return *cliente_; }
    TfrmVendedores& frmVendedores() const { return *vendedores_; }
    TfrmFolders& frmFolders() const { return *folders_; }
    TfrmUsuario& frmUsuario() const { return *usuario_; }
    TfrmPassVendedor& frmPassVendedor() const { return *passVendedor_; }
    TfrmConfigVendedores& frmConfigVendedores() const { return *configVendedores_; }
    TfrmReimprimir& frmReimprimir() const { return *reimprimir_; }
    TfrmAcceso& frmAcceso() const { return *acceso_; }
    TfrmTeclado& frmTeclado() const { return *teclado_; }
    TfrmOrdenesPendientes& frmOrdenesPendientes() const { return *ordenesPendientes_; }
    TfrmModificarTicket& frmModificarTicket() const { return *modificarTicket_; }

private:
    // Declared in creation order: destroyed in reverse, the main window last.
    std::unique_ptr<TfrmOrdenes> ordenes_;
    // Created right after the main window: several screens hold them from construction.
    std::unique_ptr<TfrmMensaje> mensaje_;
    std::unique_ptr<TfrmTeclado> teclado_;
    std::unique_ptr<TfrmLogear> logear_;
    std::unique_ptr<TfrmEmpresa> empresa_;
    std::unique_ptr<TfrmConfig> config_;
    std::unique_ptr<TfrmNewConexion> newConexion_;
    std::unique_ptr<TfrmFolderAddArt> folderAddArt_;
    std::unique_ptr<TfrmSelCaja> selCaja_;
    std::unique_ptr<TfrmNota> nota_;
    std::unique_ptr<TfrmOV> ov_;
    std::unique_ptr<TfrmUnidades> unidades_;
    std::unique_ptr<TfrmReferencia> referencia_;
    std::unique_ptr<TfrmAyudaInfo> ayudaInfo_;
    std::unique_ptr<TfrmSeleccionIntercambio> seleccionIntercambio_;
    std::unique_ptr<TfrmBusquedaCat> busquedaCat_;
    std::unique_ptr<TfrmAddIntercambio> addIntercambio_;
    std::unique_ptr<TfrmCatIntercambios> catIntercambios_;
    std::unique_ptr<TfrmBuscarCatalogo> buscarCatalogo_;
    std::unique_ptr<TfrmCliente> cliente_;
    std::unique_ptr<TfrmBuscarCliente> buscarCliente_;
    std::unique_ptr<TfrmVendedores> vendedores_;
    std::unique_ptr<TfrmFolders> folders_;
    std::unique_ptr<TfrmUsuario> usuario_;
    std::unique_ptr<TfrmPassVendedor> passVendedor_;
    std::unique_ptr<TfrmConfigVendedores> configVendedores_;
    std::unique_ptr<TfrmReimprimir> reimprimir_;
    std::unique_ptr<TfrmAcceso> acceso_;
    std::unique_ptr<TfrmOrdenesPendientes> ordenesPendientes_;
    std::unique_ptr<TfrmModificarTicket> modificarTicket_;
};

} // namespace app
