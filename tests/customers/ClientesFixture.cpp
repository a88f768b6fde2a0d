/*
 * Builds the customer data that the customer-screen tests share, and a station whose customer
 * assignment runs the real search dialog and editor. prepara fills the order screen's company once
 * per process through a function-local static, then points the home folder at a temporary
 * directory so CONFIG.INI writes stay private to the test run. Estacion calls prepara through the
 * comma operator before its scrtest::Estacion member is built, so the rows exist before any
 * connection of the station opens. filas and busca then drive the search dialog only through the
 * object names of its controls.
 */
#include "customers/ClientesFixture.h"

#include "base/Home.h"
#include "support/Controles.h"
#include "support/Mundo.h"
#include "support/Peek.h"
#include "support/Scripted.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace clitest {

namespace {
// The builder handed to zvtest::construye. Every row the tests query gets a fixed id from the
// header, and each customer's principal address id is numerically equal to the customer id (Arcos
// 920001 … SinDir 920004); that is why the tests can read DIRS_CLIENTES by DIR_CLI_ID = 920002 for
// Esperanza.
void clientes(zvtest::Mundo& w) {
    // The key roles come from the world rather than from constants; each entry in .claves pairs a
    // key text with one of these two roles.
    const int principal = w.rolPrincipalCliente();
    const int alterna = w.rolAlternoCliente();
    const int pais = w.pais(QStringLiteral("País prueba"), QStringLiteral("PP"), kPais);
    const int estado = w.estado(QStringLiteral("Estado prueba"), QStringLiteral("EP"), pais, kEstado);
    // No id is passed here, so this state's id is unknown to the tests; they read it back through
    // CIUDADES and require it to differ from kEstado.
    const int otroEstado = w.estado(QStringLiteral("Otro estado"), QStringLiteral("OE"), pais);
    w.ciudad(QStringLiteral("Ciudad Prueba"), estado, kCiudad);
    w.ciudad(QStringLiteral("Otra Ciudad"), otroEstado, kOtraCiudad);

    // Only Los Arcos uses this list; the other customers use the terminal's list scrtest::kLista.
    const int arcos =
        w.lista({.nombre = QStringLiteral("Lista Los Arcos"), .posicion = 96, .id = kListaArcos});
    w.precio(scrtest::kCafe, {arcos, 80});
    w.precio(scrtest::kConcha, {arcos, 40});

    // Two keys give this customer two rows in a key or name search. Its address carries the full
    // set of columns so the editor tests can read each one back and check that a save keeps them.
    w.cliente({.nombre = QStringLiteral("Restaurante Los Arcos"),
               .lista = arcos,
               .claves = {{"ARCOS-01", principal}, {"ALT-ARCOS", alterna}},
               .contacto = QStringLiteral("Lupita"),
               .limiteCredito = 5000,
               .direcciones = {{.ciudad = kCiudad,
                                .principal = true,
                                .calle = QStringLiteral("Reforma 120 Centro"),
                                .nombreCalle = QStringLiteral("Reforma"),
                                .numExterior = QStringLiteral("120"),
                                .colonia = QStringLiteral("Centro"),
                                .codigoPostal = QStringLiteral("06000"),
                                .telefono = QStringLiteral("555-0101"),
                                .consignatario = QStringLiteral("Recepción Arcos"),
                                .via = w.predeterminado(QStringLiteral("VIAS_EMBARQUE"),
                                                        QStringLiteral("VIA_EMBARQUE_ID")),
                                .id = 920001}},
               .id = kArcos});
    // Address with only a street, a postal code and a city; the street text goes into both the
    // composed column and the street-name column. The caller chooses whether the address is
    // principal and whether it carries state and country.
    const auto calle = [](const char* nombre, const char* cp, bool principalDir, bool estadoYPais, int id) {
        return zvtest::Direccion{.ciudad = kCiudad,
                                 .principal = principalDir,
                                 .calle = QLatin1String(nombre),
                                 .nombreCalle = QLatin1String(nombre),
                                 .codigoPostal = QLatin1String(cp),
                                 .estadoYPais = estadoYPais,
                                 .id = id};
    };
    w.cliente({.nombre = QStringLiteral("Abarrotes La Esperanza"),
               .lista = scrtest::kLista,
               .claves = {{"ESPE-77", principal}},
               .descuentos = {{.linea = scrtest::kLineaCafes, .porcentaje = 20}},
               .direcciones = {calle("Hidalgo", "45000", true, true, 920002)},
               .id = kEsperanza});
    // No .claves, so this customer has no key rows: a key search never lists it, while a name
    // search shows it with an empty key.
    w.cliente({.nombre = QStringLiteral("Cocina Sin Claves"),
               .lista = scrtest::kLista,
               .direcciones = {calle("Morelos", "45100", true, true, 920003)},
               .id = kSinClaves});
    // This customer's only address is neither principal nor given a state and country, so the
    // editor loads an empty street and its save has to add a principal address.
    w.cliente({.nombre = QStringLiteral("Papelería Sin Dirección"),
               .lista = scrtest::kLista,
               .claves = {{"SINDIR", principal}},
               .direcciones = {calle("Bodega", "45200", false, false, 920004)},
               .id = kSinDir});

    // Branch, warehouse, cash register and cashier give the station somewhere to work; only the
    // ids fixed in the header are used by the tests.
    const int sucursal = w.sucursal(QStringLiteral("Sucursal clientes"));
    const int almacen = w.almacen(QStringLiteral("Almacén clientes"), sucursal, kAlmacen);
    w.caja({.nombre = QStringLiteral("Caja clientes"),
            .almacen = almacen,
            .serie = QStringLiteral("CL"),
            .id = kCaja});
    w.cajero(QStringLiteral("Cajera clientes"), kCajero);
}
} // namespace

