#include "documents/GeneradorOV.h"

#include "base/AppError.h"
#include "db/Database.h"
#include "documents/DocumentSql.h"
#include "documents/Folio.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QTime>
#include <vector>

namespace documents {

using namespace Qt::StringLiterals;

namespace {
// Primary codes of the server's errors that the station answers itself.
constexpr long kGdsDeadlock = 335544336;     // deadlock, update conflict with a concurrent update
constexpr long kGdsLockConflict = 335544345; // lock conflict on a no-wait transaction
constexpr long kGdsNoPriv = 335544352;       // no permission for an access
constexpr long kGdsArith = 335544321;        // numeric overflow or string truncation
constexpr long kGdsUniqueKey = 335544665;    // violation of a primary or unique key
constexpr long kGdsNoDup = 335544349;        // duplicate value in a unique index
constexpr int kSqlDuplicado = -803;

// The document's transaction reads what is committed and waits for rows other stations hold:
// stations on one register queue on its counter instead of clashing.
constexpr auto kLeido = db::Transaction::Isolation::ReadCommitted;

bool esConflicto(const db::Error& e) {
    return e.gdsCode() == kGdsDeadlock || e.gdsCode() == kGdsLockConflict;
}

// The server wraps it in a statement error at times: its text is what is sure.
bool esTruncado(const db::Error& e) {
    return e.gdsCode() == kGdsArith || e.message().contains(QLatin1String("string right truncation"));
}

bool esDuplicado(const db::Error& e) {
    return e.gdsCode() == kGdsUniqueKey || e.gdsCode() == kGdsNoDup || e.sqlCode() == kSqlDuplicado;
}

// A short, growing and uneven pause before a new attempt, so that stations that clashed do
// not meet again at the same moment.
void pausaTrasConflicto(int intento) {
    QThread::msleep(20UL * unsigned(intento) + QRandomGenerator::global()->bounded(20U));
}
} // namespace

QString GeneradorOV::causaEspera(const db::Error& e) const {
    const int segundos = db::Transaction::lockTimeout();
    const QString quien = e.statement() == sql::kBloqueaOrden
                              ? QStringLiteral("otra conexión tiene tomada esta misma orden")
                              : QStringLiteral("otra conexión tiene tomado el contador de folios de la caja");
    return QStringLiteral("%1 y no lo soltó en %2 intentos de %3 segundos. Puede terminarla más tarde "
                          "desde \"Órdenes sin documento\".")
        .arg(quien)
        .arg(kIntentosEspera)
        .arg(segundos);
}

DocumentoNoGenerado::DocumentoNoGenerado(int idOVTemp, const QString& causa, int sqlCode, long gdsCode,
                                         const QString& statement)
    : db::Error(QStringLiteral("La orden %1 quedó guardada, pero su documento no se generó: %2")
                    .arg(idOVTemp)
                    .arg(causa),
                sqlCode, gdsCode, statement),
      idOVTemp_(idOVTemp) {}

GeneradorOV::GeneradorOV(db::Database& ibBd)
    : db_(ibBd), tr_(ibBd, kLeido), qSucursal_(ibBd, tr_), qId_(ibBd, tr_), qFolio_(ibBd, tr_),
      qActualizaFolio_(ibBd, tr_), qEncabezado_(ibBd, tr_), qPartidas_(ibBd, tr_), qDetalle_(ibBd, tr_),
      qIntercambios_(ibBd, tr_), qSubMovto_(ibBd, tr_), qSello_(ibBd, tr_), qTicket_(ibBd, tr_),
      qTotales_(ibBd, tr_, sql::kCalcTotales), qOrden_(ibBd, tr_), qBloqueaFolio_(ibBd, tr_),
      qFolioEnCaja_(ibBd, tr_), qFolioEnOtraCaja_(ibBd, tr_) {
    // Statements stay prepared from one document to the next.
    qSucursal_.setSql(sql::kSucursalAlmacen);
    qId_.setSql(sql::kSiguienteIdDoctos);
    qFolio_.setSql(sql::kFolioCaja);
    qActualizaFolio_.setSql(sql::kActualizaFolio);
    qEncabezado_.setSql(sql::insertDoctoPv());
    qPartidas_.setSql(sql::kPartidasOrden);
    qDetalle_.setSql(sql::insertDoctoPvDet());
    qIntercambios_.setSql(sql::kIntercambiosPartida);
    qSubMovto_.setSql(sql::kSubMovto);
    qSello_.setSql(sql::kSelloOrden);
    qTicket_.setSql(sql::kTicket);
    qOrden_.setSql(sql::kBloqueaOrden);
    qBloqueaFolio_.setSql(sql::kBloqueaFolio);
    qFolioEnCaja_.setSql(sql::kFolioEnCaja);
    qFolioEnOtraCaja_.setSql(sql::kFolioEnOtraCaja);
}

void GeneradorOV::reiniciar() {
    if (tr_.active())
        tr_.commit();
    tr_.start();
}

void GeneradorOV::deshacer() noexcept {
    if (!tr_.active())
        return;
    try {
        tr_.rollback();
    } catch (...) {
        // A lost connection leaves nothing to undo on our side.
    }
}

int GeneradorOV::siguienteId() {
    qId_.open();
    const int id = qId_.field(0).asInteger();
    qId_.close();
    return id;
}

// ---------------------------------------------------------------- folios

QString GeneradorOV::FolioOrdenVenta(int CajaId) {
    // The row is taken first: a station whose document holds it is waited for, so the number
    // read next is the one the last committed document left. Read without it, two stations
    // could read the same number.
    qBloqueaFolio_.setParam(u"n_cajaId"_s, CajaId);
    qBloqueaFolio_.open();
    qBloqueaFolio_.close();
    qFolio_.setParam(u"n_cajaId"_s, CajaId);
    qFolio_.open();
    hayConsecutivo_ = !qFolio_.eof();
    const QString serie = qFolio_.field(u"SERIE"_s).asString();
    const qint64 consecutivo = qFolio_.field(u"CONSECUTIVO"_s).asInt64();
    qFolio_.close();
    const QString folio = JustificarFolio(FolioCrudo(serie, consecutivo));
    ActualizaFolio(CajaId);
    return folio;
}

void GeneradorOV::ActualizaFolio(int CajaId) {
    qActualizaFolio_.setParam(u"n_cajaId"_s, CajaId);
    qActualizaFolio_.exec();
}

// ---------------------------------------------------------------- header

int GeneradorOV::intentoEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID, int VendedorID,
                                   int MonedaId, const QString& Referencia) {
    qSucursal_.setParam(u"almacen_id"_s, AlmacenId);
    qSucursal_.open();
    const QVariant sucursal = qSucursal_.value(u"SUCURSAL_ID"_s);
    qSucursal_.close();

    const int doctoId = siguienteId();
    db::Query& q = qEncabezado_;
    q.clearParams(); // every column not set below goes as NULL
    q.setParam(u"DOCTO_PV_ID"_s, doctoId);
    q.setParam(u"TIPO_DOCTO"_s, u"O"_s);
    q.setParam(u"ALMACEN_ID"_s, AlmacenId);
    q.setParam(u"APLICADO"_s, u"S"_s);
    q.setParam(u"CAJA_ID"_s, CajaId);
    q.setParam(u"CAJERO_ID"_s, CajeroId);
    q.setParam(u"VENDEDOR_ID"_s, VendedorID);
    q.setParam(u"CLIENTE_ID"_s, ClienteID);
    q.setParam(u"TIPO_DSCTO"_s, u"P"_s);
    q.setParam(u"DSCTO_IMPORTE"_s, 0);
    q.setParam(u"DSCTO_PCTJE"_s, 0);
    q.setParam(u"ESTATUS"_s, u"P"_s);
    q.setParam(u"FECHA"_s, QDate::currentDate());
    folio_ = FolioOrdenVenta(CajaId);
    if (!hayConsecutivo_)
        // Every document of the register would take the same folio, 000000000.
        throw EncabezadoRechazado(
            QStringLiteral("la caja (CAJA_ID %1) no tiene consecutivo de folios para órdenes de venta "
                           "(falta su registro de tipo 'O' en FOLIOS_CAJAS). Avise a soporte.")
                .arg(CajaId));
    q.setParam(u"FOLIO"_s, folio_);
    q.setParam(u"HORA"_s, QTime::currentTime());
    q.setParam(u"IMPORTE_NETO"_s, 0);
    q.setParam(u"IMPUESTO_INCLUIDO"_s, u"S"_s);
    q.setParam(u"MONEDA_ID"_s, MonedaId);
    q.setParam(u"TOTAL_FPGC"_s, 0);
    q.setParam(u"IMPORTE_DONATIVO"_s, 0);
    q.setParam(u"PERSONA"_s, Referencia);
    q.setParam(u"TICKET_EMITIDO"_s, u"N"_s);
    q.setParam(u"TIPO_CAMBIO"_s, 1);
    q.setParam(u"TOTAL_IMPUESTOS"_s, 0);
    q.setParam(u"SISTEMA_ORIGEN"_s, u"PV"_s);
    q.setParam(u"CARGAR_SUN"_s, u"S"_s);
    q.setParam(u"CFDI_CERTIFICADO"_s, u"N"_s);
    q.setParam(u"ES_FAC_GLOBAL"_s, u"N"_s);
    q.setParam(u"SUCURSAL_ID"_s, sucursal);
    q.exec();
    return doctoId;
}

