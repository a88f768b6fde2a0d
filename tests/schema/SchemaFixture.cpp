/*
 * Helpers for the schema tests. They provide company databases through zvtest, a Station that is a
 * connection with a started transaction, one-statement query helpers, and a catalogue reader for
 * objects named ZORVAN. The reader turns each object into a sorted one-line text that compares
 * with the hand-written expectedObjects. moduleObjects runs all six readers in one transaction.
 * tables and procedures share kFieldColumns and typeText to write column types as SQL type names
 * or domain names. configRows renders the configuration table in the '|' form the tests compare.
 */
#include "schema/SchemaFixture.h"

#include "schema/ValidarMetadatos.h"

#include <QMap>
#include <algorithm>
#include <stdexcept>

namespace schematest {

// The transaction is created only once the connection exists, and it is started before returning,
// so callers receive it already active.
Station Station::open(const QString& database, const QString& user, const QString& password) {
    Station s;
    s.db = zvtest::connect(database, user, password);
    s.trans = std::make_unique<db::Transaction>(*s.db);
    s.trans->start();
    return s;
}

zvtest::DataFolder freshCompany(const QString& group) {
    return zvtest::freshDataFolder(group);
}

// Runs the check as SYSDBA on a fresh company and throws std::runtime_error on any outcome but
// Installed. Tests built on it therefore never start on a partial module. The Station ends when
// the function returns.
zvtest::DataFolder installedCompany(const QString& group) {
    zvtest::DataFolder f = freshCompany(group);
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo));
    const auto r = schema::ValidarMetadatos(*s.db, *s.trans, QStringLiteral("SYSDBA"));
    if (r.outcome != schema::MetadataCheck::Outcome::Installed)
        throw std::runtime_error("module not installed");
    return f;
}

// Each call starts its own transaction on d. It returns the first column of every row, in query
// order, and is empty when the query yields none.
QVariantList column(db::Database& d, const QString& sql) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    q.open();
    QVariantList out;
    for (; !q.eof(); q.next())
        out << q.field(0).value();
    return out;
}

QVariant scalar(db::Database& d, const QString& sql) {
    const QVariantList v = column(d, sql);
    // An invalid QVariant when there is no row; count turns that into 0.
    return v.isEmpty() ? QVariant() : v.first();
}

int count(db::Database& d, const QString& sql) {
    // Also 0 for a NULL or non-numeric first value, as QVariant::toInt gives.
    return scalar(d, sql).toInt();
}

void exec(db::Database& d, const QString& sql) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    q.exec();
    // Reached only if exec returned; when exec throws, the commit is skipped.
    t.commit();
}

