#pragma once

#include "base/Aviso.h"
#include "db/RowSet.h"

#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Database;
class Transaction;
} // namespace db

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
    base::Aviso aviso;
    QVariant valor;
    bool aceptada() const { return aviso.vacio(); }
};

// The sellers' module rows as the maintenance screen edits them. Everything a visit does is
// held here until guardar(), so a visit that ends without it leaves the table as it was.
class ConfigVendedores {
public:
    ConfigVendedores(db::Database& db, db::Transaction& tr);

    void abrir(); // every row in name order; held edits are dropped
    db::RowSet& filas() { return filas_; }
    const db::RowSet& filas() const { return filas_; }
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
    void ponerClave(int row, const QVariant& valor);

    // The first active row without a password (-1 when none) and what to tell about it.
    int activoSinClave() const;
    base::Aviso avisoSinClave(int row) const;

    // Applies the held edits in the screen's transaction (the caller commits).
    void guardar();

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::RowSet filas_;
};

} // namespace staff
