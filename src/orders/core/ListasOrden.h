#pragma once

#include "db/Query.h"

#include <QString>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

// The folder list of the order screen.
namespace orders {

struct Folder {
    int id = 0; // ZORVAN_OVT_FOLDERS_ID
    QString nombre;
    int posicion = 0;
};

// Folder list (ibFolders), ordered by POSICION.
class ListaFolders {
public:
    ListaFolders(db::Database& db, db::Transaction& tr);
    const std::vector<Folder>& Cargar();
    const std::vector<Folder>& filas() const { return filas_; }

private:
    db::Query q_;
    std::vector<Folder> filas_;
};

} // namespace orders
