#pragma once

#include "orders/core/DiarioOrden.h"

#include <QString>
#include <QStringList>

namespace orders {

class TomaOrdenes;

struct ResultadoRestauracion {
    enum class Tipo {
        Restaurada, // the order is open again with the journal's lines
        YaGuardada, // its header was committed: nothing was touched
    };
    Tipo tipo = Tipo::Restaurada;
    // YaGuardada: the saved order's FOLIO; with one, its document was made as well.
    QString folio;
    bool conFolio() const { return !folio.isEmpty(); }
    // Restaurada: how many lines came back, and what the cashier must be told (lines left out
    // or priced differently, a customer that is gone).
    int lineas = 0;
    QStringList mensajes;
};

// Opens the journaled order again by adding its lines through the order's own commands, at
// today's prices and availability. Expects no order open and the journal's terminal bound.
// A kit line gets the journaled exchange rows instead of the automatic ones, and no dialog opens.
// The AlCambiar hook is held back meanwhile, so that a restore cut short leaves the journal as it
// was; the caller writes the restored order's journal (OrdenTrabajo::Cambio()) once it has the
// result. A database error passes on and leaves the lines added so far in the open order.
ResultadoRestauracion restaurarOrden(TomaOrdenes& toma, const FotoOrden& f);

} // namespace orders