void prepara() {
    // A static initialised by a lambda runs the body once per process, even when prepara is called
    // from many tests; later calls only read the flag.
    static const bool hecho = [] {
        zvtest::construye(scrtest::company().companyDb(zvtest::kCompanyDemo), clientes);
        // CONFIG.INI of the tests' own.
        static QTemporaryDir home;
        // The directory object is static, so it lives until the process ends and the home path set
        // here stays valid for every later test.
        base::Home::set(home.path());
        return true;
    }();
    (void)hecho;
}

// The comma operator runs prepara before s is constructed. Members are built in declaration order
// (s, frmCliente, frmBuscar), which matters here: frmCliente uses s.db, and frmBuscar takes a
// search core on s.db and s.trans plus frmCliente.
Estacion::Estacion(scrtest::Opciones o)
    : s((prepara(), o)), frmCliente(*s.db, s.frmMensaje),
      frmBuscar(std::make_unique<customers::BusquedaClientes>(*s.db, *s.trans), frmCliente) {
    // The order screen's assignment calls this hook, which shows the real search dialog. It
    // returns the chosen customer id (0 when nothing was chosen) and passes the chosen name back
    // through the out-parameter.
    s.seleccionaCliente = [this](QString& nombre) {
        const int id = frmBuscar.SeleccionaCliente();
        nombre = frmBuscar.nombreElegido();
        return id;
    };
}

QVariant scalar(const QString& sql) {
    return scrtest::scalar(sql);
}

// Joins columns 0 and 1 of each grid row with '|', e.g. "ARCOS-01|Restaurante Los Arcos". A
// customer without keys comes out with an empty key part, "|Cocina Sin Claves".
QStringList filas(TfrmBuscarCliente& d) {
    QStringList out;
    const QAbstractItemModel* m = zvtest::control<QTableView>(d, QStringLiteral("dbVista"))->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
    return out;
}

// Clicking the radio button first fixes the filter for this search. The text is typed key by key
// and Enter runs the search.
void busca(TfrmBuscarCliente& d, bool porNombre, const QString& texto, int fila) {
    zvtest::control<QRadioButton>(d, porNombre ? QStringLiteral("rNombre") : QStringLiteral("rClave"))
        ->click();
    auto* edCliente = zvtest::control<QLineEdit>(d, QStringLiteral("edCliente"));
    QTest::keyClicks(edCliente, texto);
    QTest::keyClick(edCliente, Qt::Key_Return);
    // A negative row cancels after the search has run, so the search itself is still exercised.
    if (fila < 0) {
        zvtest::control<QPushButton>(d, QStringLiteral("pbtnCancelar"))->click();
        return;
    }
    auto* dbVista = zvtest::control<QTableView>(d, QStringLiteral("dbVista"));
    // The current index is set to column 0 of the requested row before "Guardar" (pbtnAgregar),
    // which takes the customer from the current row.
    dbVista->setCurrentIndex(dbVista->model()->index(fila, 0));
    zvtest::control<QPushButton>(d, QStringLiteral("pbtnAgregar"))->click();
}

} // namespace clitest
