// Tab "Folder's": the folder rows, edited in the grid and held until "Guardar".
#include "folders/screens/TfrmFolders.h"

#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/CeldasFolder.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

void TfrmFolders::tabFoldersShow() {
    // An open cell edit is dropped, not committed, before the editor reopens its folder rows.
    celdas_->descartar();
    editor_.abrir();
}

void TfrmFolders::btnGuardarFldrClick() {
    // The open cell edit is committed first so that guardar stores it; a returned text is a
    // warning to show, and no text means nothing to report.
    celdas_->terminar();
    if (const std::optional<QString> aviso = editor_.guardar())
        mensaje_.Mensaje({*aviso, QStringLiteral("Aceptar"), {}, messages::MessageIcon::Warning});
}

void TfrmFolders::btnAgregaLineaClick() {
    celdas_->terminar();
    if (mensaje_.Mensaje({QStringLiteral("¿Confirma agregar las lineas como folders?"), QStringLiteral("Si"),
                          QStringLiteral("No"), messages::MessageIcon::Question}) != 0)
        return;
    // Rows added under a filter would not be seen.
    edFiltro->clear();
    editor_.agregarLineas();
    mensaje_.Mensaje({QStringLiteral("Se agregaron los datos, correctamente."),
                      QStringLiteral("Aceptar"),
                      {},
                      messages::MessageIcon::Information});
}

void TfrmFolders::btnNuevoFldrClick() {
    celdas_->terminar();
    if (!editor_.abierto())
        return;
    edFiltro->clear();
    const int row = editor_.nuevoFolder();
    // nuevoFolder gives a row of the editor's model; the grid needs it mapped through the proxy
    // before it can scroll to and edit the name cell.
    const QModelIndex i =
        foldersVista_->mapFromSource(editor_.modelo().index(row, folders::EditorFolders::kColumnaNombre));
    wdbFolder->setFocus(Qt::OtherFocusReason);
    wdbFolder->scrollTo(i);
    wdbFolder->setCurrentIndex(i);
    if (!wdbFolder->indexWidget(i)) // choosing the cell may have opened it already
        wdbFolder->edit(i);
}

void TfrmFolders::btnEliminarFldrClick() {
    celdas_->descartar();
    const QModelIndex i = wdbFolder->currentIndex();
    if (!i.isValid())
        return;
    // The current index is a proxy row; mapToSource gives the editor's row, which differs whenever
    // the proxy filters or sorts.
    editor_.eliminarFolder(foldersVista_->mapToSource(i).row());
}