bool GeneradorOV::folioOcupado(int CajaId, const QString& folio) {
    for (db::Query* q : {&qFolioEnCaja_, &qFolioEnOtraCaja_}) {
        if (q == &qFolioEnCaja_)
            q->setParam(u"n_cajaId"_s, CajaId);
        q->setParam(u"c_FOLIO"_s, folio);
        q->open();
        const int n = q->field(0).asInteger();
        q->close();
        if (n > 0)
            return true;
    }
    return false;
}

QString GeneradorOV::causaEncabezado(const db::Error& e, int CajaId) {
    if (e.gdsCode() == kGdsNoPriv)
        return QStringLiteral("el usuario no tiene permiso para crear la orden de venta en el sistema (%1).")
            .arg(e.message());
    if (folio_.size() > 9 && esTruncado(e))
        return QStringLiteral("el folio %1 de la caja (CAJA_ID %2) tiene %3 caracteres y el documento "
                              "admite 9. Revise la serie y el consecutivo de la caja (%4).")
            .arg(folio_)
            .arg(CajaId)
            .arg(folio_.size())
            .arg(e.message());
    return QStringLiteral("el sistema rechazó el encabezado de la orden de venta (%1).").arg(e.message());
}

void GeneradorOV::avanzarFolioTrasFallo(int CajaId) {
    // The retry's own move of the counter commits at once; another station holding the row
    // is waited for.
    for (int intento = 1;; ++intento) {
        tr_.start();
        try {
            ActualizaFolio(CajaId);
            tr_.commit();
            return;
        } catch (const db::Error& e) {
            deshacer();
            if (!esConflicto(e) || intento >= kIntentos)
                throw;
        }
        pausaTrasConflicto(intento);
    }
}

