/*
 * Reads the saved working orders that still have no folio and at least one line, either as a bare
 * count or as rows carrying the names, register, cashier, warehouse, line count and total each one
 * resolves to. Each method opens a short read-only transaction of its own, runs one fixed query,
 * and commits before returning, so nothing stays held between calls and each call sees what has
 * been committed by then. Both queries share one condition string, so the count and the list pick
 * out pending orders by the same rule.
 */
#include "documents/OrdenesPendientes.h"

#include "db/Query.h"
#include "db/Transaction.h"

namespace documents {

namespace {
// Every header row is a saved order (a pending one is only written at "Guardar"); the folio
// is stamped in the same commit as its document, so no folio means no document.
const QString kCondicion =
    QStringLiteral("(t.FOLIO is null or t.FOLIO = '') and exists (select 1 from ZORVAN_OVT_TEMP_DET d where "
                   "d.ZORVAN_OVT_TEMP_ID = t.ZORVAN_OVT_TEMP_ID)");

// Same condition as the listing, so a count and a listing read from the same committed state agree
// on which orders are pending.
const QString kContar = QStringLiteral("select count(*) from ZORVAN_OVT_TEMP t where ") + kCondicion;

// Terminal name, register, warehouse and cashier come from subselects that match the register and
// cashier by name, so a terminal whose names no longer match gives null in that column instead of
// dropping the order from the list; rows come in ascending ZORVAN_OVT_TEMP_ID.
const QString kListar =
    QStringLiteral(
        "select t.ZORVAN_OVT_TEMP_ID, t.CLIENTE_ID, t.VENDEDOR_ID, t.ZORVAN_OVT_TERMINAL_ID, "
        "(select first 1 m.CAJA from ZORVAN_OVT_TERMINALES m where m.ZORVAN_OVT_TERMINAL_ID = "
        "t.ZORVAN_OVT_TERMINAL_ID) as TERMINAL, "
        "(select first 1 c.CAJA_ID from ZORVAN_OVT_TERMINALES m join CAJAS c on c.NOMBRE = m.CAJA where "
        "m.ZORVAN_OVT_TERMINAL_ID = t.ZORVAN_OVT_TERMINAL_ID) as CAJA_ID, "
        "(select first 1 c.ALMACEN_ID from ZORVAN_OVT_TERMINALES m join CAJAS c on c.NOMBRE = m.CAJA where "
        "m.ZORVAN_OVT_TERMINAL_ID = t.ZORVAN_OVT_TERMINAL_ID) as ALMACEN_ID, "
        "(select first 1 co.CAJERO_ID from ZORVAN_OVT_TERMINALES m join CAJEROS co on co.NOMBRE = m.CAJERO "
        "where m.ZORVAN_OVT_TERMINAL_ID = t.ZORVAN_OVT_TERMINAL_ID) as CAJERO_ID, "
        "(select c.NOMBRE from CLIENTES c where c.CLIENTE_ID = t.CLIENTE_ID) as CLIENTE, "
        "(select v.NOMBRE from VENDEDORES v where v.VENDEDOR_ID = t.VENDEDOR_ID) as VENDEDOR, "
        "(select count(*) from ZORVAN_OVT_TEMP_DET d where d.ZORVAN_OVT_TEMP_ID = t.ZORVAN_OVT_TEMP_ID) "
        "as PARTIDAS, "
        "(select sum(d.PRECIO_TOTAL_NETO) from ZORVAN_OVT_TEMP_DET d where d.ZORVAN_OVT_TEMP_ID = "
        "t.ZORVAN_OVT_TEMP_ID) as TOTAL "
        "from ZORVAN_OVT_TEMP t where ") +
    kCondicion + QStringLiteral(" order by t.ZORVAN_OVT_TEMP_ID");

// Field names are plain ASCII literals, so Latin-1 conversion reproduces them exactly.
QString S(const char* s) {
    return QString::fromLatin1(s);
}
} // namespace

// Read committed: what other stations have committed by now.
int OrdenesPendientes::Contar() {
    db::Transaction t(db_, db::Transaction::Isolation::ReadOnly);
    db::TransactionGuard g(t);
    db::Query q(db_, t);
    q.setSql(kContar);
    q.open();
    // count(*) always yields one row, so field 0 exists even when nothing is pending (n = 0).
    const int n = q.field(0).asInteger();
    q.close();
    g.commit();
    return n;
}

std::vector<OrdenPendiente> OrdenesPendientes::Listar() {
    db::Transaction t(db_, db::Transaction::Isolation::ReadOnly);
    db::TransactionGuard g(t);
    db::Query q(db_, t);
    q.setSql(kListar);
    std::vector<OrdenPendiente> out;
    for (q.open(); !q.eof(); q.next()) {
        OrdenPendiente o;
        o.id = q.field(S("ZORVAN_OVT_TEMP_ID")).asInteger();
        o.clienteId = q.field(S("CLIENTE_ID")).asInteger();
        o.vendedorId = q.field(S("VENDEDOR_ID")).asInteger();
        o.terminalId = q.field(S("ZORVAN_OVT_TERMINAL_ID")).asInteger();
        // Text columns are trimmed of surrounding whitespace before they reach the screen.
        o.terminal = q.field(S("TERMINAL")).asString().trimmed();
        o.cajaId = q.field(S("CAJA_ID")).asInteger();
        o.cajeroId = q.field(S("CAJERO_ID")).asInteger();
        o.almacenId = q.field(S("ALMACEN_ID")).asInteger();
        o.cliente = q.field(S("CLIENTE")).asString().trimmed();
        o.vendedor = q.field(S("VENDEDOR")).asString().trimmed();
        o.partidas = q.field(S("PARTIDAS")).asInteger();
        // The condition guarantees at least one line per order, so the sum has rows to add.
        o.total = q.field(S("TOTAL")).asDecimal();
        out.push_back(o);
    }
    q.close();
    g.commit();
    return out;
}

} // namespace documents
