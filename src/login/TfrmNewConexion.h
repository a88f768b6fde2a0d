#pragma once

#include "login/ProfileFile.h"
#include "ui/TouchDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FullKeyboard;
class KeyboardBase;
class NumericKeypad;
} // namespace ui

// The connection profile editor "Conexión": creates, changes or deletes one profile of the
// profile file. Opened from the login's profile list.
class TfrmNewConexion : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmNewConexion(QWidget* parent = nullptr);

    // The editor's first values: new profile named "Local", no type or protocol chosen.
    void valoresIniciales();
    // "Nueva Conexión": empty name and server, "Local" and "TCP/IP" chosen, default folder.
    void nuevaConexion();
    // "Abrir Conexión": the profile named by the login's list text, name field locked.
    void abrirConexion(const QString& listText);

    // The full keyboard (true) or the numeric keypad (false).
    void btnTecladoClick(bool completo);

    // Loads the addressed profile (when there is one) and shows the editor modally.
    int mostrar();

    void LeerXmlConexion(const QString& Archivo, const QString& Conexion);
    void GrabarXmlConexion(const QString& Archivo, const QString& Conexion);
    void ModificarConexion(const QString& Archivo, const QString& Conexion);
    void EliminarConexion(const QString& Archivo, const QString& Conexion);
    void CrearArchivo();

    void btnAceptarClick();
    void Button2Click();

private:
    void TipoConexionSelect(int index);
    void elegir(QComboBox* list, int index);
    // Fits the editor, with the keyboard it shows, on the screen.
    void ajustar();
    // Name field -> element name.
    QString conexion() const;
    // The profile as the fields give it.
    login::ProfileTexts valores() const;

    QComboBox* TipoConexion;
    QLineEdit* edNombre;
    QLineEdit* edServidor;
    QComboBox* Protocolo;
    QLineEdit* edCarpeta;
    QPushButton* btnAceptar;
    QPushButton* Button1; // "Cancelar"
    QPushButton* Button2; // "Eliminar"
    // A touch station has no keyboard: the full keyboard types names, servers and folders, the
    // key btnTeclado swaps it for the numeric keypad and back, and teclasRuta adds the signs of
    // a folder that the full keyboard lacks (":", "\\", "_").
    ui::FullKeyboard* tAlfanumerico;
    ui::NumericKeypad* TouchKeyboard1; // hidden until btnTeclado asks for it
    QPushButton* btnTeclado;
    ui::KeyboardBase* teclasRuta;
};
