/*
 * Seeds module users and sellers by handing the given values to the test world's builders, each
 * inside its own transaction that is started first and committed before returning; claveGuardada
 * only forwards to the test world's check.
 */
#include "staff/Semillas.h"

#include "db/Transaction.h"
#include "support/Mundo.h"

namespace stafftest {

// The rows are the test world's (tests/support/Mundo.h); these keep the group's short forms.
void usuario(db::Database& d, int id, const QString& nombre, const QString& clave,
             const QStringList& banderas) {
    db::Transaction t(d);
    t.start();
    zvtest::Permisos p;
    QString* columnas[] = {&p.config,   &p.modFormas, &p.configInter, &p.reimprimir,
                           &p.usuarios, &p.folders,   &p.vendedores};
    // Flags are taken by position, and missing ones default to "-", so {"S"} sets config to "S"
    // and the other six columns to "-".
    for (int i = 0; i < 7; ++i)
        *columnas[i] = banderas.value(i, QStringLiteral("-"));
    zvtest::Mundo(d, t).usuario({.nombre = nombre, .clave = clave, .permisos = p, .id = id});
    t.commit();
}

void vendedor(db::Database& d, int id, const QString& nombre, std::optional<int> pin, const QString& activo) {
    db::Transaction t(d);
    t.start();
    // Only the exact text "S" makes the seller active at the station; any other value, including
    // "s" or empty, makes it inactive.
    zvtest::Mundo(d, t).vendedor(
        {.nombre = nombre,
         .erp = false,
         .estacion = activo == QLatin1String("S") ? zvtest::EnEstacion::Activo : zvtest::EnEstacion::Inactivo,
         .pin = pin,
         .id = id});
    t.commit();
}

bool claveGuardada(db::Database& d, const QString& tipo, int id, const QString& texto) {
    return zvtest::claveGuardada(d, tipo, id, texto);
}

} // namespace stafftest
