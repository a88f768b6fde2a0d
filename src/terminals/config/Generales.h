#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace schema {
class ConfigTable;
}

namespace terminals {

// The module's general settings as the preferences screen shows and saves them.
struct Generales {
    bool impComponentes = false;   // MOSTRAR_COMPONENTES
    bool dsctos = false;           // CALC_DSCTOS
    bool intercambio = false;      // INTERCAMBIO_AUTO
    bool vistaPrevia = false;      // VISTA_PREVIA_TK
    bool claveVendedor = false;    // USA_CLAVE_VENDEDOR
    bool dialogoImpresion = false; // MOSTRAR_DIALOGO_PRINT
    bool botonesClave = false;     // BOTONES "C": the buttons show the key of rolClave
    int rolClave = 0;
    std::optional<QColor> color; // COLOR_SELECCION; nullopt when the stored text is no colour

    bool operator==(const Generales&) const = default;

    // Reads the keys in the order the screen loads them.
    static Generales leer(schema::ConfigTable& config);

    // Updates the keys in the order the screen saves them. A colour that could not be read
    // is left as stored rather than overwritten with a guess. A key without its row throws
    // db::Error naming it: nothing may be reported as saved that was not.
    void guardar(schema::ConfigTable& config) const;

    // After another station saved settings while the screen was open: the settings `enPantalla`
    // the user changed since `leidos` keep the user's choice unless `guardados` (read again now)
    // changed them as well; then, and for every setting the user left alone, the stored value
    // wins. `cedidos` counts the user's choices given up that way.
    static Generales fusionar(const Generales& leidos, const Generales& enPantalla,
                              const Generales& guardados, int* cedidos);
};

} // namespace terminals
