#pragma once

#include "messages/Aviso.h"
#include "terminals/binding/Puesto.h"

#include <functional>

namespace db {
class Query;
}

namespace terminals {

// Binds the station to one terminal: loading it with its questions, the selection screen and
// the walk-in customer. The order screen owns one for the whole run and copies the bound
// values into its fields through alCargar.
class Vinculacion {
public:
    // What binding shows the user (the selection screen and its message box).
    class Dialogos {
    public:
        virtual ~Dialogos() = default;
        // A message; returns the button tapped (0 the first).
        virtual int mensaje(const messages::Aviso& aviso) = 0;
        // The selection screen: the terminal it marked in use, or 0 when it was closed without
        // a choice. Throws base::ProgramEnd where the program ends.
        virtual int elegirTerminal() = 0;
        // Closes the selection screen if it is still up.
        virtual void cerrarEleccion() = 0;
    };

    // ibVarios: the order screen's general-purpose query on the shared connection (its
    // transaction is the main one).
    Vinculacion(db::Query& ibVarios, Dialogos& dialogos);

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
    Dialogos& dialogos_;
    Puesto puesto_;
    std::function<void(const Puesto&)> alCargar_;
};

} // namespace terminals
