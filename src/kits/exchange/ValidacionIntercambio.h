#pragma once

#include "db/Query.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace kits {

// One row of the kit's components (JUEGOS_DET).
struct Componente {
    int kitId = 0;
    int componenteId = 0;
    double unidades = 0; // units of the component in one kit
    QString nombre;
};

// What the selection dialog is wanted for.
enum class Motivo {
    Pedido, // IntercambioAuto or the command (Boton) asks for it
    Exceso, // the component's exchange rows hold more than the line now needs; only the user
            // can say which to give up, so the dialog opens even without substitute buttons
};

struct Paso {
    Componente componente;
    Motivo motivo = Motivo::Pedido;
    double uniPrincipal = 0; // the line's units (UniPrincipal of CargarIntercambios)
};

// ValidarIntercambio without its dialog: brings the exchange rows of one kit line in step with
// the line's units, component by component, in the main transaction, and stops at each
// component that needs the selection dialog; kits::ValidarIntercambio (IntercambiosOrden.cpp) loops
// over it.
//
// A base row never gets negative units: when the other rows already hold more than required
// the component is handed back with Motivo::Exceso and nothing is written for it.
class ValidacionIntercambio {
public:
    ValidacionIntercambio(db::Database& db, db::Transaction& tr, int IbDetalle, int kitId, double tUniTot,
                          bool conDialogo);
    ValidacionIntercambio(const ValidacionIntercambio&) = delete;
    ValidacionIntercambio& operator=(const ValidacionIntercambio&) = delete;

    const std::vector<Componente>& componentes() const { return componentes_; }

    // The next component for the dialog, after bringing in step every one before it that needs
    // no dialog; nullopt once the whole kit is done.
    std::optional<Paso> Siguiente();
    // The dialog of the last Pedido step was not shown (no substitute button in this kit): the
    // component's base row is brought in step on the next Siguiente().
    void NoMostrado();

    // Required units less the other rows' units into the base row (inserted when missing).
    // False, with nothing written, when that would be negative.
    bool AjustaBase(const Componente& c);

private:
    void leeComponentes(int kitId);
    Paso paso(Motivo m) const;

    db::Query selBase_;
    db::Query selTotal_;
    db::Query updBase_;
    db::Query insBase_;
    int detalleId_;
    double uniTot_;
    bool conDialogo_;
    std::vector<Componente> componentes_;
    size_t actual_ = 0;
    std::optional<Motivo> entregado_; // the step handed out for componentes_[actual_]
    bool ajustarPendiente_ = false;
};

} // namespace kits
