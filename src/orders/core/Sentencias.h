#pragma once

#include <QString>

// Statement texts of order entry, exactly as the ERP side expects them.
namespace orders::sql {

// Writes the pending header at save.
inline const QString kInsEncabezado = QStringLiteral(
    "insert into ZORVAN_OVT_TEMP   (FOLIO, IMPORTE_NETO, ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID, "
    "TOTAL_IMPUESTOS,     VENDEDOR_ID, CLIENTE_ID) values   (:FOLIO, :IMPORTE_NETO, :ZORVAN_OVT_TEMP_ID, "
    ":ZORVAN_OVT_TERMINAL_ID,     :TOTAL_IMPUESTOS, :VENDEDOR_ID, :CLIENTE_ID)");

// Lines of one order with their display-only columns.
inline const QString kSelPartidas = QStringLiteral(
    "select d.*,  (select nombre from articulos  where articulo_id = d.articulo_id) nArticulo, case when "
    "d.notas is null then '' else '*' end as tNota, case d.rol when 'J' then '*' ELSE '' end as tJuego, case "
    "(select count(*) from ZORVAN_OVT_INTERCAMBIOS i where i.articulo_id = d.articulo_id) when 0 then '' "
    "else '*' end as tIntercambio  from ZORVAN_OVT_TEMP_DET d where d.ZORVAN_OVT_TEMP_ID = "
    ":ZORVAN_OVT_TEMP_ID  order by d.POSICION");

inline const QString kInsPartida =
    QStringLiteral("insert into ZORVAN_OVT_TEMP_DET   (ARTICULO_ID, CLAVE_ARTICULO, NOTAS, PCTJE_COMIS, "
                   "PCTJE_DSCTO, POSICION,     PRECIO_TOTAL_NETO, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, "
                   "ROL, ZORVAN_OVT_TEMP_DET_ID,     ZORVAN_OVT_TEMP_ID, UNIDADES, VENDEDOR_ID) values   "
                   "(:ARTICULO_ID, :CLAVE_ARTICULO, :NOTAS, :PCTJE_COMIS, :PCTJE_DSCTO, :POSICION,     "
                   ":PRECIO_TOTAL_NETO, :PRECIO_UNITARIO, :PRECIO_UNITARIO_IMPTO, :ROL,     "
                   ":ZORVAN_OVT_TEMP_DET_ID, :ZORVAN_OVT_TEMP_ID, :UNIDADES, :VENDEDOR_ID)");

inline const QString kUpdPartida = QStringLiteral(
    "update ZORVAN_OVT_TEMP_DET set   ARTICULO_ID = :ARTICULO_ID,   CLAVE_ARTICULO = :CLAVE_ARTICULO,   "
    "NOTAS = :NOTAS,   PCTJE_COMIS = :PCTJE_COMIS,   PCTJE_DSCTO = :PCTJE_DSCTO,   POSICION = :POSICION,   "
    "PRECIO_TOTAL_NETO = :PRECIO_TOTAL_NETO,   PRECIO_UNITARIO = :PRECIO_UNITARIO,   PRECIO_UNITARIO_IMPTO = "
    ":PRECIO_UNITARIO_IMPTO,   ROL = :ROL,   ZORVAN_OVT_TEMP_DET_ID = :ZORVAN_OVT_TEMP_DET_ID,   "
    "ZORVAN_OVT_TEMP_ID = :ZORVAN_OVT_TEMP_ID,   UNIDADES = :UNIDADES,   VENDEDOR_ID = :VENDEDOR_ID where   "
    "ZORVAN_OVT_TEMP_DET_ID = :OLD_ZORVAN_OVT_TEMP_DET_ID");

inline const QString kDelPartida = QStringLiteral(
    "delete from ZORVAN_OVT_TEMP_DET where   ZORVAN_OVT_TEMP_DET_ID = :OLD_ZORVAN_OVT_TEMP_DET_ID");

// Folder list.
inline const QString kSelFolders = QStringLiteral("select * from zorvan_ovt_folders order by posicion");

// Buttons of a folder, mode "C": one per key of the button key role.
inline const QString kSelBotonesClave = QStringLiteral(
    "SELECT A.articulo_id ,CL.clave_articulo boton, a.nombre nArticulo, cl.clave_articulo Clave, P.precio1 "
    "PRECIO_C_IMPTO, PSI.precio1 PRECIO_S_IMPTO, A.ES_JUEGO FROM zorvan_ovt_folders F  LEFT JOIN "
    "zorvan_ovt_folders_det FA ON F.zorvan_ovt_folders_id =FA.zorvan_ovt_folders_id LEFT JOIN ARTICULOS A ON "
    "FA.ARTICULO_ID =A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P  ON "
    "P.articulo_id =A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON "
    "PSI.articulo_id =A.articulo_id  LEFT JOIN claves_articulos CL ON CL.articulo_id =A.articulo_id WHERE  "
    "F.nombre = :c_folder and P.precio1>0 AND A.ESTATUS <>'B' AND CL.rol_clave_art_id =:ROL_CLAVE_ID ORDER "
    "BY CL.CLAVE_ARTICULO");

// Buttons of a folder, any other mode: one per article, by name.
inline const QString kSelBotonesNombre = QStringLiteral(
    "SELECT A.articulo_id ,a.nombre boton, a.nombre nArticulo, (select first 1 ct.clave_articulo from "
    "claves_articulos ct where Ct.articulo_id =A.articulo_id) Clave, P.precio1 PRECIO_C_IMPTO, PSI.precio1 "
    "PRECIO_S_IMPTO, A.ES_JUEGO FROM zorvan_ovt_folders F  LEFT JOIN zorvan_ovt_folders_det FA ON "
    "F.zorvan_ovt_folders_id =FA.zorvan_ovt_folders_id LEFT JOIN ARTICULOS A ON FA.ARTICULO_ID "
    "=A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P  ON P.articulo_id "
    "=A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON PSI.articulo_id "
    "=A.articulo_id  WHERE  F.nombre = :c_folder and P.precio1>0 AND A.ESTATUS <>'B' ORDER BY a.nombre");

// Articles having exactly one key (every role), mode "C".
inline const QString kSelFiltroClaveClave = QStringLiteral(
    "SELECT A.articulo_id , CL.clave_articulo boton, a.nombre nArticulo, cl.clave_articulo Clave, P.precio1 "
    "PRECIO_C_IMPTO, PSI.precio1 PRECIO_S_IMPTO, A.ES_JUEGO FROM claves_articulos CL INNER JOIN ARTICULOS A "
    "ON CL.articulo_id = A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P ON "
    "P.articulo_id =A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON "
    "PSI.articulo_id =A.articulo_id WHERE cl.clave_articulo = :c_Clave AND A.ESTATUS <>'B' AND P.precio1 >0");

// The same, any other mode (only the button text differs).
inline const QString kSelFiltroClaveNombre = QStringLiteral(
    "SELECT A.articulo_id , a.nombre boton, a.nombre nArticulo, cl.clave_articulo Clave, P.precio1 "
    "PRECIO_C_IMPTO, PSI.precio1 PRECIO_S_IMPTO, A.ES_JUEGO FROM claves_articulos CL INNER JOIN ARTICULOS A "
    "ON CL.articulo_id = A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P ON "
    "P.articulo_id =A.articulo_id LEFT JOIN PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON "
    "PSI.articulo_id =A.articulo_id WHERE cl.clave_articulo = :c_Clave AND A.ESTATUS <>'B' AND P.precio1 >0");

// One article by id with the terminal's price list, as the key lookup gives it, mode "C": the
// button text is a key of the button key role when it has one.
inline const QString kSelArticuloIdClave = QStringLiteral(
    "SELECT A.articulo_id, coalesce((select first 1 cb.clave_articulo from claves_articulos cb where "
    "cb.articulo_id = A.articulo_id and cb.rol_clave_art_id = :ROL_CLAVE_ID), (select first 1 "
    "ct.clave_articulo from claves_articulos ct where ct.articulo_id = A.articulo_id)) boton, a.nombre "
    "nArticulo, (select first 1 ct.clave_articulo from claves_articulos ct where ct.articulo_id = "
    "A.articulo_id) Clave, P.precio1 PRECIO_C_IMPTO, PSI.precio1 PRECIO_S_IMPTO, A.ES_JUEGO FROM ARTICULOS A "
    "LEFT JOIN PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P ON P.articulo_id =A.articulo_id "
    "LEFT JOIN PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON PSI.articulo_id "
    "=A.articulo_id WHERE A.articulo_id = :n_articulo_id AND A.ESTATUS <>'B' AND P.precio1 >0");

// The same, any other mode.
inline const QString kSelArticuloIdNombre = QStringLiteral(
    "SELECT A.articulo_id, a.nombre boton, a.nombre nArticulo, (select first 1 ct.clave_articulo from "
    "claves_articulos ct where ct.articulo_id = A.articulo_id) Clave, P.precio1 PRECIO_C_IMPTO, "
    "PSI.precio1 PRECIO_S_IMPTO, A.ES_JUEGO FROM ARTICULOS A LEFT JOIN "
    "PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P ON P.articulo_id =A.articulo_id LEFT JOIN "
    "PRECIOS_ART(A.articulo_id,'N',:PRECIO_EMPRESA,0,0,0,0) PSI ON PSI.articulo_id =A.articulo_id WHERE "
    "A.articulo_id = :n_articulo_id AND A.ESTATUS <>'B' AND P.precio1 >0");

// The declared length of an article key: a longer one cannot be any article's, and the server
// would only refuse it.
inline const QString kSelLongitudClave = QStringLiteral(
    "select coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) from RDB$RELATION_FIELDS rf join "
    "RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = "
    "'CLAVES_ARTICULOS' and rf.RDB$FIELD_NAME = 'CLAVE_ARTICULO'");

// First key of an article, for lines added outside mode "C".
inline const QString kSelPrimeraClave =
    QStringLiteral("select first 1 clave_articulo from claves_articulos  where articulo_id = :n_id");

// Sums of the stored lines of one order.
inline const QString kSelTotales =
    QStringLiteral("select  sum(PRECIO_TOTAL_NETO) Total, sum(PRECIO_UNITARIO *UNIDADES) TotalSImpto  from "
                   "ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = :ZORVAN_OVT_TEMP_ID");

// Customer name shown at "Nuevo".
inline const QString kSelNombreCliente =
    QStringLiteral("select nombre from clientes where cliente_id = :n_cliente_id");

// The assigned customer's name (customer assignment).
inline const QString kSelClienteAsignado =
    QStringLiteral("select nombre, cliente_id from clientes where cliente_id = :n_cli");

// Exchange rows of every kit line of one order, for the journal.
inline const QString kSelIntercambiosOrden = QStringLiteral(
    "select i.ZORVAN_OVT_TEMP_DET_ID, i.COMPONENTE_ID, i.ART_INTERCAMBIO_ID, i.UNIDADES, i.NOTAS from "
    "ZORVAN_OVT_TEMP_DET d join ZORVAN_OVT_TEMP_DET_INTERCABIOS i on i.ZORVAN_OVT_TEMP_DET_ID = "
    "d.ZORVAN_OVT_TEMP_DET_ID where d.ZORVAN_OVT_TEMP_ID = :ZORVAN_OVT_TEMP_ID and d.ROL = 'J' order by "
    "i.ZORVAN_OVT_TEMP_DET_ID, i.COMPONENTE_ID, i.ART_INTERCAMBIO_ID");

// One exchange row as the journal kept it.
inline const QString kInsIntercambio = QStringLiteral(
    "insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, ZORVAN_OVT_TEMP_DET_ID, "
    "UNIDADES, NOTAS) values (:ART_INTERCAMBIO_ID, :COMPONENTE_ID, :ZORVAN_OVT_TEMP_DET_ID, :UNIDADES, "
    ":NOTAS)");

// A saved order's header: whether the order was committed, and its document's folio. Only this
// terminal's: a server that lost its last generator values hands an id out again, and another
// station's saved order must never pass for this one.
inline const QString kSelFolioOrden =
    QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ZORVAN_OVT_TEMP_ID and "
                   "ZORVAN_OVT_TERMINAL_ID = :ZORVAN_OVT_TERMINAL_ID");

// The ERP's price and discount procedures, called by parameter name (db::Procedure).
inline const QString kPrecioArtCli = QStringLiteral("GET_PRECIO_ARTCLI_MON");
inline const QString kPrecioConImpto = QStringLiteral("PRECIO_CON_IMPTO");
inline const QString kDsctoArt = QStringLiteral("ZORVAN_OVT_GET_DSCTO_ART");

inline const QString kGenerador = QStringLiteral("ZORVAN_OVT_ID");

} // namespace orders::sql
