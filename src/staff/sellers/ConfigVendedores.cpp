/*
 * Seller maintenance editor built on Visita. Its grid is read from ZORVAN_OVT_VENDEDORES_LEER with
 * an empty PASS column. ERP sellers that have no row yet can be added as inactive and without a
 * password, and names can be refreshed from VENDEDORES. Typed PINs are checked and set per row.
 * guardar refuses while an active seller has no password; otherwise it deletes, updates and
 * inserts through stored procedures, and on a conflict merges by ZORVAN_VED_ID.
 */
#include "staff/sellers/ConfigVendedores.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/Claves.h"
#include "staff/sellers/ClaveNumerica.h"
#include "staff/users/Permisos.h"

#include <QHash>

namespace staff {
namespace {

// The grid's columns, PASS empty (a PIN typed here), and what tells whether one is stored and
// since when.
const QString kSelect = QStringLiteral(
    "select L.ZORVAN_VED_ID, L.VENDEDOR, cast(null as integer) as PASS, L.ACTIVO, L.TIENE_CLAVE, "
    "L.CLAVE_CAMBIO from ZORVAN_OVT_VENDEDORES_LEER L order by L.VENDEDOR");

// ERP sellers that have no row yet.
const QString kSelNuevos =
    QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V  WHERE (SELECT COUNT(*) FROM "
                   "ZORVAN_OVT_VENDEDORES TV         WHERE TV.ZORVAN_VED_ID = V.vendedor_id) = 0  ORDER BY "
                   "V.nombre");

// All ERP sellers, used only to refresh the names already in the grid.
const QString kSelNombres = QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V");

const QString kId = QStringLiteral("ZORVAN_VED_ID");
const QString kVendedor = QStringLiteral("VENDEDOR");
const QString kPass = QStringLiteral("PASS");
const QString kActivo = QStringLiteral("ACTIVO");
const QString kTieneClave = QStringLiteral("TIENE_CLAVE");

// The name and the active mark each collide only with another station's change of the same column.
// A typed PIN, with its TIENE_CLAVE, collides with any change of TIENE_CLAVE or CLAVE_CAMBIO, so a
// password set elsewhere in the meantime wins.
const std::vector<GrupoFusion> kGrupos = {
    {{kVendedor}, {kVendedor}},
    {{kActivo}, {kActivo}},
    {{kPass, kTieneClave}, {kTieneClave, QStringLiteral("CLAVE_CAMBIO")}},
};

messages::Aviso aviso(const QString& texto) {
    return {texto, QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Warning};
}

} // namespace

ConfigVendedores::ConfigVendedores(db::Database& db) : Visita(db, kSelect) {}

int ConfigVendedores::filaDe(int vendedorId) const {
    for (int r = 0; r < filas_.rowCount(); ++r) {
        const QVariant id = filas_.value(r, kId);
        // Rows without an id are skipped; the first match wins.
        if (!id.isNull() && id.toInt() == vendedorId)
            return r;
    }
    return -1;
}

QString ConfigVendedores::nombre(int row) const {
    return filas_.value(row, kVendedor).toString();
}

bool ConfigVendedores::activo(int row) const {
    // Only an exact "S" counts as active.
    return filas_.value(row, kActivo).toString() == QLatin1String("S");
}

int ConfigVendedores::cargarVendedores() {
    db::Query q(db_, tr_);
    q.setSql(kSelNuevos);
    int agregados = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("VENDEDOR_ID")).asInteger();
        if (filaDe(id) >= 0) // loaded earlier in this visit, not stored yet
            continue;
        const int r = filas_.appendRow();
        filas_.setValue(r, kId, id);
        filas_.setValue(r, kVendedor, q.field(QStringLiteral("NOMBRE")).asString());
        // New rows start inactive and without a password, so that adding them does not trip the
        // rule that an active seller needs one.
        filas_.setValue(r, kActivo, QStringLiteral("N"));
        filas_.setValue(r, kTieneClave, QStringLiteral("N"));
        ++agregados;
    }
    return agregados;
}

int ConfigVendedores::actualizarNombres() {
    QHash<int, QString> erp;
    db::Query q(db_, tr_);
    q.setSql(kSelNombres);
    for (q.open(); !q.eof(); q.next())
        erp.insert(q.field(QStringLiteral("VENDEDOR_ID")).asInteger(),
                   q.field(QStringLiteral("NOMBRE")).asString());
    q.close();
    int cambiados = 0;
    for (int r = 0; r < filas_.rowCount(); ++r) {
        // A row whose id is not an ERP seller keeps its name; a null id reads as 0 here.
        const auto it = erp.constFind(filas_.value(r, kId).toInt());
        if (it == erp.constEnd() || *it == nombre(r))
            continue;
        filas_.setValue(r, kVendedor, *it);
        ++cambiados;
    }
    return cambiados;
}

