/*
 * Builds the seller list of the footer combo from one of two queries and reads a seller's password
 * row, handing back a ClaveVendedor whose check runs on the server. All three queries and every
 * check share the database and transaction given to the constructor. A check derives a key from
 * the typed number with derivarGuardada, passes it to the ZORVAN_OVT_CLAVE_VENDEDOR procedure and
 * turns its RESULTADO into a VerificacionClave.
 */
#include "staff/sellers/ListaVendedores.h"

#include "db/Procedure.h"
#include "staff/Claves.h"

namespace staff {
namespace {

// Seller list in password mode: sellers active for the module.
const QString kSelVendedoresClave =
    QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V  INNER JOIN ZORVAN_OVT_VENDEDORES TV  "
                   "ON TV.zorvan_ved_id = V.vendedor_id  AND TV.activo ='S'  ORDER BY V.nombre");

// Seller list otherwise: every ERP seller.
const QString kSelVendedores = QStringLiteral("SELECT * FROM VENDEDORES  ORDER BY NOMBRE");

// A seller's password row; the PIN itself is not the role's to read.
const QString kSelClaveVendedor = QStringLiteral(
    "select ZORVAN_VED_ID, VENDEDOR  from ZORVAN_OVT_VENDEDORES  where ZORVAN_VED_ID=:N_ZORVAN_VED_ID");

} // namespace

messages::Aviso VerificacionClave::aviso() const {
    // Only a locked seller gets a message; Aceptada and Incorrecta both return an empty Aviso.
    if (estado != Estado::Bloqueada)
        return {};
    return {QStringLiteral("Demasiados intentos con clave incorrecta. Intente de nuevo en %1.")
                .arg(textoEspera(espera)),
            QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Warning};
}

VerificacionClave ClaveVendedor::verificar(qint64 valor) const {
    // A ClaveVendedor with no verificador comes back Incorrecta, the default state, so no number
    // passes.
    return verificador ? verificador(valor) : VerificacionClave{};
}

VerificacionClave verificarClaveVendedor(db::Database& d, db::Transaction& t, int vendedorId, qint64 valor) {
    VerificacionClave r;
    const std::optional<QString> llave =
        derivarGuardada(d, t, schema::TipoClave::Vendedor, vendedorId, schema::textoPin(valor));
    if (!llave)
        return r; // no PIN set: no number passes
    db::Procedure p(d, t, QStringLiteral("ZORVAN_OVT_CLAVE_VENDEDOR"));
    p.setParam(QStringLiteral("V_VED_ID"), vendedorId);
    p.setParam(QStringLiteral("V_CLAVE"), *llave);
    p.exec();
    // RESULTADO 0 sets Aceptada, 3 sets Bloqueada and reads ESPERA as the seconds to wait, and
    // every other value leaves r Incorrecta with espera 0.
    switch (p.output(QStringLiteral("RESULTADO")).asInteger()) {
    case 0:
        r.estado = VerificacionClave::Estado::Aceptada;
        break;
    case 3:
        r.estado = VerificacionClave::Estado::Bloqueada;
        r.espera = p.output(QStringLiteral("ESPERA")).asInteger();
        break;
    default:
        break;
    }
    return r;
}

ListaVendedores::ListaVendedores(db::Database& db, db::Transaction& tr)
    : db_(db), tr_(tr), activos_(db, tr), todos_(db, tr), clave_(db, tr) {
    activos_.setSql(kSelVendedoresClave);
    todos_.setSql(kSelVendedores);
    clave_.setSql(kSelClaveVendedor);
}

const std::vector<Vendedor>& ListaVendedores::Cargar(bool modoClave) {
    // Cleared first, so rows from a previous call, in either mode, never mix with these; the
    // returned reference is filas_ itself and changes on the next call.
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
    if (!clave_.eof()) {
        const int id = clave_.field(QStringLiteral("ZORVAN_VED_ID")).asInteger();
        // The lambda keeps the addresses of the Database and Transaction this list was given, not
        // the list itself, so verificar() works while those two exist; each call runs a new check
        // in that transaction.
        r = ClaveVendedor{
            id, clave_.field(QStringLiteral("VENDEDOR")).asString(),
            [d = &db_, t = &tr_, id](qint64 valor) { return verificarClaveVendedor(*d, *t, id, valor); }};
    }
    clave_.close();
    return r;
}

} // namespace staff
