#pragma once

#include "db/Query.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

// The sellers of the order screen's footer and a seller's password row.
namespace staff {

struct Vendedor {
    int id = 0; // VENDEDOR_ID
    QString nombre;
};

// A seller's row of ZORVAN_OVT_VENDEDORES.
struct ClaveVendedor {
    int id = 0;       // ZORVAN_VED_ID: the ERP's VENDEDOR_ID
    QString vendedor; // VENDEDOR: the name the password dialog shows
    QVariant pass;    // PASS, an integer; null when none was set

    // A seller without a password set is never let through by a typed number.
    bool acepta(qint64 valor) const;
};

// Seller list of the footer combo, in its two forms.
class ListaVendedores {
public:
    ListaVendedores(db::Database& db, db::Transaction& tr);
    // Password mode: sellers active for the module; otherwise every ERP seller. Ordered by name.
    const std::vector<Vendedor>& Cargar(bool modoClave);
    const std::vector<Vendedor>& filas() const { return filas_; }
    std::optional<ClaveVendedor> LeerClave(int vendedorId);

private:
    db::Query activos_;
    db::Query todos_;
    db::Query clave_;
    std::vector<Vendedor> filas_;
};

} // namespace staff