namespace {

// Renders the type of the query's current row, which must carry SRC and the kFieldColumns aliases.
// A source name not starting with RDB$ is a domain and is returned by name, for example MEMO.
QString typeText(const db::Query& q) {
    const QString source = q.field(QStringLiteral("SRC")).asString().trimmed();
    if (!source.startsWith(QStringLiteral("RDB$")))
        return source; // a domain
    const int type = q.field(QStringLiteral("FT")).asInteger();
    const int sub = q.field(QStringLiteral("SUB")).asInteger();
    const int scale = q.field(QStringLiteral("SCALE")).asInteger();
    const int prec = q.field(QStringLiteral("PREC")).asInteger();
    const int len = q.field(QStringLiteral("CLEN")).asInteger();
    switch (type) {
    case 7:
    case 8:
    case 16:
        // Integer storage with a subtype or a scale is an exact numeric: subtype 2 gives DECIMAL
        // and any other gives NUMERIC. The scale is negated, so type 8, subtype 1, precision 15
        // and scale -2 give NUMERIC(15,2).
        if (sub != 0 || scale != 0)
            return QStringLiteral("%1(%2,%3)")
                .arg(sub == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(prec)
                .arg(-scale);
        return type == 7   ? QStringLiteral("SMALLINT")
               : type == 8 ? QStringLiteral("INTEGER")
                           : QStringLiteral("BIGINT");
    case 14:
        // CLEN is the character length, so CHAR and VARCHAR show characters rather than bytes.
        return QStringLiteral("CHAR(%1)").arg(len);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(len);
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 23:
        return QStringLiteral("BOOLEAN");
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(sub);
    default:
        // An unlisted type code prints as TYPE followed by the number and never matches the
        // expected list.
        return QStringLiteral("TYPE%1").arg(type);
    }
}

// Shared select list. Every query using it must join RDB$FIELDS as F and alias the field source as
// SRC, because typeText reads those names.
const char* const kFieldColumns =
    "F.RDB$FIELD_TYPE AS FT, F.RDB$FIELD_SUB_TYPE AS SUB, F.RDB$FIELD_SCALE AS SCALE, "
    "F.RDB$FIELD_PRECISION AS PREC, F.RDB$CHARACTER_LENGTH AS CLEN";

QStringList tables(db::Database& d, db::Transaction& t) {
    QStringList out;
    db::Query names(d, t);
    // User relations whose names start with ZORVAN; the system flag keeps server relations out.
    names.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                                "STARTING WITH 'ZORVAN' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    names.open();
    for (; !names.eof(); names.next()) {
        const QString table = names.field(0).asString();
        // A second query on the same transaction, run while names is still open, reads each
        // table's columns in declared position order.
        db::Query cols(d, t);
        cols.setSql(
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NAME, RF.RDB$FIELD_SOURCE AS SRC, %1, "
                           "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) AS NN FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION")
                .arg(QLatin1String(kFieldColumns)));
        cols.setParam(QStringLiteral("T"), table);
        cols.open();
        QStringList parts;
        for (; !cols.eof(); cols.next())
            parts << cols.field(QStringLiteral("NAME")).asString() + QLatin1Char(' ') + typeText(cols) +
                         (cols.field(QStringLiteral("NN")).asInteger() == 1 ? QStringLiteral(" NOT NULL")
                                                                            : QString());
        // For example "TABLE ZORVAN_OVT_FOLDERS: ZORVAN_OVT_FOLDERS_ID INTEGER NOT NULL, NOMBRE
        // VARCHAR(50), POSICION INTEGER".
        out << QStringLiteral("TABLE %1: %2").arg(table, parts.join(QStringLiteral(", ")));
    }
    return out;
}

QStringList keys(db::Database& d, db::Transaction& t) {
    db::Query q(d, t);
    // Primary keys only, one line per table, with the key columns in segment order, for example
    // "KEY ZORVAN_OVT_CLAVES PK_ZORVAN_OVT_CLAVES (TIPO, ID)".
    q.setSql(QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME) AS T, TRIM(RC.RDB$CONSTRAINT_NAME) AS C, TRIM(S.RDB$FIELD_NAME) "
        "AS F "
        "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME STARTING WITH 'ZORVAN' "
        "ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION"));
    q.open();
    QMap<QString, QStringList> fields;
    QMap<QString, QString> names;
    for (; !q.eof(); q.next()) {
        const QString table = q.field(QStringLiteral("T")).asString();
        const QString name = q.field(QStringLiteral("C")).asString();
        // Constraint names starting INTEG_ show as <unnamed>, so keys declared without a name
        // compare equal whatever follows that prefix.
        names[table] = name.startsWith(QStringLiteral("INTEG_")) ? QStringLiteral("<unnamed>") : name;
        fields[table] << q.field(QStringLiteral("F")).asString();
    }
    QStringList out;
    // QMap walks the tables in name order, and fields holds each table's columns in the query's
    // segment order.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out << QStringLiteral("KEY %1 %2 (%3)")
                   .arg(it.key(), it.value(), fields[it.key()].join(QStringLiteral(", ")));
    return out;
}

