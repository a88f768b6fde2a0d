#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"

#include <QDialog>
#include <QStringList>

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

// Adds ERP articles to one folder: chosen one by one, or all the articles of chosen lines
// or line groups. Works in a transaction of its own on the shared connection; nothing is
// written before "Agregar", and what it writes is committed together.
class TfrmFolderAddArt : public QDialog {
    Q_OBJECT
public:
    TfrmFolderAddArt(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent = nullptr);
    ~TfrmFolderAddArt() override;

    // The folder that receives the articles; the caller sets it before showing.
    int FolderId = 0;

    // Lists of each kind; the list's ID is a group, line or article id.
    void CargarGrp();
    void CargarLin();
    void CargarArt();
    // Add the articles of one group, of one line, or one article to FolderId. The group and
    // line counts ("SE AGREGARON n ARTICULOS") are shown by "Agregar" once it has committed.
    void GrabarGrupos(int Identificador);
    void GrabarLineas(int Identificador);
    void GrabarArticulos(int Identificador);

    void btnAgregarClick();
    // Enter in the search box.
    void edLocalizaKeyPress();

    // The list as loaded (columns ID and DATO), in the grid's order.
    const db::RowSet& lista() const { return lista_; }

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

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Tipo { Grupo, Linea, Articulo };
    QStringList avisos_;
    void construir();
    void elegir(Tipo t);
    void cargar(Tipo t, const QString& sql);
    void recargarTipo(Tipo t);
    int grabarDe(const QString& sql, int id);
    void rTipoClick(QRadioButton* r, Tipo t, bool checked);

    db::Database& ibBd_;
    TfrmMensaje& mensaje_;
    db::Transaction ibTransAddArt_;
    db::RowSet lista_;
    db::RowSetModel* listaModel_ = nullptr;
    Tipo tipo_ = Tipo::Grupo;
    bool eligiendo_ = false;
};
