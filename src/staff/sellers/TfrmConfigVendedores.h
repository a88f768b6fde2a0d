#pragma once

#include "staff/sellers/ConfigVendedores.h"
#include "ui/TouchDialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TfrmMensaje;
namespace db {
class Database;
class RowSetModel;
} // namespace db
namespace ui {
class NumericKeypad;
}

// A seller's new password, typed on the numeric keypad into a box that shows "*" for each
// digit. The box starts empty: the stored password is never shown.
class EntradaClave : public ui::TouchDialog {
    Q_OBJECT
public:
    using Revision = std::function<staff::ClaveNueva(const QString&)>;

    EntradaClave(TfrmMensaje& mensaje, QWidget* parent = nullptr);

    // Asks for the password of `vendedor`; `revisar` judges what was typed, and a refusal keeps
    // the dialog open. False when cancelled or closed; otherwise `valor` is what to store.
    bool pedir(const QString& vendedor, const Revision& revisar, QVariant& valor);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void pbtnAceptarClick();

    TfrmMensaje& mensaje_;
    Revision revisar_;
    QVariant valor_;
    QLabel* lblVendedor;
    QLineEdit* edClave;
    ui::NumericKeypad* tNumerico;
    QPushButton* pbtnAceptar;
    QPushButton* pbtnCancelar;
};

// Maintenance of the sellers' module rows: which ERP sellers may take orders when seller
// passwords are in use, and their numeric passwords. Rows come from the ERP through "Cargar
// vendedores"; every change is held until "Guardar", and closing without it keeps nothing. The
// screen shows and forwards; its editor (staff::ConfigVendedores) holds the visit and stores it.
class TfrmConfigVendedores : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmConfigVendedores(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent = nullptr);

    // "Cargar vendedores": the ERP sellers without a row, added inactive.
    void pbtnCargarClick();
    // The names as the ERP has them now.
    void pbtnActualizarClick();
    void pbtnQuitarClick();
    // Asks for the password of the seller in `row`.
    void EditarClave(int row);
    // "Guardar": stores the held edits and closes.
    void pbtnGuardarClick();

    staff::ConfigVendedores& vendedores() { return vendedores_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void mostrarFilas();
    void celdaClick(const QModelIndex& index);
    void avisar(const messages::Aviso& aviso);

    TfrmMensaje& mensaje_;
    staff::ConfigVendedores vendedores_;
    db::RowSetModel* modelo_;
    QTableView* wdbVendedores;
    QPushButton* pbtnCargar;
    QPushButton* pbtnActualizar;
    QPushButton* pbtnQuitar;
    QPushButton* pbtnCerrar; // closes as Escape and the close box do
    QPushButton* pbtnGuardar;
    EntradaClave* frmClave;
};
