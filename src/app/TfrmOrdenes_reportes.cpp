// Order screen: "Modificar Reportes", the ticket designer on the station's templates.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "documents/Ticket.h"
#include "staff/users/TfrmAcceso.h"
#include "tickets/designer/TfrmModificarTicket.h"

#include <QDir>

namespace {
void modificar(app::Screens& s, const QString& plantilla) {
    // The access check and the preview read the company database.
    if (!s.frmOrdenes().ibBd.connected())
        return;
    if (s.frmAcceso().Permisos(QStringLiteral("MOD_FORMAS")))
        s.frmModificarTicket().Modificar(QDir(base::Home::folder()).filePath(plantilla));
}
} // namespace

void TfrmOrdenes::icketsincomponentes1Click() {
    modificar(screens_, documents::kTicketSinComponentes);
}

void TfrmOrdenes::icketconcomponentes1Click() {
    modificar(screens_, documents::kTicketConComponentes);
}
