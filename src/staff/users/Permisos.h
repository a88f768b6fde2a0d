#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace staff {

// One module user as the access dialog lists it. Passwords and flags stay on the server: the
// check runs there (ZORVAN_OVT_ACCESO).
struct UsuarioModulo {
    int id = 0; // ZORVAN_OVT_US_ID
    QString usuario;
};

// Every module user, in name order.
QList<UsuarioModulo> leerUsuarios(db::Database& d, db::Transaction& t);

// Whether the login name passes every check without the dialog (SYSDBA in any letter case).
bool esSysdba(const QString& login);

enum class Veredicto {
    SinUsuario,      // "Seleccione usuario"
    ClaveIncorrecta, // "Clave incorrecta para el usuario, " + name
    Denegado,        // "Acceso denegado."
    Bloqueado,       // too many wrong passwords in a row: the user waits
    Concedido,
};

struct Resultado {
    Veredicto veredicto = Veredicto::SinUsuario;
    int espera = 0; // Bloqueado: seconds left
};

// The check of one attempt: the chosen user (nullptr when none), the typed password and the
// permission asked for. The server compares the key derived from the password with the user's
// own (a user without a stored password never passes), counts wrong tries for every station,
// and grants only a flag of exactly "S". A grant of "USUARIOS" or "VENDEDORES" lets this
// connection work the matching maintenance screen until cerrarSesion(). Runs in `t`, which the
// caller commits.
Resultado verificar(db::Database& d, db::Transaction& t, const UsuarioModulo* usuario, const QString& clave,
                    const QString& acceso);

// Ends what this connection was granted for the maintenance screens. Runs in `t`.
void cerrarSesion(db::Database& d, db::Transaction& t);

} // namespace staff
