#include "staff/users/Permisos.h"

#include "db/Query.h"

namespace staff {

QString UsuarioModulo::bandera(const QString& acceso) const {
    if (acceso == QLatin1String("CONFIGURACION"))
        return config;
    if (acceso == QLatin1String("MOD_FORMAS"))
        return modFormas;
    if (acceso == QLatin1String("INTERCAMBIOS"))
        return configInter;
    if (acceso == QLatin1String("REIMPRIMIR"))
        return reimprimir;
    if (acceso == QLatin1String("USUARIOS"))
        return usuarios;
    if (acceso == QLatin1String("FOLDERS"))
        return folders;
    if (acceso == QLatin1String("VENDEDORES"))
        return vendedores;
    return {};
}

QList<UsuarioModulo> leerUsuarios(db::Database& d, db::Transaction& t) {
    // The id comes along so that the chosen row, not the first one sharing its password,
    // is the user whose password and flags count.
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "SELECT U.zorvan_ovt_us_id, U.usuario, U.pass, U.config, U.mod_formas, U.config_inter, "
        "U.reimprimir, U.usuarios, U.folders, U.vendedores FROM ZORVAN_OVT_USUARIOS U ORDER BY "
        "U.usuario"));
    QList<UsuarioModulo> out;
    for (q.open(); !q.eof(); q.next()) {
        auto f = [&q](const char* name) { return q.field(QLatin1String(name)).asString(); };
        UsuarioModulo u;
        u.id = q.field(QStringLiteral("ZORVAN_OVT_US_ID")).asInteger();
        u.usuario = f("USUARIO");
        u.pass = f("PASS");
        u.config = f("CONFIG");
        u.modFormas = f("MOD_FORMAS");
        u.configInter = f("CONFIG_INTER");
        u.reimprimir = f("REIMPRIMIR");
        u.usuarios = f("USUARIOS");
        u.folders = f("FOLDERS");
        u.vendedores = f("VENDEDORES");
        out << u;
    }
    return out;
}

bool esSysdba(const QString& login) {
    return login.toUpper() == QLatin1String("SYSDBA");
}

Veredicto verificar(const UsuarioModulo* usuario, const QString& clave, const QString& acceso) {
    if (!usuario)
        return Veredicto::SinUsuario;
    if (usuario->pass.isEmpty() || clave != usuario->pass)
        return Veredicto::ClaveIncorrecta;
    return usuario->bandera(acceso) == QLatin1String("S") ? Veredicto::Concedido : Veredicto::Denegado;
}

} // namespace staff
