/*
 * Builds the stored street text. Example: "Juárez", "12", "B" and "Centro" give "Juárez 12-B
 * Centro".
 */
#include "customers/Calle.h"

namespace customers {

QString Calle(const QString& nombreCalle, const QString& exterior, const QString& interior,
              const QString& colonia) {
    QString s = nombreCalle;
    if (!exterior.isEmpty())
        s += QLatin1Char(' ') + exterior;
    if (!interior.isEmpty())
        s += QLatin1Char('-') + interior;
    if (!colonia.isEmpty())
        s += QLatin1Char(' ') + colonia;
    return s;
}

} // namespace customers
