#pragma once

#include <QString>

// The statements the document generator runs, as the generator's datasets carry them.
namespace documents::sql {

// Header of the ERP document: every column bound to a parameter of the same name.
const QString& insertDoctoPv();
// One document line (plain, kit or component).
const QString& insertDoctoPvDet();

inline const QString kSucursalAlmacen = QStringLiteral("select * from GET_SUCURSAL_ALMACEN(:almacen_id)");

// Ids of documents and of their lines come from ID_DOCTOS, outside any transaction's undo.
inline const QString kSiguienteIdDoctos = QStringLiteral("select gen_id(ID_DOCTOS, 1) from rdb$database");

// The saved working order, held by the document's transaction: two stations (or the same order
// picked from the list of orders without a document) never make two documents of it.
inline const QString kBloqueaOrden =
    QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :n_id with lock");

// Whether a folio the header could not take is really held by another document: first on the
// register (the unique key's own index), then on any register (an ERP whose folios are unique
// per type only).
inline const QString kFolioEnCaja = QStringLiteral(
    "select count(*) from DOCTOS_PV where TIPO_DOCTO = 'O' and CAJA_ID = :n_cajaId and FOLIO = :c_FOLIO");
inline const QString kFolioEnOtraCaja =
    QStringLiteral("select count(*) from DOCTOS_PV where TIPO_DOCTO = 'O' and FOLIO = :c_FOLIO");

// The register's counter row, taken before it is read. Read committed, a station that finds it
// held waits for the holder's commit and then takes the row as committed; a plain update would
// fail there with an update conflict instead.
inline const QString kBloqueaFolio = QStringLiteral(
    "select CONSECUTIVO from FOLIOS_CAJAS where CAJA_ID = :n_cajaId and TIPO_DOCTO = 'O' with lock");

inline const QString kFolioCaja = QStringLiteral(
    "select F.serie, F.consecutivo from cajas c left join folios_cajas f on f.caja_id = c.caja_id "
    "where c.caja_id = :n_cajaId and f.tipo_docto ='O'");
inline const QString kActualizaFolio = QStringLiteral("UPDATE FOLIOS_CAJAS SET CONSECUTIVO = CONSECUTIVO + 1 "
                                                      "WHERE (CAJA_ID = :n_cajaId) AND (TIPO_DOCTO = 'O');");

inline const QString kPartidasOrden = QStringLiteral(
    "select t.zorvan_ovt_temp_det_id, t.clave_articulo, t.articulo_id, t.unidades, t.precio_unitario, "
    "t.precio_unitario_impto, t.pctje_dscto, t.precio_total_neto, t.vendedor_id, t.pctje_comis, t.rol, "
    "t.notas "
    "from zorvan_ovt_temp_det t where t.zorvan_ovt_temp_id = :n_OVID order by t.posicion");

inline const QString kIntercambiosPartida = QStringLiteral(
    "select i.*, (select first 1 c.clave_articulo from claves_articulos c where c.articulo_id = "
    "i.art_intercambio_id) as Clave from ZORVAN_OVT_TEMP_DET_INTERCABIOS i where ZORVAN_OVT_TEMP_DET_ID = "
    ":n_det_id");

inline const QString kSubMovto =
    QStringLiteral("INSERT INTO SUB_MOVTOS_PV (DOCTO_PV_DET_ID, SUB_MOVTO_PV_ID) VALUES (:V_DOCTO_PV_DET_ID, "
                   ":DOCTO_PV_DET_ID);");

// The ERP's totals procedure, called by parameter name (db::Procedure).
inline const QString kCalcTotales = QStringLiteral("CALC_TOTALES_DOCTO_PV");

inline const QString kSelloOrden = QStringLiteral("UPDATE ZORVAN_OVT_TEMP SET FOLIO = :c_FOLIO, CLIENTE_ID = "
                                                  ":n_CLIENTE_ID WHERE (ZORVAN_OVT_TEMP_ID = :n_id);");

inline const QString kTicket = QStringLiteral("SELECT * FROM ZORVAN_OVT_PRINT( :N_DOCTO_PV_ID)");

} // namespace documents::sql
