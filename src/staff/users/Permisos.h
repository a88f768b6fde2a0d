#pragma once

#include "db/Transaction.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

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

// The access check as the guarded commands' dialog works it: the module users to choose from and
// each attempt, every step in a short transaction of its own, so that nothing stays open on the
// shared connection while the dialog waits for a finger.
class Acceso {
public:
    explicit Acceso(db::Database& db);

    // Every module user, read again.
    const QList<UsuarioModulo>& leerUsuarios();
    const QList<UsuarioModulo>& usuarios() const { return usuarios_; }
    // The user read with that id; nullptr when none.
    const UsuarioModulo* usuario(int id) const;

    // One attempt for `acceso` (see verificar() above); a grant is committed at once.
    Resultado verificar(const UsuarioModulo* usuario, const QString& clave, const QString& acceso);

private:
    db::Database& db_;
    db::Transaction tr_;
    QList<UsuarioModulo> usuarios_;
};

} // namespace staff
