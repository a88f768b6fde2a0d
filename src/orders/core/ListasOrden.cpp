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

bool ClaveVendedor::acepta(qint64 valor) const {
    bool ok = false;
    const qint64 p = pass.toLongLong(&ok);
    return ok && !pass.isNull() && p == valor;
}

ListaVendedores::ListaVendedores(db::Database& db, db::Transaction& tr)
    : activos_(db, tr), todos_(db, tr), clave_(db, tr) {
    activos_.setSql(sql::kSelVendedoresClave);
    todos_.setSql(sql::kSelVendedores);
    clave_.setSql(sql::kSelClaveVendedor);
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

} // namespace orders
