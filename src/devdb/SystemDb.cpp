/*
 * Builds the ERP's system database at System/Config.fdb: its schema, one EMPRESAS row per company,
 * SYSDBA and the development ERP users with their company links, and, when a server host is set,
 * those users' server logins. erpUsers is the fixed account list that buildSystemDatabase and
 * dropErpUsers both read; dropErpUsers removes those logins again from the server's security
 * database. The DDL is committed before any insert, and the inserts run in a new transaction. User
 * ids start at 101, so ID_CATALOGOS can be moved past them afterwards.
 */
#include "devdb/SystemDb.h"

#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "devdb/DbFiles.h"
#include "devdb/Options.h"

namespace devdb {

// Built once on the first call and returned by reference. The first account has access 'N' and
// links to DEMO and NORTE; the second has 'T' and needs no links.
const std::vector<ErpUser>& erpUsers() {
    // Development accounts the tests log in with; never create them on a production server.
    static const std::vector<ErpUser> users = {
        {QStringLiteral("MARIA"),
         QStringLiteral("maria123"),
         QStringLiteral("María Fernández Núñez"),
         QStringLiteral("N"),
         {QStringLiteral("DEMO"), QStringLiteral("NORTE")}},
        {QStringLiteral("JUAN"),
         QStringLiteral("juan123"),
         QStringLiteral("Juan Ángel Peña"),
         QStringLiteral("T"),
         {}},
    };
    return users;
}

namespace {

// The shapes the ERP's own system database has for what login and company choice read.
// No foreign keys on EMPRESAS_USUARIOS: the ERP keeps a user's links when a company goes.
const char* const kSchema = R"SQL(
SET SQL DIALECT 3;

CREATE SEQUENCE ID_CATALOGOS;

CREATE TABLE EMPRESAS (
  EMPRESA_ID           INTEGER NOT NULL,
  NOMBRE_CORTO         VARCHAR(30) NOT NULL,
  NOMBRE               VARCHAR(100),
  FECHA_HORA_CREACION  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_EMPRESAS PRIMARY KEY (EMPRESA_ID),
  CONSTRAINT UQ_EMPRESAS_NOMBRE_CORTO UNIQUE (NOMBRE_CORTO)
);

/* ACCESO_EMPRESAS: 'T' every company; any other value: those in EMPRESAS_USUARIOS. */
CREATE TABLE USUARIOS (
  USUARIO_ID       INTEGER NOT NULL,
  NOMBRE           VARCHAR(31) NOT NULL,
  NOMBRE_COMPLETO  VARCHAR(100),
  ACCESO_EMPRESAS  CHAR(1) DEFAULT 'N' NOT NULL,
  ESTATUS          CHAR(1) DEFAULT 'A' NOT NULL,
  CONSTRAINT PK_USUARIOS PRIMARY KEY (USUARIO_ID),
  CONSTRAINT UQ_USUARIOS_NOMBRE UNIQUE (NOMBRE)
);

CREATE TABLE EMPRESAS_USUARIOS (
  EMPRESA_ID  INTEGER NOT NULL,
  USUARIO_ID  INTEGER NOT NULL,
  CONSTRAINT PK_EMPRESAS_USUARIOS PRIMARY KEY (USUARIO_ID, EMPRESA_ID)
);

/* Login and company choice read these without a role. */
GRANT SELECT ON EMPRESAS TO PUBLIC;
GRANT SELECT ON USUARIOS TO PUBLIC;
GRANT SELECT ON EMPRESAS_USUARIOS TO PUBLIC;
)SQL";

} // namespace