int GeneradorOV::GenOrdenVentaEncabezado(int AlmacenId, int CajeroId, int CajaId, int ClienteID,
                                         int VendedorID, int MonedaId, const QString& Referencia) {
    tr_.ensureStarted();
    folio_.clear();
    try {
        return intentoEncabezado(AlmacenId, CajeroId, CajaId, ClienteID, VendedorID, MonedaId, Referencia);
    } catch (const EncabezadoRechazado&) {
        throw;
    } catch (const db::Error& e) {
        if (esConflicto(e) || e.connectionLost())
            throw; // the whole document starts again, or the station reconnects first
        // Only a folio that another document holds is a duplicate; a clash on anything else
        // (or with nothing there) would move the counter for nothing.
        if (esDuplicado(e) && !folio_.isEmpty() && hayConsecutivo_ && folioOcupado(CajaId, folio_))
            throw FolioDuplicado(e.message(), e.sqlCode(), e.gdsCode(), e.statement());
        throw EncabezadoRechazado(causaEncabezado(e, CajaId), e.sqlCode(), e.gdsCode(), e.statement());
    }
}

// ---------------------------------------------------------------- lines

int GeneradorOV::GenOrdenVentaDetalle(int DetOVTId, int DoctoPVId, int ArticuloId, int VendedorId,
                                      const QString& ClaveArt, const QVariant& Nota, bool ES_JUEGO,
                                      const db::Decimal& PrecioCImpto, const db::Decimal& PrecioSImpto,
                                      const db::Decimal& PrecioTotal, const db::Decimal& Unidades,
                                      const db::Decimal& PctjeDscto) {
    const int detId = siguienteId();
    db::Query& q = qDetalle_;
    q.setParam(u"DOCTO_PV_DET_ID"_s, detId);
    q.setParam(u"DOCTO_PV_ID"_s, DoctoPVId);
    q.setParam(u"ARTICULO_ID"_s, ArticuloId);
    q.setParam(u"CLAVE_ARTICULO"_s, ClaveArt.isNull() ? QVariant() : QVariant(ClaveArt));
    q.setParam(u"UNIDADES"_s, Unidades);
    q.setParam(u"PRECIO_UNITARIO"_s, PrecioSImpto);
    q.setParam(u"PRECIO_UNITARIO_IMPTO"_s, PrecioCImpto);
    q.setParam(u"PRECIO_TOTAL_NETO"_s, PrecioTotal);
    q.setParam(u"PCTJE_DSCTO"_s, PctjeDscto);
    q.setParam(u"ROL"_s, ES_JUEGO ? u"J"_s : u"N"_s);
    q.setParam(u"NOTAS"_s, Nota);
    q.setParam(u"VENDEDOR_ID"_s, VendedorId);
    q.setParam(u"POSICION"_s, -1);
    q.setParam(u"UNIDADES_DEV"_s, 0);
    q.setParam(u"IMPUESTO_POR_UNIDAD"_s, 0);
    q.setParam(u"PCTJE_COMIS"_s, 0);
    q.setParam(u"ES_TRAN_ELECT"_s, u"N"_s);
    q.setParam(u"PRECIO_MODIFICADO"_s, u"N"_s);
    q.setParamNull(u"ESTATUS_TRAN_ELECT"_s);
    q.setParamNull(u"TIPO_CONTAB_UNID"_s);
    q.exec();
    if (ES_JUEGO)
        InsertarComponentes(DetOVTId, detId, DoctoPVId);
    return detId;
}

