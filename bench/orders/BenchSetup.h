#pragma once

#include <QString>
#include <QStringList>

// A company database for the order benchmarks: devdb's DEMO at a given catalogue size, with
// the module installed and every article put into folders of 30 buttons.
namespace benchorders {

struct Company {
    QString database; // "localhost:/.../DEMO.fdb"
    QString password; // SYSDBA's
    int articles = 0;
    int precioEmpresaId = 0; // the price list with the most prices
    int clienteEventual = 0; // REGISTRY's walk-in customer
    int rolClave = 0;        // the key role most articles carry
    int vendedorId = 0;
    QString folder;   // a folder in the middle of the catalogue
    QStringList keys; // keys that find exactly one article of that folder
};

// Builds (or, with ZV_BENCH_REUSE set, reuses) the databases under `root` and prepares DEMO.
Company prepareCompany(const QString& root, int articles);

} // namespace benchorders
