#pragma once

#include "terminals/config/Preferencias.h"
#include "ui/TouchDialog.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QModelIndex;
class QPersistentModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;
class TfrmMensaje;
namespace db {
class Database;
class Query;
class RowSetModel;
} // namespace db
namespace terminals {
class TerminalDelegate;
}

// The preferences screen: the company's terminals and the module's general settings, edited
// through terminals::Preferencias. Nothing is stored before "ASIGNAR GENERALES", and closing
// the screen drops what was not.
class TfrmConfig : public ui::TouchDialog {
    Q_OBJECT
public:
    // ibVarios: the order screen's general-purpose query on the shared connection (the "Cerrar"
    // way out releases the station's terminal through it).
    TfrmConfig(db::Database& ibBd, db::Query& ibVarios, TfrmMensaje& mensaje, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    // The station's bound terminal (0 while none), asked when "Cerrar" releases it.
    void setTerminal(std::function<int()> idTerminal);
    // How the program ends ("Cerrar", or a company without registers or cashiers). By default
    // it throws base::ProgramEnd; tests replace it.
    void setFinPrograma(std::function<void()> fin);

    // (Re)loads the screen from the database.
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

    terminals::Preferencias& editor() { return editor_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void construir();
    // The editor's settings on the controls, and the controls' back into the editor.
    void mostrarGenerales();
    void mostrarEnControles(const terminals::Generales& g);
    void tomarGenerales();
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
    // The grid after the editor dropped its edits.
    void mostrarFilasLeidas();
    void terminarPrograma();

    db::Query& ibVarios_;
    TfrmMensaje& mensaje_;
    terminals::Preferencias editor_;
    db::RowSetModel* modelo_ = nullptr;
    terminals::TerminalDelegate* delegate_ = nullptr;
    QButtonGroup* grupoMostrar_ = nullptr;
    std::function<int()> idTerminal_;
    std::function<void()> fin_;
    bool revirtiendo_ = false;
    bool mostrando_ = false;
    bool terminado_ = false;
    bool ajustando_ = false;
    bool otraVez_ = false;

    QTableView* wwDBGrid1 = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnQuitar = nullptr;
    QGroupBox* gbGenerales = nullptr;
    QCheckBox* cheImpComponentes = nullptr;
    QCheckBox* cheDsctos = nullptr;
    QCheckBox* cheIntercambio = nullptr;
    QCheckBox* cheVistaPrevia = nullptr;
    QCheckBox* cheClaveVendedor = nullptr;
    QCheckBox* cheTodaslascajas = nullptr;
    QGroupBox* opMostrar = nullptr;
    QRadioButton* opMostrarClave = nullptr;  // item 0
    QRadioButton* opMostrarNombre = nullptr; // item 1
    QComboBox* dbRolesClaves = nullptr;
    QLabel* lblFondo = nullptr;
    QPushButton* Shape1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* btnSalir = nullptr; // closes as Escape and the close box do
    QColorDialog* dlgColor = nullptr;
};
