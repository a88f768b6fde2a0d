/*
 * Builds the statement helpers of Erp on one pattern: prepared makes a new Query on the fixture's
 * database and its already started transaction, then binds each named parameter. exec only runs
 * it, row also fetches and throws when nothing comes back, value takes the first column of that
 * row, and newId draws from ID_CATALOGOS through value.
 */
#include "ErpFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace devdbtest {

namespace {
std::unique_ptr<db::Query> prepared(Erp& e, const QString& sql, Params params) {
    auto q = std::make_unique<db::Query>(*e.d, *e.t);
    q->setSql(sql);
    for (const auto& [name, v] : params)
        q->setParam(QString::fromLatin1(name), v);
    return q;
}
} // namespace

Erp::Erp(const QString& company, const QString& user, const QString& password)
    : folder(zvtest::freshDataFolder(QStringLiteral("devdb"))),
      d(zvtest::connect(folder.companyDb(company), user, password)),
      t(std::make_unique<db::Transaction>(*d)) {
    t->start();
}

void Erp::exec(const QString& sql, Params params) {
    prepared(*this, sql, params)->exec();
}

std::unique_ptr<db::Query> Erp::row(const QString& sql, Params params) {
    auto q = prepared(*this, sql, params);
    // A procedure call returns its outputs through exec, while a select needs open before a row
    // can be read.
    if (sql.trimmed().startsWith(QLatin1String("EXECUTE"), Qt::CaseInsensitive))
        q->exec();
    else
        q->open();
    if (!q->hasRow())
        throw std::runtime_error("no row: " + sql.toStdString());
    return q;
}

QVariant Erp::value(const QString& sql, Params params) {
    return row(sql, params)->field(0).value();
}

int Erp::newId() {
    return value(QStringLiteral("select gen_id(ID_CATALOGOS, 1) from rdb$database")).toInt();
}

} // namespace devdbtest
