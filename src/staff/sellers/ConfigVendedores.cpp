#include "staff/sellers/ConfigVendedores.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "staff/sellers/ClaveNumerica.h"

#include <QHash>

namespace staff {
namespace {

const QString kSelect = QStringLiteral("select * from ZORVAN_OVT_VENDEDORES order by VENDEDOR");

// ERP sellers that have no row yet.
const QString kSelNuevos =
    QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V  WHERE (SELECT COUNT(*) FROM "
                   "ZORVAN_OVT_VENDEDORES TV         WHERE TV.ZORVAN_VED_ID = V.vendedor_id) = 0  ORDER BY "
                   "V.nombre");

const QString kSelNombres = QStringLiteral("SELECT V.vendedor_id, V.nombre FROM VENDEDORES V");

const QString kUpdate = QStringLiteral(
    "update ZORVAN_OVT_VENDEDORES set   ZORVAN_VED_ID = :ZORVAN_VED_ID,   VENDEDOR = :VENDEDOR,   PASS = "
    ":PASS,   ACTIVO = :ACTIVO where   ZORVAN_VED_ID = :OLD_ZORVAN_VED_ID");

const QString kInsert = QStringLiteral("insert into ZORVAN_OVT_VENDEDORES   (ZORVAN_VED_ID, VENDEDOR, PASS, "
                                       "ACTIVO) values   (:ZORVAN_VED_ID, :VENDEDOR, :PASS, :ACTIVO)");

const QString kDelete =
    QStringLiteral("delete from ZORVAN_OVT_VENDEDORES where   ZORVAN_VED_ID = :OLD_ZORVAN_VED_ID");

const QString kId = QStringLiteral("ZORVAN_VED_ID");
const QString kVendedor = QStringLiteral("VENDEDOR");
const QString kPass = QStringLiteral("PASS");
const QString kActivo = QStringLiteral("ACTIVO");

base::Aviso aviso(const QString& texto) {
    return {texto, QStringLiteral("Aceptar"), QString(), base::MessageIcon::Warning};
}

} // namespace

ConfigVendedores::ConfigVendedores(db::Database& db, db::Transaction& tr) : db_(db), tr_(tr) {}

void ConfigVendedores::abrir() {
    db::Query q(db_, tr_);
    q.setSql(kSelect);
    filas_.load(q);
}

int ConfigVendedores::filaDe(int vendedorId) const {
    for (int r = 0; r < filas_.rowCount(); ++r) {
        const QVariant id = filas_.value(r, kId);
        if (!id.isNull() && id.toInt() == vendedorId)
            return r;
    }
    return -1;
}

QString ConfigVendedores::nombre(int row) const {
    return filas_.value(row, kVendedor).toString();
}

bool ConfigVendedores::activo(int row) const {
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
        filas_.setValue(r, kActivo, QStringLiteral("N"));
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
        const auto it = erp.constFind(filas_.value(r, kId).toInt());
        if (it == erp.constEnd() || *it == nombre(r))
            continue;
        filas_.setValue(r, kVendedor, *it);
        ++cambiados;
    }
    return cambiados;
}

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
    filas_.setValue(row, kPass, valor);
}

int ConfigVendedores::activoSinClave() const {
    for (int r = 0; r < filas_.rowCount(); ++r)
        if (activo(r) && filas_.value(r, kPass).isNull())
            return r;
    return -1;
}

base::Aviso ConfigVendedores::avisoSinClave(int row) const {
    return aviso(QStringLiteral("%1 está activo y no tiene clave: no podría iniciar ninguna orden. "
                                "Escriba su clave o quite la marca de Activo.")
                     .arg(nombre(row)));
}

void ConfigVendedores::guardar() {
    filas_.applyUpdates(tr_, kInsert, kUpdate, kDelete);
}

} // namespace staff
