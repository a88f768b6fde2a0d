#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace devdb {

// What a station-ready company holds besides the ERP catalogue.
struct StationSummary {
    QStringList terminals; // CAJA of each terminal
    QStringList folders;
    int exchanges = 0;
    int sellers = 0;
};

// The module user and the seller passwords the demo hands out.
inline constexpr const char* kModuleUser = "ADMIN";
inline constexpr const char* kModulePassword = "1234";
inline constexpr int kModuleSellers = 4;
// Seller i (0-based, by name) gets (i + 1) * 1111: 1111, 2222, ...
inline constexpr int kSellerPasswordStep = 1111;

// Installs the module in a finished company database with the project's own installer and
// fills what a first run would otherwise ask for: terminals on the company's registers,
// cashiers and default price list, folders of its articles by line, exchanges for the
// café's kits, a module user and seller passwords. Works in `tr` and commits.
StationSummary prepareStation(db::Database& d, db::Transaction& tr);

} // namespace devdb
