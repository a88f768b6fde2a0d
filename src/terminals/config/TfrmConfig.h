#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "terminals/config/Generales.h"
#include "terminals/config/Terminales.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QPersistentModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;
class TerminalDelegate;
class TfrmMensaje;
namespace db {
class Database;
class RowSetModel;
} // namespace db

// The preferences screen: the company's terminals and the module's general settings.
// Works in a transaction of its own on the shared connection; nothing is stored before
// "ASIGNAR GENERALES", and closing the screen rolls back what was not.
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    // ibBd / ibTrans: the shared connection and the order screen's main transaction
    // (the "Cerrar" way out releases the station's terminal in it).
    TfrmConfig(db::Database& ibBd, db::Transaction& ibTrans, TfrmMensaje& mensaje, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    // The station's bound terminal (0 while none), asked when "Cerrar" releases it.
    void setTerminal(std::function<int()> idTerminal);
    // How the program ends ("Cerrar", or a company without registers or cashiers). By default
    // it throws base::ProgramEnd; tests replace it.
    void setFinPrograma(std::function<void()> fin);

    // (Re)loads the screen from the database in a fresh transaction.
    void Cargar();
    // "ASIGNAR GENERALES".
    void Button3Click();
    // The colour sample was tapped: the colour picker.
    void Shape1MouseDown();
    // An item of opMostrar was chosen (0 "Clave de artículo", 1 "Nombre del artículo").
    void opMostrarClick(int item);
    // "Agregar" / "Quitar" of the terminal grid.
    void AgregarTerminal();
    void QuitarTerminal();

    // The machine's printers followed by "NINGUNA", which appears once.
    static QStringList listaImpresoras();

    // Closing asks whether to end the program ("Cerrar") or only leave the screen.
    void reject() override;

    QTableView* wwDBGrid1;
    QPushButton* btnAgregar;
    QPushButton* btnQuitar;
    QGroupBox* gbGenerales;
    QCheckBox* cheImpComponentes;
    QCheckBox* cheDsctos;
    QCheckBox* cheIntercambio;
    QCheckBox* cheVistaPrevia;
    QCheckBox* cheClaveVendedor;
    QCheckBox* cheTodaslascajas;
    QGroupBox* opMostrar;
    QRadioButton* opMostrarClave;  // item 0
    QRadioButton* opMostrarNombre; // item 1
    QComboBox* dbRolesClaves;
    QLabel* lblFondo;
    QPushButton* Shape1;
    QPushButton* Button3;
    QPushButton* btnSalir; // closes as Escape and the close box do
    QColorDialog* dlgColor;

    // For the screen's own checks (and tests).
    terminals::Terminales& terminales() { return terminales_; }
    TerminalDelegate& editores() { return *delegate_; }
    bool transaccionActiva() const { return trConfig_.active(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void construir();
    void cargarGenerales();
    void mostrarGenerales(const terminals::Generales& g);
    terminals::Generales generalesEnPantalla() const;
    // After another station changed or held what "ASIGNAR GENERALES" was writing.
    void recargarTrasConflicto(bool esperaAgotada);
    void pintarMuestra();
    // Checks the row the user just left; refuses to leave it when a value is wrong.
    void filaCambio(const QModelIndex& current, const QModelIndex& previous);
    void revisarFila(const QPersistentModelIndex& fila);
    // True when the current row may be left (a blank new row is dropped).
    bool dejarFilaActual();
    void irA(int row, int column);
    // Sizes the columns to the names they hold and each row to its wrapped names.
    void ajustarFilas();
    void ajustarColumnas();
    void terminarPrograma();
    void cerrarConexion();

    db::Database& ibBd_;
    db::Transaction& ibTrans_;
    TfrmMensaje& mensaje_;
    db::Transaction trConfig_;
    terminals::Terminales terminales_;
    db::RowSetModel* modelo_;
    TerminalDelegate* delegate_;
    QButtonGroup* grupoMostrar_;
    std::optional<QColor> color_;
    terminals::Generales leidos_; // the settings as last read, to tell the user's changes
    std::function<int()> idTerminal_;
    std::function<void()> fin_;
    bool revirtiendo_ = false;
    bool terminado_ = false;
    bool ajustando_ = false;
    bool otraVez_ = false;
};
