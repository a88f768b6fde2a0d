/*
 * Binds the station to a terminal and fills the Puesto held here. CargaTerminal restarts the main
 * transaction, requires a walk-in customer and reads the terminal; when the read fails, it asks
 * whether to choose another. MostrarSelCaja asks the dialogs for a terminal and passes it back
 * into CargaTerminal, so the two call each other until a terminal loads or the program ends. The
 * settings are read last, and alCargar_ is told both after the terminal loads and after the
 * settings.
 */
#include "terminals/binding/Vinculacion.h"

#include "base/ConfigIni.h"
#include "base/ProgramEnd.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "terminals/binding/CargaTerminalDatos.h"

namespace terminals {

Vinculacion::Vinculacion(db::Query& ibVarios, Dialogos& dialogos)
    : ibVarios_(ibVarios), dialogos_(dialogos) {}

void Vinculacion::avisar() {
    // When no callback was set, nothing is called.
    if (alCargar_)
        alCargar_(puesto_);
}

int Vinculacion::Cliente_Eventual() {
    const ClienteEventual r = buscarClienteEventual(ibVarios_);
    if (r.id != 0)
        return r.id;
    dialogos_.mensaje(r.aviso);
    // The database is closed before the throw, so the program ends without its connection.
    ibVarios_.transaction().database().close();
    throw base::ProgramEnd();
}

void Vinculacion::CargaTerminal(int IdTerminalP, bool ValidacionPrev) {
    dialogos_.cerrarEleccion();
    int intentos = 0;
    db::Transaction& t = ibVarios_.transaction();

    // A terminal this station marked in use and could not load goes back to free before the
    // list is shown again; otherwise it would stay taken until the recovery question.
    auto elegirOtra = [&] {
        base::ConfigIni().setTerminalId(0);
        // Only a validated id was marked 'U' by this station. An id from the configuration file is
        // left as it is.
        if (ValidacionPrev)
            liberarTerminal(ibVarios_, IdTerminalP);
        MostrarSelCaja();
    };

    for (;;) {
        // Each attempt starts from a restarted transaction, and the walk-in customer is looked up
        // again every time.
        t.restart();
        const int cliente = Cliente_Eventual();
        puesto_.idCliente = cliente;
        puesto_.idClienteEventual = cliente;

        if (leerTerminal(ibVarios_, IdTerminalP, ValidacionPrev, puesto_)) {
            avisar();
            break;
        }
        ++intentos;
        if (dialogos_.mensaje({QStringLiteral("La terminal seleccionada no está  disponible.\n¿Quiere "
                                              "seleccionar una distinta?"),
                               QStringLiteral("Si"), QStringLiteral("No"),
                               messages::MessageIcon::Question}) == 0) {
            elegirOtra();
            break;
        }
        // Example: answering "No" twice gives intentos 1 and 2 and two more reads. A third failure
        // shows the final notice and sends the user to the list.
        if (intentos < 3)
            continue;
        dialogos_.mensaje({QStringLiteral("Ha reintentado en tres ocasiones.\nSeleccione una caja distinta."),
                           QStringLiteral("Aceptar"),
                           {},
                           messages::MessageIcon::Error});
        elegirOtra();
        break;
    }

    // After elegirOtra, the nested CargaTerminal has already read the settings and told alCargar_;
    // they are read and told once more here.
    t.ensureStarted();
    leerAjustes(ibVarios_, puesto_);
    avisar();
}

void Vinculacion::MostrarSelCaja() {
    const int id = dialogos_.elegirTerminal();
    if (id > 0) {
        CargaTerminal(id, true);
        return;
    }
    // With no choice made and no terminal bound, the program ends; a station already bound keeps
    // its terminal.
    if (puesto_.idTerminal == 0)
        throw base::ProgramEnd();
}

} // namespace terminals
