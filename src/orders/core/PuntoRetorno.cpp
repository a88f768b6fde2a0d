#include "orders/core/PuntoRetorno.h"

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
    marcado_ = false;
    libera_.exec();
}

void PuntoRetorno::Deshace() noexcept {
    if (!marcado_)
        return;
    marcado_ = false;
    try {
        deshace_.exec();
        libera_.exec();
    } catch (...) {
    }
}

} // namespace orders
