#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace devdbtest {

using Params = std::initializer_list<std::pair<const char*, QVariant>>;

// A fresh copy of the devdb databases, one company open through the server in one
// transaction, and short ways to run statements in it.
struct Erp {
    explicit Erp(const QString& company = zvtest::kCompanyDemo,
                 const QString& user = QStringLiteral("SYSDBA"), const QString& password = {});

    zvtest::DataFolder folder;
    std::unique_ptr<db::Database> d;
    std::unique_ptr<db::Transaction> t;

    void exec(const QString& sql, Params params = {});
    // First row of a select or the outputs of EXECUTE PROCEDURE; fails the test when none.
    std::unique_ptr<db::Query> row(const QString& sql, Params params = {});
    QVariant value(const QString& sql, Params params = {});
    int newId(); // next ID_CATALOGOS, as the ERP draws catalogue ids
};

} // namespace devdbtest
