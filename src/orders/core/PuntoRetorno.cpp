/*
 * Wraps one named SQL savepoint in three prepared statements. marcado_ records whether a savepoint
 * is open, so Libera and Deshace do nothing unless Marca ran first. DeshaceTras rolls back after a
 * failure and chooses which error reaches the caller.
 */
#include "orders/core/PuntoRetorno.h"

#include "base/AppError.h"
#include "db/Error.h"

namespace orders {

PuntoRetorno::PuntoRetorno(db::Database& db, db::Transaction& tr, const QString& nombre)
    : marca_(db, tr), libera_(db, tr), deshace_(db, tr) {
    marca_.setSql(QStringLiteral("SAVEPOINT ") + nombre);
    libera_.setSql(QStringLiteral("RELEASE SAVEPOINT ") + nombre);
    deshace_.setSql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombre);
}

void PuntoRetorno::Marca() {
    marca_.exec();
    marcado_ = true;
}

void PuntoRetorno::Libera() {
    if (!marcado_)
        return;
    // The flag is cleared before the statement runs, so the object counts as unmarked even if the
    // release throws.
    marcado_ = false;
    libera_.exec();
}

void PuntoRetorno::Deshace() {
    if (!marcado_)
        return;
    marcado_ = false;
    deshace_.exec();
    // Rolling back to a savepoint keeps the savepoint, so it is released afterwards.
    libera_.exec();
}

void PuntoRetorno::DeshaceTras(std::exception_ptr causa) {
    try {
        Deshace();
    } catch (const db::Error& e) {
        bool causaSinConexion = false;
        try {
            std::rethrow_exception(causa);
        } catch (const db::Error& c) {
            causaSinConexion = c.connectionLost();
        } catch (...) {
        }
        // Nothing more works on a connection that is gone: that is what the cashier must hear.
        if (causaSinConexion)
            std::rethrow_exception(causa);
        if (e.connectionLost())
            throw;
        throw db::Error(
            base::errorText(causa) +
            QStringLiteral("\n\nAdemás, lo que quedó a medias no se pudo deshacer; la orden puede "
                           "haber quedado incompleta: ") +
            e.message());
    }
    std::rethrow_exception(causa);
}

} // namespace orders
