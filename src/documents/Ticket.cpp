/*
 * Works out what printing one document's ticket comes to, without printing anything.
 * GeneradorOV::ImprimirTicket reads the document's ticket rows, takes the folio from them, and
 * uses AjustesTicket to choose between messages only and a loaded template to print. The two
 * message helpers word the missing-printer and missing-template cases. registrarFuncionesTicket()
 * and quitarFuncionesTicket() add and remove, by name, the two functions that ticket templates may
 * call.
 */
#include "documents/Folio.h"
#include "documents/GeneradorOV.h"
#include "tickets/Funciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace documents {

// A blank name, or one of spaces only, gets the message asking for a printer to be assigned; any
// other name is quoted in the not-installed message.
QString impresoraNoInstalada(const QString& impresora) {
    if (impresora.trimmed().isEmpty())
        return QStringLiteral(
            "Esta terminal no tiene impresora asignada; el ticket no se imprimió. Asígnele una "
            "impresora (o NINGUNA) en las preferencias de la terminal.");
    return QStringLiteral(
               "La impresora \"%1\" de esta terminal no está instalada en este equipo; el ticket no se "
               "imprimió.")
        .arg(impresora);
}

QString ticketNoEncontrado(const QString& archivo) {
    // The path is shown with the platform's own separators, below the fixed cancel notice.
    return kTicketNoEncontrado + QLatin1Char('\n') + QDir::toNativeSeparators(archivo);
}

void registrarFuncionesTicket() {
    // Each entry pairs a name with a callable that takes the argument list; quitarFuncionesTicket
    // removes them by the same names, so the names in both places must stay equal.
    tickets::registrarFuncion(
        {QStringLiteral("ApplicationFilename"), QStringLiteral("Zorvan"),
         QStringLiteral("function ApplicationFilename: string;"),
         [](const QVariantList&) -> QVariant { return QCoreApplication::applicationFilePath(); }});
    tickets::registrarFuncion({QStringLiteral("JustificaFolio"), QStringLiteral("Zorvan"),
                               QStringLiteral("fCtrl.JustificarFolio(FOLIO:STRING):STRING;"),
                               [](const QVariantList& a) -> QVariant {
                                   // A call with no arguments justifies an empty string instead of
                                   // reading past the list.
                                   return JustificarFolio(a.isEmpty() ? QString() : a.first().toString());
                               }});
}

void quitarFuncionesTicket() {
    tickets::quitarFuncion(QStringLiteral("ApplicationFilename"));
    tickets::quitarFuncion(QStringLiteral("JustificaFolio"));
}

ResultadoTicket GeneradorOV::ImprimirTicket(int DoctoPVId, const AjustesTicket& ajustes) {
    ResultadoTicket r;
    reiniciar();

    qTicket_.setParam(QStringLiteral("N_DOCTO_PV_ID"), DoctoPVId);
    qTicket_.open();
    // Each result row is copied into a map keyed by field name, so the template sees every column
    // by name; all rows are read before the query closes.
    while (!qTicket_.eof()) {
        QVariantMap fila;
        for (int i = 0; i < qTicket_.fieldCount(); ++i)
            fila.insert(qTicket_.fieldName(i), qTicket_.field(i).value());
        r.datos.filas.push_back(std::move(fila));
        qTicket_.next();
    }
    qTicket_.close();
    // Read: the document transaction does not idle until the next sale.
    tr_.commit();
    // The folio comes from the first row; with no rows it stays empty, and the folio message then
    // ends right after its prefix.
    if (!r.datos.filas.empty())
        r.folio = r.datos.filas.front().value(QStringLiteral("FOLIO")).toString();
    const QString folioGenerado = kFolioGenerado + r.folio;

    // toUpper makes the check case-insensitive, so "ninguna" also means no printer; only the folio
    // message is returned and accion stays Mensajes.
    if (ajustes.impresora.toUpper() == QStringLiteral("NINGUNA")) {
        r.mensajes << folioGenerado;
        return r;
    }
    // A preview needs no printer; a ticket for a printer that is not here is said, not skipped.
    if (!ajustes.vistaPrevia && !ajustes.impresoraInstalada) {
        r.mensajes << impresoraNoInstalada(ajustes.impresora) << folioGenerado;
        return r;
    }
    // incluirComponente picks the template with kit components; either file is looked for under
    // Reporte in carpetaPrograma.
    r.archivo = QDir(ajustes.carpetaPrograma)
                    .filePath(ajustes.incluirComponente ? kTicketConComponentes : kTicketSinComponentes);
    if (!QFileInfo::exists(r.archivo)) {
        r.mensajes << ticketNoEncontrado(r.archivo) << folioGenerado;
        return r;
    }
    try {
        // A template that fails to load yields its error text plus a cancel note, followed by the
        // folio message.
        r.plantilla = tickets::cargarPlantilla(r.archivo);
    } catch (const tickets::ErrorPlantilla& e) {
        r.mensajes << e.mensaje() + QStringLiteral(" Se cancela la impresion.") << folioGenerado;
        return r;
    }
    // This is the only path that ends in Imprimir; every earlier return leaves accion as Mensajes,
    // with the folio message last.
    r.accion = ResultadoTicket::Accion::Imprimir;
    return r;
}

} // namespace documents
