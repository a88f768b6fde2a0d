#pragma once

#include "db/Database.h"
#include "db/Transaction.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Small looks into a database from outside the code under test: what another station sees.
namespace zvtest {

// The first column of every row, in a transaction of its own on `d`.
QVariantList column(db::Database& d, const QString& sql, const QVariantMap& params = {});
// The first column of the first row (null when there is none), in a transaction of its own.
QVariant scalar(db::Database& d, const QString& sql, const QVariantMap& params = {});
// One statement in a transaction of its own, committed.
void exec(db::Database& d, const QString& sql, const QVariantMap& params = {});

// The same through a connection (SYSDBA) and transaction of their own.
QVariantList column(const QString& database, const QString& sql);
QVariant scalar(const QString& database, const QString& sql);
// A script of several statements through a connection of its own, committed.
void runScript(const QString& database, const QString& script);

// Inside a transaction that is already running (a station's own): sees its uncommitted work.
QVariant scalarIn(db::Database& d, db::Transaction& t, const QString& sql, const QVariantMap& params = {});

} // namespace zvtest
