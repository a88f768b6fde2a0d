#include "terminals/binding/Vinculacion.h"

#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "terminals/binding/CargaTerminalDatos.h"
#include "terminals/binding/TfrmSelCaja.h"

namespace terminals {

Vinculacion::Vinculacion(db::Query& ibVarios, TfrmMensaje& frmMensaje, TfrmSelCaja& frmSelCaja)
    : ibVarios_(ibVarios), frmMensaje_(frmMensaje), frmSelCaja_(frmSelCaja) {}

void Vinculacion::avisar() {
    if (alCargar_)
        alCargar_(puesto_);
}

int Vinculacion::Cliente_Eventual() {
    const ClienteEventual r = buscarClienteEventual(ibVarios_);
    if (r.id != 0)
        return r.id;
    frmMensaje_.Mensaje(r.aviso);
    ibVarios_.transaction().database().close();
    throw base::ProgramEnd();
}

void Vinculacion::CargaTerminal(int IdTerminalP, bool ValidacionPrev) {
    if (frmSelCaja_.isVisible())
        frmSelCaja_.hide();
    int intentos = 0;
    db::Transaction& t = ibVarios_.transaction();

    // A terminal this station marked in use and could not load goes back to free before the
    // list is shown again; otherwise it would stay taken until the recovery question.
    auto elegirOtra = [&] {
        base::ConfigIni().setTerminalId(0);
        if (ValidacionPrev)
            liberarTerminal(ibVarios_, IdTerminalP);
        MostrarSelCaja();
    };

    for (;;) {
        t.restart();
        const int cliente = Cliente_Eventual();
        puesto_.idCliente = cliente;
        puesto_.idClienteEventual = cliente;

        if (leerTerminal(ibVarios_, IdTerminalP, ValidacionPrev, puesto_)) {
            avisar();
            break;
        }
        ++intentos;
        if (frmMensaje_.Mensaje({QStringLiteral("La terminal seleccionada no está  disponible.\n¿Quiere "
                                                "seleccionar una distinta?"),
                                 QStringLiteral("Si"), QStringLiteral("No"), base::MessageIcon::Question}) ==
            0) {
            elegirOtra();
            break;
        }
        if (intentos < 3)
            continue;
        frmMensaje_.Mensaje(
            {QStringLiteral("Ha reintentado en tres ocasiones.\nSeleccione una caja distinta."),
             QStringLiteral("Aceptar"),
             {},
             base::MessageIcon::Error});
        elegirOtra();
        break;
    }

    t.ensureStarted();
    leerAjustes(ibVarios_, puesto_);
    avisar();
}

void Vinculacion::MostrarSelCaja() {
    const int id = frmSelCaja_.mostrar();
    if (id > 0) {
        CargaTerminal(id, true);
        return;
    }
    if (puesto_.idTerminal == 0)
        throw base::ProgramEnd();
}

} // namespace terminals
