/*
 * Gives tests direct reads and writes on a database. Every helper except scalarIn runs its
 * statement in a transaction it starts and commits itself, and binds named parameters onto a
 * db::Query. The string overloads open their own connection with connect first.
 */
#include "support/Peek.h"

#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "support/TestEnv.h"

#include <functional>

namespace zvtest {

namespace {
// Sets each map entry as a parameter under its key; an empty map sets nothing.
void bind(db::Query& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

// `use` works a query of `sql` in a transaction of its own on `d`, committed after it.
QVariantList withQuery(db::Database& d, const QString& sql, const QVariantMap& params,
                       const std::function<QVariantList(db::Query&)>& use) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    bind(q, params);
    // The result is taken before close and commit, so `use` must read everything it needs while
    // the query is still open.
    const QVariantList out = use(q);
    q.close();
    t.commit();
    return out;
}
} // namespace

QVariantList column(db::Database& d, const QString& sql, const QVariantMap& params) {
    return withQuery(d, sql, params, [](db::Query& q) {
        QVariantList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).value();
        return out;
    });
}

QVariant scalar(db::Database& d, const QString& sql, const QVariantMap& params) {
    const QVariantList v = column(d, sql, params);
    // Every row is still read through column; an empty result gives a null QVariant, otherwise the
    // first row's value.
    return v.isEmpty() ? QVariant() : v.first();
}

void exec(db::Database& d, const QString& sql, const QVariantMap& params) {
    withQuery(d, sql, params, [](db::Query& q) {
        q.exec();
        return QVariantList();
    });
}

QVariantList column(const QString& database, const QString& sql) {
    auto d = connect(database);
    return column(*d, sql);
}

QVariant scalar(const QString& database, const QString& sql) {
    auto d = connect(database);
    return scalar(*d, sql);
}

void runScript(const QString& database, const QString& script) {
    auto d = connect(database);
    db::Transaction t(*d);
    t.start();
    db::ScriptRunner(*d, t).run(script);
    t.commit();
}

QVariant scalarIn(db::Database& d, db::Transaction& t, const QString& sql, const QVariantMap& params) {
    db::Query q(d, t);
    q.setSql(sql);
    bind(q, params);
    q.open();
    // No close or commit call is made here; the caller's transaction stays open for the caller to
    // finish.
    return q.eof() ? QVariant() : q.field(0).value();
}

} // namespace zvtest
