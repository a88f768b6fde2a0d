#pragma once

#include "customers/BusquedaClientes.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TfrmCliente;
namespace db {
class Database;
class Transaction;
} // namespace db
namespace ui {
class FullKeyboard;
}

// "Buscar Cliente": finds a customer by key or by name and hands its id back; leads to the
// customer editor for the current row and for a new customer. Searches run in the order
// screen's main transaction.
class TfrmBuscarCliente : public QDialog {
    Q_OBJECT
public:
    TfrmBuscarCliente(db::Database& db, db::Transaction& ibTrans, TfrmCliente& frmCliente,
                      QWidget* parent = nullptr);

    // Shows the dialog with an empty search and an empty list; the chosen CLIENTE_ID, or 0.
    int SeleccionaCliente();
    // The name in the chosen row (what the list showed).
    const QString& nombreElegido() const { return nombre_; }

    QRadioButton* rClave;
    QRadioButton* rNombre;
    QLineEdit* edCliente;
    QPushButton* imgNuevoCliente;
    QTableView* dbVista;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnVerDireccion;
    QPushButton* pbtnCancelar;
    QPushButton* pbtnAgregar;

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
    void ajustaFilas();

    customers::BusquedaClientes busqueda_;
    TfrmCliente& frmCliente_;
    QStandardItemModel* modelo_;
    int resultado_ = 0;
    QString nombre_;
    bool ajustando_ = false;
    bool otraVez_ = false;
};
