#pragma once

#include "db/RowSet.h"
#include "orders/core/Avisos.h"
#include "terminals/binding/Puesto.h"

namespace db {
class Query;
}

// The statements of terminal binding, run on the order screen's general-purpose query in the
// main transaction. They ask nothing; the binding flow shows what they report.
namespace terminals {

// The terminal row joined to its ERP register, cashier and price list by name. With
// validacionPrev false (the id comes from CONFIG.INI) the terminal must also be free.
// Fills the terminal part of `p` and returns true when the row exists; leaves `p` alone otherwise.
bool leerTerminal(db::Query& ibVarios, int idTerminal, bool validacionPrev, Puesto& p);

// BOTONES, the five yes/no keys and COLOR_SELECCION into `p`. A colour text that is not a
// colour leaves the colour as it was.
void leerAjustes(db::Query& ibVarios, Puesto& p);

// The ERP's walk-in customer. id 0 means there is none and `aviso` says why; the station
// must then end.
struct ClienteEventual {
    int id = 0;
    messages::Aviso aviso;
};
ClienteEventual buscarClienteEventual(db::Query& ibVarios);

// Terminal release: 'L' for one terminal, committed. Rolls back what the main transaction
// held and leaves it inactive.
void liberarTerminal(db::Query& ibVarios, int idTerminal);
// The recovery: every terminal 'L', committed.
void liberarTodas(db::Query& ibVarios);

// The free terminals the selection screen offers, read and taken in the main transaction.
class TerminalesLibres {
public:
    explicit TerminalesLibres(db::Query& ibVarios);

    // The free terminals, in register order, read in a fresh main transaction (what it held is
    // rolled back).
    void leer();
    int cuantas() const;
    QString caja(int i) const;
    int id(int i) const;

    // Reads the list again and, when `id` is still free, marks it in use ('U') and commits: the
    // station has taken it. False when another station took it meanwhile.
    bool tomar(int id);

private:
    db::Query& ibVarios_;
    db::RowSet terminales_;
};

} // namespace terminals
