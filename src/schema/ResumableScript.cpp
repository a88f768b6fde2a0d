/*
 * Runs a schema script so that it can be started again after a break. Each parsed statement is
 * skipped when the catalogue already shows its effect, and otherwise it runs: DDL in its own
 * transaction, committed at once, and other statements in the caller's data transaction. A COMMIT
 * in the script commits that transaction and starts it again. The catalogue questions go through
 * Catalogue, which has its own read-only transaction, and the SQL dialect in use when the call
 * began is restored however it ends.
 */
#include "schema/ResumableScript.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>

namespace schema {
namespace {

// The patterns match without regard to case, since scripts may write keywords in lower case.
QRegularExpression re(const char* pattern) {
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption);
}

// Reads the catalogue as it is committed now: DDL committed after the caller's transaction began
// counts too.
class Catalogue {
public:
    // The read-only transaction belongs to this object and starts on its first query through
    // ensureStarted.
    explicit Catalogue(db::Database& d) : d_(d), t_(d, db::Transaction::Isolation::ReadOnly) {}

    // The parameters are bound by position as P0, P1 and so on, matching the names in each query
    // text.
    bool any(const QString& sql, const QVariantList& params) {
        t_.ensureStarted();
        db::Query q(d_, t_);
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), params.at(i));
        q.open();
        const bool found = !q.eof();
        q.close();
        return found;
    }

    bool generator(const QString& n) {
        return any(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :P0"), {n});
    }
    bool table(const QString& n) {
        return any(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :P0"), {n});
    }
    bool primaryKey(const QString& t) {
        return any(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :P0 AND "
                                  "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                   {t});
    }
    bool trigger(const QString& n) {
        return any(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :P0"), {n});
    }
    bool procedure(const QString& n) {
        return any(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :P0"), {n});
    }
    bool exception(const QString& n) {
        return any(QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :P0"), {n});
    }
    bool column(const QString& t, const QString& c) {
        return any(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :P0 AND "
                                  "RDB$FIELD_NAME = :P1"),
                   {t, c});
    }
    bool privilege(const QString& role, const QString& object) {
        return any(QStringLiteral("SELECT 1 FROM RDB$USER_PRIVILEGES WHERE RDB$USER = :P0 AND "
                                  "RDB$RELATION_NAME = :P1"),
                   {role, object});
    }
    // The generator's value is `value` or more (a generator is never set back).
    bool generatorAtLeast(const QString& n, qint64 value) {
        // A missing generator counts as not done, so its SET GENERATOR statement runs.
        if (!generator(n))
            return false;
        t_.ensureStarted();
        db::Query q(d_, t_);
        // The name is written into the text because GEN_ID takes an identifier; it comes from a
        // \w+ capture.
        q.setSql(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(n));
        q.open();
        return q.field(0).asInt64() >= value;
    }
    // The table is checked first, so the row query never runs against a table that does not exist
    // yet.
    bool configKey(const QString& key) {
        return table(QStringLiteral("ZORVAN_OVT_CONFIG")) &&
               any(QStringLiteral("SELECT 1 FROM ZORVAN_OVT_CONFIG WHERE CONFIGURACION = :P0"), {key});
    }
    // An index by that name, or one of the table on the same columns in the same order (a shop
    // may have made it under a name of its own).
    bool index(const QString& name, const QString& table, const QStringList& columns) {
        if (any(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :P0"), {name}))
            return true;
        t_.ensureStarted();
        db::Query q(d_, t_);
        // Expression indexes are left out, and segments come in position order, so for CREATE
        // INDEX X ON T (A, B) any index on T listing exactly A then B counts, while one on B, A
        // does not.
        q.setSql(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) AS N, TRIM(S.RDB$FIELD_NAME) AS F FROM "
                                "RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                "I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :T AND I.RDB$EXPRESSION_BLR "
                                "IS NULL ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
        q.setParam(QStringLiteral("T"), table);
        QHash<QString, QStringList> found;
        for (q.open(); !q.eof(); q.next())
            found[q.field(QStringLiteral("N")).asString()] << q.field(QStringLiteral("F")).asString();
        for (const QStringList& c : std::as_const(found))
            if (c == columns)
                return true;
        return false;
    }

private:
    db::Database& d_;
    db::Transaction t_;
};

// Captured names are upper-cased to match the catalogue, where unquoted identifiers are stored in
// upper case.
QString name(const QRegularExpressionMatch& m, int i) {
    return m.captured(i).toUpper();
}

// Whether the statement's work is there already.
bool done(Catalogue& cat, const QString& sql) {
    static const QRegularExpression generator = re(R"(^CREATE\s+(?:GENERATOR|SEQUENCE)\s+(\w+))");
    static const QRegularExpression setGenerator = re(R"(^SET\s+GENERATOR\s+(\w+)\s+TO\s+(\d+)\s*$)");
    static const QRegularExpression table = re(R"(^CREATE\s+TABLE\s+(\w+))");
    static const QRegularExpression primaryKey =
        re(R"(^ALTER\s+TABLE\s+(\w+)\s+ADD\s+(?:CONSTRAINT\s+\w+\s+)?PRIMARY\s+KEY\b)");
    static const QRegularExpression index =
        re(R"(^CREATE\s+(?:UNIQUE\s+)?(?:ASC\w*\s+|DESC\w*\s+)?INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\))");
    static const QRegularExpression trigger = re(R"(^CREATE\s+TRIGGER\s+(\w+))");
    static const QRegularExpression procedure = re(R"(^CREATE\s+PROCEDURE\s+(\w+))");
    static const QRegularExpression exception = re(R"(^CREATE\s+EXCEPTION\s+(\w+))");
    static const QRegularExpression dropColumn =
        re(R"(^ALTER\s+TABLE\s+(\w+)\s+DROP\s+(?!CONSTRAINT\b)(\w+)\s*$)");
    static const QRegularExpression dropObject = re(R"(^DROP\s+(TABLE|TRIGGER|PROCEDURE)\s+(\w+)\s*$)");
    static const QRegularExpression revoke = re(R"(^REVOKE\s+.+\s+ON\s+(\w+)\s+FROM\s+ROLE\s+(\w+)\s*$)");
    static const QRegularExpression revokeSequences =
        re(R"(^REVOKE\s+ALTER\s+ANY\s+SEQUENCE\s+FROM\s+ROLE\s+(\w+)\s*$)");
    static const QRegularExpression configRow =
        re(R"(^INSERT\s+INTO\s+ZORVAN_OVT_CONFIG\s*\([^)]*\)\s*VALUES\s*\(\s*'(\w+)')");

    QRegularExpressionMatch m;
    if ((m = generator.match(sql)).hasMatch())
        return cat.generator(name(m, 1));
    // SET GENERATOR G TO 100 is done once G is already 100 or more.
    if ((m = setGenerator.match(sql)).hasMatch()) // never set back one that may have handed out ids
        return cat.generatorAtLeast(name(m, 1), m.captured(2).toLongLong());
    if ((m = table.match(sql)).hasMatch())
        return cat.table(name(m, 1));
    if ((m = primaryKey.match(sql)).hasMatch())
        return cat.primaryKey(name(m, 1));
    // The column list is split on commas and trimmed, so "(a , b)" becomes A and B.
    if ((m = index.match(sql)).hasMatch()) {
        QStringList columns;
        for (const QString& c : m.captured(3).split(QLatin1Char(',')))
            columns << c.trimmed().toUpper();
        return cat.index(name(m, 1), name(m, 2), columns);
    }
    if ((m = trigger.match(sql)).hasMatch())
        return cat.trigger(name(m, 1));
    if ((m = procedure.match(sql)).hasMatch())
        return cat.procedure(name(m, 1));
    if ((m = exception.match(sql)).hasMatch())
        return cat.exception(name(m, 1));
    // A column drop is done when the column is already absent; drops and revokes below are done
    // when their object or privilege is gone.
    if ((m = dropColumn.match(sql)).hasMatch())
        return !cat.column(name(m, 1), name(m, 2));
    if ((m = dropObject.match(sql)).hasMatch()) {
        const QString kind = name(m, 1);
        const QString object = name(m, 2);
        return kind == QLatin1String("TABLE")     ? !cat.table(object)
               : kind == QLatin1String("TRIGGER") ? !cat.trigger(object)
                                                  : !cat.procedure(object);
    }
    // ALTER ANY SEQUENCE is looked up as the role's privilege on SQL$GENERATORS.
    if ((m = revokeSequences.match(sql)).hasMatch())
        return !cat.privilege(name(m, 1), QStringLiteral("SQL$GENERATORS"));
    if ((m = revoke.match(sql)).hasMatch())
        return !cat.privilege(name(m, 2), name(m, 1));
    // The key is taken from the first value as written, without upper-casing, and compared with
    // CONFIGURACION.
    if ((m = configRow.match(sql)).hasMatch())
        return cat.configKey(m.captured(1));
    return false; // grants, CREATE OR ALTER, ALTER PROCEDURE: they may always run again
}

QString firstWord(const QString& sql) {
    static const QRegularExpression word(QStringLiteral("^\\s*([A-Za-z]+)"));
    return word.match(sql).captured(1).toUpper();
}

} // namespace

// A Catalogue of its own sees only what is committed, not the caller's pending changes.
bool columnExists(db::Database& d, const QString& table, const QString& column) {
    return Catalogue(d).column(table, column);
}

void runResumable(db::Database& d, db::Transaction& data, const QString& script) {
    const int savedDialect = d.sqlDialect();
    // The destructor puts the dialect back even when a statement throws.
    struct Restore {
        db::Database& d;
        int v;
        ~Restore() { d.setSqlDialect(v); }
    } restore{d, savedDialect};
    Catalogue cat(d);
    for (const db::ScriptRunner::Statement& s : db::ScriptRunner::parse(script)) {
        // Collapsing whitespace lets the anchored patterns with \s+ and a trailing \s*$ match
        // statements spread over several lines.
        const QString sql = s.sql.simplified();
        // A COMMIT in the script commits the caller's data transaction and starts it again.
        if (firstWord(sql) == QLatin1String("COMMIT")) {
            data.commit();
            data.start();
            continue;
        }
        if (done(cat, sql))
            continue;
        // Each statement runs in the dialect the parser recorded for it.
        d.setSqlDialect(s.dialect);
        // DDL commits in its own transaction at once, so later statements and the catalogue checks
        // see it.
        if (s.ddl) {
            db::Transaction t(d);
            t.start();
            {
                db::Query q(d, t);
                q.setParamCheck(false);
                q.setSql(s.sql);
                q.exec();
            }
            t.commit();
        } else {
            // Other statements join the caller's transaction and stay uncommitted until a script
            // COMMIT or the caller commits.
            db::Query q(d, data);
            q.setParamCheck(false);
            q.setSql(s.sql);
            q.exec();
        }
    }
}

} // namespace schema
