#pragma once

#include "db/RowSet.h"
#include "staff/Fusion.h"

#include <array>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace staff {

// A column of the user maintenance grid.
struct ColumnaUsuario {
    const char* campo;
    const char* titulo;
    enum Tipo { Texto, Clave, Bandera } tipo;
    int largo; // texts only
};

inline constexpr std::array<ColumnaUsuario, 9> kColumnasUsuario{{
    {"USUARIO", "Usuario", ColumnaUsuario::Texto, 20},
    {"PASS", "Pass", ColumnaUsuario::Clave, 8},
    {"CONFIG", "Confg.", ColumnaUsuario::Bandera, 1},
    {"MOD_FORMAS", "Mod.Formas", ColumnaUsuario::Bandera, 1},
    {"CONFIG_INTER", "Confg.Inter", ColumnaUsuario::Bandera, 1},
    {"REIMPRIMIR", "Reimprimir", ColumnaUsuario::Bandera, 1},
    {"USUARIOS", "Usuarios", ColumnaUsuario::Bandera, 1},
    {"FOLDERS", "Folders", ColumnaUsuario::Bandera, 1},
    {"VENDEDORES", "Vendedor", ColumnaUsuario::Bandera, 1},
}};

// The module users as the maintenance screen edits them, held until guardar(). They are read and
// written through the module's procedures, which hold the rights on the table and check that this
// connection was granted "USUARIOS" (or is SYSDBA's). PASS holds only a password typed here, in
// the clear until guardar() stores its derived key; what is stored is never read back, only
// TIENE_CLAVE (whether there is one) and CLAVE_CAMBIO (when it was set).
class Usuarios {
public:
    Usuarios(db::Database& db, db::Transaction& tr);

    void abrir(); // every user in name order; held edits are dropped
    db::RowSet& filas() { return filas_; }
    const db::RowSet& filas() const { return filas_; }

    // Gives a row just appended its id from ZORVAN_OVT_ID.
    void asignarId(int row);
    // A new row nothing was typed or ticked in; it is dropped instead of stored.
    bool enBlanco(int row) const;
    // Whether the user in `row` has a password, stored or typed here.
    bool tieneClave(int row) const;
    // Call before the grid drops `row`: its deletion is held until guardar().
    void recordarBorrado(int row);

    // Applies the held edits in the screen's transaction (names go in upper case; an empty
    // password leaves the stored one as it is). The caller commits.
    void guardar();
    // After guardar() met another station's change (esConflicto): reads the users again in the
    // screen's new transaction and keeps the edits held here where they do not collide.
    Fusion fusionar();
    // Ends this connection's grant for the screen (in the screen's transaction).
    void cerrarSesion();

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::RowSet filas_;
    std::vector<FilaBorrada> borrados_;
};

} // namespace staff
