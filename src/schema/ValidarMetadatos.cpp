#include "schema/ValidarMetadatos.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "schema/Scripts.h"

namespace schema {
namespace {

bool moduleInstalled(db::Query& q) {
    q.clear();
    q.add(QStringLiteral("SELECT RDB$RELATION_NAME AS TABLA FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    q.open();
    bool found = false;
    // The catalogue pads names with blanks; a prefix match ignores them.
    for (; !q.eof() && !found; q.next())
        found = q.field(QStringLiteral("TABLA"))
                    .asString()
                    .startsWith(QStringLiteral("ZORVAN_OVT_CONFIG"), Qt::CaseInsensitive);
    q.close();
    return found;
}

void restart(db::Transaction& tr) {
    tr.commit();
    tr.start();
}

void exec(db::Query& q, const QString& sql) {
    q.clear();
    q.add(sql);
    q.exec();
}

MetadataCheck install(db::Database& db, db::Transaction& tr) {
    tr.ensureStarted();
    db::ScriptRunner(db, tr).run(installScript());
    restart(tr);
    db::ScriptRunner(db, tr).run(permissionsScript());
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::Installed;
    r.icon = base::MessageIcon::Information;
    r.title = QStringLiteral("Metadatos");
    r.text = QStringLiteral("Metadatos cargado...");
    r.next = MetadataCheck::Next::Preferences;
    return r;
}

MetadataCheck upgradeTo3(db::Query& q, db::Transaction& tr) {
    q.clear();
    q.add(
        QStringLiteral("SELECT RDB$FIELD_ID, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$FIELD_POSITION FROM "
                       "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ZORVAN_OVT_TEMP' AND RDB$FIELD_NAME = "
                       "'CLIENTE_ID' AND RDB$SYSTEM_FLAG = 0"));
    q.open();
    const bool hasColumn = !q.eof();
    q.close();
    if (!hasColumn) {
        exec(q, QStringLiteral("ALTER TABLE ZORVAN_OVT_TEMP  ADD CLIENTE_ID INTEGER"));
        restart(tr);
    }
    exec(q, QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_INT = 3  WHERE CONFIGURACION ='VERSION'"));
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::UpgradedTo3;
    return r;
}

MetadataCheck upgradeTo4(db::Database& db, db::Query& q, db::Transaction& tr) {
    db::ScriptRunner(db, tr).run(version4Script());
    exec(q, QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_INT = 4  WHERE CONFIGURACION ='VERSION'"));
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::UpgradedTo4;
    r.icon = base::MessageIcon::Information;
    r.title = QStringLiteral("Actualización");
    r.text = QStringLiteral("Actualización cargada...");
    return r;
}

// Keeps the first of each set of repeated exchange rows, so that they can be made unique.
const char* const kSinRepetidos =
    "DELETE FROM ZORVAN_OVT_INTERCAMBIOS I WHERE EXISTS (SELECT 1 FROM ZORVAN_OVT_INTERCAMBIOS R WHERE "
    "R.ARTICULO_ID = I.ARTICULO_ID AND R.COMPONENTE_ID = I.COMPONENTE_ID AND R.INTERCAMBIO_ID = "
    "I.INTERCAMBIO_ID AND R.RDB$DB_KEY < I.RDB$DB_KEY)";

MetadataCheck upgradeTo5(db::Database& db, db::Query& q, db::Transaction& tr) {
    // The unique index is built in a transaction of its own: it must not see the repeats.
    exec(q, QLatin1String(kSinRepetidos));
    restart(tr);
    db::ScriptRunner(db, tr).run(version5Script());
    exec(q, QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_INT = 5  WHERE CONFIGURACION ='VERSION'"));
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::UpgradedTo5;
    r.icon = base::MessageIcon::Information;
    r.title = QStringLiteral("Actualización");
    r.text = QStringLiteral("Actualización cargada...");
    return r;
}

bool esSysdba(const QString& user) {
    return user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
}

} // namespace

MetadataCheck ValidarMetadatos(db::Database& ibBd, db::Transaction& ibTrans, const QString& user) {
    ibTrans.ensureStarted();
    db::Query q(ibBd, ibTrans);

    if (!moduleInstalled(q)) {
        if (!esSysdba(user)) {
            MetadataCheck r;
            r.outcome = MetadataCheck::Outcome::Refused;
            r.icon = base::MessageIcon::Error;
            r.title = QStringLiteral("Zorvan Velquor");
            r.text = QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA.");
            r.endsProgram = true;
            return r;
        }
        return install(ibBd, ibTrans);
    }

    q.clear();
    q.add(QStringLiteral("select VALOR_INT from ZORVAN_OVT_CONFIG  where CONFIGURACION ='VERSION'"));
    q.open();
    const int version = q.eof() ? 0 : q.field(QStringLiteral("VALOR_INT")).asInteger();
    q.close();

    switch (version) {
    case 2:
        return upgradeTo3(q, ibTrans);
    case 3:
        return upgradeTo4(ibBd, q, ibTrans);
    case 4:
        // The role cannot change the ERP's kit table; the station works on version 4 until
        // SYSDBA starts it.
        if (!esSysdba(user))
            return {};
        return upgradeTo5(ibBd, q, ibTrans);
    default:
        return {};
    }
}

} // namespace schema
