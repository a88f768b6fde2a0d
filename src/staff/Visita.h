#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "staff/Fusion.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace staff {

// What the maintenance editors of this subsystem share: a visit granted by the access check, its
// rows held with their edits in a transaction of its own from abrir() to cerrar().
class Visita {
public:
    Visita(const Visita&) = delete;
    Visita& operator=(const Visita&) = delete;

    // Starts a visit: every row (`select` in name order), held edits dropped. Without a
    // connection there is nothing to show and the editor stays closed.
    void abrir();
    // Ends the visit storing nothing, and this connection's grant for the screen with it.
    void cerrar();
    // Between abrir() and cerrar(): the editor holds its transaction.
    bool abierto() const;
    // Edits (new, changed or removed rows) not stored yet.
    bool pendiente() const;

    db::RowSet& filas() { return filas_; }
    const db::RowSet& filas() const { return filas_; }

protected:
    Visita(db::Database& db, QString select);
    ~Visita() = default;
    // Reads the rows again in the visit's transaction; deletions held are dropped.
    void leer();

    db::Database& db_;
    db::Transaction tr_;
    db::RowSet filas_;
    std::vector<FilaBorrada> borrados_;

private:
    QString select_;
};

} // namespace staff
