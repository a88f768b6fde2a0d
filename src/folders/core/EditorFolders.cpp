/*
 * Keeps the folder list and one folder's articles over a single transaction, tr_. Folder edits go
 * through modelo_, which wraps folders_, and are held until guardar() writes them with the insert,
 * update and delete statements under a guard that restarts on failure. A conflict with another
 * station is answered by refreshing folders_ and returning a notice. Removing an article is
 * executed and committed at once, and then everything is read again through abrirArticulos(),
 * which also gives up any held folder edits.
 */
#include "folders/core/EditorFolders.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "folders/core/FoldersSql.h"

#include <QStringList>

namespace folders {

namespace {
const QString kId = QStringLiteral("ZORVAN_OVT_FOLDERS_ID");
const QString kDetId = QStringLiteral("ZORVAN_OVT_FOLDERS_DET_ID");
const QString kGenerador = QStringLiteral("ZORVAN_OVT_ID");
} // namespace

// modelo_ is built on folders_, and the order of the two addColumn calls fixes kColumnaNombre at 0
// and kColumnaPosicion at 1.
EditorFolders::EditorFolders(db::Database& db) : db_(db), tr_(db), modelo_(folders_) {
    modelo_.addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Nombre del folder"));
    modelo_.addColumn(QStringLiteral("POSICION"), QStringLiteral("Posición"));
}

void EditorFolders::abrir() {
    // With no connection the list is emptied and the model reset, so a grid shows nothing and no
    // transaction is started.
    if (!db_.connected()) {
        folders_.clear();
        modelo_.reset();
        return;
    }
    tr_.restart();
    leerFolders();
}

bool EditorFolders::abierto() const {
    // Both conditions are needed: an open transaction and a list that was actually read with its
    // columns.
    return tr_.active() && folders_.columnCount() > 0;
}

void EditorFolders::leerFolders() {
    db::Query q(db_, tr_);
    q.setSql(sql::kFolders);
    folders_.load(q);
    modelo_.reset();
}

int EditorFolders::nuevoFolder(const QString& nombre, const QVariant& posicion) {
    // The id is drawn from the generator now, even if the row is later deleted or never saved.
    const int id = int(db_.genId(kGenerador));
    // The row is appended through the model so that an attached grid sees it.
    const int row = modelo_.appendRow();
    folders_.setValue(row, kId, id);
    // An empty name is stored as null, not as an empty string.
    modelo_.setData(modelo_.index(row, kColumnaNombre), nombre.isEmpty() ? QVariant() : QVariant(nombre));
    modelo_.setData(modelo_.index(row, kColumnaPosicion), posicion);
    return row;
}

void EditorFolders::eliminarFolder(int row) {
    if (row >= 0 && row < folders_.rowCount())
        modelo_.deleteRow(row);
}

int EditorFolders::agregarLineas() {
    QStringList lineas;
    {
        // The names are gathered and the query is closed before any row is added.
        db::Query q(db_, tr_);
        q.setSql(sql::kLineasSinFolder);
        for (q.open(); !q.eof(); q.next())
            lineas << q.field(QStringLiteral("NOMBRE")).asString();
    }
    for (const QString& nombre : lineas)
        nuevoFolder(nombre, 1);
    return int(lineas.size());
}

std::optional<QString> EditorFolders::guardar() {
    // Without an open transaction there is nothing to write and no notice to give.
    if (!tr_.active())
        return std::nullopt;
    try {
        // On a failure the edits stay held; a clean transaction lets the next try write them
        // whole instead of repeating the statements that had already run.
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        folders_.applyUpdates(tr_, sql::kFolderInsert, sql::kFolderUpdate, sql::kFolderDelete);
        guard.commit();
    } catch (const db::Error& e) {
        // Writing again the folders as read before would undo what another station saved.
        if (!db::changedByOther(e) || !tr_.active())
            throw;
        return recargarTrasConflicto(e.lockTimedOut());
    }
    // Pending flags are cleared only after the commit succeeded; then a new transaction reads the
    // folders again as stored.
    folders_.commitUpdates();
    tr_.start();
    leerFolders();
    return std::nullopt;
}

QString EditorFolders::recargarTrasConflicto(bool esperaAgotada) {
    db::Query q(db_, tr_);
    q.setSql(sql::kFolders);
    // The refresh matches rows by folder id, so edits to rows that did not collide are kept, and
    // it reports how many rows others changed and how many edits were given up.
    const db::RowSet::Refresh r = folders_.refresh(q, kId);
    modelo_.reset();
    // Nothing new stored: the other station still holds the rows.
    return db::changedByOtherNotice(esperaAgotada || r.changedByOthers == 0, r.editsGivenUp);
}

void EditorFolders::descartar() {
    if (tr_.active())
        tr_.rollback();
}

int EditorFolders::abrirArticulos(int id) {
    if (!db_.connected()) {
        folders_.clear();
        modelo_.reset();
        articulos_.clear();
        folder_ = 0;
        return 0;
    }
    tr_.restart();
    leerFolders();
    int elegido = 0;
    const int c = folders_.columnIndex(kId);
    // The loop stops at the first match; when the id column is missing (c < 0) it does not run.
    for (int r = 0; c >= 0 && r < folders_.rowCount() && elegido == 0; ++r)
        if (folders_.value(r, c).toInt() == id)
            elegido = id;
    // Falls back to the first folder; with no folders at all the answer is 0, and the articles of
    // folder 0 are read.
    if (elegido == 0 && folders_.rowCount() > 0)
        elegido = folders_.value(0, kId).toInt();
    leerArticulos(elegido);
    return elegido;
}

void EditorFolders::leerArticulos(int id) {
    db::Query q(db_, tr_);
    q.setSql(sql::kFolderArticulos);
    q.setParam(QStringLiteral("n_Folder_id"), id);
    articulos_.load(q);
    folder_ = id;
}

bool EditorFolders::quitable(int row) const {
    // A row without a detail id cannot be removed.
    return row >= 0 && row < articulos_.rowCount() && !articulos_.value(row, kDetId).isNull();
}

void EditorFolders::quitarArticulo(int row) {
    if (!quitable(row))
        return;
    {
        db::Query q(db_, tr_);
        q.setSql(sql::kQuitarArticulo);
        q.setParam(QStringLiteral("N_FLDR_ART_ID"), articulos_.value(row, kDetId));
        q.exec();
    }
    // The commit ends the transaction; abrirArticulos() then starts a new one and reads the
    // folders again, which gives up any held folder edits.
    tr_.commit();
    abrirArticulos(folder_);
}

} // namespace folders
