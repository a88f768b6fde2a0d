#pragma once

#include "base/AppError.h"
#include "db/Decimal.h"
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
class EncabezadoCancelado : public base::AppError {
public:
    EncabezadoCancelado() : base::AppError(QStringLiteral("Se canceló la orden de venta.")) {}
};

// The document could not be made. Everything of it was rolled back and the register's counter
// did not move; the working order stays saved, without folio, and can be sent again.
class DocumentoNoGenerado : public db::Error {
public:
    DocumentoNoGenerado(int idOVTemp, const QString& causa, int sqlCode, long gdsCode,
                        const QString& statement);
    int idOVTemp() const { return idOVTemp_; }

private:
    int idOVTemp_;
};

// The header could not take its folio because another document already holds it (another
// program numbered on the same register): the case of the Retry box.
class FolioDuplicado : public db::Error {
public:
    using db::Error::Error;
};

// The header failed for any other reason (no folio counter, a missing grant, a folio longer
// than the column, a constraint): `message()` says why, in the user's words.
class EncabezadoRechazado : public db::Error {
public:
    using db::Error::Error;
};

// The working order is not there to be sent: it already has its document (another station
// made it meanwhile) or it was never saved. Nothing was written.
class OrdenNoDisponible : public base::AppError {
public:
    explicit OrdenNoDisponible(const QString& mensaje) : base::AppError(mensaje) {}
};

// Turns a saved working order into an ERP point-of-sale document of type 'O', in a
// transaction of its own on the shared connection (the order screen's is a different one).
// Everything of one document, the folio counter included, is committed together or not
// at all.
//
// Stations on one register queue on its counter row: the document transaction reads
// committed data and waits for a row another station holds, so each document takes the
// number the previous one left, none repeated and none skipped. A deadlock or update
// conflict drops the attempt (the counter with it) and the document starts again, a few
// times at most.
class GeneradorOV {
public:
    explicit GeneradorOV(db::Database& ibBd);
    GeneradorOV(const GeneradorOV&) = delete;
    GeneradorOV& operator=(const GeneradorOV&) = delete;

    // Whole-document attempts when the server reports a deadlock or update conflict.
    static constexpr int kIntentos = 5;
    // Attempts when another station held the row for the whole lock time-out.
    static constexpr int kIntentosEspera = 2;

    // The folio is held by another document: the screen shows kFolioDuplicadoTexto with Retry
    // and Cancel. true = Retry: the register's counter moves once more (committed at once) and
    // the document is made again with the new folio. false (or no callback) = Cancel.
    std::function<bool(const QString& errorText)> retryHeader;

    // Points of a generation where a watcher may look in (tests and benchmarks).
    enum class Paso { Iniciado, Encabezado, Partida, Totales, Sellado, Confirmado };
    std::function<void(Paso)> alPaso;

    // Builds, totals, stamps and commits the document of the saved working order.
    // Throws EncabezadoCancelado (nothing written), OrdenNoDisponible (nothing written) or
    // DocumentoNoGenerado (rolled back). Once committed it returns: nothing after the commit
    // can turn a made document into a failure. The caller prints afterwards with ImprimirTicket.
    DocumentoGenerado GenerarOV(const DatosOV& datos);

    // The steps, each in the document transaction.
    // Throws FolioDuplicado, EncabezadoRechazado, or the server's error for a conflict.
    int GenOrdenVentaEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID, int VendedorID,
                                int MonedaId, const QString& Referencia);
    int GenOrdenVentaDetalle(int DetOVTId, int DoctoPVId, int ArticuloId, int VendedorId,
                             const QString& ClaveArt, const QVariant& Nota, bool ES_JUEGO,
                             const db::Decimal& PrecioCImpto, const db::Decimal& PrecioSImpto,
                             const db::Decimal& PrecioTotal, const db::Decimal& Unidades,
                             const db::Decimal& PctjeDscto);
    void InsertarComponentes(int DetOVTId, int DoctoPVDetId, int DoctoPVId);
    void CalcularTotales(int DoctoPVId);

    // Folio counter of a register, type 'O'. The counter row is taken before it is read, so
    // that the number read is the one this transaction advances.
    QString FolioOrdenVenta(int CajaId);
    void ActualizaFolio(int CajaId);
    // Folio of the last header written.
    const QString& folio() const { return folio_; }
    // Attempts of the last GenerarOV that a deadlock or update conflict started again.
    int conflictos() const { return conflictos_; }

    // Ticket steps up to choosing the template.
    ResultadoTicket ImprimirTicket(int DoctoPVId, const AjustesTicket& ajustes);

    db::Transaction& transaccion() { return tr_; }

private:
    DocumentoGenerado documento(const DatosOV& d);
    void tomarOrden(int idOVTemp);
    int intentoEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID, int VendedorID,
                          int MonedaId, const QString& Referencia);
    bool folioOcupado(int CajaId, const QString& folio);
    QString causaEncabezado(const db::Error& e, int CajaId);
    QString causaEspera(const db::Error& e) const;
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
    db::Query qOrden_, qBloqueaFolio_, qFolioEnCaja_, qFolioEnOtraCaja_;
    QString folio_;
    bool hayConsecutivo_ = false; // the last FolioOrdenVenta found the register's counter row
    int conflictos_ = 0;
};

} // namespace documents
