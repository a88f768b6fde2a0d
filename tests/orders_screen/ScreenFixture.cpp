/*
 * Builds the shared test company once and starts a fresh order station on it for each test.
 * company() makes a copy of the demo company, and its setup lambda adds the screen's catalogue and
 * thirty sellers. The Estacion constructor opens its own connection and transaction on that copy
 * and sets up the order core's station. It then wires the dialogs and hooks into a new
 * PantallaOrden inside a window, reads the terminal's panel sizes, loads folders and sellers, and
 * shows the window. The read helpers query the copy either on a connection of their own or inside
 * a station's transaction, and only the second kind sees a station's uncommitted lines.
 */
#include "orders_screen/ScreenFixture.h"

#include "db/Query.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/Peek.h"
#include "ui/Modal.h"

#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace scrtest {

namespace {

// The order screen's catalogue: two folders, a walk-in customer with a discount, one terminal.
void catalogo(zvtest::Mundo& w) {
    const int iva = w.impuesto(QStringLiteral("IVA pantalla 16"), 16, kIva);
    w.lista({.nombre = QStringLiteral("Lista pantalla"), .posicion = 95, .id = kLista});
    const int cafes = w.linea(QStringLiteral("Cafés pantalla"), 0, kLineaCafes);
    const int pan = w.linea(QStringLiteral("Pan pantalla"), 0, kLineaPan);
    // Jugos gets no fixed id, and only the café line carries the walk-in customer's discount.
    const int jugos = w.linea(QStringLiteral("Jugos pantalla"));
    w.rolClaveArticulo(QStringLiteral("Rol botón pantalla"), kRolBoton);
    // Each article gets its key under the button role, a price on the single list and the 16 %
    // tax; estatus stays empty and juego false unless given.
    const auto articulo = [&](int id, const char* nombre, int linea, const char* clave, double precio,
                              bool juego = false, const QString& estatus = {}) {
        w.articulo({.nombre = QString::fromUtf8(nombre),
                    .claves = {{QString::fromUtf8(clave), kRolBoton}},
                    .linea = linea,
                    .precios = {{kLista, precio}},
                    .impuestos = {iva},
                    .estatus = estatus,
                    .juego = juego,
                    .id = id});
    };
    articulo(kCafe, "Café de olla", cafes, "CAFE", 100);
    articulo(kConcha, "Concha de vainilla", pan, "CONCHA", 43.10);
    articulo(kJugo, "Jugo verde", jugos, "JUGO", 30);
    // Two articles share the key GEMELO, so a lookup by it finds both.
    articulo(910104, "Gemelo uno", pan, "GEMELO", 20);
    articulo(910105, "Gemelo dos", pan, "GEMELO", 21);
    articulo(kPaquete, "Paquete desayuno", pan, "PAQ", 150, true);
    // Status 'B', which makes the key lookup reject BAJA.
    articulo(910107, "Dado de baja", pan, "BAJA", 10, false, QStringLiteral("B"));

    // The only discount, 10 % on the café line, is what turns Café's 116.00 into 104.40.
    w.cliente(
        {.nombre = kNombreMostrador, .descuentos = {{.linea = cafes, .porcentaje = 10}}, .id = kMostrador});

    // The constructor reads these page sizes back into the folder and product grids.
    w.terminal({.caja = QStringLiteral("Caja pantalla"),
                .foldersFilas = 2,
                .foldersColumnas = 4,
                .productosFilas = 4,
                .productosColumnas = 4,
                .impresora = {},
                .id = kTerminal});

    // Positions -2 and -1 put these two folders first, Bebidas ahead of Panadería, as the first
    // test expects.
    w.folder({.nombre = kFolderBebidas,
              .posicion = -2,
              .articulos = {kCafe, kJugo, kPaquete},
              .id = kFolderBebidasId});
    w.folder({.nombre = kFolderPan, .posicion = -1, .articulos = {kConcha}});
}

// In name order, so index 0 is the first seller by name and gets kPrimerVendedor, which is
// kAdriana.
const char* const kVendedores[kNumVendedores] = {
    "Adriana Robles", "Alberto Ibarra", "Beatriz Solís", "Bruno Cárdenas", "Carla Méndez",   "Carlos Ortega",
    "Daniela Vega",   "Diego Fuentes",  "Elena Campos",  "Emilio Rangel",  "Fernanda Luna",  "Gabriel Ochoa",
    "Hilda Navarro",  "Iván Salas",     "Jimena Pardo",  "Jorge Lozano",   "Karen Villa",    "Leonardo Paz",
    "Lucía Serrano",  "Manuel Toledo",  "Mariana Reyes", "Nicolás Bravo",  "Olga Castro",    "Pablo Guerra",
    "Paula Rivas",    "Raúl Esquivel",  "Sofía Rosales", "Tomás Aguirre",  "Valeria Montes", "Ximena Duarte"};

// Thirty active sellers, password 1000 + n.
void addSellers(zvtest::Mundo& w) {
    // With n from 0, pins run 1001 to 1030 and ids 910401 to 910430.
    for (int n = 0; n < kNumVendedores; ++n)
        w.vendedor({.nombre = QString::fromUtf8(kVendedores[n]),
                    .estacion = zvtest::EnEstacion::Activo,
                    .pin = 1001 + n,
                    .id = kPrimerVendedor + n});
}

} // namespace

