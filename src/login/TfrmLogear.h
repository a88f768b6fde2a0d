#pragma once

#include "db/Database.h"
#include "login/Sesion.h"
#include "ui/TouchDialog.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNewConexion;
namespace ui {
class FullKeyboard;
class NumericKeypad;
} // namespace ui

// The login "Bienvenido": ERP user, password and connection profile, proved by a connection
// of its own to the system database; resultado() says who logged in where.
class TfrmLogear : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmLogear(TfrmNewConexion& editor, QWidget* parent = nullptr);

    // The test connection to the system database; stays open after a successful login.
    db::Database IBdb;
    // Data folder of the chosen profile (LeerXmlConexion), as the station opens it: a local
    // folder through this machine's server unless the embedded engine was chosen.
    QString Ruta;

    // Prepares the screen (first-run profile editor, profile list, remembered user and
    // profile) and shows it modally.
    int mostrar();
    // The outcome of the last visit.
    const login::Sesion& resultado() const { return resultado_; }

    void EstableceConexion();
    // The key beside the keypad: the full keyboard (true) or the numeric keypad (false).
    void btnTecladoClick(bool completo);
    void LeerXml(const QString& Archivo);
    void LeerXmlConexion(const QString& Archivo, const QString& Conexion);
    // Clears the profile list and fills it again from the profile file.
    void llenarConexiones();

    void reject() override;

    // The profile list's pop-up menu.
    void NuevaConexionClick();
    void AbrirConexionClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmNewConexion& editor_;
    QLineEdit* edUsuario;
    QComboBox* cboConexion;
    QLineEdit* edPass;
    QPushButton* pbsAceptar;
    QPushButton* pbsCancelar;
    ui::NumericKeypad* TouchKeyboard1;
    QPushButton* btnTeclado;         // beside the keypad: swaps it for the full keyboard and back
    ui::FullKeyboard* tAlfanumerico; // hidden until btnTeclado asks for it
    QLabel* lblVersion;
    QAction* NuevaConexion1; // pop-up menu of the profile list
    QAction* AbrirConexion1;
    login::Sesion resultado_;
};
