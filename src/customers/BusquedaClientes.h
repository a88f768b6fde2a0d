#pragma once

#include "db/Query.h"

#include <QString>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace customers {

// One row of the search: a customer and one of its keys (empty when it has none).
struct FilaCliente {
    QString clave;
    int clienteId = 0;
    QString nombre;
};

// The customer search of the search dialog, on the order screen's main transaction: the text
// matches anywhere, in any case, in a key (porNombre false) or in the name.
class BusquedaClientes {
public:
    BusquedaClientes(db::Database& db, db::Transaction& tr);

    // A text longer than the column it is looked for in (a long scan) finds nothing: no rows,
    // and demasiadoLarga() is true until the next search.
    std::vector<FilaCliente> Buscar(bool porNombre, const QString& texto);
    bool demasiadoLarga() const { return demasiadoLarga_; }

private:
    db::Query porClave_;
    db::Query porNombre_;
    bool demasiadoLarga_ = false;
};

} // namespace customers