const zvtest::DataFolder& company() {
    // A function-local static is built once per process, then reused by every station and read
    // helper; the lambda fills the copy inside the builder's transaction.
    static const zvtest::DataFolder f =
        zvtest::moduleCompany(QStringLiteral("order_screen"), {}, [](db::Database& d, db::Transaction& t) {
            zvtest::Mundo w(d, t);
            catalogo(w);
            addSellers(w);
        });
    return f;
}

Estacion::Estacion(Opciones o, QSize tamano) {
    db = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    trans = std::make_unique<db::Transaction>(*db);
    // The transaction is started before the order core is built on it; everything the screen
    // writes stays uncommitted in it.
    trans->start();
    toma = std::make_unique<orders::TomaOrdenes>(*db, *trans);
    orders::Estacion& e = toma->estacion();
    e.terminalId = kTerminal;
    e.precioEmpresaId = kLista;
    // "C" when botonesConClave is set, otherwise "N".
    e.modoBotones = o.botonesConClave ? QStringLiteral("C") : QStringLiteral("N");
    e.rolClaveBoton = kRolBoton;
    e.calculaDscto = o.calculaDscto;
    e.clienteEventual = kMostrador;
    // The walk-in customer is also the current one, so product taps are priced with its 10 % café
    // discount.
    e.cliente = kMostrador;

    ventana = std::make_unique<QWidget>();
    ventana->setObjectName(QStringLiteral("ventanaPrueba"));
    ventana->resize(tamano);
    PantallaOrden::Dependencias deps{frmMensaje,    frmUnidades,     frmNota,       frmReferencia,
                                     frmVendedores, frmPassVendedor, ordenesActivas};
    // Each order the screen saves is recorded in guardadas for tests to inspect.
    deps.GenerarOV = [this](const OrdenGuardada& g) { guardadas.push_back(g); };
    deps.SeleccionaCliente = [this](QString& nombre) {
        // An unset hook yields 0 here and an empty QString for the catalogue.
        return seleccionaCliente ? seleccionaCliente(nombre) : 0;
    };
    deps.BuscarCatalogo = [this] { return buscarCatalogo ? buscarCatalogo() : QString(); };
    // The screen is a Qt child of ventana, which deletes it; p only points at it.
    p = new PantallaOrden(*toma, std::move(deps), ventana.get());

    // What binding the terminal and the rest of start-up do for the screen.
    db::Query q(*db, *trans);
    // Reads the terminal's panel sizes inside the station's transaction, giving 2 x 4 folders and
    // 4 x 4 products.
    q.setSql(QStringLiteral("select * from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = :ID"));
    q.setParam(QStringLiteral("ID"), kTerminal);
    q.open();
    p->setPanelFolders(q.field(QStringLiteral("PANEL_FLDR_FILA")).asInteger(),
                       q.field(QStringLiteral("PANEL_FLDR_COLUMNA")).asInteger());
    p->setPanelProductos(q.field(QStringLiteral("PANEL_PROD_FILA")).asInteger(),
                         q.field(QStringLiteral("PANEL_PROD_COLUMNA")).asInteger());
    q.close();
    p->CargarFolders();
    p->CargarVendedores(o.usaClaveVendedor);

    auto* lay = new QVBoxLayout(ventana.get());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(p);
    ventana->show();
    // Waits until the window is exposed so visibility and geometry checks in the tests hold, and
    // throws if it never is.
    if (!QTest::qWaitForWindowExposed(ventana.get()))
        throw std::runtime_error("the station's window was not shown");
}

Estacion::~Estacion() {
    ventana.reset(); // the screen goes before the core it works on
}

QVariantList column(const QString& sql) {
    // Goes through company() on a connection of its own, so it sees only committed data, never a
    // station's open lines.
    return zvtest::column(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(const QString& sql) {
    return zvtest::scalar(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(Estacion& s, const QString& sql) {
    // Uses the station's own connection and transaction, so the station's uncommitted lines are
    // visible.
    return zvtest::scalarIn(*s.db, *s.trans, sql);
}

} // namespace scrtest
