#include "staff/Visita.h"

#include "db/Database.h"
#include "db/Error.h"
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

ResultadoGuardar Visita::guardarVisita(const std::function<void()>& aplicar, const QString& llave,
                                       const std::vector<GrupoFusion>& grupos) {
    try {
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        aplicar();
        guard.commit();
    } catch (const db::Error& e) {
        if (!esConflicto(e) || !tr_.active())
            throw;
        // Read in the fresh transaction, so that the next "Guardar" cannot write back what this
        // visit read before.
        db::Query q(db_, tr_);
        q.setSql(select_);
        const Fusion f = staff::fusionar(filas_, borrados_, q, llave, grupos);
        return {ResultadoGuardar::Estado::Conflicto, avisoFusion(f, e.lockTimedOut())};
    }
    tr_.start();
    leer();
    return {};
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
