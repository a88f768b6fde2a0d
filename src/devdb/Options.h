#pragma once

#include <QString>
#include <QStringList>

namespace devdb {

struct Options {
    QString dir;  // data folder; absolute when a host is given
    QString host; // empty: the embedded engine opens plain file paths
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // Sizes of the DEMO company; 0 keeps the demo's own.
    int articles = 0;
    int customers = 0;
    int sellers = 0;
    // NORTE with the module installed and set up, ready to take orders.
    bool readyNorte = false;
    // The ERP procedures declared with their parameters in another order and extra outputs.
    bool reorderedProcedures = false;
    // Customers and their addresses may not go without currency, payment condition, collector,
    // zone, credit limit, state, country and shipping way (NOT NULL, with references).
    bool requiredCustomerColumns = false;
    // Only drop the ERP users from the server (the end of a test run); needs --host and the
    // folder of a system database made before.
    bool dropErpUsers = false;

    // "HOST:DIR/relative" through the server, or the plain file path.
    QString databaseName(const QString& relative) const;
    QString localPath(const QString& relative) const;
};

struct ParsedOptions {
    Options options;
    QString error; // not empty: the command line was refused
    bool help = false;
};

ParsedOptions parseOptions(const QStringList& arguments);
QString usage();

// SYSDBA's password when none was given: ZV_SYSDBA_PASSWORD, else the ISC_PASSWORD line of
// the file the Debian package writes, else the server's factory default.
QString sysdbaPasswordFromEnvironment();

} // namespace devdb
