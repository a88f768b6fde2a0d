/*
 * Loads the folder list of the order screen into a vector that callers read by reference; each
 * Cargar empties it and runs the prepared select again, so a failed read can leave it partly
 * filled.
 */
#include "orders/core/ListasOrden.h"

#include "orders/core/Sentencias.h"

namespace orders {

ListaFolders::ListaFolders(db::Database& db, db::Transaction& tr) : q_(db, tr) {
    q_.setSql(sql::kSelFolders);
}

const std::vector<Folder>& ListaFolders::Cargar() {
    filas_.clear();
    for (q_.open(); !q_.eof(); q_.next())
        filas_.push_back({q_.field(QStringLiteral("ZORVAN_OVT_FOLDERS_ID")).asInteger(),
                          q_.field(QStringLiteral("NOMBRE")).asString(),
                          q_.field(QStringLiteral("POSICION")).asInteger()});
    q_.close();
    return filas_;
}

} // namespace orders
