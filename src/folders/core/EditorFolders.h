#pragma once

#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "db/Transaction.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
}

namespace folders {

// The folders of product buttons as their maintenance screen edits them: the folder list, whose
// edits are held until guardar(), and the articles of one folder, whose removal is written at
// once. Both work in one transaction of the editor's own on the shared connection; it is started
// by abrir() or abrirArticulos() and rolled back by descartar() or when the editor ends.
class EditorFolders {
public:
    // Columns of modelo().
    static constexpr int kColumnaNombre = 0;
    static constexpr int kColumnaPosicion = 1;

    explicit EditorFolders(db::Database& db);
    EditorFolders(const EditorFolders&) = delete;
    EditorFolders& operator=(const EditorFolders&) = delete;

    // --- the folder list
    // Gives up whatever is held and reads the folders in a new transaction (none while the
    // station has no connection).
    void abrir();
    // Whether the folders were read and can be edited.
    bool abierto() const;
    // The folder rows for a grid: NOMBRE and POSICION, edited in place and held. Rows added or
    // removed here reach the grid through it, so that a grid keeps its order and its current row.
    db::RowSetModel& modelo() { return modelo_; }
    const db::RowSet& folders() const { return folders_; }
    bool pendiente() const { return folders_.hasPendingChanges(); }

    // A new folder row, held like one typed in the grid; its id comes from the module's
    // generator. Returns its row.
    int nuevoFolder(const QString& nombre = {}, const QVariant& posicion = {});
    void eliminarFolder(int row);
    // Holds a new folder at position 1 for each article line that no folder is named after.
    // Returns how many.
    int agregarLineas();

    // Applies the held edits, commits and reads the folders again. When another station changed
    // or holds the rows being written nothing is written: the rows are read again, keeping the
    // edits that do not collide, and the answer is what to tell the user. Any other failure is
    // passed on with every edit still held, for the next guardar() to write whole.
    std::optional<QString> guardar();
    // Rolls back, held edits and all.
    void descartar();

    // --- the articles of one folder
    // Reads the folders again in a new transaction (held edits are given up) and the articles
    // of folder `id`, or of the first folder when `id` is not listed. Returns the folder whose
    // articles were read; 0 when there is none.
    int abrirArticulos(int id);
    // Reads the articles of folder `id` in the open transaction.
    void leerArticulos(int id);
    // NOMBRE (none for an article gone from the catalogue), ARTICULO_ID and the detail row's id.
    db::RowSet& articulos() { return articulos_; }
    int folderDeArticulos() const { return folder_; }
    // Whether `row` of articulos() is a detail row that can be removed.
    bool quitable(int row) const;
    // Removes the article in `row` from its folder, commits, and reads the folder again as
    // abrirArticulos() does.
    void quitarArticulo(int row);

private:
    void leerFolders();
    QString recargarTrasConflicto(bool esperaAgotada);

    db::Database& db_;
    db::Transaction tr_;
    db::RowSet folders_;
    db::RowSet articulos_;
    db::RowSetModel modelo_;
    int folder_ = 0;
};

} // namespace folders
