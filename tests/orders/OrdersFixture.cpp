/*
 * Builds the module's test company once and gives each test stations and reads on it. company()
 * makes the data folder through moduleCompany with the price-refusing trigger script and a
 * callback that fills the catalogue through Mundo inside a transaction. Station opens its own
 * connection and transaction on that company, then builds the order core and binds it like a
 * terminal. column and scalar read outside any station, so they see only committed rows, while
 * scalar(Station&) and lineColumn read inside the station's transaction and also see its unsaved
 * lines.
 */
#include "orders/OrdersFixture.h"

#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/Peek.h"

namespace ordtest {

namespace {

// The database refuses a new price for a line whose note says so (a failure in the middle of a
// re-pricing).
const char* const kPrecioFijo = R"SQL(
CREATE EXCEPTION ZV_PRUEBA_PRECIO 'Precio rechazado por la prueba';
SET TERM ^ ;
CREATE TRIGGER ZV_PRUEBA_PRECIO_BU FOR ZORVAN_OVT_TEMP_DET ACTIVE BEFORE UPDATE POSITION 10 AS
BEGIN
  IF (NEW.NOTAS = 'precio fijo' AND NEW.PRECIO_UNITARIO IS DISTINCT FROM OLD.PRECIO_UNITARIO) THEN
    EXCEPTION ZV_PRUEBA_PRECIO;
END^
SET TERM ; ^
)SQL";

// Tax, price lists, article lines and key roles are made first because the articles, customers and
// folders below refer to their ids.
void catalogo(zvtest::Mundo& w) {
    const int iva = w.impuesto(QStringLiteral("IVA OV 16"), 16);
    w.lista({.nombre = QStringLiteral("Lista OV terminal"), .posicion = 90, .id = kLista});
    w.lista({.nombre = QStringLiteral("Lista OV cliente"), .posicion = 91, .id = kListaCliente});
    const int bebidas = w.linea(QStringLiteral("Línea OV bebidas"));
    const int panaderia = w.linea(QStringLiteral("Línea OV panadería"));
    w.rolClaveArticulo(QStringLiteral("Rol OV botón"), kRolBoton);
    w.rolClaveArticulo(QStringLiteral("Rol OV otro"), kRolOtro);

    // Every article of the catalogue carries the tax and is in the first folder.
    const auto plano = [&](int id, const char* nombre, int linea, std::vector<zvtest::Clave> claves,
                           std::vector<zvtest::Precio> precios, const QString& estatus = {}) {
        return w.articulo({.nombre = QString::fromUtf8(nombre),
                           .claves = std::move(claves),
                           .linea = linea,
                           .precios = std::move(precios),
                           .impuestos = {iva},
                           .estatus = estatus,
                           .id = id});
    };
    // Two keys of the button role give kCafe two buttons in key mode, and 750CAF can be found only
    // through the other role; 100 with 16 % tax is 116.00.
    plano(kCafe, "OV Café", bebidas, {{"CAF", kRolBoton}, {"CAFG", kRolBoton}, {"750CAF", kRolOtro}},
          {{kLista, 100}, {kListaCliente, 90}});
    plano(kPan, "OV Pan", panaderia, {{"PAN", kRolBoton}}, {{kLista, 43.10}, {kListaCliente, 40}});
    // Status "B" here and the zero price of kGratis on the next line are the two articles the
    // folder buttons and the key lookup must leave out.
    plano(kBaja, "OV Baja", panaderia, {{"BAJA", kRolBoton}}, {{kLista, 10}}, QStringLiteral("B"));
    plano(kGratis, "OV Gratis", panaderia, {{"GRATIS", kRolBoton}}, {{kLista, 0}});
    plano(kSinRol, "OV Sin rol", panaderia, {{"SINROL", kRolOtro}}, {{kLista, 20}});
    // kGemeloA and kGemeloB share the key GEMELO, so a lookup of it returns two rows and is not
    // found.
    plano(kGemeloA, "OV Gemelo A", panaderia, {{"GEMELO", kRolBoton}}, {{kLista, 30}});
    plano(kGemeloB, "OV Gemelo B", panaderia, {{"GEMELO", kRolBoton}}, {{kLista, 31}});
    // The same key under both roles gives two rows for one article.
    plano(kDoble, "OV Doble", panaderia, {{"DOBLE", kRolBoton}, {"DOBLE", kRolOtro}}, {{kLista, 25}});
    w.articulo({.nombre = QStringLiteral("OV Paquete"),
                .claves = {{"PAQ", kRolBoton}},
                .linea = panaderia,
                .precios = {{kLista, 150}},
                .impuestos = {iva},
                .juego = true,
                .id = kPaquete});
    plano(kGalleta, "OV Galleta", panaderia, {{"GAL", kRolBoton}}, {{kLista, 10}});
    // The later call raises the discount to 10 % from 3 units.
    w.descuentoVolumen(kGalleta, 2, 5);
    w.descuentoVolumen(kGalleta, 3, 10);

    // Only articles of the bebidas line get 10 % off, so kCafe's 116.00 nets 104.40 while kPan
    // stays at 50.00.
    w.cliente(
        {.nombre = kNombreMostrador, .descuentos = {{.linea = bebidas, .porcentaje = 10}}, .id = kMostrador});
    // Its own kCafe price of 80 becomes 92.80 with tax, and the 5 % discount brings it to 88.16;
    // other articles come from kListaCliente.
    w.cliente({.nombre = QStringLiteral("OV Cliente preferente"),
               .lista = kListaCliente,
               .descuentos = {{.porcentaje = 5}},
               .precios = {{kCafe, 80}},
               .id = kPreferente});

    // Seller PINs as the module keeps them (OV Carla has none).
    w.vendedor({.nombre = QStringLiteral("OV Ana"),
                .estacion = zvtest::EnEstacion::Activo,
                .pin = 1234,
                .id = kVendedor});
    w.vendedor({.nombre = QStringLiteral("OV Beto"),
                .estacion = zvtest::EnEstacion::Inactivo,
                .pin = 5678,
                .id = kVendedorInactivo});
    w.vendedor({.nombre = QStringLiteral("OV Carla"),
                .estacion = zvtest::EnEstacion::Activo,
                .id = kVendedorSinClave});

    // kCombo is created after this, so it is in no folder.
    w.folder({.nombre = kFolderTodo,
              .posicion = 1,
              .articulos = {kCafe, kPan, kBaja, kGratis, kSinRol, kGemeloA, kGemeloB, kDoble, kPaquete,
                            kGalleta}});
    w.folder({.nombre = kFolderPan, .posicion = 2, .articulos = {kPan}});

    // A kit with components and substitutes, in no folder.
    w.articulo({.nombre = QStringLiteral("OV Combo"),
                .claves = {{"COMBO", kRolBoton}},
                .linea = panaderia,
                .precios = {{kLista, 120}, {kListaCliente, 100}},
                .impuestos = {iva},
                .componentes = {{kCafe, 1}, {kPan, 2}},
                .id = kCombo});
    // Either call lets kPan in kCombo be exchanged, for kGalleta or for kGemeloA.
    w.intercambio(kCombo, kPan, kGalleta);
    w.intercambio(kCombo, kPan, kGemeloA);
}

} // namespace

