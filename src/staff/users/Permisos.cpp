/*
 * Reads the module users and runs one password check for a named permission on the server.
 * verificar derives a key from the typed password with derivarGuardada, passes it to the
 * ZORVAN_OVT_ACCESO procedure, and maps the procedure's result code to a Veredicto. Acceso runs
 * each step in a short transaction of its own and keeps the last list it read. usuario(id)
 * searches that list, so it finds nothing until leerUsuarios has run.
 */
#include "staff/users/Permisos.h"

#include "db/Procedure.h"
#include "db/Query.h"
#include "schema/Claves.h"
#include "staff/Claves.h"

namespace staff {

QList<UsuarioModulo> leerUsuarios(db::Database& d, db::Transaction& t) {
    // The id comes along so that the chosen row, not another user of the same name, is the one
    // whose password and flags count.
    db::Query q(d, t);
    // Ordering by name gives the combo of the access dialog its alphabetical order.
    q.setSql(QStringLiteral("SELECT U.ZORVAN_OVT_US_ID, U.USUARIO FROM ZORVAN_OVT_USUARIOS_ACCESO U ORDER BY "
                            "U.USUARIO"));
    QList<UsuarioModulo> out;
    for (q.open(); !q.eof(); q.next())
        out << UsuarioModulo{q.field(QStringLiteral("ZORVAN_OVT_US_ID")).asInteger(),
                             q.field(QStringLiteral("USUARIO")).asString()};
    return out;
}

bool esSysdba(const QString& login) {
    // Upper-casing first makes "sysdba" and "SysDba" match as well.
    return login.toUpper() == QLatin1String("SYSDBA");
}

Resultado verificar(db::Database& d, db::Transaction& t, const UsuarioModulo* usuario, const QString& clave,
                    const QString& acceso) {
    if (!usuario)
        return {Veredicto::SinUsuario, 0};
    const std::optional<QString> llave =
        derivarGuardada(d, t, schema::TipoClave::Usuario, usuario->id, clave);
    // When no key can be derived, the attempt is reported as a wrong password and the server
    // procedure is never called.
    if (!llave)
        return {Veredicto::ClaveIncorrecta, 0};
    db::Procedure p(d, t, QStringLiteral("ZORVAN_OVT_ACCESO"));
    p.setParam(QStringLiteral("V_US_ID"), usuario->id);
    p.setParam(QStringLiteral("V_CLAVE"), *llave);
    p.setParam(QStringLiteral("V_ACCESO"), acceso);
    p.exec();
    // ESPERA is read for every attempt but only reaches the result when the code is 3.
    const int espera = p.output(QStringLiteral("ESPERA")).asInteger();
    switch (p.output(QStringLiteral("RESULTADO")).asInteger()) {
    case 0:
        return {Veredicto::Concedido, 0};
    case 2:
        return {Veredicto::Denegado, 0};
    case 3:
        return {Veredicto::Bloqueado, espera};
    // Any code other than 0, 2 or 3 counts as a wrong password.
    default:
        return {Veredicto::ClaveIncorrecta, 0};
    }
}

void cerrarSesion(db::Database& d, db::Transaction& t) {
    db::Procedure p(d, t, QStringLiteral("ZORVAN_OVT_SESION_CERRAR"));
    p.exec();
}

Acceso::Acceso(db::Database& db) : db_(db), tr_(db) {}

const QList<UsuarioModulo>& Acceso::leerUsuarios() {
    db::TransactionGuard guard(tr_);
    // usuarios_ is replaced only once the read returns.
    usuarios_ = staff::leerUsuarios(db_, tr_);
    guard.commit();
    return usuarios_;
}

const UsuarioModulo* Acceso::usuario(int id) const {
    // This is a linear search of the last list read. The pointer it returns points into usuarios_,
    // so it is no longer valid after the next leerUsuarios.
    for (const UsuarioModulo& u : usuarios_)
        if (u.id == id)
            return &u;
    return nullptr;
}

Resultado Acceso::verificar(const UsuarioModulo* usuario, const QString& clave, const QString& acceso) {
    // Checked on the server: a grant for a maintenance screen is committed for it.
    db::TransactionGuard guard(tr_);
    const Resultado r = staff::verificar(db_, tr_, usuario, clave, acceso);
    guard.commit();
    return r;
}

} // namespace staff
