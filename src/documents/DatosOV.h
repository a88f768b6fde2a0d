#pragma once

#include <QString>

namespace documents {

// What the order screen's save command hands to the document generator: the saved working
// order and the station's values.
struct DatosOV {
    int idOVTemp = 0;   // ZORVAN_OVT_TEMP_ID of the saved working order
    int almacenId = 0;  // warehouse of the terminal's cash register
    int cajeroId = 0;   // terminal's cashier
    int cajaId = 0;     // terminal's cash register
    int clienteId = 0;  // order's customer (assigned or walk-in)
    int vendedorId = 0; // seller chosen on the order screen
    int monedaId = 1;
    QString referencia; // text of the reference field
};

// The document just committed.
struct DocumentoGenerado {
    int doctoPvId = 0;
    QString folio;
};

} // namespace documents
