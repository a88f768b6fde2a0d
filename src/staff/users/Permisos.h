#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace staff {

// One module user as the access check reads it.
struct UsuarioModulo {
    int id = 0; // ZORVAN_OVT_US_ID
    QString usuario;
    QString pass;
    QString config, modFormas, configInter, reimprimir, usuarios, folders, vendedores;

    // The flag that guards a permission name; empty for a name outside the seven.
    QString bandera(const QString& acceso) const;
};

// Every module user, in name order.
QList<UsuarioModulo> leerUsuarios(db::Database& d, db::Transaction& t);

// Whether the login name passes every check without the dialog (SYSDBA in any letter case).
bool esSysdba(const QString& login);

enum class Veredicto {
    SinUsuario,      // "Seleccione usuario"
    ClaveIncorrecta, // "Clave incorrecta para el usuario, " + name
    Denegado,        // "Acceso denegado."
    Concedido,
};

// The check of one attempt: the chosen user (nullptr when none), the typed password and the
// permission asked for. The password is compared exactly with that user's own; a user
// without a stored password never passes. Only a flag of exactly "S" grants.
Veredicto verificar(const UsuarioModulo* usuario, const QString& clave, const QString& acceso);

} // namespace staff
