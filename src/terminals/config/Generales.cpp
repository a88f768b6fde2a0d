#include "terminals/config/Generales.h"

#include "schema/ConfigTable.h"

namespace terminals {

using schema::ConfigKey;

Generales Generales::leer(schema::ConfigTable& config) {
    Generales g;
    g.impComponentes = config.yes(ConfigKey::MostrarComponentes);
    g.vistaPrevia = config.yes(ConfigKey::VistaPreviaTk);
    g.dsctos = config.yes(ConfigKey::CalcDsctos);
    g.intercambio = config.yes(ConfigKey::IntercambioAuto);
    g.claveVendedor = config.yes(ConfigKey::UsaClaveVendedor);
    g.dialogoImpresion = config.yes(ConfigKey::MostrarDialogoPrint);
    const schema::ConfigTable::Botones b = config.botones();
    g.botonesClave = b.showsKey();
    g.rolClave = b.showsKey() ? b.keyRole : 0;
    g.color = config.selectionColour();
    return g;
}

void Generales::guardar(schema::ConfigTable& config) const {
    config.setYes(ConfigKey::MostrarComponentes, impComponentes);
    config.setYes(ConfigKey::CalcDsctos, dsctos);
    config.setYes(ConfigKey::IntercambioAuto, intercambio);
    config.setYes(ConfigKey::VistaPreviaTk, vistaPrevia);
    config.setYes(ConfigKey::UsaClaveVendedor, claveVendedor);
    config.setYes(ConfigKey::MostrarDialogoPrint, dialogoImpresion);
    config.setBotones(botonesClave, rolClave);
    if (color && color->isValid())
        config.setSelectionColour(*color);
}

} // namespace terminals
