/*
 * Connects the kit lines of an order to the exchange dialog. ValidarIntercambio walks the steps
 * that a ValidacionIntercambio yields and gives each component to the dialog, and Intercambios
 * runs that walk for the current line. An Exceso step always opens the dialog; any other step goes
 * through CargarIntercambios, and when that opens nothing, v.NoMostrado() is told.
 */
#include "kits/exchange/IntercambiosOrden.h"

#include "dialogs/TfrmMensaje.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "kits/exchange/ValidacionIntercambio.h"

namespace kits {

void ValidarIntercambio(db::Database& ibBd, db::Transaction& ibTrans, TfrmSeleccionIntercambio& dialogo,
                        int IbDetalle, int kitId, double tUniTot, bool Boton, bool IntercambioAuto) {
    ValidacionIntercambio v(ibBd, ibTrans, IbDetalle, kitId, tUniTot, Boton || IntercambioAuto);
    while (const std::optional<Paso> paso = v.Siguiente()) {
        const Componente& c = paso->componente;
        dialogo.MuestraOrigen(c.nombre);
        if (paso->motivo == Motivo::Exceso)
            dialogo.ResolverExceso(c.kitId, c.componenteId, IbDetalle, c.unidades, paso->uniPrincipal);
        else if (!dialogo.CargarIntercambios(c.kitId, c.componenteId, IbDetalle, c.unidades,
                                             paso->uniPrincipal))
            v.NoMostrado();
    }
}

void Intercambios(db::Database& ibBd, db::Transaction& ibTrans, TfrmSeleccionIntercambio& dialogo,
                  TfrmMensaje& mensaje, int detalleId, int articuloId, double unidades, const QString& rol) {
    if (rol.trimmed() != QLatin1String("J")) {
        mensaje.Mensaje(
            {QStringLiteral("Solo esta disponible en artículos tipo juego con intercambios declarados."),
             QStringLiteral("Aceptar"),
             {},
             messages::MessageIcon::Question});
        return;
    }
    // Boton true and IntercambioAuto false reach the validation as one true flag.
    ValidarIntercambio(ibBd, ibTrans, dialogo, detalleId, articuloId, unidades, true, false);
}

} // namespace kits
