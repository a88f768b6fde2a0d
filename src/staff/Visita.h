#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "staff/Fusion.h"

#include <QString>
#include <functional>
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
    // The save both editors share: `aplicar` writes the held edits and the transaction commits,
    // then the rows are read again. On a failure the edits stay held and a fresh transaction lets
    // the next try apply them from scratch; when another station saved first, its rows are read
    // again and merged with the edits held here (by `llave`, in `grupos`) and the notice returned.
    ResultadoGuardar guardarVisita(const std::function<void()>& aplicar, const QString& llave,
                                   const std::vector<GrupoFusion>& grupos);

    db::Database& db_;
    db::Transaction tr_;
    db::RowSet filas_;
    std::vector<FilaBorrada> borrados_;

private:
    QString select_;
};

} // namespace staff
