#pragma once

#include "db/Database.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <QString>
#include <functional>

// The demo company with the module installed, as the groups that work on the module's tables
// start from. What each group adds on top (articles, sellers, terminals) stays in the group.
namespace zvtest {

// The schema check as SYSDBA on an open connection; throws unless it installed the module.
// The transaction may come back ended: the check commits its own steps.
void installModule(db::Database& d, db::Transaction& t);

using Filler = std::function<void(db::Database&, db::Transaction&)>;

// A fresh copy of the run's databases (see freshDataFolder) whose DEMO company has the module
// installed, then `script` run and `more` called in one transaction, committed.
DataFolder moduleCompany(const QString& group, const QString& script = {}, const Filler& more = {});

// A private copy of the DEMO company file alone with the module installed (installed once per
// process, then copied per call); returns its server path.
QString installedDemo(const QString& group);

} // namespace zvtest
