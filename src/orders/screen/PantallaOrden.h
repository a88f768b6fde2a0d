#pragma once

#include "orders/core/OrdenTrabajo.h"
#include "orders/core/TomaOrdenes.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
namespace orders {
class ModeloLineas;
}
class TfrmMensaje;
class TfrmNota;
class TfrmPassVendedor;
class TfrmReferencia;
class TfrmUnidades;
class TfrmVendedores;
namespace ui {
class TileGrid;
}

// What "Guardar" hands on to the document generator once the order is committed.
struct OrdenGuardada {
    int IdOVTemp = 0;
    int ClienteID = 0;  // the order's customer (the walk-in one unless another was assigned)
    int VendedorID = 0; // the combo's seller
    QString Referencia;
    // Register, cashier and warehouse the document is booked on; 0: the station's own. An order
    // saved on another terminal (finished from "Órdenes sin documento") carries that terminal's.
    int CajaId = 0;
    int CajeroId = 0;
    int AlmacenId = 0;
};

// The order screen's working area: folders and product buttons, the key field, the lines of
// the open order with its total, the information panel and the footer with the order
// commands. It turns taps into calls on the order core and shows what comes back; the main
// window holds it as its central widget and connects its menu items to the public handlers.
class PantallaOrden : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        TfrmMensaje& frmMensaje;
        TfrmUnidades& frmUnidades;
        TfrmNota& frmNota;
        TfrmReferencia& frmReferencia;
        TfrmVendedores& frmVendedores;
        TfrmPassVendedor& frmPassVendedor;
        // Started (INICIADO) and bound to a terminal: order and line commands do nothing while false.
        const bool& ordenesActivas;
        // Kit lines: brings the line's exchange rows in step (ValidarIntercambio). Left empty,
        // kit lines get no exchange rows.
        orders::OrdenTrabajo::ValidarIntercambioFn ValidarIntercambio = {};
        // "Guardar" after the commit: builds, numbers and prints the document (GenerarOV).
        std::function<void(const OrdenGuardada&)> GenerarOV = {};
        // Line menu "Intercambios": the exchange dialog for the current line.
        std::function<void()> Intercambios = {};
        // "Asignar Cliente": the search dialog (SeleccionaCliente); the chosen CLIENTE_ID or 0,
        // and the name its list showed.
        std::function<int(QString& nombre)> SeleccionaCliente = {};
        // "Buscar en catalogo": the catalogue search dialog (BuscarCatalogo); the chosen key or "".
        std::function<QString()> BuscarCatalogo = {};
        // "Salir": ends the program (with or without a database).
        std::function<void()> Salir = {};
    };

    PantallaOrden(orders::TomaOrdenes& toma, Dependencias deps, QWidget* parent = nullptr);
    ~PantallaOrden() override;

    orders::TomaOrdenes& toma() const { return toma_; }
    bool ordenAbierta() const { return toma_.orden().abierta(); }

    // --- a lost connection and the order brought back from the station's journal
    // The order that was open is forgotten on the screen (its rows went with the connection).
    void OlvidaOrden();
    // Shows an order opened outside the screen's own commands (a recovered one) with its seller
    // and reference.
    void MuestraOrdenRecuperada(const QVariant& vendedorId, const QString& referencia);

    // --- the terminal's look, set when the terminal is bound
    void setPanelFolders(int filas, int columnas);   // PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA
    void setPanelProductos(int filas, int columnas); // PANEL_PROD_FILA, PANEL_PROD_COLUMNA
    void setColorSeleccion(const QColor& color);     // COLOR_SELECCION
    void setLogoEmpresa(const QPixmap& logo);

    // --- start-up stages
    // Opens the folder list at its first folder and loads that folder's buttons.
    void CargarFolders();
    // Reads the seller list in its form and sets the combo to the first seller; in password
    // mode the footer's seller controls are hidden and the seller is chosen at "Nuevo".
    void CargarVendedores(bool usaClaveVendedor);

    // --- products
    void CargarArticulos(const QString& dato);
    // The articles with that key, until one of them is picked or a folder is tapped.
    void CargarArticulosFiltroClave(const QString& dato);
    void AgregarPartida();

    // Shows the open order again after the core changed it from outside (customer assignment).
    void refrescaOrden();

