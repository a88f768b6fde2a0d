#pragma once

#include "customers/DatosCliente.h"
#include "customers/RegistroCliente.h"

#include <QDialog>
#include <array>
#include <vector>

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
// "Modificar"; also the form of a new customer. Its reads and writes run in a transaction of
// its own on the shared connection; closing without saving rolls it back.
class TfrmCliente : public QDialog {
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

    customers::DatosCliente datos() const;
    customers::RegistroCliente& registro() { return registro_; }
    // The id of the customer InsertarCliente saved last.
    int nuevoId() const { return nuevoId_; }

    QLineEdit* edClavePrincipal;
    QLineEdit* edClaveAlterna;
    QLineEdit* edNombre;
    QLineEdit* edContacto1;
    QLineEdit* edContacto2;
    QLineEdit* edCalle;
    QLineEdit* edExt;
    QLineEdit* edInt;
    QLineEdit* edCol;
    QLineEdit* edPoblacion;
    QLineEdit* edCP;
    QLineEdit* edReferencia;
    QLineEdit* edTelefono1;
    QLineEdit* edTelefono2;
    QLineEdit* edFax;
    QLineEdit* edEmail;
    QLineEdit* edRFC;
    QComboBox* dbCiudad;
    QScrollArea* scrForma; // the fields, which scroll while the keyboard is shown
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* btnTeclado; // shows and hides the keyboard
    QPushButton* pbtnVerDireccion;
    QPushButton* pbtnCancelar;
    QPushButton* pbtnAgregar;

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
    bool aviso(const base::Aviso& a);

    customers::RegistroCliente registro_;
    TfrmMensaje& mensaje_;
    std::array<QLineEdit*, customers::kNumCampos> campos_{};
    bool nuevo_ = false;
    bool guardado_ = false;
    int nuevoId_ = 0;
};
