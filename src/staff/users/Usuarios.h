#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "staff/Fusion.h"
#include "staff/Visita.h"

#include <array>
#include <vector>

namespace db {
class Database;
}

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

// The editor of the user maintenance: the module users, held with their edits until guardar(),
// in a transaction of its own that lives from abrir() to cerrar(). They are read and written
// through the module's procedures, which hold the rights on the table and check that this
// connection was granted "USUARIOS" (or is SYSDBA's). PASS holds only a password typed here, in
// the clear until guardar() stores its derived key; what is stored is never read back, only
// TIENE_CLAVE (whether there is one) and CLAVE_CAMBIO (when it was set).
class Usuarios : public Visita {
public:
    explicit Usuarios(db::Database& db);

    // Gives a row just appended its id from ZORVAN_OVT_ID.
    void asignarId(int row);
    // A new row nothing was typed or ticked in; guardar() drops it instead of storing it.
    bool enBlanco(int row) const;
    // Whether the user in `row` has a password, stored or typed here.
    bool tieneClave(int row) const;
    // Call before the grid drops `row`: its deletion is held until guardar().
    void recordarBorrado(int row);

    // "Guardar": drops the blank new rows, stores the held edits (names in upper case; an empty
    // password leaves the stored one as it is) and reads the users again. When another station's
    // change comes first nothing is stored: its rows are read again and the edits held here are
    // kept where they do not collide (Conflicto, with what to tell). Any other failure is thrown
    // with every edit still held, for the next try.
    ResultadoGuardar guardar();

private:
    void aplicar(); // the held edits, in the editor's transaction
};

} // namespace staff
