#pragma once

#include <QString>

// Statement texts of kits and their exchanges, exactly as the ERP side expects them.
namespace kits::sql {

// --- bringing a kit line's exchange rows in step (ValidarIntercambio)

// Components of a kit; no ordering is asked of the server.
inline const QString kSelComponentes = QStringLiteral(
    "SELECT J.ARTICULO_ID, J.COMPONENTE_ID, J.UNIDADES, A.NOMBRE FROM JUEGOS_DET J LEFT JOIN ARTICULOS A ON "
    "A.ARTICULO_ID = J.COMPONENTE_ID WHERE J.ARTICULO_ID = :N_ID");

// The base row of a component: the one delivering the component itself.
inline const QString kSelRenglonBase =
    QStringLiteral("SELECT * FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS WHERE ZORVAN_OVT_TEMP_DET_ID = "
                   ":ZORVAN_OVT_TEMP_DET_ID AND "
                   "ART_INTERCAMBIO_ID = :ART_INTERCAMBIO_ID AND COMPONENTE_ID = :COMPONENTE_ID");

inline const QString kSelTotalComponente = QStringLiteral(
    "SELECT SUM(UNIDADES) AS TOT FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS WHERE ZORVAN_OVT_TEMP_DET_ID = "
    ":ZORVAN_OVT_TEMP_DET_ID AND COMPONENTE_ID = :COMPONENTE_ID");

inline const QString kUpdRenglonBase = QStringLiteral(
    "UPDATE ZORVAN_OVT_TEMP_DET_INTERCABIOS SET UNIDADES = :UNIDADES WHERE ZORVAN_OVT_TEMP_DET_ID = "
    ":ZORVAN_OVT_TEMP_DET_ID AND ART_INTERCAMBIO_ID = :ART_INTERCAMBIO_ID AND COMPONENTE_ID = "
    ":COMPONENTE_ID");

inline const QString kInsRenglonBase = QStringLiteral(
    "insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, ZORVAN_OVT_TEMP_DET_ID, "
    "UNIDADES) values (:ART_INTERCAMBIO_ID, :COMPONENTE_ID, :ZORVAN_OVT_TEMP_DET_ID, :UNIDADES);");

// --- the selection dialog

// Substitute buttons showing a key of the button key role.
inline const QString kSelSustitutosClave = QStringLiteral(
    "select cl.clave_articulo as boton, cl.articulo_id as idArt from zorvan_ovt_intercambios i LEFT JOIN "
    "claves_articulos CL ON CL.articulo_id =i.INTERCAMBIO_ID where i.componente_id = :n_Comp_Id AND "
    "CL.rol_clave_art_id =:ROL_CLAVE_ID and i.articulo_id = :n_art_id order by cl.clave_articulo");

// Substitute buttons showing the article's name.
inline const QString kSelSustitutosNombre = QStringLiteral(
    "select a.nombre as boton, a.articulo_id as idArt from zorvan_ovt_intercambios i left join articulos a "
    "on "
    "a.articulo_id = i.INTERCAMBIO_ID where i.componente_id = :n_Comp_Id and i.articulo_id = :n_art_id order "
    "by a.nombre");

// Rows already chosen for one component of one line.
inline const QString kSelRenglones = QStringLiteral(
    "SELECT A.nombre AS nArticulo, DI.*, case when notas is null then '' else '*' end tNota FROM "
    "ZORVAN_OVT_TEMP_DET_INTERCABIOS DI LEFT JOIN ARTICULOS A ON A.articulo_id = DI.art_intercambio_id WHERE "
    "DI.zorvan_ovt_temp_det_id = :N_DET_ID AND DI.componente_id = :N_COMPONENTE_ID");

inline const QString kInsRenglon = QStringLiteral(
    "insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, ZORVAN_OVT_TEMP_DET_ID, "
    "UNIDADES, NOTAS ) values (:ART_INTERCAMBIO_ID, :COMPONENTE_ID, :ZORVAN_OVT_TEMP_DET_ID, :UNIDADES, "
    ":NOTAS)");

inline const QString kUpdRenglon = QStringLiteral(
    "update ZORVAN_OVT_TEMP_DET_INTERCABIOS set ART_INTERCAMBIO_ID = :ART_INTERCAMBIO_ID, COMPONENTE_ID = "
    ":COMPONENTE_ID, ZORVAN_OVT_TEMP_DET_ID = :ZORVAN_OVT_TEMP_DET_ID, UNIDADES = :UNIDADES, NOTAS = :NOTAS "
    "where COMPONENTE_ID = :OLD_COMPONENTE_ID and ZORVAN_OVT_TEMP_DET_ID = :OLD_ZORVAN_OVT_TEMP_DET_ID and "
    "ART_INTERCAMBIO_ID = :OLD_ART_INTERCAMBIO_ID");

inline const QString kDelRenglon = QStringLiteral(
    "delete from ZORVAN_OVT_TEMP_DET_INTERCABIOS where COMPONENTE_ID = :OLD_COMPONENTE_ID and "
    "ZORVAN_OVT_TEMP_DET_ID = :OLD_ZORVAN_OVT_TEMP_DET_ID and ART_INTERCAMBIO_ID = :OLD_ART_INTERCAMBIO_ID");

// Units chosen for the component, leaving out one article's row unless N_IGNORAR_ID is 0.
inline const QString kSelUnidadesSeleccionadas = QStringLiteral(
    "SELECT sum(unidades) AS tot FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS DI WHERE DI.zorvan_ovt_temp_det_id = "
    ":N_DET_ID AND DI.componente_id = :N_COMPONENTE_ID AND ((DI.ART_INTERCAMBIO_ID <> :N_IGNORAR_ID) OR "
    "(:N_IGNORAR_ID =0))");

// "Inicializar": every row of the component, the base row too.
inline const QString kDelComponente =
    QStringLiteral("delete from ZORVAN_OVT_TEMP_DET_INTERCABIOS where COMPONENTE_ID = :OLD_COMPONENTE_ID and "
                   "ZORVAN_OVT_TEMP_DET_ID = :OLD_ZORVAN_OVT_TEMP_DET_ID;");

} // namespace kits::sql
