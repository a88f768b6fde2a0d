#pragma once

#include "staff/users/Permisos.h"
#include "ui/TouchDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TfrmMensaje;
class TfrmTeclado;
namespace db {
class Database;
}

// The access check of the guarded commands: a module user proves a password and the
// command runs when that user holds its permission. SYSDBA passes without the dialog.
class TfrmAcceso : public ui::TouchDialog {
    Q_OBJECT
public:
    // usuarioLogin gives the name the ERP user logged in with (the order screen's Usuario).
    TfrmAcceso(db::Database& ibBd, TfrmMensaje& mensaje, TfrmTeclado& teclado,
               std::function<QString()> usuarioLogin, QWidget* parent = nullptr);

    // True when the command guarded by Acceso (one of the seven permission names) may run.
    bool Permisos(const QString& Acceso);
    // "Continuar" or Enter in the password box.
    void ProcesarPermiso();
    // The keyboard picture: types the password on the on-screen keyboard.
    void imgTecladoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    const staff::UsuarioModulo* elegido() const;

    TfrmMensaje& mensaje_;
    TfrmTeclado& teclado_;
    std::function<QString()> usuarioLogin_;
    staff::Acceso verificador_;
    QString acceso_;
    bool resultado_ = false;

    QLabel* lblUsuario;
    QComboBox* dbUsuario;
    QLabel* lblClave;
    QLineEdit* edClave;
    QPushButton* imgTeclado;
    QPushButton* btnContinuar;
    QPushButton* btnCancelar;
};