void GeneradorOV::InsertarComponentes(int DetOVTId, int DoctoPVDetId, int DoctoPVId) {
    struct Componente {
        int articulo;
        QVariant clave, unidades, notas;
    };
    std::vector<Componente> filas;
    qIntercambios_.setParam(u"n_det_id"_s, DetOVTId);
    for (qIntercambios_.open(); !qIntercambios_.eof(); qIntercambios_.next())
        filas.push_back({qIntercambios_.field(u"ART_INTERCAMBIO_ID"_s).asInteger(),
                         qIntercambios_.value(u"CLAVE"_s), qIntercambios_.value(u"UNIDADES"_s),
                         qIntercambios_.value(u"NOTAS"_s)});
    qIntercambios_.close();

    db::Query& q = qDetalle_;
    for (const Componente& c : filas) {
        const int detId = siguienteId();
        q.setParam(u"DOCTO_PV_DET_ID"_s, detId);
        q.setParam(u"DOCTO_PV_ID"_s, DoctoPVId);
        q.setParam(u"ARTICULO_ID"_s, c.articulo);
        q.setParam(u"CLAVE_ARTICULO"_s, c.clave);
        q.setParam(u"UNIDADES"_s, c.unidades);
        q.setParam(u"PRECIO_UNITARIO"_s, 0);
        q.setParam(u"PRECIO_UNITARIO_IMPTO"_s, 0);
        q.setParam(u"PRECIO_TOTAL_NETO"_s, 0);
        q.setParam(u"PCTJE_DSCTO"_s, 0);
        q.setParam(u"ROL"_s, u"C"_s);
        q.setParam(u"NOTAS"_s, c.notas);
        q.setParamNull(u"VENDEDOR_ID"_s);
        q.setParam(u"POSICION"_s, 0);
        q.setParam(u"UNIDADES_DEV"_s, 0);
        q.setParam(u"IMPUESTO_POR_UNIDAD"_s, 0);
        q.setParam(u"PCTJE_COMIS"_s, 0);
        q.setParam(u"ES_TRAN_ELECT"_s, u"N"_s);
        q.setParam(u"PRECIO_MODIFICADO"_s, u"N"_s);
        q.setParamNull(u"ESTATUS_TRAN_ELECT"_s);
        q.setParamNull(u"TIPO_CONTAB_UNID"_s);
        q.exec();

        qSubMovto_.setParam(u"V_DOCTO_PV_DET_ID"_s, DoctoPVDetId);
        qSubMovto_.setParam(u"DOCTO_PV_DET_ID"_s, detId);
        qSubMovto_.exec();
    }
}

