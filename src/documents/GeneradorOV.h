#pragma once

#include "db/Error.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/DatosOV.h"
#include "documents/Ticket.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace db {
class Database;
}

namespace documents {

// Texts of the system message box shown when the header cannot be written.
inline const QString kFolioDuplicadoTexto = QStringLiteral(
    "EL FOLIO DE ESTA CAJA ESTA DUPLICADO, REINTENTE SI ESTE MENSAJE APARECE REPETIDAMENTE POR "
    "FAVOR CONSULTE A SOPORTE");
inline const QString kFolioDuplicadoTitulo = QStringLiteral("ERROR AL CREAR NUEVA ORDEN DE VENTA");

// The user chose Cancel in the header failure box: nothing of the order was written to the
// ERP and the program is to end (the screen turns this into its orderly end).
class EncabezadoCancelado : public std::runtime_error {
public:
    EncabezadoCancelado() : std::runtime_error("Se canceló la orden de venta.") {}
};

// The document could not be completed after its header was written. Everything of it was
// rolled back; the working order stays saved, without folio, and can be sent again.
class DocumentoNoGenerado : public db::Error {
public:
    DocumentoNoGenerado(int idOVTemp, const QString& causa, int sqlCode, long gdsCode,
                        const QString& statement);
    int idOVTemp() const { return idOVTemp_; }

private:
    int idOVTemp_;
};

// Turns a saved working order into an ERP point-of-sale document of type 'O', in a
// transaction of its own on the shared connection (the order screen's is a different one).
// Everything of one document, the folio counter included, is committed together or not
// at all.
class GeneradorOV {
public:
    explicit GeneradorOV(db::Database& ibBd);
    GeneradorOV(const GeneradorOV&) = delete;
    GeneradorOV& operator=(const GeneradorOV&) = delete;

    // Header failure: the screen shows kFolioDuplicadoTexto with Retry and Cancel.
    // true = Retry: the register's counter moves once more (committed at once) and the
    // header is tried again with the new folio. false (or no callback) = Cancel.
    std::function<bool(const QString& errorText)> retryHeader;

    // Points of a generation where a watcher may look in (tests and benchmarks).
    enum class Paso { Iniciado, Encabezado, Partida, Totales, Sellado, Confirmado };
    std::function<void(Paso)> alPaso;

    // Builds, totals, stamps and commits the document of the saved working order.
    // Throws EncabezadoCancelado (nothing written) or DocumentoNoGenerado (rolled back).
    // The caller prints afterwards with ImprimirTicket.
    DocumentoGenerado GenerarOV(const DatosOV& datos);

    // The steps, each in the document transaction.
    int GenOrdenVentaEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID, int VendedorID,
                                int MonedaId, const QString& Referencia);
    int GenOrdenVentaDetalle(int DetOVTId, int DoctoPVId, int ArticuloId, int VendedorId,
                             const QString& ClaveArt, const QVariant& Nota, bool ES_JUEGO,
                             double PrecioCImpto, double PrecioSImpto, double PrecioTotal, double Unidades,
                             double PctjeDscto);
    void InsertarComponentes(int DetOVTId, int DoctoPVDetId, int DoctoPVId);
    void CalcularTotales(int DoctoPVId);

    // Folio counter of a register, type 'O'.
    QString FolioOrdenVenta(int CajaId);
    void ActualizaFolio(int CajaId);
    // Folio of the last header written.
    const QString& folio() const { return folio_; }

    // Ticket steps up to choosing the template.
    ResultadoTicket ImprimirTicket(int DoctoPVId, const AjustesTicket& ajustes);

    db::Transaction& transaccion() { return tr_; }

private:
    int intentoEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID, int VendedorID,
                          int MonedaId, const QString& Referencia);
    void avanzarFolioTrasFallo(int CajaId);
    int siguienteId();
    void paso(Paso p) {
        if (alPaso)
            alPaso(p);
    }
    void reiniciar();
    void deshacer() noexcept;

    db::Database& db_;
    db::Transaction tr_;
    db::Query qSucursal_, qId_, qFolio_, qActualizaFolio_, qEncabezado_, qPartidas_, qDetalle_,
        qIntercambios_, qSubMovto_, qSello_, qTicket_;
    db::Procedure qTotales_;
    QString folio_;
};

} // namespace documents