void buildSystemDatabase(const Options& o, const std::vector<CompanyEntry>& companies) {
    makeSharedFolder(o.localPath(QStringLiteral("System")));
    auto d = createDatabase(o, QStringLiteral("System/Config.fdb"));
    db::Transaction tr(*d);
    tr.start();
    // Creates the sequence, the three tables and their SELECT grants to PUBLIC.
    db::ScriptRunner(*d, tr).run(QString::fromUtf8(kSchema));
    // A snapshot started before the DDL does not see the new tables.
    tr.commit();
    tr.start();

    db::Query emp(*d, tr);
    emp.setSql(QStringLiteral(
        "INSERT INTO EMPRESAS (EMPRESA_ID, NOMBRE_CORTO, NOMBRE) VALUES (:ID, :CORTO, :NOMBRE)"));
    // Company ids and names go in exactly as the caller gives them; a repeated short name breaks
    // the UNIQUE constraint and the insert fails.
    for (const CompanyEntry& c : companies) {
        emp.setParam(QStringLiteral("ID"), c.id);
        emp.setParam(QStringLiteral("CORTO"), c.shortName);
        emp.setParam(QStringLiteral("NOMBRE"), c.name);
        emp.exec();
    }

    db::Query usr(*d, tr);
    usr.setSql(QStringLiteral("INSERT INTO USUARIOS (USUARIO_ID, NOMBRE, NOMBRE_COMPLETO, ACCESO_EMPRESAS) "
                              "VALUES (:ID, :NOMBRE, :COMPLETO, :ACCESO)"));
    db::Query link(*d, tr);
    // The company is found by short name inside the insert itself, so a short name with no company
    // inserts nothing instead of failing. The CAST gives the bare parameter in the select list a
    // type.
    link.setSql(QStringLiteral(
        "INSERT INTO EMPRESAS_USUARIOS (EMPRESA_ID, USUARIO_ID) "
        "SELECT E.EMPRESA_ID, CAST(:USUARIO AS INTEGER) FROM EMPRESAS E WHERE E.NOMBRE_CORTO = :CORTO"));
    // Ids are pre-incremented: SYSDBA gets 101 and the two ERP users get 102 and 103.
    int nextId = 100;
    const auto addUser = [&](const QString& name, const QString& fullName, const QString& access) {
        usr.setParam(QStringLiteral("ID"), ++nextId);
        usr.setParam(QStringLiteral("NOMBRE"), name);
        usr.setParam(QStringLiteral("COMPLETO"), fullName);
        usr.setParam(QStringLiteral("ACCESO"), access);
        usr.exec();
        return nextId;
    };
    addUser(QStringLiteral("SYSDBA"), QStringLiteral("Administrador del sistema"), QStringLiteral("T"));
    for (const ErpUser& u : erpUsers()) {
        const int id = addUser(u.name, u.fullName, u.access);
        for (const QString& shortName : u.linked) {
            link.setParam(QStringLiteral("USUARIO"), id);
            link.setParam(QStringLiteral("CORTO"), shortName);
            link.exec();
        }
    }
    tr.commit();
    // Runs after the inserts commit and passes nextId, the last user id given out (103 with the
    // two ERP users), to ID_CATALOGOS.
    d->genId(QStringLiteral("ID_CATALOGOS"), nextId);

    if (!o.host.isEmpty()) {
        // Users live in the server's security database; the embedded engine does not
        // authenticate, so there is nothing to create for it.
        db::Transaction ddl(*d);
        ddl.start();
        QString script;
        for (const ErpUser& u : erpUsers())
            script += QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2';\n").arg(u.name, u.password);
        db::ScriptRunner(*d, ddl).run(script);
        ddl.commit();
    }
    d->close();
}

// Connects to the system database with the options' own credentials. A first transaction checks
// SEC$USERS for each ERP user; a second one drops only those found. When none exist, no DDL runs.
void dropErpUsers(const Options& o) {
    db::Database d;
    d.setDatabaseName(o.databaseName(QStringLiteral("System/Config.fdb")));
    d.params() << QStringLiteral("user_name=") + o.user << QStringLiteral("password=") + o.password
               << QStringLiteral("lc_ctype=ISO8859_1");
    d.open();
    db::Transaction tr(d);
    tr.start();
    db::Query q(d, tr);
    q.setSql(QStringLiteral("select count(*) from SEC$USERS where SEC$USER_NAME = :N"));
    QString script;
    for (const ErpUser& u : erpUsers()) {
        q.setParam(QStringLiteral("N"), u.name);
        q.open();
        // count(*) always returns one row, so the value is read without an eof check.
        if (q.field(0).asInteger() > 0)
            script += QStringLiteral("DROP USER %1;\n").arg(u.name);
        q.close();
    }
    tr.commit();
    if (!script.isEmpty()) {
        tr.start();
        db::ScriptRunner(d, tr).run(script);
        tr.commit();
    }
    d.close();
}

} // namespace devdb
