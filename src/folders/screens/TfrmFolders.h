/*
 * Declares a dialog with two tabs over one folders::EditorFolders. The "Folder's" tab shows the
 * editor's folder rows in wdbFolder through foldersVista_, a proxy over editor_.modelo(), and
 * keeps edits until "Guardar". The "Folder's Artículos" tab lists the articles of the folder
 * chosen in dbFolders through articulosModel_ and writes each change at once. tabFoldersShow and
 * tabFoldArtShow each first drop any cell edit still open in celdas_, then reopen the editor's
 * data for their tab.
 */
#pragma once

#include "folders/core/EditorFolders.h"
#include "ui/TouchDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTabWidget;
class TfrmFolderAddArt;
class TfrmMensaje;

namespace db {
class Database;
class RowSetModel;
} // namespace db
namespace folders {
class CeldasFolder;
}
namespace ui {
class FullKeyboard;
}

// Folders of product buttons: the folder list (edits held until "Guardar") and the articles of
// one folder, both kept by the screen's folders::EditorFolders.
class TfrmFolders : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmFolders(db::Database& ibBd, TfrmMensaje& mensaje, TfrmFolderAddArt& addArt,
                QWidget* parent = nullptr);
    ~TfrmFolders() override;

    // Tab "Folder's"
    void tabFoldersShow();
    void btnGuardarFldrClick();
    void btnAgregaLineaClick();
    void btnNuevoFldrClick();
    void btnEliminarFldrClick();
    // Tab "Folder's Artículos"
    void tabFoldArtShow();
    void dbFoldersChange();
    void btnAddArtFolderClick();
    void btnQuitarClick();

    // ZORVAN_OVT_FOLDERS_ID chosen in dbFolders; 0 when none.
    int folderElegido() const;
    folders::EditorFolders& editor() { return editor_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void construir();
    QWidget* construirFolders();
    QWidget* construirArticulos();
    void pgcFoldersChange(int index);
    void llenarFolders(int elegido);
    void mostrarArticulos();
    void refrescarArticulos(int id);

    // Held by reference: the message and add-article dialogs passed to the constructor must
    // outlive this one.
    TfrmMensaje& mensaje_;
    TfrmFolderAddArt& addArt_;
    folders::EditorFolders editor_;

    QTabWidget* pgcFolders;
    QWidget* tabFolders;
    QLineEdit* edFiltro;
    QTableView* wdbFolder;
    QPushButton* btnNuevoFldr;
    QPushButton* btnEliminarFldr;
    QPushButton* btnAgregaLinea;
    QPushButton* btnGuardarFldr;
    QWidget* tabFoldArt;
    QComboBox* dbFolders;
    QTableView* wdbArticulos;
    QPushButton* btnAddArtFolder;
    QPushButton* btnQuitar;
    QPushButton* btnTeclado;
    QPushButton* btnCerrar;
    ui::FullKeyboard* tAlfanumerico;

    // Grid indices are proxy indices and must go through mapToSource or mapFromSource before the
    // editor uses them as rows.
    QSortFilterProxyModel* foldersVista_ = nullptr;
    db::RowSetModel* articulosModel_ = nullptr;
    folders::CeldasFolder* celdas_ = nullptr;
};