void GeneradorOV::CalcularTotales(int DoctoPVId) {
    qTotales_.setParam(u"V_DOCTO_PV_ID"_s, DoctoPVId);
    qTotales_.setParam(u"V_SOLO_LECTURA"_s, u"N"_s);
    qTotales_.setParam(u"V_IMPTO_INCLUIDO"_s, u"S"_s);
    qTotales_.setParam(u"V_PROCESO_ID"_s, 0);
    qTotales_.exec();
}

// ---------------------------------------------------------------- the whole document

void GeneradorOV::tomarOrden(int idOVTemp) {
    qOrden_.setParam(u"n_id"_s, idOVTemp);
    qOrden_.open();
    const bool existe = !qOrden_.eof();
    const QString folio = qOrden_.field(u"FOLIO"_s).asString().trimmed();
    qOrden_.close();
    if (!existe)
        throw OrdenNoDisponible(
            QStringLiteral("La orden %1 no está entre las órdenes guardadas.").arg(idOVTemp));
    if (!folio.isEmpty())
        throw OrdenNoDisponible(
            QStringLiteral("La orden %1 ya tiene su documento, con el folio %2.").arg(idOVTemp).arg(folio));
}

DocumentoGenerado GeneradorOV::documento(const DatosOV& d) {
    DocumentoGenerado hecho;
    reiniciar();
    paso(Paso::Iniciado);
    tomarOrden(d.idOVTemp);
    hecho.doctoPvId = GenOrdenVentaEncabezado(d.almacenId, d.cajeroId, d.cajaId, d.clienteId, d.vendedorId,
                                              d.monedaId, d.referencia);
    hecho.folio = folio_;
    paso(Paso::Encabezado);

    struct Partida {
        int id, articulo;
        QString clave;
        QVariant notas;
        bool juego;
        // Exactly as the working order stores them: the document gets the same amounts.
        db::Decimal precioCImpto, precioSImpto, total, unidades, dscto;
    };
    std::vector<Partida> partidas;
    qPartidas_.setParam(u"n_OVID"_s, d.idOVTemp);
    for (qPartidas_.open(); !qPartidas_.eof(); qPartidas_.next()) {
        const db::Query& p = qPartidas_;
        partidas.push_back(
            {p.field(u"ZORVAN_OVT_TEMP_DET_ID"_s).asInteger(), p.field(u"ARTICULO_ID"_s).asInteger(),
             p.field(u"CLAVE_ARTICULO"_s).asString(), p.value(u"NOTAS"_s),
             p.field(u"ROL"_s).asString() == u"J"_s, p.field(u"PRECIO_UNITARIO_IMPTO"_s).asDecimal(),
             p.field(u"PRECIO_UNITARIO"_s).asDecimal(), p.field(u"PRECIO_TOTAL_NETO"_s).asDecimal(),
             p.field(u"UNIDADES"_s).asDecimal(), p.field(u"PCTJE_DSCTO"_s).asDecimal()});
    }
    qPartidas_.close();
    for (const Partida& p : partidas) {
        GenOrdenVentaDetalle(p.id, hecho.doctoPvId, p.articulo, d.vendedorId, p.clave, p.notas, p.juego,
                             p.precioCImpto, p.precioSImpto, p.total, p.unidades, p.dscto);
        paso(Paso::Partida);
    }

    CalcularTotales(hecho.doctoPvId);
    paso(Paso::Totales);

    qSello_.setParam(u"c_FOLIO"_s, hecho.folio);
    qSello_.setParam(u"n_CLIENTE_ID"_s, d.clienteId);
    qSello_.setParam(u"n_id"_s, d.idOVTemp);
    qSello_.exec();
    paso(Paso::Sellado);

    tr_.commit();
    return hecho;
}

