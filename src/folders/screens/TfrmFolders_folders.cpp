// Tab "Folder's": the folder rows, edited in the grid and held until "Guardar".
#include "folders/screens/TfrmFolders.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/EditorFolder.h"
#include "folders/screens/FoldersSql.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>

namespace {
const QString kId = QStringLiteral("ZORVAN_OVT_FOLDERS_ID");
const QString kGenerador = QStringLiteral("ZORVAN_OVT_ID");
} // namespace

void TfrmFolders::tabFoldersShow() {
    editor_->descartar();
    if (!ibBd_.connected()) {
        folders_.clear();
        foldersModel_->reset();
        return;
    }
    reiniciar();
    abrirFolders();
}

void TfrmFolders::abrirFolders() {
    db::Query q(ibBd_, ibTransFldr_);
    q.setSql(folders::sql::kFolders);
    folders_.load(q);
    foldersModel_->reset();
}

void TfrmFolders::btnGuardarFldrClick() {
    editor_->terminar();
    if (!ibTransFldr_.active())
        return;
    try {
        // On a failure the edits stay held; a clean transaction lets a second "Guardar" write
        // them whole instead of repeating the statements that had already run.
        db::TransactionGuard guard(ibTransFldr_, db::TransactionGuard::OnFailure::Restart);
        folders_.applyUpdates(ibTransFldr_, folders::sql::kFolderInsert, folders::sql::kFolderUpdate,
                              folders::sql::kFolderDelete);
        guard.commit();
    } catch (const db::Error& e) {
        // Writing again the folders as read before would undo what another station saved.
        if (!db::changedByOther(e) || !ibTransFldr_.active())
            throw;
        recargarTrasConflicto(e.lockTimedOut());
        return;
    }
    folders_.commitUpdates();
    ibTransFldr_.start();
    abrirFolders();
}

void TfrmFolders::recargarTrasConflicto(bool esperaAgotada) {
    db::Query q(ibBd_, ibTransFldr_);
    q.setSql(folders::sql::kFolders);
    const db::RowSet::Refresh r = folders_.refresh(q, kId);
    foldersModel_->reset();
    // Nothing new stored: the other station still holds the rows.
    mensaje_.Mensaje({db::changedByOtherNotice(esperaAgotada || r.changedByOthers == 0, r.editsGivenUp),
                      QStringLiteral("Aceptar"),
                      {},
                      base::MessageIcon::Warning});
}

void TfrmFolders::btnAgregaLineaClick() {
    editor_->terminar();
    if (mensaje_.Mensaje({QStringLiteral("¿Confirma agregar las lineas como folders?"), QStringLiteral("Si"),
                          QStringLiteral("No"), base::MessageIcon::Question}) != 0)
        return;
    QStringList lineas;
    {
        db::Query q(ibBd_, ibTransFldr_);
        q.setSql(folders::sql::kLineasSinFolder);
        for (q.open(); !q.eof(); q.next())
            lineas << q.field(QStringLiteral("NOMBRE")).asString();
    }
    edFiltro->clear();
    for (const QString& nombre : lineas)
        agregarFolder(nombre, 1);
    mensaje_.Mensaje({QStringLiteral("Se agregaron los datos, correctamente."),
                      QStringLiteral("Aceptar"),
                      {},
                      base::MessageIcon::Information});
}

void TfrmFolders::btnNuevoFldrClick() {
    editor_->terminar();
    if (!ibTransFldr_.active() || folders_.columnCount() == 0)
        return;
    edFiltro->clear();
    const int row = agregarFolder(QString(), QVariant());
    const QModelIndex i = foldersVista_->mapFromSource(foldersModel_->index(row, colNombre_));
    wdbFolder->setFocus(Qt::OtherFocusReason);
    wdbFolder->scrollTo(i);
    wdbFolder->setCurrentIndex(i);
    if (!wdbFolder->indexWidget(i)) // choosing the cell may have opened it already
        wdbFolder->edit(i);
}

void TfrmFolders::btnEliminarFldrClick() {
    editor_->descartar();
    const QModelIndex i = wdbFolder->currentIndex();
    if (!i.isValid())
        return;
    foldersModel_->deleteRow(foldersVista_->mapToSource(i).row());
}

// A new folder row, held like one typed in the grid; its id comes from the module's generator.
int TfrmFolders::agregarFolder(const QString& nombre, const QVariant& posicion) {
    const int id = int(ibBd_.genId(kGenerador));
    const int row = foldersModel_->appendRow();
    folders_.setValue(row, kId, id);
    foldersModel_->setData(foldersModel_->index(row, colNombre_),
                           nombre.isEmpty() ? QVariant() : QVariant(nombre));
    foldersModel_->setData(foldersModel_->index(row, colPosicion_), posicion);
    return row;
}
