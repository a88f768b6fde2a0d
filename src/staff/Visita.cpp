#include "staff/Visita.h"

#include "db/Database.h"
#include "db/Query.h"
#include "staff/users/Permisos.h"

#include <utility>

namespace staff {

Visita::Visita(db::Database& db, QString select) : db_(db), tr_(db), select_(std::move(select)) {}

void Visita::abrir() {
    borrados_.clear();
    if (!db_.connected()) {
        // Nothing to show; whatever was held from an earlier visit is gone as well.
        filas_.clear();
        return;
    }
    tr_.restart();
    leer();
}

void Visita::leer() {
    db::Query q(db_, tr_);
    q.setSql(select_);
    filas_.load(q);
    borrados_.clear();
}

void Visita::cerrar() {
    // Nothing of the visit is kept, and no transaction stays open on the shared connection until
    // the next one. The grant that opened the screen ends with it.
    if (tr_.active())
        tr_.rollback();
    filas_.clear();
    borrados_.clear();
    if (db_.connected()) {
        db::TransactionGuard guard(tr_);
        staff::cerrarSesion(db_, tr_);
        guard.commit();
    }
}

bool Visita::abierto() const {
    return tr_.active();
}

bool Visita::pendiente() const {
    return !borrados_.empty() || filas_.hasPendingChanges();
}

} // namespace staff
