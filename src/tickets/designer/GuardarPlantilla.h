#pragma once

#include "tickets/Motor.h"
#include "tickets/Plantilla.h"

#include <QString>

// Saving an edited template: only one that reads back and composes reaches the file, and the
// file it replaces stays beside it as "<file>.bak" (archivoRespaldo). The new file, the copy and
// the rename are on the disk before it returns.
namespace tickets {

struct ResultadoGuardar {
    bool ok = false;
    QString mensaje;  // why it was not saved, naming the file
    QString respaldo; // the previous file's copy, empty when there was none
};

// `muestra`: rows to compose with (a real document's, or one row of empty fields).
ResultadoGuardar guardarPlantilla(const Plantilla& p, const QString& archivo, const Datos& muestra);

} // namespace tickets
