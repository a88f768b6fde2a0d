#pragma once

#include <QString>
#include <array>

// The module's settings: one row of ZORVAN_OVT_CONFIG per key.
namespace schema {

enum class ConfigKey {
    Version,             // VALOR_INT: schema version
    Consecutivo,         // VALOR_INT: installed only, nobody reads it
    Botones,             // VALOR_CHR "C" = buttons show a key (VALOR_INT = key role), else the name
    ColorSeleccion,      // VALOR_STR: colour text of the selected buttons
    VistaPreviaTk,       // yes/no: preview the ticket before printing
    MostrarDialogoPrint, // yes/no: show the printer dialog
    CalcDsctos,          // yes/no: compute discounts with the ERP's rules
    IntercambioAuto,     // yes/no: open the exchange dialog for kit lines by itself
    MostrarComponentes,  // yes/no: tickets with kit components
    UsaClaveVendedor,    // yes/no: a new order asks for the seller's password
};

struct ConfigKeyInfo {
    ConfigKey key;
    const char* name; // CONFIGURACION
    bool usesInt;
    bool usesStr;
    bool usesChr;
    bool yesNo; // VALOR_CHR where only "S" means yes
};

inline constexpr std::array<ConfigKeyInfo, 10> kConfigKeys{{
    {ConfigKey::Version, "VERSION", true, false, false, false},
    {ConfigKey::Consecutivo, "CONSECUTIVO", true, false, false, false},
    {ConfigKey::Botones, "BOTONES", true, false, true, false},
    {ConfigKey::ColorSeleccion, "COLOR_SELECCION", false, true, false, false},
    {ConfigKey::VistaPreviaTk, "VISTA_PREVIA_TK", false, false, true, true},
    {ConfigKey::MostrarDialogoPrint, "MOSTRAR_DIALOGO_PRINT", false, false, true, true},
    {ConfigKey::CalcDsctos, "CALC_DSCTOS", false, false, true, true},
    {ConfigKey::IntercambioAuto, "INTERCAMBIO_AUTO", false, false, true, true},
    {ConfigKey::MostrarComponentes, "MOSTRAR_COMPONENTES", false, false, true, true},
    {ConfigKey::UsaClaveVendedor, "USA_CLAVE_VENDEDOR", false, false, true, true},
}};

constexpr const ConfigKeyInfo& configKeyInfo(ConfigKey key) {
    return kConfigKeys[static_cast<size_t>(key)];
}

inline QString configKeyName(ConfigKey key) {
    return QLatin1String(configKeyInfo(key).name);
}

// The schema version this program installs and upgrades to.
inline constexpr int kSchemaVersion = 5;

} // namespace schema
