#pragma once

#include "customers/BusquedaClientes.h"
#include "ui/TouchDialog.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TfrmCliente;
namespace ui {
class FullKeyboard;
}

// "Buscar Cliente": finds a customer by key or by name and hands its id back; leads to the
// customer editor for the current row and for a new customer. The searches are the core's
// (customers::BusquedaClientes, which the order screen gives its main transaction).
class TfrmBuscarCliente : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmBuscarCliente(std::unique_ptr<customers::BusquedaClientes> busqueda, TfrmCliente& frmCliente,
                      QWidget* parent = nullptr);

    // Shows the dialog with an empty search and an empty list; the chosen CLIENTE_ID, or 0.
    int SeleccionaCliente();
    // The name in the chosen row (what the list showed).
    const QString& nombreElegido() const { return nombre_; }

public slots:
    void edClienteKeyPress(); // Enter: search
    void Elegir();            // Enter or double tap in the grid, "Guardar"
    void pbtnVerDireccionClick();
    void imgNuevoClienteClick();
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void muestra(const std::vector<customers::FilaCliente>& filas);
    int filaActual() const;
    // Sizes the rows in view to their wrapped names (a long list is never measured at once).

    std::unique_ptr<customers::BusquedaClientes> busqueda_;
    TfrmCliente& frmCliente_;
    QStandardItemModel* modelo_;
    QRadioButton* rClave;
    QRadioButton* rNombre;
    QLineEdit* edCliente;
    QPushButton* imgNuevoCliente;
    QTableView* dbVista;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnVerDireccion;
    QPushButton* pbtnCancelar;
    QPushButton* pbtnAgregar;
    int resultado_ = 0;
    QString nombre_;
};
