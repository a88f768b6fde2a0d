/*
 * Carries the module's general settings between the config table and a Generales value, and merges
 * them when another station saved while the screen was open. leer fills each field from its key.
 * guardar writes the fields back key by key and throws db::Error at the first update that found no
 * row, without undoing keys already written; that is left to the caller's transaction. fusionar
 * decides each setting by a three-way rule in fusiona.
 */
#include "terminals/config/Generales.h"

#include "db/Error.h"
#include "schema/ConfigTable.h"

#include <utility>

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
    // The role is kept only while the buttons show a key; otherwise it is 0, so two readings that
    // differ only in an unused role compare equal.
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
    // Only a colour that is present and valid reaches setSelectionColour; a nullopt colour is
    // neither written nor checked by exige.
    if (color && color->isValid())
        exige(config.setSelectionColour(*color), ConfigKey::ColorSeleccion);
}

namespace {
// One setting of the three-way merge.
template <typename T>
void fusiona(const T& leido, const T& enPantalla, const T& guardado, T& out, int* cedidos) {
    // mio: the user changed the setting since it was read; suyo: the stored value changed
    // meanwhile.
    const bool mio = !(enPantalla == leido);
    const bool suyo = !(guardado == leido);
    // Read false, screen true, stored false: only the user changed it, so out is true. Read false,
    // screen true, stored true: both changed alike, so out is true and nothing is counted.
    out = mio ? enPantalla : guardado;
    // Only a real clash, where both sides changed to different values, gives the stored value and
    // counts one choice given up.
    if (mio && suyo && !(enPantalla == guardado)) {
        out = guardado;
        if (cedidos)
            ++*cedidos;
    }
}
} // namespace

Generales Generales::fusionar(const Generales& leidos, const Generales& enPantalla,
                              const Generales& guardados, int* cedidos) {
    Generales g;
    fusiona(leidos.impComponentes, enPantalla.impComponentes, guardados.impComponentes, g.impComponentes,
            cedidos);
    fusiona(leidos.dsctos, enPantalla.dsctos, guardados.dsctos, g.dsctos, cedidos);
    fusiona(leidos.intercambio, enPantalla.intercambio, guardados.intercambio, g.intercambio, cedidos);
    fusiona(leidos.vistaPrevia, enPantalla.vistaPrevia, guardados.vistaPrevia, g.vistaPrevia, cedidos);
    fusiona(leidos.claveVendedor, enPantalla.claveVendedor, guardados.claveVendedor, g.claveVendedor,
            cedidos);
    fusiona(leidos.dialogoImpresion, enPantalla.dialogoImpresion, guardados.dialogoImpresion,
            g.dialogoImpresion, cedidos);
    // What the buttons show is one setting: the mode and its key role go together.
    std::pair<bool, int> botones;
    fusiona(std::pair{leidos.botonesClave, leidos.rolClave},
            std::pair{enPantalla.botonesClave, enPantalla.rolClave},
            std::pair{guardados.botonesClave, guardados.rolClave}, botones, cedidos);
    g.botonesClave = botones.first;
    // Same rule as leer: a merged mode without a key drops its role. Read (false,0), screen
    // (true,5), stored (true,7) gives (true,7) and one choice given up.
    g.rolClave = botones.first ? botones.second : 0;
    // std::optional compares by value and two nullopt colours are equal, so a colour unreadable on
    // every side stays nullopt.
    fusiona(leidos.color, enPantalla.color, guardados.color, g.color, cedidos);
    return g;
}

} // namespace terminals
