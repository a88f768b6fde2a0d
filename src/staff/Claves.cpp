/*
 * Looks up the salt and iteration count stored for a user or seller through ZORVAN_OVT_CLAVE_SAL
 * and derives the key for the typed text with them. It also words a lockout wait in seconds, or in
 * whole minutes from one minute up.
 */
#include "staff/Claves.h"

#include "db/Query.h"

namespace staff {

std::optional<QString> derivarGuardada(db::Database& d, db::Transaction& t, schema::TipoClave tipo, int id,
                                       const QString& texto) {
    db::Query q(d, t);
    q.setSql(QStringLiteral("SELECT S.SAL, S.ITERACIONES FROM ZORVAN_OVT_CLAVE_SAL(:TIPO, :ID) S"));
    q.setParam(QStringLiteral("TIPO"), schema::codigo(tipo));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    // No row, or a row without a salt, means nothing is stored.
    if (q.eof() || q.field(QStringLiteral("SAL")).isNull())
        return std::nullopt;
    const QString sal = q.field(QStringLiteral("SAL")).asString();
    const int iteraciones = q.field(QStringLiteral("ITERACIONES")).asInteger();
    q.close();
    return schema::derivarClave(texto, sal, iteraciones);
}

QString textoEspera(int segundos) {
    if (segundos < 60)
        return segundos == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(segundos);
    // Rounds up, so a wait is never shown shorter than it is: 61 seconds gives (61 + 59) / 60 = 2
    // minutos.
    const int minutos = (segundos + 59) / 60;
    return minutos == 1 ? QStringLiteral("1 minuto") : QStringLiteral("%1 minutos").arg(minutos);
}

} // namespace staff
