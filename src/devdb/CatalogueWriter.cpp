/*
 * Builds a development database's catalogue by queuing rows on one Insert per ERP table, all on
 * the same database and transaction. Every id that is not fixed comes from a single counter,
 * take(), and the writer keeps name- or key-to-id hashes so later rows can refer to earlier ones;
 * find turns a missing name into a db::Error. Calls must follow the references: addReferenceData
 * before customers, which copy its default ids, and places, price lists, groups and lines before
 * whatever names them. setBatching and flush reach every Insert in parents-first order.
 */
#include "devdb/CatalogueWriter.h"

#include "db/Error.h"

#include <cmath>

namespace devdb {

namespace {
QVariant textOrNull(const QString& s) {
    // An empty text, a null QString included, is written as NULL rather than as an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The street text of an address: street, " " + number, "-" + inner, " " + colony.
QString streetText(const CatalogueWriter::Customer& c) {
    // Example: street "Juárez", number "12", inner "B", colony "Centro" give "Juárez 12-B Centro";
    // an empty part adds neither itself nor its separator.
    QString s = c.street;
    if (!c.number.isEmpty())
        s += QLatin1Char(' ') + c.number;
    if (!c.inner.isEmpty())
        s += QLatin1Char('-') + c.inner;
    if (!c.colony.isEmpty())
        s += QLatin1Char(' ') + c.colony;
    return s;
}
} // namespace

// Each Insert gets the database, the transaction, the table and its columns as NAME:TYPE pairs;
// each row() call below passes its values in the order of these columns, so adding or moving a
// column means changing every matching call.
struct CatalogueWriter::Statements {
    // Column types as the tables declare them (the batched statements cast to them).
    Statements(db::Database& d, db::Transaction& t)
        : moneda(d, t, QStringLiteral("MONEDAS"),
                 QStringLiteral(
                     "MONEDA_ID:INTEGER NOMBRE:VARCHAR(30) SIMBOLO:VARCHAR(5) CLAVE_FISCAL:VARCHAR(3) "
                     "ES_MONEDA_LOCAL:CHAR(1) TIPO_CAMBIO:NUMERIC(18,6)")),
          impuesto(
              d, t, QStringLiteral("IMPUESTOS"),
              QStringLiteral(
                  "IMPUESTO_ID:INTEGER NOMBRE:VARCHAR(30) PCTJE_IMPUESTO:NUMERIC(9,6) ES_PREDET:CHAR(1)")),
          rolArt(d, t, QStringLiteral("ROLES_CLAVES_ARTICULOS"),
                 QStringLiteral("ROL_CLAVE_ART_ID:INTEGER NOMBRE:VARCHAR(50) ES_PPAL:CHAR(1)")),
          rolCli(d, t, QStringLiteral("ROLES_CLAVES_CLIENTES"),
                 QStringLiteral("ROL_CLAVE_CLI_ID:INTEGER NOMBRE:VARCHAR(50) ES_PPAL:CHAR(1)")),
          pais(d, t, QStringLiteral("PAISES"),
               QStringLiteral(
                   "PAIS_ID:INTEGER NOMBRE:VARCHAR(50) NOMBRE_ABREV:VARCHAR(10) ES_PREDET:CHAR(1)")),
          estado(
              d, t, QStringLiteral("ESTADOS"),
              QStringLiteral("ESTADO_ID:INTEGER NOMBRE:VARCHAR(50) NOMBRE_ABREV:VARCHAR(10) PAIS_ID:INTEGER "
                             "ES_PREDET:CHAR(1)")),
          ciudad(d, t, QStringLiteral("CIUDADES"),
                 QStringLiteral("CIUDAD_ID:INTEGER NOMBRE:VARCHAR(50) ESTADO_ID:INTEGER ES_PREDET:CHAR(1)")),
          sucursal(d, t, QStringLiteral("SUCURSALES"),
                   QStringLiteral("SUCURSAL_ID:INTEGER NOMBRE:VARCHAR(50) ES_MATRIZ:CHAR(1)")),
          almacen(d, t, QStringLiteral("ALMACENES"),
                  QStringLiteral("ALMACEN_ID:INTEGER NOMBRE:VARCHAR(50) SUCURSAL_ID:INTEGER")),
          lista(d, t, QStringLiteral("PRECIOS_EMPRESA"),
                QStringLiteral(
                    "PRECIO_EMPRESA_ID:INTEGER NOMBRE:VARCHAR(50) POSICION:SMALLINT ES_PREDET:CHAR(1)")),
          grupo(d, t, QStringLiteral("GRUPOS_LINEAS"),
                QStringLiteral("GRUPO_LINEA_ID:INTEGER NOMBRE:VARCHAR(50)")),
          linea(d, t, QStringLiteral("LINEAS_ARTICULOS"),
                QStringLiteral("LINEA_ARTICULO_ID:INTEGER NOMBRE:VARCHAR(50) GRUPO_LINEA_ID:INTEGER")),
          articulo(d, t, QStringLiteral("ARTICULOS"),
                   QStringLiteral(
                       "ARTICULO_ID:INTEGER NOMBRE:VARCHAR(200) ES_JUEGO:CHAR(1) ES_ALMACENABLE:CHAR(1) "
                       "ESTATUS:CHAR(1) UNIDAD_VENTA:VARCHAR(20) LINEA_ARTICULO_ID:INTEGER "
                       "PCTJE_DSCTO_MAX:NUMERIC(9,6)")),
          clave(d, t, QStringLiteral("CLAVES_ARTICULOS"),
                QStringLiteral("CLAVE_ARTICULO_ID:INTEGER CLAVE_ARTICULO:VARCHAR(20) ARTICULO_ID:INTEGER "
                               "ROL_CLAVE_ART_ID:INTEGER")),
          impArt(d, t, QStringLiteral("IMPUESTOS_ARTICULOS"),
                 QStringLiteral("ARTICULO_ID:INTEGER IMPUESTO_ID:INTEGER")),
          precio(d, t, QStringLiteral("PRECIOS_ARTICULOS"),
                 QStringLiteral(
                     "ARTICULO_ID:INTEGER PRECIO_EMPRESA_ID:INTEGER PRECIO:NUMERIC(18,6) MONEDA_ID:INTEGER")),
          juego(d, t, QStringLiteral("JUEGOS_DET"),
                QStringLiteral(
                    "JUEGO_DET_ID:INTEGER ARTICULO_ID:INTEGER COMPONENTE_ID:INTEGER UNIDADES:NUMERIC(18,5) "
                    "CLAVE_ARTICULO_ID:INTEGER")),
          volumen(d, t, QStringLiteral("DSCTOS_VOLUMEN"),
                  QStringLiteral("DSCTO_VOLUMEN_ID:INTEGER ARTICULO_ID:INTEGER UNIDADES_MIN:NUMERIC(18,5) "
                                 "PCTJE_DSCTO:NUMERIC(9,6)")),
          vendedor(d, t, QStringLiteral("VENDEDORES"),
                   QStringLiteral("VENDEDOR_ID:INTEGER NOMBRE:VARCHAR(50) PCTJE_COMIS:NUMERIC(9,6)")),
          cajero(d, t, QStringLiteral("CAJEROS"), QStringLiteral("CAJERO_ID:INTEGER NOMBRE:VARCHAR(50)")),
          caja(d, t, QStringLiteral("CAJAS"),
               QStringLiteral("CAJA_ID:INTEGER NOMBRE:VARCHAR(50) ALMACEN_ID:INTEGER")),
          folio(d, t, QStringLiteral("FOLIOS_CAJAS"),
                QStringLiteral("CAJA_ID:INTEGER TIPO_DOCTO:CHAR(1) SERIE:VARCHAR(9) CONSECUTIVO:INTEGER")),
          condPago(
              d, t, QStringLiteral("CONDICIONES_PAGO"),
              QStringLiteral("COND_PAGO_ID:INTEGER NOMBRE:VARCHAR(50) DIAS_PPAG:SMALLINT ES_PREDET:CHAR(1)")),
          cobrador(d, t, QStringLiteral("COBRADORES"),
                   QStringLiteral("COBRADOR_ID:INTEGER NOMBRE:VARCHAR(50) ES_PREDET:CHAR(1)")),
          zona(d, t, QStringLiteral("ZONAS_CLIENTES"),
               QStringLiteral("ZONA_CLIENTE_ID:INTEGER NOMBRE:VARCHAR(50) ES_PREDET:CHAR(1)")),
          via(d, t, QStringLiteral("VIAS_EMBARQUE"),
              QStringLiteral("VIA_EMBARQUE_ID:INTEGER NOMBRE:VARCHAR(50) ES_PREDET:CHAR(1)")),
          cliente(
              d, t, QStringLiteral("CLIENTES"),
              QStringLiteral("CLIENTE_ID:INTEGER NOMBRE:VARCHAR(200) CONTACTO1:VARCHAR(50) ESTATUS:CHAR(1) "
                             "MONEDA_ID:INTEGER COND_PAGO_ID:INTEGER COBRADOR_ID:INTEGER "
                             "ZONA_CLIENTE_ID:INTEGER LIMITE_CREDITO:NUMERIC(15,2) COBRAR_IMPUESTOS:CHAR(1) "
                             "RETIENE_IMPUESTOS:CHAR(1) SUJETO_IEPS:CHAR(1) EMITIR_EDOCTA:CHAR(1) "
                             "GENERAR_INTERESES:CHAR(1) PRECIO_EMPRESA_ID:INTEGER")),
          claveCli(d, t, QStringLiteral("CLAVES_CLIENTES"),
                   QStringLiteral("CLAVE_CLIENTE_ID:INTEGER CLAVE_CLIENTE:VARCHAR(20) CLIENTE_ID:INTEGER "
                                  "ROL_CLAVE_CLI_ID:INTEGER")),
          dirCli(d, t, QStringLiteral("DIRS_CLIENTES"),
                 QStringLiteral(
                     "DIR_CLI_ID:INTEGER CLIENTE_ID:INTEGER NOMBRE_CONSIG:VARCHAR(200) CALLE:VARCHAR(430) "
                     "NOMBRE_CALLE:VARCHAR(100) NUM_EXTERIOR:VARCHAR(10) NUM_INTERIOR:VARCHAR(10) "
                     "COLONIA:VARCHAR(100) CIUDAD_ID:INTEGER ESTADO_ID:INTEGER PAIS_ID:INTEGER "
                     "CODIGO_POSTAL:VARCHAR(10) TELEFONO1:VARCHAR(35) EMAIL:VARCHAR(200) "
                     "RFC_CURP:VARCHAR(18) ES_DIR_PPAL:CHAR(1) USAR_PARA_ENVIOS:CHAR(1) "
                     "USAR_PARA_FACTURAR:CHAR(1) VIA_EMBARQUE_ID:INTEGER")),
          dsctoCli(d, t, QStringLiteral("DSCTOS_CLIENTES"),
                   QStringLiteral("DSCTO_CLIENTE_ID:INTEGER CLIENTE_ID:INTEGER LINEA_ARTICULO_ID:INTEGER "
                                  "PCTJE_DSCTO:NUMERIC(9,6)")),
          precioCli(d, t, QStringLiteral("PRECIOS_CLIENTES"),
                    QStringLiteral(
                        "CLIENTE_ID:INTEGER ARTICULO_ID:INTEGER PRECIO:NUMERIC(18,6) MONEDA_ID:INTEGER")),
          empresa(d, t, QStringLiteral("DATOS_EMPRESA"),
                  QStringLiteral(
                      "DATOS_EMPRESA_ID:INTEGER NOMBRE:VARCHAR(100) RFC:VARCHAR(18) CALLE:VARCHAR(430) "
                      "CIUDAD_ID:INTEGER CODIGO_POSTAL:VARCHAR(10) TELEFONO1:VARCHAR(35) "
                      "EMAIL:VARCHAR(200)")),
          registry(d, t, QStringLiteral("REGISTRY"),
                   QStringLiteral("ELEMENTO_ID:INTEGER NOMBRE:VARCHAR(50) TIPO:CHAR(1) PADRE_ID:INTEGER "
                                  "VALOR:VARCHAR(255) VALOR_BLOB:BLOB")) {}