// Returns either a warning or the value to set. A valid entry gives its integer. An empty one
// gives a null value, meaning no password, unless the row is active, in which case the
// missing-password warning is returned.
ClaveNueva ConfigVendedores::revisarClave(int row, const QString& texto) const {
    const ClaveLeida c = leeClave(texto);
    switch (c.estado) {
    case ClaveLeida::Estado::Valida:
        return {{}, c.valor};
    case ClaveLeida::Estado::Vacia:
        if (activo(row))
            return {avisoSinClave(row), {}};
        return {{}, QVariant()};
    case ClaveLeida::Estado::NoNumerica:
        return {aviso(QStringLiteral("La clave de un vendedor lleva solo números, del 0 al 9.")), {}};
    case ClaveLeida::Estado::FueraDeRango:
        return {aviso(kClaveFueraDeRango), {}};
    }
    return {};
}

void ConfigVendedores::ponerClave(int row, const QVariant& valor) {
    // PASS holds the typed PIN only until the save. TIENE_CLAVE follows it, so a null value clears
    // the flag, which aplicar reads as removing a stored password.
    filas_.setValue(row, kPass, valor);
    filas_.setValue(row, kTieneClave, valor.isNull() ? QStringLiteral("N") : QStringLiteral("S"));
}

bool ConfigVendedores::tieneClave(int row) const {
    // Counts as having a password when a PIN is typed now, or when one was stored and its flag is
    // still set.
    return !filas_.value(row, kPass).isNull() ||
           filas_.value(row, kTieneClave).toString() == QLatin1String("S");
}

int ConfigVendedores::activoSinClave() const {
    for (int r = 0; r < filas_.rowCount(); ++r)
        if (activo(r) && !tieneClave(r))
            return r;
    return -1;
}

void ConfigVendedores::recordarBorrado(int row) {
    // Inserted rows were never stored, so dropping them needs no deletion.
    if (filas_.state(row) != db::RowSet::State::Inserted)
        borrados_.push_back(filaBorrada(filas_, row, kId));
}

messages::Aviso ConfigVendedores::avisoSinClave(int row) const {
    return aviso(QStringLiteral("%1 está activo y no tiene clave: no podría iniciar ninguna orden. "
                                "Escriba su clave o quite la marca de Activo.")
                     .arg(nombre(row)));
}

ResultadoGuardar ConfigVendedores::guardar() {
    // Checked before anything is written; the first offending row comes back in `fila` for the
    // editor to point at.
    const int sinClave = activoSinClave();
    if (sinClave >= 0)
        return {ResultadoGuardar::Estado::Rechazado, QString(), sinClave};
    return guardarVisita([this] { aplicar(); }, kId, kGrupos);
}

void ConfigVendedores::aplicar() {
    // Held deletions go first, then modified rows, then inserted ones. Each pass uses one
    // procedure object, with its parameters cleared per row.
    for (const FilaBorrada& b : borrados_) {
        db::Procedure p(db_, tr_, QStringLiteral("ZORVAN_OVT_VENDEDOR_BORRAR"));
        p.setParam(QStringLiteral("V_ID"), b.llave);
        p.exec();
    }
    const int colId = filas_.columnIndex(kId);
    const int colTiene = filas_.columnIndex(kTieneClave);
    for (const db::RowSet::State estado : {db::RowSet::State::Modified, db::RowSet::State::Inserted}) {
        db::Procedure p(db_, tr_, QStringLiteral("ZORVAN_OVT_VENDEDOR_GUARDAR"));
        for (int r = 0; r < filas_.rowCount(); ++r) {
            if (filas_.state(r) != estado)
                continue;
            p.clearParams();
            if (estado == db::RowSet::State::Modified)
                p.setParam(QStringLiteral("V_OLD_ID"), filas_.originalValue(r, colId));
            p.setParam(QStringLiteral("V_ID"), filas_.value(r, kId));
            p.setParam(QStringLiteral("V_VENDEDOR"), filas_.value(r, kVendedor));
            p.setParam(QStringLiteral("V_ACTIVO"), filas_.value(r, kActivo));
            const QVariant pin = filas_.value(r, kPass);
            // A typed PIN is not sent as typed. The salt, derived key and iteration count from
            // schema::nuevaClave on its text are what get passed.
            if (!pin.isNull()) {
                const schema::ClaveDerivada d = schema::nuevaClave(schema::textoPin(pin.toLongLong()));
                p.setParam(QStringLiteral("V_SAL"), d.sal);
                p.setParam(QStringLiteral("V_CLAVE"), d.clave);
                p.setParam(QStringLiteral("V_ITERACIONES"), d.iteraciones);
            } else if (filas_.originalValue(r, colTiene).toString() == QLatin1String("S") &&
                       filas_.value(r, kTieneClave).toString() != QLatin1String("S")) {
                p.setParam(QStringLiteral("V_QUITAR_CLAVE"), QStringLiteral("S"));
            }
            p.exec();
        }
    }
}

} // namespace staff
