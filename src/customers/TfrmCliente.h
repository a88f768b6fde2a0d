#pragma once

#include "customers/DatosCliente.h"
#include "customers/RegistroCliente.h"
#include "ui/TouchDialog.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TfrmMensaje;
namespace db {
class Database;
}
namespace ui {
class FullKeyboard;
}

// "Clientes": one ERP customer with its principal address and its two keys, read-only until
// "Modificar"; also the form of a new customer. The editor (registro()) reads and writes them
// in a transaction of its own on the shared connection; closing without saving discards it.
class TfrmCliente : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmCliente(db::Database& db, TfrmMensaje& mensaje, QWidget* parent = nullptr);

    // Loads the customer and shows the editor modally, read-only; shows nothing when there is
    // no such customer.
    void CargarCliente(int ClienteID);
    // An empty form for a new customer, enabled, shown modally. The new customer's id, or 0
    // when none was saved.
    int InsertaCliente();

    void ActivarCampos(bool Activar);
    void CargarCiudades();
    bool ValidarInfo(int IgnoraId);
    QString Calle() const;
    // Validates and writes the loaded customer; false (with its message shown) when refused.
    bool ModificarCliente();
    bool InsertarCliente();

    // What the form shows now.
    customers::DatosCliente datos() const;
    // The editor behind the form.
    customers::RegistroCliente& registro() { return registro_; }

public slots:
    void pbtnVerDireccionClick();
    void pbtnAgregarClick();
    void done(int r) override;

private:
    QLineEdit* campo(customers::Campo c) const { return campos_[size_t(c)]; }
    // The field being typed into scrolled into view.
    void muestraFoco();
    void muestra(const customers::DatosCliente& d);
    void seleccionaCiudad(const QVariant& ciudadId);
    // Shows a refusal; true when there is none.
    bool aviso(const messages::Aviso& a);
    // The form into the editor, then the editor's save.
    bool guarda();

    customers::RegistroCliente registro_;
    TfrmMensaje& mensaje_;
    std::array<QLineEdit*, customers::kNumCampos> campos_{};
    QComboBox* dbCiudad;
    QScrollArea* scrForma; // the fields, which scroll while the keyboard is shown
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* btnTeclado; // shows and hides the keyboard
    QPushButton* pbtnVerDireccion;
    QPushButton* pbtnCancelar;
    QPushButton* pbtnAgregar;
};
