#include "staff/users/Usuarios.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace staff {
namespace {

const QString kInsert = QStringLiteral(
    "insert into ZORVAN_OVT_USUARIOS   (ZORVAN_OVT_US_ID, USUARIO, PASS, CONFIG, MOD_FORMAS, CONFIG_INTER, "
    "REIMPRIMIR,     USUARIOS, FOLDERS, VENDEDORES) values   (:ZORVAN_OVT_US_ID, upper(:USUARIO), :PASS, "
    ":CONFIG, :MOD_FORMAS, :CONFIG_INTER,     :REIMPRIMIR, :USUARIOS, :FOLDERS, :VENDEDORES)");

const QString kUpdate = QStringLiteral(
    "update ZORVAN_OVT_USUARIOS set   ZORVAN_OVT_US_ID = :ZORVAN_OVT_US_ID,   USUARIO = upper(:USUARIO),   "
    "PASS = "
    ":PASS,   CONFIG = :CONFIG,   MOD_FORMAS = :MOD_FORMAS,   CONFIG_INTER = :CONFIG_INTER,   REIMPRIMIR = "
    ":REIMPRIMIR,   USUARIOS = :USUARIOS,   FOLDERS = :FOLDERS,   VENDEDORES = :VENDEDORES where   "
    "ZORVAN_OVT_US_ID = :OLD_ZORVAN_OVT_US_ID");

const QString kDelete =
    QStringLiteral("delete from ZORVAN_OVT_USUARIOS where   ZORVAN_OVT_US_ID = :OLD_ZORVAN_OVT_US_ID");

} // namespace

Usuarios::Usuarios(db::Database& db, db::Transaction& tr) : db_(db), tr_(tr) {}

void Usuarios::abrir() {
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral("select * from ZORVAN_OVT_USUARIOS order by USUARIO"));
    filas_.load(q);
}

void Usuarios::asignarId(int row) {
    filas_.setValue(row, QStringLiteral("ZORVAN_OVT_US_ID"), int(db_.genId(QStringLiteral("ZORVAN_OVT_ID"))));
}

bool Usuarios::enBlanco(int row) const {
    if (filas_.state(row) != db::RowSet::State::Inserted)
        return false;
    for (const ColumnaUsuario& c : kColumnasUsuario) {
        const QVariant v = filas_.value(row, QLatin1String(c.campo));
        if (c.tipo == ColumnaUsuario::Bandera ? v.toString() == QLatin1String("S") : !v.toString().isEmpty())
            return false;
    }
    return true;
}

void Usuarios::guardar() {
    filas_.applyUpdates(tr_, kInsert, kUpdate, kDelete);
}

} // namespace staff
