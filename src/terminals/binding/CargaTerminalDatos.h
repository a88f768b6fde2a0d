#pragma once

#include "orders/core/Avisos.h"
#include "terminals/binding/Puesto.h"

namespace db {
class Query;
class RowSet;
class Transaction;
} // namespace db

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
    base::Aviso aviso;
};
ClienteEventual buscarClienteEventual(db::Query& ibVarios);

// Terminal release: 'L' for one terminal, committed. Rolls back what the main transaction
// held and leaves it inactive.
void liberarTerminal(db::Query& ibVarios, int idTerminal);
// The recovery: every terminal 'L', committed.
void liberarTodas(db::Query& ibVarios);

// The free terminals, in register order, read in a fresh main transaction (what it held is
// rolled back).
void leerTerminalesLibres(db::Query& ibVarios, db::RowSet& terminales);
// Marks row `fila` of the free terminals in use ('U') and commits: the station has taken it.
void tomarTerminal(db::Query& ibVarios, db::RowSet& terminales, int fila);

} // namespace terminals
