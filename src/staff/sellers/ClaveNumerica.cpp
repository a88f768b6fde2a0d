/*
 * Classifies a keypad entry as empty, non-numeric, out of the int range, or a valid value.
 */
#include "staff/sellers/ClaveNumerica.h"

#include <limits>

namespace staff {

ClaveLeida leeClave(const QString& texto) {
    ClaveLeida r;
    if (texto.isEmpty())
        return r;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            r.estado = ClaveLeida::Estado::NoNumerica;
            return r;
        }
    // Leading zeros do not count towards the length: "0000000042" is 42.
    qsizetype inicio = 0;
    // Stops one short of the end, so an all-zero entry keeps one digit: "000" reads as 0.
    while (inicio < texto.size() - 1 && texto[inicio] == QLatin1Char('0'))
        ++inicio;
    const QString cifras = texto.mid(inicio);
    // A number of ten or fewer digits fits in 64 bits, so the int limit is checked there:
    // "2147483648" is out of range.
    if (cifras.size() > 10) {
        r.estado = ClaveLeida::Estado::FueraDeRango;
        return r;
    }
    const qint64 v = cifras.toLongLong();
    if (v > std::numeric_limits<int>::max()) {
        r.estado = ClaveLeida::Estado::FueraDeRango;
        return r;
    }
    r.estado = ClaveLeida::Estado::Valida;
    r.valor = int(v);
    return r;
}

} // namespace staff
