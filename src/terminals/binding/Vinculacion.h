#pragma once

#include "terminals/binding/Puesto.h"

#include <QImage>
#include <functional>

class TfrmMensaje;
class TfrmSelCaja;

namespace db {
class Query;
}

namespace terminals {

// Binds the station to one terminal: loading it with its questions, the selection screen and
// the walk-in customer. The order screen owns one for the whole run and copies the bound
// values into its fields through alCargar.
class Vinculacion {
public:
    // ibVarios: the order screen's general-purpose query on the shared connection (its
    // transaction is the main one).
    Vinculacion(db::Query& ibVarios, TfrmMensaje& frmMensaje, TfrmSelCaja& frmSelCaja);

    // Called each time the bound values change: once the terminal row is read (so that the
    // terminal is given back at close even if a later step fails) and again with the settings.
    void alCargar(std::function<void(const Puesto&)> f) { alCargar_ = std::move(f); }

    // Loads a terminal. validacionPrev false: the id comes from CONFIG.INI and the terminal
    // must be free; true: the selection screen has just marked it in use.
    // Throws base::ProgramEnd where the program ends.
    void CargaTerminal(int IdTerminalP, bool ValidacionPrev);

    // The selection screen, then loading the chosen terminal. Left without a choice while no
    // terminal is bound: base::ProgramEnd.
    void MostrarSelCaja();

    // The ERP's walk-in customer. When it is not declared: the message, the connection
    // closed and base::ProgramEnd.
    int Cliente_Eventual();

    const Puesto& puesto() const { return puesto_; }

private:
    void avisar();

    db::Query& ibVarios_;
    TfrmMensaje& frmMensaje_;
    TfrmSelCaja& frmSelCaja_;
    Puesto puesto_;
    std::function<void(const Puesto&)> alCargar_;
};

} // namespace terminals