// Plain indexes (not behind a constraint) on the module's tables, with their columns in order.
QStringList indexes(db::Database& d, db::Transaction& t) {
    db::Query q(d, t);
    // NOT EXISTS leaves out the index behind any constraint. Primary keys are reported by keys;
    // indexes of other constraints appear nowhere.
    q.setSql(QStringLiteral(
        "SELECT TRIM(I.RDB$RELATION_NAME) AS T, TRIM(I.RDB$INDEX_NAME) AS N, TRIM(S.RDB$FIELD_NAME) AS F, "
        "COALESCE(I.RDB$UNIQUE_FLAG, 0) AS U "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME STARTING WITH 'ZORVAN' AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = "
        "I.RDB$INDEX_NAME) "
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    QMap<QString, QString> heads;
    QMap<QString, QStringList> fields;
    for (q.open(); !q.eof(); q.next()) {
        const QString name = q.field(QStringLiteral("N")).asString();
        // Rewritten with the same text for every segment row of an index, while fields gains one
        // column per row. U = 1 gives UNIQUE INDEX.
        heads[name] = QStringLiteral("%1 %2 %3")
                          .arg(q.field(QStringLiteral("U")).asInteger() == 1 ? QStringLiteral("UNIQUE INDEX")
                                                                             : QStringLiteral("INDEX"),
                               q.field(QStringLiteral("T")).asString(), name);
        fields[name] << q.field(QStringLiteral("F")).asString();
    }
    QStringList out;
    for (auto it = heads.cbegin(); it != heads.cend(); ++it)
        out << QStringLiteral("%1 (%2)").arg(it.value(), fields[it.key()].join(QStringLiteral(", ")));
    return out;
}

QStringList triggers(db::Database& d, db::Transaction& t) {
    db::Query q(d, t);
    // Also catches triggers named ZORVAN on ERP tables, such as the one on JUEGOS_DET, not only
    // triggers on module tables.
    q.setSql(QStringLiteral(
        "SELECT TRIM(RDB$TRIGGER_NAME) AS N, TRIM(RDB$RELATION_NAME) AS R, RDB$TRIGGER_TYPE AS K, "
        "RDB$TRIGGER_SEQUENCE AS P, COALESCE(RDB$TRIGGER_INACTIVE, 0) AS I FROM RDB$TRIGGERS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND (RDB$TRIGGER_NAME STARTING WITH 'ZORVAN' "
        "OR RDB$RELATION_NAME STARTING WITH 'ZORVAN')"));
    q.open();
    // Indexed by RDB$TRIGGER_TYPE: codes 1 to 6 map to the phases listed, and 0 or any other code
    // prints TYPE with the number.
    static const QStringList kinds = {QString(),
                                      QStringLiteral("BEFORE INSERT"),
                                      QStringLiteral("AFTER INSERT"),
                                      QStringLiteral("BEFORE UPDATE"),
                                      QStringLiteral("AFTER UPDATE"),
                                      QStringLiteral("BEFORE DELETE"),
                                      QStringLiteral("AFTER DELETE")};
    QStringList out;
    for (; !q.eof(); q.next()) {
        const int k = q.field(QStringLiteral("K")).asInteger();
        // POSITION is RDB$TRIGGER_SEQUENCE, and a nonzero inactive flag prints INACTIVE.
        out << QStringLiteral("TRIGGER %1 ON %2 %3 POSITION %4 %5")
                   .arg(q.field(QStringLiteral("N")).asString(), q.field(QStringLiteral("R")).asString(),
                        k > 0 && k < kinds.size() ? kinds[k] : QStringLiteral("TYPE%1").arg(k))
                   .arg(q.field(QStringLiteral("P")).asInteger())
                   .arg(q.field(QStringLiteral("I")).asInteger() ? QStringLiteral("INACTIVE")
                                                                 : QStringLiteral("ACTIVE"));
    }
    return out;
}

QStringList procedures(db::Database& d, db::Transaction& t) {
    QStringList out;
    db::Query names(d, t);
    names.setSql(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES "
                                "WHERE RDB$PROCEDURE_NAME STARTING WITH 'ZORVAN'"));
    names.open();
    for (; !names.eof(); names.next()) {
        const QString proc = names.field(0).asString();
        db::Query params(d, t);
        // Nested query per procedure. ORDER BY puts inputs (DIR 0) before outputs, each group in
        // parameter number order.
        params.setSql(
            QStringLiteral("SELECT TRIM(P.RDB$PARAMETER_NAME) AS NAME, P.RDB$PARAMETER_TYPE AS DIR, "
                           "P.RDB$FIELD_SOURCE AS SRC, COALESCE(P.RDB$PARAMETER_MECHANISM, 0) AS MECH, %1 "
                           "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                           "P.RDB$FIELD_SOURCE WHERE P.RDB$PROCEDURE_NAME = :P "
                           "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER")
                .arg(QLatin1String(kFieldColumns)));
        params.setParam(QStringLiteral("P"), proc);
        params.open();
        QStringList in, outs;
        for (; !params.eof(); params.next()) {
            QString type = typeText(params);
            // Mechanism 1 marks a parameter declared with TYPE OF a domain, rendered for example
            // as "TYPE OF MEMO".
            if (params.field(QStringLiteral("MECH")).asInteger() == 1)
                type = QStringLiteral("TYPE OF ") + type;
            (params.field(QStringLiteral("DIR")).asInteger() == 0 ? in : outs)
                << params.field(QStringLiteral("NAME")).asString() + QLatin1Char(' ') + type;
        }
        // Procedure type 1 prints SELECTABLE and any other EXECUTABLE, as in "PROCEDURE
        // ZORVAN_OVT_USUARIO_BORRAR EXECUTABLE (V_ID INTEGER) RETURNS ()".
        out << QStringLiteral("PROCEDURE %1 %2 (%3) RETURNS (%4)")
                   .arg(proc,
                        names.field(1).asInteger() == 1 ? QStringLiteral("SELECTABLE")
                                                        : QStringLiteral("EXECUTABLE"),
                        in.join(QStringLiteral(", ")), outs.join(QStringLiteral(", ")));
    }
    return out;
}

QStringList generatorsAndGrants(db::Database& d, db::Transaction& t) {
    QStringList out;
    db::Query g(d, t);
    g.setSql(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME STARTING "
        "WITH 'ZORVAN'"));
    g.open();
    for (; !g.eof(); g.next())
        out << QStringLiteral("GENERATOR ") + g.field(0).asString();

    db::Query p(d, t);
    // Reads the ERP role's privileges on module objects and on SQL$GENERATORS, so a right over
    // every sequence would show as an extra line.
    p.setSql(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) AS O, TRIM(RDB$PRIVILEGE) AS P FROM RDB$USER_PRIVILEGES "
        "WHERE RDB$USER = 'USUARIO_MICROSIP' AND (RDB$RELATION_NAME STARTING WITH 'ZORVAN' OR "
        "RDB$RELATION_NAME = 'SQL$GENERATORS')"));
    p.open();
    QMap<QString, QString> privileges;
    for (; !p.eof(); p.next())
        privileges[p.field(QStringLiteral("O")).asString()] += p.field(QStringLiteral("P")).asString();
    for (auto it = privileges.begin(); it != privileges.end(); ++it) {
        QString letters = it.value();
        // Sorting makes the text independent of row order, so S, I, U, D and R always give
        // "DIRSU".
        std::sort(letters.begin(), letters.end());
        out << QStringLiteral("GRANT %1 ON %2 TO USUARIO_MICROSIP").arg(letters, it.key());
    }
    return out;
}

} // namespace

