#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace devdb {

struct Options;

struct CompanySpec {
    QString shortName; // database file <short name>.fdb
    QString legalName;
    QString rfc;
    QString street;
    QString city;
    QString zip;
    QColor logo;
    // First catalogue id: each company numbers its rows differently, so that nothing
    // works only because two companies happen to share ids.
    int firstId = 1000;
    bool small = false; // the smaller catalogue
    // Totals wanted; below the demo's own sizes (0 included) the demo stays as it is.
    int articles = 0;
    int customers = 0;
    int sellers = 0;
    struct Register {
        QString name;
        QString warehouse;
        QString branch; // of the warehouse
        QString series; // of the order folios (type 'O')
    };
    std::vector<Register> registers;
};

struct CompanyCounts {
    int articles = 0;
    int customers = 0;
    int sellers = 0;
};

// Creates <dir>/<short name>.fdb with the ERP's objects, grants the role to `roleUsers`
// and fills the catalogue.
CompanyCounts buildCompany(const Options& o, const CompanySpec& spec, const QStringList& roleUsers);

} // namespace devdb
