#pragma once

#include "tickets/Motor.h"
#include "tickets/Plantilla.h"

#include <QString>
#include <QStringList>

namespace documents {

// Station settings the ticket needs (loaded with the terminal).
struct AjustesTicket {
    QString impresora;              // NomImpresora: the terminal's printer ("NINGUNA": none)
    bool impresoraInstalada = true; // whether that printer exists on this machine
    bool incluirComponente = false; // IncluirComponente: the template with kit components
    bool vistaPrevia = false;       // VistaPreviaTK: a preview window instead of the printer
    bool dialogoImpresion = false;  // MostrarDialogPrint: the print dialog before printing
    int copias = 1;                 // NUM_COPIAS; 0 or less prints nothing
    QString carpetaPrograma;        // the home folder (base::Home), where "Reporte" lives
};

// What printing a ticket comes to, for the screen to carry out.
struct ResultadoTicket {
    enum class Accion {
        Mensajes, // show `mensajes` in order (button "Aceptar", information icon); no printing
        Imprimir, // print `plantilla` with `datos` on the terminal's printer
    };
    Accion accion = Accion::Mensajes;
    QString folio;
    QStringList mensajes;
    QString archivo; // the template's file
    tickets::Plantilla plantilla;
    tickets::Datos datos;
};

inline const QString kTicketSinComponentes = QStringLiteral("Reporte/Ticket.xml");
inline const QString kTicketConComponentes = QStringLiteral("Reporte/TicketComponentes.xml");

inline const QString kTicketNoEncontrado =
    QStringLiteral("Se cancela la impresion, el ticket no fue encontrado.");
// kTicketNoEncontrado followed by the file looked for, so that the shop knows where it belongs.
QString ticketNoEncontrado(const QString& archivo);
inline const QString kFolioGenerado = QStringLiteral("Se genero el folio: ");

// The printer message when the terminal's printer is not on this machine.
QString impresoraNoInstalada(const QString& impresora);

// Registers ApplicationFilename and JustificaFolio for ticket expressions (category "Zorvan").
void registrarFuncionesTicket();
void quitarFuncionesTicket();

} // namespace documents
