#pragma once

#include <QString>
#include <QStringList>

namespace documents {

// Station settings the ticket needs (loaded with the terminal).
struct AjustesTicket {
    QString impresora;              // NomImpresora: the terminal's printer ("NINGUNA": none)
    bool hayImpresoras = true;      // whether the machine has any printer installed
    bool incluirComponente = false; // IncluirComponente: the template with kit components
    QString carpetaPrograma;        // folder of the executable, where "Reporte" lives
};

// What printing a ticket comes to, for the screen to carry out.
struct ResultadoTicket {
    enum class Accion {
        Nada,     // no printer on the machine: nothing shown, nothing printed
        Mensajes, // show `mensajes` in order (button "Aceptar", information icon); no printing
        Imprimir, // print `plantilla` on `impresora`
    };
    Accion accion = Accion::Nada;
    QString folio;
    QStringList mensajes;
    QString plantilla;
};

inline const QString kTicketSinComponentes = QStringLiteral("Reporte/Ticket.rtm");
inline const QString kTicketConComponentes = QStringLiteral("Reporte/TicketComponentes.rtm");

} // namespace documents