public slots:
    // Folders and products.
    void botonFldrClick(int index);
    void Image1Click(); // next folder
    void Image4Click(); // previous folder
    void dbCampoClick(int index);
    // Key lookup entry points: Enter in edCodigo, the keypad image, and the catalogue search's
    // chosen key (empty: nothing happens).
    void edCodigoKeyPress();
    void imgClaveClick();
    void BuscarEnCatalogoClave(const QString& clave);
    // "Buscar en catalogo" (F4): the search's key goes through the key lookup.
    void BuscarEnCatalogo1Click();

    // Line commands ("Edicion" menu and the line menu).
    void MasUno1Click();
    void MenosUno1Click();
    void CantidadClick();
    void Nota1Click();
    void QuitarNota1Click();
    void Eliminarpartida1Click();
    // "Intercambios" on the current line (the line menu and the main menu): the exchange dialog,
    // then the lines as they came back.
    void Intercambios2Click();

    // Order commands (footer; "Archivo" > "Nuevo", "Cancelar", "Cobrar").
    void pbtnNuevoClick();
    void pbtnCobrarClick();
    void pbtnCancelClick();
    void imgVendedoresClick();
    void imgTecladoClick();
    void imgOpcionesClick();
    // "Asignar Cliente" (F3 and imgNuevoCliente).
    void AsignarCliente1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, by their names (tests reach them by object name).
    QSplitter* splFolders;
    ui::TileGrid* dbBotonFldr;
    QPushButton* Image1;
    QPushButton* Image4;
    ui::TileGrid* dbBotones;
    QLabel* imgLogEmpresa;
    QLineEdit* edCodigo;
    QPushButton* imgClave;
    QPushButton* imgOpciones;
    QLabel* lblCliente;
    QPushButton* imgNuevoCliente;
    QTableView* dbPedidos;
    QFrame* pConsulta;
    QLabel* dbNombreArt;
    QLabel* dbClaveArt;
    QLabel* dbPrecio;
    QLabel* lblDscto;
    QLabel* dbNomArticulo;
    QLabel* dbTotal;
    QLabel* imgLogoZorvan;
    QLineEdit* edReferencia;
    QPushButton* imgTeclado;
    QLabel* lblVendedor;
    QComboBox* dbVendedores;
    QPushButton* imgVendedores;
    QPushButton* pbtnCancel;
    QPushButton* pbtnNuevo;
    QPushButton* pbtnCobrar;
    QPushButton* pbtnSalir;
    // Line menu pMenu and its items.
    QMenu* pMenu;
    QAction* MasUno1;
    QAction* MenosUno1;
    QAction* Cantidad1;
    QAction* Nota1;
    QAction* QuitarNota1;
    QAction* Intercambios2;
    QAction* Eliminarpartida1;

    // Layout (PantallaOrden_layout.cpp).
    void construye();
    QWidget* construyeIzquierda();
    QWidget* construyeDerecha();
    QWidget* construyePie();
    QWidget* construyeConsulta();
    void construyeMenuLineas();
    void anchosColumnas();

    // Products and the information panel (PantallaOrden_productos.cpp).
    void muestraFolders();
    void muestraProductos();
    void productoActualCambio(int index);
    void precioNormal();
    void muestraConsulta(const orders::Producto& p);
    // After a pick among the articles a key found: the loaded folder's buttons again.
    void regresaAlFolder();
    void aplicaDescuento(const std::optional<orders::InfoDescuento>& d);
    bool busquedaClave();

    // Lines (PantallaOrden_lineas.cpp).
    void muestraLineas();
    void lineaActualCambio();
    void dbPedidosKeyDown();
    bool hayLineas() const;
    // Runs a line command and shows the lines when it changed them or failed.
    void comandoLinea(const std::function<bool()>& comando);
    void pulsacionLarga();

    // Order commands (PantallaOrden_comandos.cpp).
    bool claveVendedor();
    void seleccionaVendedor(int vendedorId);
    void muestraVendedores();
    void reinicia();
    int aviso(const messages::Aviso& a);
    // The seller combo or the reference changed: the open order's journal follows.
    void datosOrdenCambio();

    orders::TomaOrdenes& toma_;
    Dependencias deps_;
    orders::ModeloLineas* modelo_;
    QTimer* pulsacion_;
    QPoint pulsacionPos_;
    bool usaClaveVendedor_ = false;
    bool sincronizando_ = false;
    // The folder whose buttons were last loaded, and whether a key's articles replace them.
    QString folderCargado_;
    bool filtrado_ = false;
};