    // Parents before children: flushing in this order keeps every reference valid.
    std::vector<Insert*> all() {
        // setBatching and flush reach only the statements listed here; a new Insert belongs in
        // this list after every table it refers to.
        return {&moneda,   &impuesto, &rolArt,    &rolCli,  &pais,     &estado,   &ciudad,
                &sucursal, &almacen,  &lista,     &grupo,   &linea,    &articulo, &clave,
                &impArt,   &precio,   &juego,     &volumen, &vendedor, &cajero,   &caja,
                &folio,    &condPago, &cobrador,  &zona,    &via,      &cliente,  &claveCli,
                &dirCli,   &dsctoCli, &precioCli, &empresa, &registry};
    }

    Insert moneda, impuesto, rolArt, rolCli, pais, estado, ciudad, sucursal, almacen, lista, grupo, linea,
        articulo, clave, impArt, precio, juego, volumen, vendedor, cajero, caja, folio, condPago, cobrador,
        zona, via, cliente, claveCli, dirCli, dsctoCli, precioCli, empresa, registry;
};

// The counter starts at firstId; lastId() then reports next_ - 1, the last id taken.
CatalogueWriter::CatalogueWriter(db::Database& d, db::Transaction& t, int firstId)
    : db_(d), tr_(t), next_(firstId), s_(std::make_unique<Statements>(d, t)) {}

CatalogueWriter::~CatalogueWriter() = default;

// Returns the id stored under name; an unknown name throws an error naming the kind `what` and the
// name, so a misspelt reference stops the load instead of yielding a default id.
int CatalogueWriter::find(const QHash<QString, int>& map, const QString& name, const char* what) {
    const auto it = map.constFind(name);
    if (it == map.constEnd())
        throw db::Error(QStringLiteral("devdb: %1 desconocido: %2").arg(QLatin1String(what), name));
    return it.value();
}

// Walks all statements parents first, so switching batching on or off covers every table.
void CatalogueWriter::setBatching(bool on) {
    for (Insert* i : s_->all())
        i->setBatching(on);
}

// Writes held rows in the order of all(), so a child row reaches the server after the rows it
// refers to.
void CatalogueWriter::flush() {
    for (Insert* i : s_->all())
        i->flush();
}

int CatalogueWriter::articleId(const QString& key) const {
    return find(articles_, key, "artículo");
}
int CatalogueWriter::customerId(const QString& key) const {
    return find(customers_, key, "cliente");
}

void CatalogueWriter::addReferenceData() {
    // Currency 1 is the local one by the ERP's convention; programs pass it by id.
    s_->moneda.row({1, QStringLiteral("Peso mexicano"), QStringLiteral("$"), QStringLiteral("MXN"),
                    QStringLiteral("S"), 1.0});
    // Currency ids 1 and 2 are written directly and do not advance the counter; customers and
    // prices below refer to currency 1 by that literal.
    s_->moneda.row({2, QStringLiteral("Dólar americano"), QStringLiteral("US$"), QStringLiteral("USD"),
                    QStringLiteral("N"), 17.25});
    tax16_ = take();
    // The rates 16.0 and 0.0 match what rateOf returns, and prices lose their tax through rateOf,
    // so changing a rate here needs rateOf changed too.
    s_->impuesto.row({tax16_, QStringLiteral("IVA 16%"), 16.0, QStringLiteral("S")});
    tax0_ = take();
    s_->impuesto.row({tax0_, QStringLiteral("IVA 0%"), 0.0, QStringLiteral("N")});
    // Key roles 17 and 18 are fixed ids of the ERP.
    s_->rolArt.row({17, QStringLiteral("Clave principal"), QStringLiteral("S")});
    // Role ids 17 and 18 are literals as well: addArticle and addCustomer write principal keys
    // with 17 and barcodes or alternate keys with 18.
    s_->rolArt.row({18, QStringLiteral("Código de barras"), QStringLiteral("N")});
    s_->rolCli.row({17, QStringLiteral("Clave principal"), QStringLiteral("S")});
    s_->rolCli.row({18, QStringLiteral("Clave alterna"), QStringLiteral("N")});
    // What a customer is sold on: each catalogue marks the one a new customer takes.
    const QString si = QStringLiteral("S"), no = QStringLiteral("N");
    // Each catalogue takes ids in the order its rows are written; only the row marked "S" keeps
    // its id in a member, which addCustomer copies into every customer. Here the credit condition
    // takes one id and "Contado", with the next, becomes the default.
    s_->condPago.row({take(), QStringLiteral("Crédito 30 días"), 30, no});
    condPago_ = take();
    s_->condPago.row({condPago_, QStringLiteral("Contado"), 0, si});
    cobrador_ = take();
    s_->cobrador.row({cobrador_, QStringLiteral("Cobranza en mostrador"), si});
    s_->zona.row({take(), QStringLiteral("Foránea"), no});
    zona_ = take();
    s_->zona.row({zona_, QStringLiteral("Local"), si});
    via_ = take();
    s_->via.row({via_, QStringLiteral("Entrega en tienda"), si});
    s_->via.row({take(), QStringLiteral("Paquetería"), no});
}

void CatalogueWriter::addPlace(const QString& city, const QString& state, const QString& stateAbbrev,
                               const QString& country, const QString& countryAbbrev, bool isDefault) {
    // isDefault marks the city and, only when they are first seen, its state and country.
    const QString yes = isDefault ? QStringLiteral("S") : QStringLiteral("N");
    // Countries and states are keyed by name alone: the first call creates the row and later calls
    // reuse its id, ignoring their abbreviations and default flag; a state name met again under
    // another country keeps its first country.
    if (!countries_.contains(country)) {
        countries_.insert(country, take());
        s_->pais.row({countries_.value(country), country, countryAbbrev, yes});
    }
    if (!states_.contains(state)) {
        states_.insert(state, take());
        s_->estado.row({states_.value(state), state, stateAbbrev, countries_.value(country), yes});
    }
    // Each call writes a new city with a new id; a repeated city name replaces the map entry, so
    // later customers point to the newer row.
    const Place p{take(), states_.value(state), countries_.value(country)};
    cities_.insert(city, p);
    s_->ciudad.row({p.city, city, p.state, yes});
}

int CatalogueWriter::addBranch(const QString& name, bool headOffice) {
    const int id = take();
    s_->sucursal.row({id, name, headOffice ? QStringLiteral("S") : QStringLiteral("N")});
    branches_.insert(name, id);
    return id;
}

int CatalogueWriter::addWarehouse(const QString& name, int branchId) {
    const int id = take();
    s_->almacen.row({id, name, branchId});
    warehouses_.insert(name, id);
    return id;
}

int CatalogueWriter::addPriceList(const QString& name, bool isDefault) {
    const int id = take();
    // POSICION is the count of lists added before this one: 0, 1, 2 in order. A repeated name
    // overwrites its entry without growing the count, so the next list gets the same position.
    s_->lista.row({id, name, int(lists_.size()), isDefault ? QStringLiteral("S") : QStringLiteral("N")});
    lists_.insert(name, id);
    return id;
}

int CatalogueWriter::addGroup(const QString& name) {
    const int id = take();
    s_->grupo.row({id, name});
    groups_.insert(name, id);
    return id;
}

int CatalogueWriter::addLine(const QString& name, const QString& group) {
    const int id = take();
    s_->linea.row({id, name, find(groups_, group, "grupo")});
    lines_.insert(name, id);
    return id;
}

int CatalogueWriter::addArticle(const Article& a) {
    const int id = take();
    // A kit is written with ES_JUEGO "S" and ES_ALMACENABLE "N", any other article the reverse;
    // status goes as a one-character text and a missing discount cap as NULL.
    s_->articulo.row({id, a.name, a.kit ? QStringLiteral("S") : QStringLiteral("N"),
                      a.kit ? QStringLiteral("N") : QStringLiteral("S"), QString(a.status), a.unit,
                      find(lines_, a.line, "línea"), a.discountCap ? QVariant(*a.discountCap) : QVariant()});
    // An unknown line throws from find after the article's id has been taken; the counter does not
    // go back.
    const int keyId = take();
    // The principal key gets its own id, kept in principalKeys_ for kit components; each barcode
    // takes a further id with role 18.
    s_->clave.row({keyId, a.key, id, 17});
    for (const QString& b : a.barcodes)
        s_->clave.row({take(), b, id, 18});
    s_->impArt.row({id, a.zeroTax ? tax0_ : tax16_});
    // Lists keep prices without taxes.
    const double divisor = 1.0 + rateOf(a.zeroTax) / 100.0;
    for (const auto& [list, withTax] : a.prices)
        s_->precio.row({id, find(lists_, list, "lista de precios"), withTax / divisor, 1});
    // The maps are filled only after all rows are queued, so a failed lookup above leaves the key
    // unknown to later calls.
    articles_.insert(a.key, id);
    principalKeys_.insert(a.key, keyId);
    zeroTax_.insert(a.key, a.zeroTax);
    return id;
}

void CatalogueWriter::addKitComponent(const QString& kitKey, const QString& componentKey, double units) {
    // Both articles must already exist; the row carries the component's principal key id as well
    // as its article id.
    s_->juego.row({take(), articleId(kitKey), articleId(componentKey), units,
                   find(principalKeys_, componentKey, "clave")});
}

void CatalogueWriter::addVolumeDiscount(const QString& articleKey, double fromUnits, double percent) {
    s_->volumen.row({take(), articleId(articleKey), fromUnits, percent});
}

int CatalogueWriter::addSeller(const QString& name) {
    const int id = take();
    // Every seller is written with a commission of 0.
    s_->vendedor.row({id, name, 0.0});
    return id;
}

int CatalogueWriter::addCashier(const QString& name) {
    const int id = take();
    s_->cajero.row({id, name});
    return id;
}

int CatalogueWriter::addRegister(const QString& name, const QString& warehouse, const QString& orderSeries) {
    const int id = take();
    s_->caja.row({id, name, find(warehouses_, warehouse, "almacén")});
    // Each register gets two folio series starting at 1: orders ("O") use orderSeries, and
    // point-of-sale sales ("V") the same series with a "V" in front, so "A" gives "VA".
    s_->folio.row({id, QStringLiteral("O"), orderSeries, 1});
    // Sales of the ERP's own point of sale number in a series of their own.
    s_->folio.row({id, QStringLiteral("V"), QStringLiteral("V") + orderSeries, 1});
    return id;
}

int CatalogueWriter::addCustomer(const Customer& c) {
    const int id = take();
    // Every customer is written active ("A"), in currency 1, with a credit limit of 0 and the
    // default condition, collector and zone from addReferenceData, which are still 0 if it has not
    // run. An empty priceList leaves the list NULL; a named one must exist.
    s_->cliente.row(
        {id, c.name, textOrNull(c.contact), QStringLiteral("A"), 1, condPago_, cobrador_, zona_, 0.0,
         QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"),
         QStringLiteral("S"),
         c.priceList.isEmpty() ? QVariant() : QVariant(find(lists_, c.priceList, "lista de precios"))});
    s_->claveCli.row({take(), c.key, id, 17});
    if (!c.altKey.isEmpty())
        s_->claveCli.row({take(), c.altKey, id, 18});
    // The city is checked only after the customer and key rows are queued, so an unknown city
    // throws with those rows already handed to their statements.
    const auto place = cities_.constFind(c.city);
    if (place == cities_.constEnd())
        throw db::Error(QStringLiteral("devdb: ciudad desconocida: %1").arg(c.city));
    // The single address is marked principal and used for both shipping and billing; CALLE carries
    // the joined text while the parts also fill their own columns.
    s_->dirCli.row({take(), id, c.name, streetText(c), c.street, textOrNull(c.number), textOrNull(c.inner),
                    textOrNull(c.colony), place->city, place->state, place->country, textOrNull(c.zip),
                    textOrNull(c.phone), textOrNull(c.email), textOrNull(c.rfc), QStringLiteral("S"),
                    QStringLiteral("S"), QStringLiteral("S"), via_});
    // A discount row is written only for a positive discount; without discountLine its line stays
    // NULL.
    if (c.discount > 0)
        s_->dsctoCli.row(
            {take(), id,
             c.discountLine.isEmpty() ? QVariant() : QVariant(find(lines_, c.discountLine, "línea")),
             c.discount});
    customers_.insert(c.key, id);
    return id;
}

void CatalogueWriter::addSpecialPrice(const QString& customerKey, const QString& articleKey,
                                      double priceWithTax) {
    // Same tax removal as in addArticle, by the article's zero-tax flag; an unknown article key
    // reads false here but still throws in articleId.
    const double divisor = 1.0 + rateOf(zeroTax_.value(articleKey)) / 100.0;
    s_->precioCli.row({customerId(customerKey), articleId(articleKey), priceWithTax / divisor, 1});
}

void CatalogueWriter::addCompanyData(const QString& name, const QString& rfc, const QString& street,
                                     const QString& city, const QString& zip, const QString& phone,
                                     const QString& email) {
    // The company row always has id 1 and does not use the counter.
    s_->empresa.row({1, name, rfc, street, cities_.value(city).city, zip, phone, email});
}

void CatalogueWriter::addRegistry(int walkInCustomerId, const QByteArray& logo) {
    // Registry rows form a tree: rows with TIPO "C" have no parent or value, and rows with TIPO
    // "V" name a "C" row's id in PADRE_ID. The walk-in customer's id is stored as text in VALOR
    // and the logo bytes in VALOR_BLOB.
    const int pv = take();
    s_->registry.row(
        {pv, QStringLiteral("PuntoDeVenta"), QStringLiteral("C"), QVariant(), QVariant(), QVariant()});
    s_->registry.row({take(), QStringLiteral("CLIENTE_EVENTUAL_PV_ID"), QStringLiteral("V"), pv,
                      QString::number(walkInCustomerId), QVariant()});
    const int company = take();
    s_->registry.row(
        {company, QStringLiteral("Empresa"), QStringLiteral("C"), QVariant(), QVariant(), QVariant()});
    s_->registry.row(
        {take(), QStringLiteral("IMAGEN_EMPRESA"), QStringLiteral("V"), company, QVariant(), logo});
}

} // namespace devdb
