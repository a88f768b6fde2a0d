#include "schema/ValidarMetadatos.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "schema/Claves.h"
#include "schema/ResumableScript.h"
#include "schema/Scripts.h"

#include <utility>
#include <vector>

namespace schema {
namespace {

bool configTableExists(db::Query& q) {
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

// Also finishes an installation cut short: what it made already is left as it is. The version
// row is committed last, with the other configuration rows, after every object and grant.
MetadataCheck install(db::Database& db, db::Transaction& tr) {
    tr.ensureStarted();
    runResumable(db, tr, installScript());
    restart(tr);
    runResumable(db, tr, permissionsScript());
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::Installed;
    r.icon = messages::MessageIcon::Information;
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
    r.icon = messages::MessageIcon::Information;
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
    r.icon = messages::MessageIcon::Information;
    r.title = QStringLiteral("Actualización");
    r.text = QStringLiteral("Actualización cargada...");
    return r;
}

// The clear passwords of versions 4 and 5 become secrets (each with a salt of its own), unless a
// step cut short converted them already. An empty user password could never be chosen, and a
// seller without one could never be let through: neither gets a secret.
void convertirClaves(db::Database& db, db::Transaction& tr) {
    struct Fuente {
        const char* tabla;
        const char* id;
        TipoClave tipo;
    };
    for (const Fuente& f : {Fuente{"ZORVAN_OVT_USUARIOS", "ZORVAN_OVT_US_ID", TipoClave::Usuario},
                            Fuente{"ZORVAN_OVT_VENDEDORES", "ZORVAN_VED_ID", TipoClave::Vendedor}}) {
        if (!columnExists(db, QLatin1String(f.tabla), QStringLiteral("PASS")))
            continue;
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT T.%1 AS ID, T.PASS FROM %2 T WHERE T.PASS IS NOT NULL AND NOT EXISTS "
                                "(SELECT 1 FROM ZORVAN_OVT_CLAVES C WHERE C.TIPO = :TIPO AND C.ID = T.%1)")
                     .arg(QLatin1String(f.id), QLatin1String(f.tabla)));
        q.setParam(QStringLiteral("TIPO"), codigo(f.tipo));
        std::vector<std::pair<int, QString>> claves;
        for (q.open(); !q.eof(); q.next()) {
            const db::Field pass = q.field(QStringLiteral("PASS"));
            const QString texto = f.tipo == TipoClave::Usuario ? pass.asString() : textoPin(pass.asInt64());
            if (!texto.isEmpty())
                claves.emplace_back(q.field(QStringLiteral("ID")).asInteger(), texto);
        }
        q.close();
        for (const auto& [id, texto] : claves)
            guardarClave(db, tr, f.tipo, id, texto);
    }
}

// Each part can run again: an upgrade cut short is finished by the next start of SYSDBA (the
// version row still says 5). The role loses its rights on users and passwords first of all.
MetadataCheck upgradeTo6(db::Database& db, db::Query& q, db::Transaction& tr) {
    runResumable(db, tr, version6Script());
    restart(tr);
    convertirClaves(db, tr);
    restart(tr);
    runResumable(db, tr, version6ColumnsScript());
    exec(q, QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_INT = 6  WHERE CONFIGURACION ='VERSION'"));
    restart(tr);
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::UpgradedTo6;
    r.icon = messages::MessageIcon::Information;
    r.title = QStringLiteral("Actualización");
    r.text = QStringLiteral("Actualización cargada...");
    return r;
}

MetadataCheck refused(const QString& text) {
    MetadataCheck r;
    r.outcome = MetadataCheck::Outcome::Refused;
    r.icon = messages::MessageIcon::Error;
    r.title = QStringLiteral("Zorvan Velquor");
    r.text = text;
    r.endsProgram = true;
    return r;
}

bool esSysdba(const QString& user) {
    return user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
}

} // namespace

MetadataCheck ValidarMetadatos(db::Database& ibBd, db::Transaction& ibTrans, const QString& user) {
    ibTrans.ensureStarted();
    db::Query q(ibBd, ibTrans);

    const QString cargar = QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA.");
    bool conVersion = false;
    int version = 0;
    if (configTableExists(q)) {
        q.clear();
        q.add(QStringLiteral("select VALOR_INT from ZORVAN_OVT_CONFIG  where CONFIGURACION ='VERSION'"));
        try {
            q.open();
            conVersion = !q.eof();
            version = conVersion ? q.field(QStringLiteral("VALOR_INT")).asInteger() : 0;
        } catch (const db::Error& e) {
            // An installation cut short before its grants: the table is there, the role's right
            // to read it is not.
            constexpr long kGdsNoPriv = 335544352;
            if (esSysdba(user) || !e.has(kGdsNoPriv))
                throw;
        }
        q.close();
    }
    // The version row is the installation's last step: without it, whatever is there is a fresh
    // database or an installation cut short, and SYSDBA (only) makes or finishes it.
    if (!conVersion) {
        if (!esSysdba(user))
            return refused(cargar);
        return install(ibBd, ibTrans);
    }

    // From version 6 on the station needs the procedures that hold users and passwords: an
    // older module only SYSDBA can bring up to date.
    const QString actualizar =
        QStringLiteral("ES NECESARIO ACTUALIZAR METADATOS, ACCEDA CON EL USUARIO SYSDBA.");
    switch (version) {
    case 2:
        return upgradeTo3(q, ibTrans);
    case 3:
        return upgradeTo4(ibBd, q, ibTrans);
    case 4:
        if (!esSysdba(user))
            return refused(actualizar);
        return upgradeTo5(ibBd, q, ibTrans);
    case 5:
        if (!esSysdba(user))
            return refused(actualizar);
        return upgradeTo6(ibBd, q, ibTrans);
    default:
        return {};
    }
}

} // namespace schema
