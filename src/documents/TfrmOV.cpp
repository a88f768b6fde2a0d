#include "documents/TfrmOV.h"

#include "dialogs/TfrmMensaje.h"
#include "ui/Modal.h"

#include <QPrinterInfo>

TfrmOV::TfrmOV(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), gen_(ibBd), mensaje_(mensaje) {
    setObjectName(QStringLiteral("TfrmOV"));
    gen_.retryHeader = [](const QString&) {
        return ui::messageBox(QMessageBox::Critical, documents::kFolioDuplicadoTitulo,
                              documents::kFolioDuplicadoTexto, QMessageBox::Retry | QMessageBox::Cancel,
                              QMessageBox::Retry) == QMessageBox::Retry;
    };
}

bool TfrmOV::hayImpresoras() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

documents::DocumentoGenerado TfrmOV::GenerarOV(int IdOVTemp, int AlmacenId, int CajeroId, int CajaId,
                                               int ClienteID, int VendedorID, int MonedaId,
                                               const QString& Referencia) {
    documents::DatosOV d;
    d.idOVTemp = IdOVTemp;
    d.almacenId = AlmacenId;
    d.cajeroId = CajeroId;
    d.cajaId = CajaId;
    d.clienteId = ClienteID;
    d.vendedorId = VendedorID;
    d.monedaId = MonedaId;
    d.referencia = Referencia;
    const documents::DocumentoGenerado doc = gen_.GenerarOV(d);
    // The sale is made: a ticket that cannot be printed is said as such, never as a failed save.
    QString causa;
    try {
        ImprimirTicket(doc.doctoPvId);
    } catch (const db::Error& e) {
        causa = e.message();
    } catch (const std::exception& e) {
        causa = QString::fromUtf8(e.what());
    }
    if (!causa.isEmpty())
        mensaje_.Mensaje(
            {QStringLiteral("La orden se guardó con el folio %1, pero su ticket no se pudo imprimir.\n\n%2")
                 .arg(doc.folio, causa),
             QStringLiteral("Aceptar"),
             {},
             base::MessageIcon::Warning});
    return doc;
}

documents::ResultadoTicket TfrmOV::ImprimirTicket(int DoctoPVId) {
    documents::AjustesTicket a = ajustes_;
    a.hayImpresoras = hayImpresoras();
    const documents::ResultadoTicket r = gen_.ImprimirTicket(DoctoPVId, a);
    if (r.accion == documents::ResultadoTicket::Accion::Mensajes)
        for (const QString& m : r.mensajes)
            mensaje_.Mensaje({m, QStringLiteral("Aceptar"), {}, base::MessageIcon::Information});
    // Accion::Imprimir: the template is there; the ticket engine prints it once it exists.
    return r;
}
