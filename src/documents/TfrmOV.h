#pragma once

#include "documents/GeneradorOV.h"

#include <QDialog>
#include <QImage>

class TfrmMensaje;

// Document generation on the station: the generator in its own transaction, the header
// failure box with Retry and Cancel, and the ticket's messages. Never shown itself.
class TfrmOV : public QDialog {
    Q_OBJECT
public:
    TfrmOV(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent = nullptr);

    // The terminal's printer and ticket settings, set when the terminal is loaded.
    void setAjustes(const documents::AjustesTicket& a) { ajustes_ = a; }
    const documents::AjustesTicket& ajustes() const { return ajustes_; }

    // Builds, numbers and commits the document of a saved working order, then prints it.
    // Cancel in the header failure box throws documents::EncabezadoCancelado; any other failure
    // before the commit throws documents::DocumentoNoGenerado (nothing of the document is kept)
    // or documents::OrdenNoDisponible (the order already has one). A ticket that fails after
    // the commit is told in a message; the document is returned all the same.
    documents::DocumentoGenerado GenerarOV(int IdOVTemp, int AlmacenId, int CajeroId, int CajaId,
                                           int ClienteID, int VendedorID, int MonedaId,
                                           const QString& Referencia);
    // Prints the ticket of a committed document (or shows why not, then its folio). A printer or
    // job that fails throws base::AppError; the document is already saved by then.
    documents::ResultadoTicket ImprimirTicket(int DoctoPVId, bool reimpresion = false);
    // Jobs handed to the printer (or previews shown) by the last ImprimirTicket.
    int trabajosImpresos() const { return trabajos_; }
    // The company logo the templates print.
    void setLogo(const QImage& logo) { logo_ = logo; }
    const QImage& logo() const { return logo_; }

    documents::GeneradorOV& generador() { return gen_; }

private:
    documents::GeneradorOV gen_;
    TfrmMensaje& mensaje_;
    documents::AjustesTicket ajustes_;
    QImage logo_;
    int trabajos_ = 0;
};
