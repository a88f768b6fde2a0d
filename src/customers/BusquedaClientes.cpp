/*
 * Looks up customers by key or by name with a case-insensitive substring match, on the transaction
 * the caller supplies. Both statements are prepared once in the constructor and reused. Buscar
 * picks one, wraps the text in %, reads every row, and turns the server's truncation error into an
 * empty result flagged by demasiadoLarga_.
 */
#include "customers/BusquedaClientes.h"

#include "db/Error.h"
#include "db/Transaction.h"

namespace customers {

namespace {
const QString kPorClave = QStringLiteral(
    "select cl.clave_cliente, c.cliente_id, c.nombre from clientes c left join claves_clientes cl on "
    "cl.cliente_id = c.cliente_id where (upper(cl.clave_cliente) like upper(:c_Dato)) order by c.nombre");
// A customer with several keys gives one row per key. One without keys gives a single row with a
// null key.
const QString kPorNombre = QStringLiteral(
    "select cl.clave_cliente, c.cliente_id, c.nombre from clientes c left join claves_clientes cl on "
    "cl.cliente_id = c.cliente_id where (upper(c.nombre) like upper(:c_Dato)) order by c.nombre");
constexpr long kGdsCadenaTruncada = 335544914; // string right truncation

bool cadenaTruncada(const db::Error& e) {
    return e.has(kGdsCadenaTruncada);
}
} // namespace

BusquedaClientes::BusquedaClientes(db::Database& db, db::Transaction& tr)
    : porClave_(db, tr), porNombre_(db, tr) {
    porClave_.setSql(kPorClave);
    porNombre_.setSql(kPorNombre);
}

std::vector<FilaCliente> BusquedaClientes::Buscar(bool porNombre, const QString& texto) {
    db::Query& q = porNombre ? porNombre_ : porClave_;
    // Reset first, so the flag describes only this call, even when open throws a different error.
    demasiadoLarga_ = false;
    q.transaction().ensureStarted();
    // Example: "ab" becomes "%ab%". A % or _ typed by the user keeps its LIKE meaning.
    q.setParam(QStringLiteral("c_Dato"), QStringLiteral("%") + texto + QStringLiteral("%"));
    std::vector<FilaCliente> filas;
    try {
        q.open();
    } catch (const db::Error& e) {
        // The server takes the pattern as the column's type and refuses a longer text: nothing
        // that long can be in the column.
        if (!cadenaTruncada(e))
            throw;
        demasiadoLarga_ = true;
        return filas;
    }
    // Each row becomes key, customer id and name, read by column position.
    for (; !q.eof(); q.next())
        filas.push_back({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asString()});
    q.close();
    return filas;
}

} // namespace customers
