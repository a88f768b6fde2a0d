#include "terminals/config/Generales.h"

#include "db/Error.h"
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

namespace {
// An update that found no row wrote nothing: saying "Datos guardados" then would be a lie.
void exige(bool escrita, ConfigKey key) {
    if (!escrita)
        throw db::Error(QStringLiteral("No se guardaron los datos: falta la configuración %1 en la tabla "
                                       "ZORVAN_OVT_CONFIG de la empresa.")
                            .arg(schema::configKeyName(key)));
}
} // namespace

void Generales::guardar(schema::ConfigTable& config) const {
    exige(config.setYes(ConfigKey::MostrarComponentes, impComponentes), ConfigKey::MostrarComponentes);
    exige(config.setYes(ConfigKey::CalcDsctos, dsctos), ConfigKey::CalcDsctos);
    exige(config.setYes(ConfigKey::IntercambioAuto, intercambio), ConfigKey::IntercambioAuto);
    exige(config.setYes(ConfigKey::VistaPreviaTk, vistaPrevia), ConfigKey::VistaPreviaTk);
    exige(config.setYes(ConfigKey::UsaClaveVendedor, claveVendedor), ConfigKey::UsaClaveVendedor);
    exige(config.setYes(ConfigKey::MostrarDialogoPrint, dialogoImpresion), ConfigKey::MostrarDialogoPrint);
    exige(config.setBotones(botonesClave, rolClave), ConfigKey::Botones);
    if (color && color->isValid())
        exige(config.setSelectionColour(*color), ConfigKey::ColorSeleccion);
}

} // namespace terminals
