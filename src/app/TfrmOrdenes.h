#pragma once

#include "app/core/ConexionEmpresa.h"
#include "terminals/binding/Puesto.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace app {
class Screens;
}
namespace orders {
class TomaOrdenes;
}
namespace terminals {
class Vinculacion;
class RegistroTerminal;
} // namespace terminals
namespace orders {
class DiarioOrden;
}
class QTimer;
class PantallaOrden;
struct OrdenGuardada;

// The order screen, the program's main window. It owns the shared connection to the company
// database and drives the start-up sequence on its first showing and the close sequence.
// Its operations live in several files, one group each (TfrmOrdenes_startup.cpp: start-up,
// connection and close; later groups add theirs).
class TfrmOrdenes : public QMainWindow {
    Q_OBJECT
    // First, so that the references below bind to a connection that exists.
    app::ConexionEmpresa conexion_;

public:
    explicit TfrmOrdenes(app::Screens& screens);
    ~TfrmOrdenes() override;

    app::Screens& screens() const { return screens_; }

    // --- start-up state (written by login and company selection)
    bool Conecto = false;
    bool SeleccionoEmpresa = false;
    bool INICIADO = false;
    QString Ruta;    // data folder as the server sees it, ending with a separator
    QString Usuario; // exactly as typed at login
    QString Pass;    // exactly as typed; held in memory only
    QString Empresa; // company short name

    // --- the station's state: the bound terminal with its register, cashier, warehouse, price
    // list, printer and the module settings, read once at binding and passed down from here
    // (idTerminal 0 while none is bound).
    const terminals::Puesto& puesto() const { return puesto_; }
    // The state alone, without reaching the screens (aplicarPuesto does both): for tests that
    // stand a station up without binding it.
    void fijarPuesto(const terminals::Puesto& p) { puesto_ = p; }

    // --- the shared connection, its main transaction and the general-purpose query (owned and
    // ended by app::ConexionEmpresa; screens borrow them)
    db::Database& ibBd = conexion_.ibBd;
    db::Transaction& ibTrans = conexion_.ibTrans;
    db::Query& ibVarios = conexion_.ibVarios;
    app::ConexionEmpresa& conexion() { return conexion_; }

    // --- status bar estBarra: six panels (the path gives way; the others read whole)
    static constexpr int kPanels = 6;
    void setPanel(int i, const QString& text);
    QString panel(int i) const;
    // "Último folio: <folio>" in the menu bar's corner after every saved order whose document was
    // made, whatever the printer; an empty folio hides it.
    void MostrarUltimoFolio(const QString& folio);
    // The text shown, or "" while hidden.
    QString ultimoFolio() const;

    // "Información": the information box.
    void AcercaDe1Click();

    // --- order entry (TfrmOrdenes_orden.cpp)
    // Sets the working area as the central widget and connects the menu to it; run once,
    // after every screen exists.
    void montarPantalla();
    orders::TomaOrdenes& toma() const { return *toma_; }
    PantallaOrden& pantalla() const { return *pantalla_; }
    // "Configuracion" menu commands, each behind the access check.
    void Configuracin1Click();
    void Folders1Click();
    void Usuarios2Click();
    void Usuarios1Click(); // TfrmOrdenes_vendedores.cpp
    void ReimprimirClick();
    // "Configuracion" > "Intercambios": exchange programming (TfrmOrdenes_intercambios.cpp).
    void Intercambios1Click();
    // "Modificar Reportes": the ticket designer on either template (TfrmOrdenes_reportes.cpp).
    void icketsincomponentes1Click();
    void icketconcomponentes1Click();
    // "Intercambios" on the current line of the open order.
    void IntercambiosClick();

    // --- saved orders left without a document (TfrmOrdenes_pendientes.cpp)
    // "Órdenes sin documento": lists them and makes the chosen one's document as "Guardar" does.
    void OrdenesSinDocumento1Click();
    // Shows in red, in the menu bar's corner, how many there are (nothing when there are none).
    void MostrarOrdenesSinDocumento();
    // The same with a count already read.
    void MostrarPendientes(int n);
    QLabel* avisoPendientes() const { return estPendientes_; }

