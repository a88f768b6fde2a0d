#pragma once

#include "db/Database.h"
#include "login/Sesion.h"

#include <QString>
#include <QStringList>

namespace db {
class Transaction;
}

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

// The company screen's own connection to the system database, as the logged-in user: made to
// read the user's companies and kept while they are listed, until close(). Its reads end with
// the list: nothing stays pending on the system database while the list is shown.
class CompanyList {
public:
    CompanyList() = default;
    CompanyList(const CompanyList&) = delete;
    CompanyList& operator=(const CompanyList&) = delete;

    // Connects afresh as the session's user and reads its companies (companiesOf). A failure
    // passes the error on and leaves the connection closed.
    QStringList load(const Sesion& sesion);
    void close();
    bool connected() const { return db_.connected(); }
    const db::Database& database() const { return db_; }

private:
    db::Database db_;
};

} // namespace login
