#include "orders_screen/ScreenFixture.h"

#include "db/Query.h"
#include "schema/Claves.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "ui/Modal.h"

#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace scrtest {

namespace {

const char* const kCatalogue = R"SQL(
UPDATE OR INSERT INTO MONEDAS (MONEDA_ID, NOMBRE, TIPO_CAMBIO) VALUES (1, 'Peso', 1) MATCHING (MONEDA_ID);
INSERT INTO IMPUESTOS (IMPUESTO_ID, NOMBRE, PCTJE_IMPUESTO) VALUES (910001, 'IVA pantalla 16', 16);
INSERT INTO PRECIOS_EMPRESA (PRECIO_EMPRESA_ID, NOMBRE, POSICION) VALUES (910001, 'Lista pantalla', 95);
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE) VALUES (910001, 'Cafés pantalla');
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE) VALUES (910002, 'Pan pantalla');
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE) VALUES (910003, 'Jugos pantalla');
INSERT INTO ROLES_CLAVES_ARTICULOS (ROL_CLAVE_ART_ID, NOMBRE) VALUES (910001, 'Rol botón pantalla');

INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910101, 'Café de olla', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910102, 'Concha de vainilla', 910002);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910103, 'Jugo verde', 910003);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910104, 'Gemelo uno', 910002);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910105, 'Gemelo dos', 910002);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO) VALUES (910106, 'Paquete desayuno', 910002, 'S');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ESTATUS) VALUES (910107, 'Dado de baja', 910002, 'B');

INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910101, 'CAFE', 910101, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910102, 'CONCHA', 910102, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910103, 'JUGO', 910103, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910104, 'GEMELO', 910104, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910105, 'GEMELO', 910105, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910106, 'PAQ', 910106, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910107, 'BAJA', 910107, 910001);

INSERT INTO IMPUESTOS_ARTICULOS (ARTICULO_ID, IMPUESTO_ID) SELECT ARTICULO_ID, 910001 FROM ARTICULOS WHERE ARTICULO_ID BETWEEN 910101 AND 910199;
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910101, 910001, 100);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910102, 910001, 43.10);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910103, 910001, 30);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910104, 910001, 20);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910105, 910001, 21);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910106, 910001, 150);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910107, 910001, 10);

INSERT INTO CLIENTES (CLIENTE_ID, NOMBRE) VALUES (910301, 'Mostrador pantalla');
INSERT INTO DSCTOS_CLIENTES (DSCTO_CLIENTE_ID, CLIENTE_ID, LINEA_ARTICULO_ID, PCTJE_DSCTO) VALUES (910601, 910301, 910001, 10);

INSERT INTO ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, ESTATUS, NUM_COPIAS) VALUES (910001, 'Caja pantalla', 2, 4, 4, 4, 'L', 1);

INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910201, 'Bebidas', -2);
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910202, 'Panadería', -1);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910201, 910101);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910201, 910103);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910201, 910106);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910202, 910102);
)SQL";

const char* const kVendedores[kNumVendedores] = {
    "Adriana Robles", "Alberto Ibarra", "Beatriz Solís", "Bruno Cárdenas", "Carla Méndez",   "Carlos Ortega",
    "Daniela Vega",   "Diego Fuentes",  "Elena Campos",  "Emilio Rangel",  "Fernanda Luna",  "Gabriel Ochoa",
    "Hilda Navarro",  "Iván Salas",     "Jimena Pardo",  "Jorge Lozano",   "Karen Villa",    "Leonardo Paz",
    "Lucía Serrano",  "Manuel Toledo",  "Mariana Reyes", "Nicolás Bravo",  "Olga Castro",    "Pablo Guerra",
    "Paula Rivas",    "Raúl Esquivel",  "Sofía Rosales", "Tomás Aguirre",  "Valeria Montes", "Ximena Duarte"};

// Thirty active sellers, password 1000 + n.
void addSellers(db::Database& d, db::Transaction& t) {
    db::Query v(d, t);
    v.setSql(QStringLiteral("INSERT INTO VENDEDORES (VENDEDOR_ID, NOMBRE) VALUES (:ID, :NOMBRE)"));
    db::Query z(d, t);
    z.setSql(QStringLiteral("INSERT INTO ZORVAN_OVT_VENDEDORES (ZORVAN_VED_ID, VENDEDOR, ACTIVO) "
                            "VALUES (:ID, :NOMBRE, 'S')"));
    for (int n = 0; n < kNumVendedores; ++n) {
        for (db::Query* q : {&v, &z}) {
            q->setParam(QStringLiteral("ID"), kPrimerVendedor + n);
            q->setParam(QStringLiteral("NOMBRE"), QString::fromUtf8(kVendedores[n]));
        }
        v.exec();
        z.exec();
        // The PIN as the module keeps it.
        schema::guardarClave(d, t, schema::TipoClave::Vendedor, kPrimerVendedor + n,
                             QString::number(1001 + n));
    }
}

} // namespace

const zvtest::DataFolder& company() {
    static const zvtest::DataFolder f =
        zvtest::moduleCompany(QStringLiteral("order_screen"), QString::fromUtf8(kCatalogue), addSellers);
    return f;
}

Estacion::Estacion(Opciones o, QSize tamano) {
    db = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    trans = std::make_unique<db::Transaction>(*db);
    trans->start();
    toma = std::make_unique<orders::TomaOrdenes>(*db, *trans);
    orders::Estacion& e = toma->estacion();
    e.terminalId = kTerminal;
    e.precioEmpresaId = kLista;
    e.modoBotones = o.botonesConClave ? QStringLiteral("C") : QStringLiteral("N");
    e.rolClaveBoton = kRolBoton;
    e.calculaDscto = o.calculaDscto;
    e.clienteEventual = kMostrador;
    e.cliente = kMostrador;

    ventana = std::make_unique<QWidget>();
    ventana->setObjectName(QStringLiteral("ventanaPrueba"));
    ventana->resize(tamano);
    PantallaOrden::Dependencias deps{frmMensaje,    frmUnidades,     frmNota,       frmReferencia,
                                     frmVendedores, frmPassVendedor, ordenesActivas};
    deps.GenerarOV = [this](const OrdenGuardada& g) { guardadas.push_back(g); };
    deps.SeleccionaCliente = [this](QString& nombre) {
        return seleccionaCliente ? seleccionaCliente(nombre) : 0;
    };
    deps.BuscarCatalogo = [this] { return buscarCatalogo ? buscarCatalogo() : QString(); };
    p = new PantallaOrden(*toma, std::move(deps), ventana.get());

    // What binding the terminal and the rest of start-up do for the screen.
    db::Query q(*db, *trans);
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
    if (!QTest::qWaitForWindowExposed(ventana.get()))
        throw std::runtime_error("the station's window was not shown");
}

Estacion::~Estacion() {
    ventana.reset(); // the screen goes before the core it works on
}

QVariantList column(const QString& sql) {
    return zvtest::column(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(const QString& sql) {
    return zvtest::scalar(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(Estacion& s, const QString& sql) {
    return zvtest::scalarIn(*s.db, *s.trans, sql);
}

} // namespace scrtest
