#pragma once

#include "db/RowSet.h"

#include <array>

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

// The module users as the maintenance screen edits them, held until guardar().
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

    // Applies the held edits in the screen's transaction (names go in upper case).
    void guardar();

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::RowSet filas_;
};

} // namespace staff
