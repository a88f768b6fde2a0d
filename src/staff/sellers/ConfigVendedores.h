#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "messages/Aviso.h"
#include "staff/Fusion.h"
#include "staff/Visita.h"

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

namespace db {
class Database;
}

namespace staff {

// A column of the seller maintenance grid.
struct ColumnaVendedor {
    const char* campo;
    const char* titulo;
    enum Tipo { Texto, Clave, Bandera } tipo;
    int ancho; // in characters
};

inline constexpr std::array<ColumnaVendedor, 3> kColumnasVendedor{{
    {"VENDEDOR", "Vendedor", ColumnaVendedor::Texto, 55},
    {"PASS", "Pass", ColumnaVendedor::Clave, 10},
    {"ACTIVO", "Activo", ColumnaVendedor::Bandera, 1},
}};

// What a password typed for a seller comes to: the value to hold (null clears it) or the
// refusal to show.
struct ClaveNueva {
    messages::Aviso aviso;
    QVariant valor;
    bool aceptada() const { return aviso.vacio(); }
};

// The editor of the seller maintenance: the sellers' module rows, held with their edits until
// guardar(), in a transaction of its own that lives from abrir() to cerrar(), so a visit that ends
// without guardar() leaves the table as it was. They are read and written through the module's
// procedures, which check that this connection was granted "VENDEDORES" (or is SYSDBA's). PASS
// holds only a PIN typed here, until guardar() stores its derived key; TIENE_CLAVE tells whether
// the seller has one (stored or typed), CLAVE_CAMBIO when the stored one was set.
class ConfigVendedores : public Visita {
public:
    explicit ConfigVendedores(db::Database& db);

    int filaDe(int vendedorId) const; // -1 when it has no row
    QString nombre(int row) const;
    bool activo(int row) const;

    // ERP sellers without a row yet (none held either) become rows, inactive and without a
    // password. Returns how many were added.
    int cargarVendedores();
    // Names as the ERP has them now; a seller gone from the ERP keeps its name. Returns how
    // many changed.
    int actualizarNombres();

    // A password typed for `row`: digits only, within the integer range; empty clears it,
    // which an active seller may not have.
    ClaveNueva revisarClave(int row, const QString& texto) const;
    // Holds a new PIN for `row`; null takes the seller's PIN away.
    void ponerClave(int row, const QVariant& valor);
    // Whether the seller in `row` has a PIN, stored or typed here.
    bool tieneClave(int row) const;

    // The first active row without a password (-1 when none) and what to tell about it.
    int activoSinClave() const;
    messages::Aviso avisoSinClave(int row) const;

    // Call before the grid drops `row`: its deletion is held until guardar().
    void recordarBorrado(int row);

    // "Guardar": refuses an active seller without a password (Rechazado, with its row), stores
    // the held edits and reads the rows again. When another station's change comes first nothing
    // is stored: its rows are read again and the edits held here are kept where they do not
    // collide (Conflicto, with what to tell). Any other failure is thrown with every edit still
    // held, for the next try.
    ResultadoGuardar guardar();

private:
    void aplicar(); // the held edits, in the editor's transaction
};

} // namespace staff
