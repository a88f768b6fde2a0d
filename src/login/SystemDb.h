#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace login {

// The short connections of the login and company screens to the ERP's system database:
// data folder + "System\Config.fdb", the user name and password exactly as typed, dialect 3,
// no role and no connection character set. Any earlier parameters are dropped.
void setupSystemDatabase(db::Database& db, const QString& dataFolder, const QString& user,
                         const QString& password);

// Short names of the companies the ERP user may open: every company for access "T" or for
// SYSDBA, else those linked to the user; sorted the way the company list shows them. The user's
// row is the one whose name equals `user` without regard to case.
QStringList companiesOf(db::Database& db, db::Transaction& tr, const QString& user);

// Alphabetical, ignoring case; the remembered position in CONFIG.INI refers to this order.
void sortCompanies(QStringList& names);

} // namespace login
