// Tab "Folder's Artículos": the articles of one folder; changes here are written at once.
#include "folders/screens/TfrmFolders.h"

#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/CeldasFolder.h"
#include "folders/screens/TfrmFolderAddArt.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

void TfrmFolders::tabFoldArtShow() {
    // Folder edits not saved with "Guardar" are given up here.
    celdas_->descartar();
    refrescarArticulos(0);
}

int TfrmFolders::folderElegido() const {
    return dbFolders->currentIndex() < 0 ? 0 : dbFolders->currentData().toInt();
}

// Lists the editor's folders and chooses the one with id `elegido`, or the first when it is not
// listed.
void TfrmFolders::llenarFolders(int elegido) {
    const QSignalBlocker quieto(dbFolders);
    dbFolders->clear();
    const db::RowSet& f = editor_.folders();
    const int nombre = f.columnIndex(QStringLiteral("NOMBRE"));
    const int id = f.columnIndex(QStringLiteral("ZORVAN_OVT_FOLDERS_ID"));
    if (nombre >= 0 && id >= 0)
        for (int r = 0; r < f.rowCount(); ++r)
            dbFolders->addItem(f.value(r, nombre).toString(), f.value(r, id));
    int i = elegido > 0 ? dbFolders->findData(elegido) : -1;
    if (i < 0)
        i = dbFolders->count() > 0 ? 0 : -1;
    dbFolders->setCurrentIndex(i);
}

void TfrmFolders::mostrarArticulos() {
    articulosModel_->reset();
    if (editor_.articulos().rowCount() > 0)
        wdbArticulos->setCurrentIndex(articulosModel_->index(0, 0));
}

// Reads the folders and the articles of folder `id` (or of the first) again in a new transaction.
void TfrmFolders::refrescarArticulos(int id) {
    llenarFolders(editor_.abrirArticulos(id));
    mostrarArticulos();
}

void TfrmFolders::dbFoldersChange() {
    if (isVisible() && pgcFolders->currentWidget() == tabFoldArt && folderElegido() > 0) {
        editor_.leerArticulos(folderElegido());
        mostrarArticulos();
    }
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
    if (!actual.isValid() || !editor_.quitable(actual.row()))
        return;
    if (mensaje_.Mensaje({QStringLiteral("¿Confirma eliminar el registro seleccionado?"),
                          QStringLiteral("Si"), QStringLiteral("No"), messages::MessageIcon::Question}) != 0)
        return;
    editor_.quitarArticulo(actual.row());
    llenarFolders(editor_.folderDeArticulos());
    mostrarArticulos();
}
