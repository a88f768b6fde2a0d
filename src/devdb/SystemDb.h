#pragma once

#include <QString>
#include <vector>

namespace devdb {

struct Options;

struct CompanyEntry {
    int id;
    QString shortName; // the company database is <short name>.fdb
    QString name;
};

// System/Config.fdb: companies, ERP users and their companies; with a host also the users
// in the server's security database (created, or their password reset on a re-run).
void buildSystemDatabase(const Options& o, const std::vector<CompanyEntry>& companies);

// ERP users that connect with the role (SYSDBA does not).
struct ErpUser {
    QString name;
    QString password;
    QString fullName;
    QString access;              // ACCESO_EMPRESAS: 'T' all companies, other: linked ones only
    std::vector<QString> linked; // short names, when access is not 'T'
};
const std::vector<ErpUser>& erpUsers();

// Drops the ERP users from the server's security database (those that exist), through the
// system database of o.dir.
void dropErpUsers(const Options& o);

} // namespace devdb
