/*
 * Station side of document generation: hands the generator a Retry/Cancel box for a duplicated
 * folio, packs the order's fields into DatosOV, generates under a waiting notice, then prints the
 * ticket. Exceptions from generation reach the caller unchanged; once the document is committed,
 * any print failure is caught and shown as a warning naming the folio, and the document is still
 * returned. ImprimirTicket asks the generator for the template and data, shows its messages when
 * it declines to print, otherwise composes the ticket and sends it, counting the jobs in
 * trabajos_.
 */
#include "documents/TfrmOV.h"

#include "base/AppError.h"
#include "dialogs/TfrmMensaje.h"
#include "tickets/ImpresionTicket.h"
#include "ui/Espera.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"

#include <QApplication>

TfrmOV::TfrmOV(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), gen_(ibBd), mensaje_(mensaje) {
    setObjectName(QStringLiteral("TfrmOV"));
    // Retry is the default button; only Retry returns true, so closing the box counts as Cancel.
    gen_.retryHeader = [](const QString&) {
        return ui::messageBox(QMessageBox::Critical, documents::kFolioDuplicadoTitulo,
                              documents::kFolioDuplicadoTexto, QMessageBox::Retry | QMessageBox::Cancel,
                              QMessageBox::Retry) == QMessageBox::Retry;
    };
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
    documents::DocumentoGenerado doc;
    {
        // The register's counter may be held by another station for a while.
        const ui::Espera espera(QApplication::activeWindow(), QStringLiteral("Guardando la orden…"));
        // The waiting notice lives only in this scope, so it is gone before the ticket prints or
        // any message appears; if GenerarOV throws, nothing below runs.
        doc = gen_.GenerarOV(d);
    }
    // The sale is made: a ticket that cannot be printed is said as such, never as a failed save.
    QString causa;
    // The specific catches come first so their own message is used; any other std::exception is
    // worded by base::errorText.
    try {
        ImprimirTicket(doc.doctoPvId);
    } catch (const db::Error& e) {
        causa = e.message();
    } catch (const base::AppError& e) {
        causa = e.message();
    } catch (const std::exception&) {
        causa = base::errorText(std::current_exception());
    }
    // An empty cause means the ticket printed or the generator's own messages were already shown.
    if (!causa.isEmpty())
        mensaje_.Mensaje(
            {QStringLiteral(
                 "La orden se guardó con el folio %1, pero su ticket no se pudo imprimir.\n\n%2\n\n"
                 "Puede imprimirlo de nuevo desde \"Reimprimir\".")
                 .arg(doc.folio, causa),
             QStringLiteral("Aceptar"),
             {},
             messages::MessageIcon::Warning});
    return doc;
}

documents::ResultadoTicket TfrmOV::ImprimirTicket(int DoctoPVId, bool reimpresion) {
    // Reset first, so a call that shows messages or throws reports 0 jobs.
    trabajos_ = 0;
    documents::AjustesTicket a = ajustes_;
    // Works on a copy, so the installed-printer check never changes the stored settings.
    a.impresoraInstalada = tickets::impresoraInstalada(a.impresora);
    documents::ResultadoTicket r = gen_.ImprimirTicket(DoctoPVId, a);
    // The generator chose not to print: each message is shown on its own and nothing is composed.
    if (r.accion == documents::ResultadoTicket::Accion::Mensajes) {
        for (const QString& m : r.mensajes)
            mensaje_.Mensaje({m, QStringLiteral("Aceptar"), {}, messages::MessageIcon::Information});
        return r;
    }
    tickets::Contexto c;
    c.logo = logo_;
    c.reimpresion = reimpresion;
    c.archivo = r.archivo;
    tickets::Composicion comp;
    try {
        comp = tickets::componer(r.plantilla, r.datos, c);
    } catch (const tickets::ErrorPlantilla& e) {
        // A template error is turned into the same Mensajes result the generator returns, its
        // message plus the folio line, so callers handle both alike.
        r.accion = documents::ResultadoTicket::Accion::Mensajes;
        r.mensajes = {e.mensaje() + QStringLiteral(" Se cancela la impresion."),
                      documents::kFolioGenerado + r.folio};
        for (const QString& m : r.mensajes)
            mensaje_.Mensaje({m, QStringLiteral("Aceptar"), {}, messages::MessageIcon::Information});
        return r;
    }
    tickets::Destino d;
    d.impresora = a.impresora;
    d.dialogo = a.dialogoImpresion;
    d.vistaPrevia = a.vistaPrevia;
    d.copias = a.copias;
    // Set only when sending returns; if it throws, trabajos_ stays 0.
    trabajos_ = tickets::imprimir(comp, d, parentWidget());
    return r;
}
