#pragma once

#include "db/Decimal.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace documents {

// A saved working order whose ERP document was never made (its generation failed after
// "Guardar", or the station died in the middle of it): it has no folio.
struct OrdenPendiente {
    int id = 0;        // ZORVAN_OVT_TEMP_ID
    int clienteId = 0; // 0: the walk-in customer
    int vendedorId = 0;
    int terminalId = 0; // the terminal it was saved on (0: not recorded)
    QString terminal;   // the register name of that terminal
    // That terminal's ERP register, cashier and warehouse, as binding it would find them; 0 when
    // the terminal or its register or cashier is gone.
    int cajaId = 0;
    int cajeroId = 0;
    int almacenId = 0;
    QString cliente; // empty for the walk-in customer
    QString vendedor;
    int partidas = 0;
    db::Decimal total; // sum of its lines' totals
};

// The company's saved orders without a document, read in short transactions of their own.
class OrdenesPendientes {
public:
    explicit OrdenesPendientes(db::Database& ibBd) : db_(ibBd) {}

    int Contar();
    std::vector<OrdenPendiente> Listar();

private:
    db::Database& db_;
};

} // namespace documents
