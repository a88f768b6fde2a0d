/*
 * Holds every SQL statement that the folder editor and the article adder run, as shared constants.
 * Parameter names such as :NOMBRE, :OLD_ZORVAN_OVT_FOLDERS_ID, :n_Folder, :n_id and :n_fldr must
 * match what the callers bind or what the row set supplies. Result columns are read by name (ID,
 * DATO, NOMBRE and the folder and detail ids), so renaming an alias here breaks the code that
 * reads it.
 */
#pragma once

#include <QString>

// Statements of the folder maintenance, exactly as the module runs them.
namespace folders::sql {

// --- folders screen
inline const QString kFolders = QStringLiteral("select * from  ZORVAN_OVT_FOLDERS order by nombre");
// The values come from the row's named fields; the id is the one nuevoFolder() drew from the
// generator.
inline const QString kFolderInsert =
    QStringLiteral("insert into ZORVAN_OVT_FOLDERS   (NOMBRE, POSICION, ZORVAN_OVT_FOLDERS_ID) values   "
                   "(:NOMBRE, :POSICION, :ZORVAN_OVT_FOLDERS_ID)");
// The update finds the row by its OLD_ id, so a row whose id was edited still reaches the stored
// one.
inline const QString kFolderUpdate =
    QStringLiteral("update ZORVAN_OVT_FOLDERS set   NOMBRE = :NOMBRE,   POSICION = :POSICION,   "
                   "ZORVAN_OVT_FOLDERS_ID = :ZORVAN_OVT_FOLDERS_ID where   ZORVAN_OVT_FOLDERS_ID = "
                   ":OLD_ZORVAN_OVT_FOLDERS_ID");
inline const QString kFolderDelete = QStringLiteral(
    "delete from ZORVAN_OVT_FOLDERS where   ZORVAN_OVT_FOLDERS_ID = :OLD_ZORVAN_OVT_FOLDERS_ID");
// The left join to articulos leaves A.nombre null for an article gone from the catalogue; the join
// to the folders table filters nothing, and the rows are ordered by article name.
inline const QString kFolderArticulos = QStringLiteral(
    "select A.nombre, A.articulo_id, F.zorvan_ovt_folders_det_id  from  ZORVAN_OVT_FOLDERS_DET f left join "
    "articulos a on a.articulo_id =f.articulo_id  left join ZORVAN_OVT_FOLDERS  fo  on "
    "fo.ZORVAN_OVT_FOLDERS_ID "
    "= f.ZORVAN_OVT_FOLDERS_ID where f.ZORVAN_OVT_FOLDERS_ID = :n_Folder_id order by a.nombre");
// Removes exactly one detail row, by its own id.
inline const QString kQuitarArticulo =
    QStringLiteral("DELETE FROM ZORVAN_OVT_FOLDERS_DET  WHERE ZORVAN_OVT_FOLDERS_DET_ID = :N_FLDR_ART_ID;");
// Keeps only the lines whose name matches no folder name exactly.
inline const QString kLineasSinFolder =
    QStringLiteral("SELECT L.NOMBRE FROM LINEAS_ARTICULOS L  LEFT JOIN ZORVAN_OVT_FOLDERS F  ON F.NOMBRE = "
                   "L.NOMBRE  WHERE F.NOMBRE IS NULL  ORDER BY L.NOMBRE");

// --- adding articles to a folder
inline const QString kHayGrupos =
    QStringLiteral("select a.grupo_linea_id as ID, a.nombre as dato from grupos_lineas a");
// This statement and the one above it have no order by, because only whether any row exists is
// checked.
inline const QString kHayLineas =
    QStringLiteral("select a.linea_articulo_id as Id, a.nombre as dato from lineas_articulos a");
inline const QString kGrupos =
    QStringLiteral("select a.grupo_linea_id as ID, a.nombre as dato from grupos_lineas a  order by a.nombre");
inline const QString kLineas = QStringLiteral(
    "select a.linea_articulo_id as Id, a.nombre as dato from lineas_articulos a  order by a.nombre");
// The left join matches each article against this folder's detail rows, and the null test keeps
// only articles the folder does not hold yet.
inline const QString kArticulos = QStringLiteral(
    "select a.articulo_id as ID, a.nombre as dato from articulos a  left join ZORVAN_OVT_FOLDERS_DET f  on "
    "f.articulo_id =a.articulo_id  and f.ZORVAN_OVT_FOLDERS_ID =:n_Folder  where f.ZORVAN_OVT_FOLDERS_ID is "
    "null  order by a.nombre");
inline const QString kInsertArticulo =
    QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET  (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
                   "ARTICULO_ID)  VALUES (-1, :n_FolderId, :n_ArticuloId);");
// Goes from group to lines to articles through left joins, so a group with no lines or a line with
// no articles still yields a row with a null ID, which grabarDe() skips. The count = 0 subquery
// leaves out articles already in folder :n_fldr.
inline const QString kArticulosDeGrupo = QStringLiteral(
    "select a.articulo_id ID, a.nombre as dato from grupos_lineas g  left join lineas_articulos l on "
    "l.grupo_linea_id = g.grupo_linea_id   left join articulos a on a.linea_articulo_id =l.linea_articulo_id "
    " "
    "where g.grupo_linea_id = :n_id and  ((select count(*) from ZORVAN_OVT_FOLDERS_DET f  where "
    "f.ZORVAN_OVT_FOLDERS_ID =:n_fldr  and f.articulo_id =a.articulo_id)=0)");
// Does the same for a single line: a line with no articles yields one row with a null ID, and
// articles already in the folder are left out.
inline const QString kArticulosDeLinea = QStringLiteral(
    "select a.articulo_id ID,a.nombre as dato from lineas_articulos l  left join articulos a on "
    "a.linea_articulo_id =l.linea_articulo_id  where L.linea_articulo_id = :n_id  and ((select count(*) from "
    "ZORVAN_OVT_FOLDERS_DET f  where f.ZORVAN_OVT_FOLDERS_ID =:n_fldr  and f.articulo_id =a.articulo_id)=0)");

} // namespace folders::sql