    // --- start-up and close (TfrmOrdenes_startup.cpp)
    // Runs the start-up stages in order; throws base::ProgramEnd where the program ends.
    void SecuenciaInicio();
    // Opens the shared connection to Ruta + Empresa + ".fdb" and starts the main transaction.
    void Conexion();
    // Rolls back an open order, releases the terminal, commits and closes the connection.
    void SecuenciaCierre();
    bool cierreHecho() const { return closed_; }

    // --- later stages of the start-up sequence (each in the file of its group)
    void ValidarMetadatos();
    bool ValidarConfiguracion();
    void CargaTerminal(int IdTerminalP, bool ValidacionPrev);
    void MostrarSelCaja();
    void CargarLogEmp();
    void CargarFolders();
    void CargarVendedores();
    // The ERP's walk-in customer (ends the program when it is not declared).
    int Cliente_Eventual();
    // Copies a bound terminal into the station values, the working area and the dialogs.
    void aplicarPuesto(const terminals::Puesto& p);

    // --- a lost connection, the station's records, no idle transaction (TfrmOrdenes_conexion.cpp)
    // The connection is gone: says so once and offers "Reconectar" (as often as asked) or
    // "Salir" (the close sequence as far as it goes without a database, then the end).
    void ConexionPerdida();
    // Attaches again with the same credentials, takes the terminal back, reloads the lists and
    // brings back the open order from the journal. Throws db::Error while the server is away.
    void Reconectar();
    // The journal of this terminal's open order, when there is one: offered and restored, or
    // (an order saved without its document) its document made.
    void RecuperarOrden();
    // "Salir" on the order screen.
    void pbtnSalirClick();
    // Seconds an attach waits for a server that does not answer.
    static constexpr int kEsperaConexion = app::ConexionEmpresa::kEsperaConexion;
    // How often an idle main transaction is ended (ms).
    static constexpr int kOcioMs = 2000;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Main menu "Menu"; commands are connected by the group that owns them. Tests reach the items
    // by their object names (the same as these).
    QAction* Nuevo1 = nullptr;
    QAction* Cancelar1 = nullptr;
    QAction* Cobrar1 = nullptr;
    QAction* Reimprimir = nullptr;
    QAction* OrdenesSinDocumento1 = nullptr;
    QAction* AcercaDe1 = nullptr;
    QAction* mCantidad = nullptr;
    QAction* Masuno2 = nullptr;
    QAction* MenosUno2 = nullptr;
    QAction* AgregarNota1 = nullptr;
    QAction* QuitarNota2 = nullptr;
    QAction* Intercambios3 = nullptr;
    QAction* BuscarEnCatalogo1 = nullptr;
    QAction* AsignarCliente1 = nullptr;
    QAction* Configuracin1 = nullptr;
    QAction* Folders1 = nullptr;
    QAction* Intercambios1 = nullptr;
    QAction* Usuarios1 = nullptr;
    QAction* Usuarios2 = nullptr;
    QAction* icketsincomponentes1 = nullptr;
    QAction* icketconcomponentes1 = nullptr;

    void crearMenu();
    void crearBarra();
    void ajustaPanel(QLabel* l);
    void crearEsquina();
    void acomodaEsquina();

    void generarOV(const OrdenGuardada& g);
    void generarPendiente(int idOVTemp, int clienteId, int vendedorId, const QString& referencia);
    void prepararRegistros();
    void registrarTerminal();
    void escribirDiario();
    bool diarioGuardada(int idOVTemp);
    void terminarTransaccionOciosa();
    void vigilarOcio();

    terminals::Puesto puesto_;
    std::unique_ptr<terminals::RegistroTerminal> registro_;
    std::unique_ptr<orders::DiarioOrden> diario_;
    qint64 conexionAnterior_ = 0;
    QTimer* ocio_ = nullptr;
    bool reconectando_ = false;

    app::Screens& screens_;
    std::unique_ptr<orders::TomaOrdenes> toma_;
    PantallaOrden* pantalla_ = nullptr;
    std::unique_ptr<terminals::Vinculacion> vinculo_;
    // What the working area's order and line commands wait for: INICIADO and a bound terminal
    // (a start-up stopped at the configuration check leaves the screen open without one).
    bool ordenesActivas_ = false;
    std::array<QLabel*, kPanels> panels_{};
    QLabel* estPendientes_ = nullptr;
    QLabel* estUltimoFolio_ = nullptr;
    QWidget* esquina_ = nullptr;
    bool started_ = false;
    bool closed_ = false;
};
