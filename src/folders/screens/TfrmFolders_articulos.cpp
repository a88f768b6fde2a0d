// Tab "Folder's Artículos": the articles of one folder; changes here are committed at once.
#include "folders/screens/TfrmFolders.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/EditorFolder.h"
#include "folders/screens/FoldersSql.h"
#include "folders/screens/TfrmFolderAddArt.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace {
const QString kDetId = QStringLiteral("ZORVAN_OVT_FOLDERS_DET_ID");
}

void TfrmFolders::tabFoldArtShow() {
    // Folder edits not saved with "Guardar" are given up here.
    editor_->descartar();
    if (!ibBd_.connected()) {
        folders_.clear();
        foldersModel_->reset();
        llenarFolders();
        articulos_.clear();
        articulosModel_->reset();
        return;
    }
    refrescarArticulos(0);
}

int TfrmFolders::folderElegido() const {
    return dbFolders->currentIndex() < 0 ? 0 : dbFolders->currentData().toInt();
}

void TfrmFolders::llenarFolders() {
    const QSignalBlocker quieto(dbFolders);
    dbFolders->clear();
    const int nombre = folders_.columnIndex(QStringLiteral("NOMBRE"));
    const int id = folders_.columnIndex(QStringLiteral("ZORVAN_OVT_FOLDERS_ID"));
    if (nombre < 0 || id < 0)
        return;
    for (int r = 0; r < folders_.rowCount(); ++r)
        dbFolders->addItem(folders_.value(r, nombre).toString(), folders_.value(r, id));
}

// Chooses the folder with that id, or the first when it is not listed (0: the first).
void TfrmFolders::elegirFolder(int id) {
    const QSignalBlocker quieto(dbFolders);
    int i = id > 0 ? dbFolders->findData(id) : -1;
    if (i < 0)
        i = dbFolders->count() > 0 ? 0 : -1;
    dbFolders->setCurrentIndex(i);
}

void TfrmFolders::abrirArticulos() {
    db::Query q(ibBd_, ibTransFldr_);
    q.setSql(folders::sql::kFolderArticulos);
    q.setParam(QStringLiteral("n_Folder_id"), folderElegido());
    articulos_.load(q);
    articulosModel_->reset();
    if (articulos_.rowCount() > 0)
        wdbArticulos->setCurrentIndex(articulosModel_->index(0, 0));
}

// Reads the folders and the articles of folder `id` again in a new transaction.
void TfrmFolders::refrescarArticulos(int id) {
    reiniciar();
    abrirFolders();
    llenarFolders();
    elegirFolder(id);
    abrirArticulos();
}

void TfrmFolders::dbFoldersChange() {
    if (isVisible() && pgcFolders->currentWidget() == tabFoldArt && folderElegido() > 0)
        abrirArticulos();
}

void TfrmFolders::btnAddArtFolderClick() {
    if (dbFolders->count() == 0 || dbFolders->currentIndex() < 0)
        return;
    const int id = folderElegido();
    addArt_.FolderId = id;
    addArt_.setWindowTitle(QStringLiteral("Agregar Artículos a Folder \"") + dbFolders->currentText() +
                           QLatin1Char('"'));
    ui::showModal(addArt_);
    refrescarArticulos(id);
}

void TfrmFolders::btnQuitarClick() {
    const QModelIndex actual = wdbArticulos->currentIndex();
    if (!actual.isValid() || actual.row() >= articulos_.rowCount())
        return;
    const QVariant det = articulos_.value(actual.row(), kDetId);
    if (det.isNull())
        return;
    if (mensaje_.Mensaje({QStringLiteral("¿Confirma eliminar el registro seleccionado?"),
                          QStringLiteral("Si"), QStringLiteral("No"), base::MessageIcon::Question}) != 0)
        return;
    const int id = folderElegido();
    {
        db::Query q(ibBd_, ibTransFldr_);
        q.setSql(folders::sql::kQuitarArticulo);
        q.setParam(QStringLiteral("N_FLDR_ART_ID"), det);
        q.exec();
    }
    ibTransFldr_.commit();
    refrescarArticulos(id);
}