DocumentoGenerado GeneradorOV::GenerarOV(const DatosOV& d) {
    DocumentoGenerado hecho;
    conflictos_ = 0;
    // Nothing half-made may wait in the transaction for a later commit: every failure below
    // rolls the attempt back before anything else happens.
    for (int intento = 1;; ++intento) {
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        try {
            hecho = documento(d);
            break;
        } catch (const FolioDuplicado& e) {
            deshacer();
            error = e.message();
        } catch (const EncabezadoRechazado& e) {
            deshacer();
            throw DocumentoNoGenerado(d.idOVTemp, e.message(), e.sqlCode(), e.gdsCode(), e.statement());
        } catch (const db::Error& e) {
            deshacer();
            if (e.connectionLost())
                throw; // nothing was committed; the station reconnects and sends the order again
            if (!esConflicto(e))
                throw DocumentoNoGenerado(d.idOVTemp, e.message(), e.sqlCode(), e.gdsCode(), e.statement());
            // A station that holds the row for the whole lock time-out is stuck, not busy: a few
            // more waits would only keep this cashier waiting.
            // The server reports a wait that ran out as a conflict; only how long it took tells
            // it from a deadlock, which it reports at once.
            const int espera = db::Transaction::lockTimeout();
            const bool agotada = e.lockTimedOut() || (espera > 0 && reloj.elapsed() >= espera * 1000LL - 250);
            if (agotada && intento >= kIntentosEspera)
                throw DocumentoNoGenerado(d.idOVTemp, causaEspera(e), e.sqlCode(), e.gdsCode(),
                                          e.statement());
            if (intento >= kIntentos)
                throw DocumentoNoGenerado(
                    d.idOVTemp,
                    QStringLiteral("otras estaciones tuvieron ocupada la caja en %1 intentos seguidos; "
                                   "vuelva a intentarlo (%2).")
                        .arg(kIntentos)
                        .arg(e.message()),
                    e.sqlCode(), e.gdsCode(), e.statement());
            ++conflictos_;
            pausaTrasConflicto(intento);
            continue;
        } catch (const OrdenNoDisponible&) {
            deshacer();
            throw;
        } catch (const std::exception&) {
            const QString causa = base::errorText(std::current_exception());
            deshacer();
            throw DocumentoNoGenerado(d.idOVTemp, causa, 0, 0, {});
        }
        // The folio is another document's: the user may move the counter past it and try again.
        for (;;) {
            if (!retryHeader || !retryHeader(error))
                throw EncabezadoCancelado();
            try {
                avanzarFolioTrasFallo(d.cajaId);
                break;
            } catch (const db::Error& e) {
                error = e.message();
            }
        }
        intento = 0; // a new folio: conflicts count afresh
    }
    // Committed: the document exists, whatever happens from here on. The transaction stays
    // ended until the next document (or the ticket's reading) starts it.
    try {
        paso(Paso::Confirmado);
    } catch (...) {
    }
    return hecho;
}

} // namespace documents
