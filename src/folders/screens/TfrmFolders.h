#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"

#include <QDialog>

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
class EditorFolder;
}
namespace ui {
class FullKeyboard;
}

// Folders of product buttons: the folder list (edits held until "Guardar") and the articles
// of one folder. Both tabs share one transaction of the screen on the shared connection.
class TfrmFolders : public QDialog {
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

    // The folder rows with their held edits, and the chosen folder's articles.
    const db::RowSet& folders() const { return folders_; }
    const db::RowSet& articulos() const { return articulos_; }
    // ZORVAN_OVT_FOLDERS_ID chosen in dbFolders; 0 when none.
    int folderElegido() const;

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

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void construir();
    QWidget* construirFolders();
    QWidget* construirArticulos();
    void pgcFoldersChange(int index);
    void reiniciar();
    void abrirFolders();
    void llenarFolders();
    void elegirFolder(int id);
    void abrirArticulos();
    void refrescarArticulos(int id);
    int agregarFolder(const QString& nombre, const QVariant& posicion);
    // After another station changed or held the folders "Guardar" was writing.
    void recargarTrasConflicto(bool esperaAgotada);

    db::Database& ibBd_;
    TfrmMensaje& mensaje_;
    TfrmFolderAddArt& addArt_;
    db::Transaction ibTransFldr_;
    db::RowSet folders_;
    db::RowSet articulos_;
    db::RowSetModel* foldersModel_ = nullptr;
    QSortFilterProxyModel* foldersVista_ = nullptr;
    db::RowSetModel* articulosModel_ = nullptr;
    folders::EditorFolder* editor_ = nullptr;
    int colNombre_ = 0;
    int colPosicion_ = 1;
};
