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

    std::vector<FilaCliente> Buscar(bool porNombre, const QString& texto);

private:
    db::Query porClave_;
    db::Query porNombre_;
};

} // namespace customers
