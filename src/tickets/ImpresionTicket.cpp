/*
 * Sends a composed ticket to a printer, a preview window or the print dialog, one job per copy.
 * Each copy gets its own QPrinter set up by prepararImpresora with the composition's paper and
 * margins; the copy is then painted by pintar, either at once or when the preview asks for it. A
 * composition's warning is shown once before any copy, and only when there is at least one copy.
 */
#include "tickets/ImpresionTicket.h"

#include "base/AppError.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tickets {

bool impresoraInstalada(const QString& nombre) {
    // An empty name never counts as installed.
    return !nombre.isEmpty() && QPrinterInfo::availablePrinterNames().contains(nombre);
}

void prepararImpresora(QPrinter& printer, const Composicion& c, const QString& documento) {
    printer.setDocName(documento);
    printer.setFullPage(false);
    // The page is a custom millimetre size with ExactMatch so it is not snapped to a standard
    // paper; the margin is the same on all four sides, and setFullPage(false) makes painting start
    // inside it.
    printer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(c.anchoPapel, c.altoPapel), QPageSize::Millimeter, QStringLiteral("Ticket"),
                  QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(c.margen, c.margen, c.margen, c.margen), QPageLayout::Millimeter));
}

int imprimir(const Composicion& c, const Destino& d, QWidget* parent) {
    if (!c.aviso.isEmpty() && d.copias > 0)
        ui::messageBox(QMessageBox::Warning, QStringLiteral("Zorvan Velquor"), c.aviso);
    int trabajos = 0;
    for (int copia = 0; copia < d.copias; ++copia) {
        if (d.vistaPrevia) {
            QPrinter printer(QPrinter::HighResolution);
            // The preview uses the named printer only when it is installed, and the system's
            // default otherwise.
            if (impresoraInstalada(d.impresora))
                printer.setPrinterName(d.impresora);
            prepararImpresora(printer, c, d.documento);
            QPrintPreviewDialog vista(&printer, parent);
            vista.setObjectName(QStringLiteral("VistaPreviaTicket"));
            vista.setWindowTitle(QStringLiteral("Vista previa del ticket"));
            // The composition is captured by reference; this is sound because the modal preview
            // closes before imprimir returns.
            QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&c](QPrinter* p) {
                QPainter painter(p);
                pintar(c, painter, *p);
            });
            ui::showModal(vista);
            // A shown preview counts as a job.
            ++trabajos;
            continue;
        }
        QPrinter printer(QPrinterInfo::printerInfo(d.impresora), QPrinter::HighResolution);
        prepararImpresora(printer, c, d.documento);
        if (d.dialogo) {
            QPrintDialog dialogo(&printer, parent);
            dialogo.setObjectName(QStringLiteral("DialogoImpresion"));
            if (ui::showModal(dialogo) != QDialog::Accepted)
                continue;
        }
        QPainter painter;
        if (!painter.begin(&printer))
            throw base::AppError(
                QStringLiteral("No se pudo iniciar la impresión en \"%1\".").arg(printer.printerName()));
        pintar(c, painter, printer);
        // Both a failed end of painting and a printer left in its error state count as a rejected
        // job.
        if (!painter.end() || printer.printerState() == QPrinter::Error)
            throw base::AppError(QStringLiteral("La impresora \"%1\" no aceptó el trabajo de impresión.")
                                     .arg(printer.printerName()));
        ++trabajos;
    }
    return trabajos;
}

} // namespace tickets