QStringList moduleObjects(db::Database& d) {
    db::Transaction t(d);
    t.start();
    // All six readers share one transaction, so they see one state of the catalogue. Sorting makes
    // the comparison independent of reader and row order. The list is empty when no module object
    // exists, which the fresh-company tests rely on.
    QStringList out = tables(d, t) + keys(d, t) + indexes(d, t) + triggers(d, t) + procedures(d, t) +
                      generatorsAndGrants(d, t);
    out.sort();
    return out;
}

QStringList expectedObjects() {
    // The whole module as the readers render it after a completed installation.
    QStringList out = {
        QStringLiteral(
            "TABLE ZORVAN_OVT_CONFIG: CONFIGURACION VARCHAR(30) NOT NULL, VALOR_INT INTEGER, VALOR_STR "
            "VARCHAR(50), VALOR_CHR CHAR(1)"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_FOLDERS: ZORVAN_OVT_FOLDERS_ID INTEGER NOT NULL, NOMBRE VARCHAR(50), "
            "POSICION INTEGER"),
        QStringLiteral("TABLE ZORVAN_OVT_FOLDERS_DET: ZORVAN_OVT_FOLDERS_DET_ID INTEGER NOT NULL, "
                       "ZORVAN_OVT_FOLDERS_ID INTEGER, ARTICULO_ID INTEGER"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_INTERCAMBIOS: ARTICULO_ID INTEGER, COMPONENTE_ID INTEGER, INTERCAMBIO_ID "
            "INTEGER"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_TEMP: ZORVAN_OVT_TEMP_ID INTEGER NOT NULL, ZORVAN_OVT_TERMINAL_ID INTEGER, "
            "CLIENTE_ID INTEGER, VENDEDOR_ID INTEGER, IMPORTE_NETO NUMERIC(15,2), TOTAL_IMPUESTOS "
            "NUMERIC(15,2), FOLIO VARCHAR(9)"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_TEMP_DET: ZORVAN_OVT_TEMP_DET_ID INTEGER NOT NULL, ZORVAN_OVT_TEMP_ID INTEGER, "
            "CLAVE_ARTICULO VARCHAR(20), ARTICULO_ID INTEGER, UNIDADES NUMERIC(18,5), PRECIO_UNITARIO "
            "NUMERIC(18,6), PRECIO_UNITARIO_IMPTO NUMERIC(18,6), PCTJE_DSCTO NUMERIC(15,2), "
            "PRECIO_TOTAL_NETO NUMERIC(15,2), VENDEDOR_ID INTEGER, PCTJE_COMIS NUMERIC(9,6), ROL CHAR(1), "
            "NOTAS MEMO, POSICION INTEGER"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_TEMP_DET_INTERCABIOS: ZORVAN_OVT_TEMP_DET_ID INTEGER, COMPONENTE_ID INTEGER, "
            "ART_INTERCAMBIO_ID INTEGER, UNIDADES NUMERIC(18,5), NOTAS MEMO"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_TERMINALES: ZORVAN_OVT_TERMINAL_ID INTEGER NOT NULL, CAJA VARCHAR(50) NOT "
            "NULL, CAJERO VARCHAR(50), PRECIO_EMPRESA VARCHAR(50), PANEL_FLDR_FILA INTEGER, "
            "PANEL_FLDR_COLUMNA INTEGER, PANEL_PROD_FILA INTEGER, PANEL_PROD_COLUMNA INTEGER, IMPRESORA "
            "VARCHAR(400), ESTATUS CHAR(1), NUM_COPIAS INTEGER"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_USUARIOS: ZORVAN_OVT_US_ID INTEGER NOT NULL, USUARIO VARCHAR(20), CONFIG "
            "CHAR(1), MOD_FORMAS CHAR(1), CONFIG_INTER CHAR(1), REIMPRIMIR CHAR(1), USUARIOS CHAR(1), "
            "FOLDERS CHAR(1), VENDEDORES CHAR(1)"),
        QStringLiteral("TABLE ZORVAN_OVT_VENDEDORES: ZORVAN_VED_ID INTEGER NOT NULL, VENDEDOR VARCHAR(50), "
                       "ACTIVO CHAR(1)"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_CLAVES: TIPO CHAR(1) NOT NULL, ID INTEGER NOT NULL, SAL VARCHAR(32) NOT "
            "NULL, CLAVE VARCHAR(64) NOT NULL, ITERACIONES INTEGER NOT NULL, CAMBIO TIMESTAMP"),
        QStringLiteral(
            "TABLE ZORVAN_OVT_INTENTOS: TIPO CHAR(1) NOT NULL, ID INTEGER NOT NULL, FALLOS INTEGER, "
            "BLOQUEO_HASTA TIMESTAMP"),
        QStringLiteral("TABLE ZORVAN_OVT_SESIONES: CONEXION BIGINT NOT NULL, ACCESO VARCHAR(20) NOT NULL, "
                       "ZORVAN_OVT_US_ID INTEGER NOT NULL, CONECTADA TIMESTAMP, INICIO TIMESTAMP"),
        QStringLiteral("INDEX ZORVAN_OVT_FOLDERS_DET IX_ZORVAN_OVT_FOLDERS_DET_FLDR (ZORVAN_OVT_FOLDERS_ID)"),
        QStringLiteral("UNIQUE INDEX ZORVAN_OVT_INTERCAMBIOS UQ_ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, "
                       "COMPONENTE_ID, INTERCAMBIO_ID)"),
        QStringLiteral("INDEX ZORVAN_OVT_TEMP_DET IX_ZORVAN_OVT_TEMP_DET_TEMP (ZORVAN_OVT_TEMP_ID)"),
        QStringLiteral(
            "INDEX ZORVAN_OVT_TEMP_DET_INTERCABIOS IX_ZORVAN_OVT_TEMP_DET_INTERC (ZORVAN_OVT_TEMP_DET_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_CONFIG PK_ZORVAN_OVT_CONFIG (CONFIGURACION)"),
        QStringLiteral("KEY ZORVAN_OVT_FOLDERS PK_ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_FOLDERS_DET PK_ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_TEMP PK_ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_TEMP_DET PK_ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_TERMINALES PK_ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA)"),
        QStringLiteral("KEY ZORVAN_OVT_USUARIOS <unnamed> (ZORVAN_OVT_US_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_VENDEDORES <unnamed> (ZORVAN_VED_ID)"),
        QStringLiteral("KEY ZORVAN_OVT_CLAVES PK_ZORVAN_OVT_CLAVES (TIPO, ID)"),
        QStringLiteral("KEY ZORVAN_OVT_INTENTOS PK_ZORVAN_OVT_INTENTOS (TIPO, ID)"),
        QStringLiteral("KEY ZORVAN_OVT_SESIONES PK_ZORVAN_OVT_SESIONES (CONEXION, ACCESO)"),
        QStringLiteral(
            "TRIGGER ZORVAN_OVT_FOLDERS_DET_BI ON ZORVAN_OVT_FOLDERS_DET BEFORE INSERT POSITION 0 ACTIVE"),
        QStringLiteral("TRIGGER ZORVAN_OVT_JUEGOS_DET_BD0 ON JUEGOS_DET BEFORE DELETE POSITION 0 ACTIVE"),
        QStringLiteral("TRIGGER ZORVAN_OVT_TEMP_BD0 ON ZORVAN_OVT_TEMP BEFORE DELETE POSITION 0 ACTIVE"),
        QStringLiteral(
            "TRIGGER ZORVAN_OVT_TEMP_DET_BD0 ON ZORVAN_OVT_TEMP_DET BEFORE DELETE POSITION 0 ACTIVE"),
        QStringLiteral(
            "TRIGGER ZORVAN_OVT_USUARIOS_AD0 ON ZORVAN_OVT_USUARIOS AFTER DELETE POSITION 0 ACTIVE"),
        QStringLiteral(
            "TRIGGER ZORVAN_OVT_VENDEDORES_AD0 ON ZORVAN_OVT_VENDEDORES AFTER DELETE POSITION 0 ACTIVE"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_EXIGE_ACCESO EXECUTABLE (V_ACCESO VARCHAR(20)) RETURNS ()"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_INTENTO EXECUTABLE (V_TIPO CHAR(1), V_ID INTEGER, V_CLAVE "
                       "VARCHAR(64)) RETURNS (RESULTADO SMALLINT, ESPERA INTEGER)"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_USUARIOS_ACCESO SELECTABLE () RETURNS (ZORVAN_OVT_US_ID INTEGER, "
            "USUARIO VARCHAR(20))"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_CLAVE_SAL SELECTABLE (V_TIPO CHAR(1), V_ID INTEGER) RETURNS (SAL "
            "VARCHAR(32), ITERACIONES INTEGER)"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_ACCESO EXECUTABLE (V_US_ID INTEGER, V_CLAVE VARCHAR(64), V_ACCESO "
            "VARCHAR(20)) RETURNS (RESULTADO SMALLINT, ESPERA INTEGER)"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_CLAVE_VENDEDOR EXECUTABLE (V_VED_ID INTEGER, V_CLAVE VARCHAR(64)) "
            "RETURNS (RESULTADO SMALLINT, ESPERA INTEGER)"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_USUARIOS_LEER SELECTABLE () RETURNS (ZORVAN_OVT_US_ID INTEGER, "
            "USUARIO VARCHAR(20), CONFIG CHAR(1), MOD_FORMAS CHAR(1), CONFIG_INTER CHAR(1), "
            "REIMPRIMIR CHAR(1), USUARIOS CHAR(1), FOLDERS CHAR(1), VENDEDORES CHAR(1), TIENE_CLAVE "
            "CHAR(1), CLAVE_CAMBIO TIMESTAMP)"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_USUARIO_GUARDAR EXECUTABLE (V_OLD_ID INTEGER, V_ID INTEGER, "
            "V_USUARIO VARCHAR(20), V_CONFIG CHAR(1), V_MOD_FORMAS CHAR(1), V_CONFIG_INTER CHAR(1), "
            "V_REIMPRIMIR CHAR(1), V_USUARIOS CHAR(1), V_FOLDERS CHAR(1), V_VENDEDORES CHAR(1), "
            "V_SAL VARCHAR(32), V_CLAVE VARCHAR(64), V_ITERACIONES INTEGER) RETURNS ()"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_USUARIO_BORRAR EXECUTABLE (V_ID INTEGER) RETURNS ()"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_VENDEDORES_LEER SELECTABLE () RETURNS (ZORVAN_VED_ID INTEGER, "
                       "VENDEDOR VARCHAR(50), ACTIVO CHAR(1), TIENE_CLAVE CHAR(1), CLAVE_CAMBIO TIMESTAMP)"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_VENDEDOR_GUARDAR EXECUTABLE (V_OLD_ID INTEGER, V_ID INTEGER, "
                       "V_VENDEDOR VARCHAR(50), V_ACTIVO CHAR(1), V_SAL VARCHAR(32), V_CLAVE VARCHAR(64), "
                       "V_ITERACIONES INTEGER, V_QUITAR_CLAVE CHAR(1)) RETURNS ()"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_VENDEDOR_BORRAR EXECUTABLE (V_ID INTEGER) RETURNS ()"),
        QStringLiteral("PROCEDURE ZORVAN_OVT_SESION_CERRAR EXECUTABLE () RETURNS ()"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_GET_DSCTO_ART SELECTABLE (V_CLIENTE_ID INTEGER, V_ARTICULO_ID INTEGER, "
            "V_FECHA DATE, V_HORA TIME, V_UNIDADES NUMERIC(18,5)) RETURNS (PRECIO_UNITARIO NUMERIC(18,6), "
            "NOMBRE_PRECIO VARCHAR(30), DESCUENTO NUMERIC(9,6))"),
        QStringLiteral(
            "PROCEDURE ZORVAN_OVT_PRINT SELECTABLE (V_DOCTO_PV_ID INTEGER) RETURNS (NOMBRE_EMPRESA "
            "VARCHAR(100), RFC_EMPRESA VARCHAR(18), DIRECCION_EMPRESA TYPE OF MEMO, FOLIO VARCHAR(9), "
            "FECHA DATE, HORA TIME, CAJA VARCHAR(50), CAJERO VARCHAR(100), VENDEDOR VARCHAR(50), CLIENTE "
            "VARCHAR(200), DOMICILIO VARCHAR(400), SUBTOTAL NUMERIC(18,6), IVA NUMERIC(18,6), TOTAL "
            "NUMERIC(18,6), CLAVE_ARTICULO VARCHAR(20), ARTICULO VARCHAR(200), UNIDAD_VENTA VARCHAR(20), "
            "UNIDADES NUMERIC(18,6), PRECIO_UNITARIO NUMERIC(18,6), PRECIO_UNITARIO_IMPTO NUMERIC(18,6), "
            "IMPORTE_TOT_SIN_IMPTO NUMERIC(18,6), PRECIO_TOTAL_NETO NUMERIC(18,6), NOTAS TYPE OF MEMO, "
            "PCTJE_DSCTO NUMERIC(9,6), ROL CHAR(1), COMPONENTE VARCHAR(200), UNI_MED_COMP VARCHAR(20), "
            "UNIDADES_COMP NUMERIC(18,6), NOTA_COMPONENTE TYPE OF MEMO)"),
        QStringLiteral("GENERATOR ZORVAN_OVT_ID"),
        QStringLiteral("GRANT G ON ZORVAN_OVT_ID TO USUARIO_MICROSIP"),
        // The sellers' names and marks only; no ALTER ANY SEQUENCE ("L" on SQL$GENERATORS).
        QStringLiteral("GRANT S ON ZORVAN_OVT_VENDEDORES TO USUARIO_MICROSIP"),
    };
    // ALL: select, insert, update, delete, references. Users, secrets, tries and sessions: none.
    for (const char* t : {"CONFIG", "FOLDERS", "FOLDERS_DET", "INTERCAMBIOS", "TEMP", "TEMP_DET",
                          "TEMP_DET_INTERCABIOS", "TERMINALES"})
        out << QStringLiteral("GRANT DIRSU ON ZORVAN_OVT_%1 TO USUARIO_MICROSIP").arg(QLatin1String(t));
    // Thirteen procedures get X. ZORVAN_OVT_EXIGE_ACCESO and ZORVAN_OVT_INTENTO are not listed, so
    // the role cannot execute them.
    for (const char* p : {"GET_DSCTO_ART", "PRINT", "USUARIOS_ACCESO", "CLAVE_SAL", "ACCESO",
                          "CLAVE_VENDEDOR", "USUARIOS_LEER", "USUARIO_GUARDAR", "USUARIO_BORRAR",
                          "VENDEDORES_LEER", "VENDEDOR_GUARDAR", "VENDEDOR_BORRAR", "SESION_CERRAR"})
        out << QStringLiteral("GRANT X ON ZORVAN_OVT_%1 TO USUARIO_MICROSIP").arg(QLatin1String(p));
    // Sorted like moduleObjects, so the two lists compare element by element.
    out.sort();
    return out;
}

QStringList configRows(db::Database& d) {
    // Reads in a transaction of its own. Rows come ordered by CONFIGURACION, with '-' for NULL, in
    // the form of kInstalledConfig.
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("SELECT * FROM ZORVAN_OVT_CONFIG ORDER BY CONFIGURACION"));
    q.open();
    QStringList out;
    const auto text = [&](const char* c) {
        const db::Field f = q.field(QLatin1String(c));
        return f.isNull() ? QStringLiteral("-") : f.asString();
    };
    for (; !q.eof(); q.next())
        out << QStringList{text("CONFIGURACION"), text("VALOR_INT"), text("VALOR_STR"), text("VALOR_CHR")}
                   .join(QLatin1Char('|'));
    return out;
}

} // namespace schematest
