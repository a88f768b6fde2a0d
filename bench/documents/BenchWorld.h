#pragma once

#include "db/Database.h"
#include "documents/DatosOV.h"
#include "support/BenchEnv.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// The benchmark's company database: made by devdb, the module installed, and a catalogue of
// its own for an order of 10 lines, 2 of them kits with 3 components each.
namespace bench {

struct Intercambio {
    int componente, articulo;
    double unidades;
    QVariant notas;
};
struct Linea {
    int articulo;
    QString clave;
    bool juego;
    double precio, precioImpto, total;
    QVariant notas;
    std::vector<Intercambio> intercambios;
};

struct World {
    QString database;
    int sucursal = 0, almacen = 0, cajero = 0, vendedor = 0, cliente = 0;
    std::vector<Linea> orden; // the order every save writes

    // Builds everything under `folder` (replacing what is there).
    static World build(const QString& folder, const QString& devdb);
    // A register with its folio counter at 1.
    int nuevaCaja(db::Database& d, const QString& nombre) const;
    // Writes the order's lines and exchange rows (and its header when `conEncabezado`), committed;
    // returns ZORVAN_OVT_TEMP_ID. Without the header the order is ready for "Guardar".
    int prepararOrden(db::Database& d, bool conEncabezado) const;
    documents::DatosOV datos(int orden, int caja) const;
};

// "Guardar"'s header insert, as the order screen runs it.
extern const QString kInsertOrden;

} // namespace bench
