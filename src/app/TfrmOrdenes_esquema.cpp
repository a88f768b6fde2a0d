// Order screen: the schema and configuration checks of the start-up sequence, and the
// folders and sellers that make the screen ready.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ProgramEnd.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/TfrmFolders.h"
#include "orders/screen/PantallaOrden.h"
#include "schema/ValidarConfiguracion.h"
#include "schema/ValidarMetadatos.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"

namespace {
// Maps the check's icon to a message box icon; Information, and any value outside the listed
// enumerators, falls through to the information icon.
QMessageBox::Icon cajaIcono(messages::MessageIcon i) {
    switch (i) {
    case messages::MessageIcon::Error:
        return QMessageBox::Critical;
    case messages::MessageIcon::Warning:
        return QMessageBox::Warning;
    case messages::MessageIcon::Question:
        return QMessageBox::Question;
    case messages::MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}
} // namespace

// The message is shown before anything acts on it. An ending result throws before preferences can
// open, and an end requested while the preferences dialog was open also ends start-up.
void TfrmOrdenes::ValidarMetadatos() {
    const schema::MetadataCheck r = schema::ValidarMetadatos(ibBd, ibTrans, Usuario);
    if (r.hasMessage())
        ui::messageBox(cajaIcono(r.icon), r.title, r.text);
    if (r.endsProgram)
        throw base::ProgramEnd();
    if (r.next == schema::MetadataCheck::Next::Preferences)
        ui::showModal(screens_.frmConfig());
    if (base::endRequested())
        throw base::ProgramEnd();
}

bool TfrmOrdenes::ValidarConfiguracion() {
    const schema::ConfigCheck r = schema::ValidarConfiguracion(ibBd, ibTrans, Usuario);
    // Every notice is shown, in order, before the outcome is acted on.
    for (const auto& n : r.notices)
        screens_.frmMensaje().Mensaje({n.msj, n.captionSi, {}, n.icon});
    switch (r.outcome) {
    case schema::ConfigCheck::Outcome::Ready:
        return true;
    case schema::ConfigCheck::Outcome::Stopped:
        return false;
    // Both dialog outcomes always end the program once the dialog closes, so start-up never goes
    // past them.
    case schema::ConfigCheck::Outcome::ShowPreferences:
        ui::showModal(screens_.frmConfig());
        throw base::ProgramEnd();
    case schema::ConfigCheck::Outcome::ShowFolders:
        ui::showModal(screens_.frmFolders());
        throw base::ProgramEnd();
    }
    // Only reached for an outcome outside the enumerators; it counts as not ready.
    return false;
}

void TfrmOrdenes::CargarFolders() {
    pantalla_->CargarFolders();
}

void TfrmOrdenes::CargarVendedores() {
    // Stored on the station before the screen reloads its sellers, so both use the same setting.
    puesto_.usaClaveVendedor = conexion_.usaClaveVendedor();
    pantalla_->CargarVendedores(puesto_.usaClaveVendedor);
}
