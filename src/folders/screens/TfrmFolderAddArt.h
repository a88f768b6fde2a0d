#pragma once

#include "folders/core/AgregarArticulos.h"
#include "ui/TouchDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TfrmMensaje;

namespace db {
class Database;
class RowSetModel;
} // namespace db
namespace ui {
class FullKeyboard;
}

// Adds ERP articles to one folder: chosen one by one, or all the articles of chosen lines or line
// groups, through the screen's folders::AgregarArticulos; nothing is written before "Agregar".
class TfrmFolderAddArt : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmFolderAddArt(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent = nullptr);
    ~TfrmFolderAddArt() override;

    // The folder that receives the articles; the caller sets it before showing.
    int FolderId = 0;

    // Lists of each kind.
    void CargarGrp();
    void CargarLin();
    void CargarArt();

    void btnAgregarClick();
    // Enter in the search box.
    void edLocalizaKeyPress();

    folders::AgregarArticulos& editor() { return editor_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using Tipo = folders::AgregarArticulos::Tipo;
    void construir();
    void elegir(Tipo t);
    void cargar(Tipo t);
    void mostrarLista();
    void rTipoClick(Tipo t, bool checked);

    TfrmMensaje& mensaje_;
    folders::AgregarArticulos editor_;

    QRadioButton* rGrupo;
    QRadioButton* rLinea;
    QRadioButton* rArticulo;
    QLabel* lblLocaliza;
    QLineEdit* edLocaliza;
    QTableView* dbLista;
    QPushButton* btnAgregar;
    QPushButton* btnCerrar;
    QPushButton* btnTeclado;
    ui::FullKeyboard* tAlfanumerico;

    db::RowSetModel* listaModel_ = nullptr;
    bool eligiendo_ = false;
};
