#pragma once

#include "tickets/Motor.h"

#include <QString>

class QPrinter;
class QWidget;

// A composed ticket sent to a printer by name, to the preview window or through the print
// dialog: one print job per copy, each named after the document.
namespace tickets {

struct Destino {
    QString impresora;
    bool dialogo = false;     // the print dialog before each job
    bool vistaPrevia = false; // a preview window per copy instead of the printer
    int copias = 1;           // 0 or less prints nothing
    QString documento = QStringLiteral("OrdenVenta");
};

bool impresoraInstalada(const QString& nombre);

// Sets the paper, margins and job name of the composition on a printer.
void prepararImpresora(QPrinter& printer, const Composicion& c, const QString& documento);

// Throws base::AppError naming the printer when a job cannot be started or fails.
// Returns the number of jobs handed to the printer (or previews shown). The composition's
// aviso, if any, is shown first (a warning message box).
int imprimir(const Composicion& c, const Destino& d, QWidget* parent = nullptr);

} // namespace tickets
