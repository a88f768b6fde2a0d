#pragma once

#include <QString>

// Statement texts of the exchange programming screens.
namespace kits::sql {

// Active kits that are not stock articles, whose name holds the filter in any letter case.
inline const QString kSelJuegos = QStringLiteral(
    "select (SELECT FIRST 1 CL.clave_articulo FROM CLAVES_ARTICULOS CL WHERE CL.articulo_id "
    "=A.articulo_id) AS CLAVE, A.NOMBRE, a.articulo_id from articulos a where a.es_almacenable ='N' and "
    "a.es_juego ='S' and a.estatus ='A' and upper(a.nombre) like '%' || upper(:c_dato) || '%'");

// Components of a kit, with the key the kit definition names for each.
inline const QString kSelComponentesJuego = QStringLiteral(
    "select c.clave_articulo, j.unidades, A.NOMBRE, j.componente_id, j.articulo_id from JUEGOS_DET j left "
    "join articulos a on a.articulo_id = j.componente_id left join claves_articulos c on "
    "c.clave_articulo_id =j.clave_articulo_id where j.articulo_id =:n_articulo_id");

// Substitutes programmed for one component of one kit.
inline const QString kSelIntercambios = QStringLiteral(
    "select (select first 1 c.clave_articulo from claves_articulos c where c.articulo_id =i.intercambio_id) "
    "as clave_articulo, A.NOMBRE, i.* from ZORVAN_OVT_INTERCAMBIOS i left join articulos a on a.articulo_id "
    "= i.intercambio_id where i.articulo_id = :n_articulo_id and i.componente_id =:n_componente_id");

inline const QString kDelIntercambio = QStringLiteral(
    "DELETE FROM ZORVAN_OVT_INTERCAMBIOS WHERE ARTICULO_ID=:ARTICULO_ID AND COMPONENTE_ID = :COMPONENTE_ID "
    "AND INTERCAMBIO_ID = :INTERCAMBIO_ID;");

inline const QString kInsIntercambio = QStringLiteral(
    "INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES (:ARTICULO_ID, "
    ":COMPONENTE_ID, :INTERCAMBIO_ID);");

inline const QString kSelIntercambio = QStringLiteral(
    "SELECT * FROM ZORVAN_OVT_INTERCAMBIOS WHERE ARTICULO_ID =:ARTICULO_ID AND COMPONENTE_ID = "
    ":COMPONENTE_ID AND INTERCAMBIO_ID = :INTERCAMBIO_ID");

// Other kits holding the component that lack the substitute. Once per kit even when it lists
// the component twice, and never the substitute itself: a kit is no substitute in itself.
inline const QString kSelOtrosJuegos = QStringLiteral(
    "select distinct j.articulo_id from JUEGOS_DET j where j.componente_id = :n_componente_id and "
    "j.articulo_id <> :n_articulo_id and j.articulo_id <> :n_intercambio_id and (select count(*) from "
    "ZORVAN_OVT_INTERCAMBIOS i where i.articulo_id = j.articulo_id and i.componente_id = :n_componente_id "
    "and i.intercambio_id = :n_intercambio_id) = 0");

// Article search. Every key of every role, so an article comes once per matching key. Neither
// the kit nor its component is offered, nor an article given low (ESTATUS 'B'), nor a key whose
// article does not exist.
inline const QString kSelBuscaClave = QStringLiteral(
    "SELECT a.articulo_id, a.nombre,c.clave_articulo FROM claves_articulos c left join articulos a on "
    "(a.articulo_id =c.articulo_id) WHERE UPPER(c.clave_articulo) LIKE UPPER(:c_clave) and a.articulo_id "
    "<> :n_articulo_id and a.articulo_id <> :n_componente_id and coalesce(a.estatus, 'A') <> 'B'");

// By name, showing the key of key role 17 (none when the article has no such key).
inline const QString kSelBuscaNombre = QStringLiteral(
    "SELECT a.nombre,c.clave_articulo CLAVE, a.articulo_id FROM articulos a left join claves_articulos c on "
    "(c.articulo_id =a.articulo_id and c.rol_clave_art_id =17) WHERE UPPER(a.nombre) LIKE UPPER(:c_Nombre) "
    "and a.articulo_id <> :n_articulo_id and a.articulo_id <> :n_componente_id and coalesce(a.estatus, "
    "'A') <> 'B'");

} // namespace kits::sql
