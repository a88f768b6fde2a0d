#pragma once

#include "devdb/Station.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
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
    bool small = false;   // the smaller catalogue
    bool station = false; // the module installed and set up for taking orders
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
    std::optional<StationSummary> station;
};

// Creates <dir>/<short name>.fdb with the ERP's objects, grants the role to `roleUsers`
// and fills the catalogue; with `spec.station` also prepares the module (prepareStation).
CompanyCounts buildCompany(const Options& o, const CompanySpec& spec, const QStringList& roleUsers);

} // namespace devdb