const zvtest::DataFolder& company() {
    // A function-local static is built on the first call and then shared by every test in the
    // process.
    static const zvtest::DataFolder f = zvtest::moduleCompany(
        QStringLiteral("orders"), QString::fromUtf8(kPrecioFijo), [](db::Database& d, db::Transaction& t) {
            zvtest::Mundo w(d, t);
            catalogo(w);
        });
    return f;
}

Station::Station(AjustesEstacion a) {
    db = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    // The transaction is started before the core is built, because the core takes both the
    // connection and this transaction.
    trans = std::make_unique<db::Transaction>(*db);
    trans->start();
    core = std::make_unique<orders::TomaOrdenes>(*db, *trans);
    orders::Estacion& e = core->estacion();
    e.terminalId = kTerminal;
    e.precioEmpresaId = kLista;
    // "C" makes buttons by key of kRolBoton and "N" makes them by name.
    e.modoBotones = a.botonesConClave ? QStringLiteral("C") : QStringLiteral("N");
    e.rolClaveBoton = kRolBoton;
    e.calculaDscto = a.calculaDscto;
    // A new order starts with the walk-in customer, who is also the station's current customer.
    e.clienteEventual = kMostrador;
    e.cliente = kMostrador;
}

QVariantList column(const QString& sql) {
    return zvtest::column(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(const QString& sql) {
    return zvtest::scalar(company().companyDb(zvtest::kCompanyDemo), sql);
}

QVariant scalar(Station& s, const QString& sql) {
    return zvtest::scalarIn(*s.db, *s.trans, sql);
}

QVariant lineColumn(Station& s, int lineId, const QString& column) {
    // The column name is spliced into the text and the line id is bound as a parameter.
    return zvtest::scalarIn(
        *s.db, *s.trans,
        QStringLiteral("select %1 from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = :ID").arg(column),
        {{QStringLiteral("ID"), lineId}});
}

} // namespace ordtest
