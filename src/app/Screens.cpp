#include "app/Screens.h"

#include "app/PendingScreen.h"
#include "app/TfrmOrdenes.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/dialogs/TfrmMensaje.h"
#include "orders/dialogs/TfrmNota.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/dialogs/TfrmTeclado.h"
#include "orders/dialogs/TfrmUnidades.h"

namespace app {
namespace {
std::unique_ptr<QDialog> pending(const char* name, const QString& caption, QWidget* parent) {
    return std::make_unique<PendingScreen>(QString::fromLatin1(name), caption, parent);
}
} // namespace

Screens::Screens() {
    ordenes_ = std::make_unique<TfrmOrdenes>(*this);
    QWidget* w = ordenes_.get();
    logear_ = std::make_unique<TfrmLogear>(*this, w);
    empresa_ = std::make_unique<TfrmEmpresa>(*this, w);
    config_ = pending("TfrmConfig", QStringLiteral("Configuración..."), w);
    newConexion_ = std::make_unique<TfrmNewConexion>(*this, w);
    folderAddArt_ = pending("TfrmFolderAddArt", QString(), w);
    mensaje_ = std::make_unique<TfrmMensaje>(w);
    selCaja_ = pending("TfrmSelCaja", QStringLiteral("Seleccione su caja"), w);
    nota_ = std::make_unique<TfrmNota>(w);
    ov_ = pending("TfrmOV", QString(), w);
    unidades_ = std::make_unique<TfrmUnidades>(w);
    referencia_ = std::make_unique<TfrmReferencia>(w);
    ayudaInfo_ = std::make_unique<TfrmAyudaInfo>(w);
    seleccionIntercambio_ = pending("TfrmSeleccionIntercambio", QStringLiteral("Seleccione"), w);
    addIntercambio_ = pending("TfrmAddIntercambio", QStringLiteral("Programar Intercambios"), w);
    catIntercambios_ = pending("TfrmCatIntercambios", QStringLiteral("Artículos Tipo Juego/Kit"), w);
    busquedaCat_ = pending("TfrmBusquedaCat", QString(), w);
    buscarCatalogo_ = pending("TfrmBuscarCatalogo", QStringLiteral("Buscar Catalogo"), w);
    buscarCliente_ = pending("TfrmBuscarCliente", QStringLiteral("Buscar Cliente"), w);
    cliente_ = pending("TfrmCliente", QStringLiteral("Clientes"), w);
    vendedores_ = pending("TfrmVendedores", QStringLiteral("Seleccion de vendedor"), w);
    folders_ = pending("TfrmFolders", QStringLiteral("Folder's"), w);
    usuario_ = pending("TfrmUsuario", QStringLiteral("Usuarios"), w);
    passVendedor_ = pending("TfrmPassVendedor", QStringLiteral("Clave del vendedor"), w);
    configVendedores_ = pending("TfrmConfigVendedores", QStringLiteral("Vendedores"), w);
    reimprimir_ = pending("TfrmReimprimir", QStringLiteral("Reimprimir"), w);
    acceso_ = pending("TfrmAcceso", QStringLiteral("Acceso restringido"), w);
    teclado_ = std::make_unique<TfrmTeclado>(w);
}

Screens::~Screens() = default;

} // namespace app
