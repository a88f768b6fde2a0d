#include "staff/sellers/ListaVendedores.h"

namespace staff {
namespace {

// Seller list in password mode: sellers active for the module.
const QString kSelVendedoresClave =
    QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V  INNER JOIN ZORVAN_OVT_VENDEDORES TV  "
                   "ON TV.zorvan_ved_id = V.vendedor_id  AND TV.activo ='S'  ORDER BY V.nombre");

// Seller list otherwise: every ERP seller.
const QString kSelVendedores = QStringLiteral("SELECT * FROM VENDEDORES  ORDER BY NOMBRE");

// A seller's password row.
const QString kSelClaveVendedor = QStringLiteral(
    "select ZORVAN_VED_ID, VENDEDOR, PASS  from ZORVAN_OVT_VENDEDORES  where ZORVAN_VED_ID=:N_ZORVAN_VED_ID");

} // namespace

bool ClaveVendedor::acepta(qint64 valor) const {
    bool ok = false;
    const qint64 p = pass.toLongLong(&ok);
    return ok && !pass.isNull() && p == valor;
}

ListaVendedores::ListaVendedores(db::Database& db, db::Transaction& tr)
    : activos_(db, tr), todos_(db, tr), clave_(db, tr) {
    activos_.setSql(kSelVendedoresClave);
    todos_.setSql(kSelVendedores);
    clave_.setSql(kSelClaveVendedor);
}

const std::vector<Vendedor>& ListaVendedores::Cargar(bool modoClave) {
    filas_.clear();
    db::Query& q = modoClave ? activos_ : todos_;
    for (q.open(); !q.eof(); q.next())
        filas_.push_back({q.field(QStringLiteral("VENDEDOR_ID")).asInteger(),
                          q.field(QStringLiteral("NOMBRE")).asString()});
    q.close();
    return filas_;
}

std::optional<ClaveVendedor> ListaVendedores::LeerClave(int vendedorId) {
    clave_.setParam(QStringLiteral("N_ZORVAN_VED_ID"), vendedorId);
    clave_.open();
    std::optional<ClaveVendedor> r;
    if (!clave_.eof())
        r = ClaveVendedor{clave_.field(QStringLiteral("ZORVAN_VED_ID")).asInteger(),
                          clave_.field(QStringLiteral("VENDEDOR")).asString(),
                          clave_.value(QStringLiteral("PASS"))};
    clave_.close();
    return r;
}

} // namespace staff
