/*
 * Builds, once per test process, a company database with the documents module and its own small
 * catalogue created through Mundo. It adds a server trigger that refuses document lines for one
 * article. Empresa::get caches the result, and every helper reaches the database through it, so
 * the first call of any helper triggers the build. The helpers open station and admin connections,
 * create cash registers and committed working orders, build DatosOV values and canned lines, and
 * read rows back, each in a transaction of its own.
 */
#include "documents/DocFixture.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/TestEnv.h"

#include <stdexcept>

namespace doctest {

namespace {

// Function-local statics open each connection on first use and keep it until the program exits;
// both go through Empresa::get, so the database exists by then.
db::Database& admin() {
    static std::unique_ptr<db::Database> d = conectarAdmin();
    return *d;
}
db::Database& estacion() {
    static std::unique_ptr<db::Database> d = conectarEstacion();
    return *d;
}

// Binds every map entry as a named parameter; an empty map binds nothing.
void bind(db::Query& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

// Fills every id of the catalogue. rol and iva are also kept as locals so the article lambda below
// can capture them.
void catalogo(zvtest::Mundo& w, Catalogo& c) {
    c.moneda = w.moneda();
    c.sucursal = w.sucursal(QStringLiteral("Sucursal pruebas docs"));
    c.almacen = w.almacen(QStringLiteral("Almacén pruebas docs"), c.sucursal);
    c.cajero = w.cajero(kCajeraDocs);
    c.vendedor = w.vendedor({.nombre = QStringLiteral("Rosalía Docs")});
    c.cliente = w.cliente({.nombre = QStringLiteral("Cliente Docs")});
    const int rol = c.rol = w.rolClaveArticulo(QStringLiteral("Clave pruebas docs"));
    const int iva = c.iva = w.impuesto(QStringLiteral("IVA pruebas docs"), 16);
    c.lista = w.lista({.nombre = kListaDocs});
    // A null clave gives an article with no key at all, as sustSinClave needs. conImpuesto
    // attaches the 16 % tax.
    const auto articulo = [&](const QString& nombre, const char* clave, bool conImpuesto) {
        std::vector<zvtest::Clave> claves;
        if (clave)
            claves.push_back({QLatin1String(clave), rol});
        std::vector<int> impuestos;
        if (conImpuesto)
            impuestos.push_back(iva);
        return w.articulo({.nombre = nombre, .claves = claves, .impuestos = impuestos});
    };
    c.cafe = articulo(QStringLiteral("Café de olla"), "DOC-CAFE", true);
    c.pan = articulo(QStringLiteral("Pan dulce"), "DOC-PAN", true);
    c.jugo = articulo(QStringLiteral("Jugo verde"), "DOC-JUGO", true);
    c.combo = w.articulo({.nombre = QStringLiteral("Combo desayuno"),
                          .claves = {{"DOC-COMBO", rol}},
                          .impuestos = {iva},
                          .juego = true});
    c.compA = articulo(QStringLiteral("Huevos al gusto"), "DOC-HUEVO", false);
    c.compB = articulo(QStringLiteral("Café americano"), "DOC-AMER", false);
    c.sustX = articulo(QStringLiteral("Té de manzanilla"), "DOC-TE", false);
    c.sustSinClave = articulo(QStringLiteral("Agua del día"), nullptr, false);
    c.rechazado = articulo(QStringLiteral("Artículo rechazado"), "DOC-NO", true);
    // The terminals' list prices what the order screen sells.
    for (const auto& [id, precio] : {std::pair{c.cafe, 25.0}, std::pair{c.pan, 12.0}, std::pair{c.jugo, 20.0},
                                     std::pair{c.combo, 100.0}})
        w.precio(id, {c.lista, precio});
    // The combo holds 1 compA and 2 compB, and a compB can be exchanged for either sustX or the
    // keyless substitute.
    w.componente(c.combo, {c.compA, 1});
    w.componente(c.combo, {c.compB, 2});
    w.intercambio(c.combo, c.compB, c.sustX);
    w.intercambio(c.combo, c.compB, c.sustSinClave);
}

Empresa build() {
    Empresa e;
    const zvtest::DataFolder carpeta =
        zvtest::moduleCompany(QStringLiteral("documents"), {}, [&e](db::Database& d, db::Transaction& t) {
            zvtest::Mundo w(d, t);
            catalogo(w, e.cat);
        });
    e.database = carpeta.companyDb(zvtest::kCompanyDemo);
    e.carpeta = carpeta.localPath;
    auto d = zvtest::connect(e.database);
    const Catalogo& c = e.cat;

    // A line of this article fails on the server, after the document's header is written. A
    // trigger cannot take a parameter: the id is the world's own number.
    db::Transaction t(*d);
    db::Query q(*d, t);
    q.setParamCheck(false);
    for (const QString& ddl :
         {QStringLiteral("CREATE EXCEPTION ZV_PRUEBA_RECHAZO 'Partida rechazada por la prueba'"),
          QStringLiteral(
              "CREATE TRIGGER ZV_PRUEBA_RECHAZO_BI FOR DOCTOS_PV_DET ACTIVE BEFORE INSERT POSITION 10 AS "
              "BEGIN IF (NEW.ARTICULO_ID = %1) THEN EXCEPTION ZV_PRUEBA_RECHAZO; END")
              .arg(c.rechazado),
          QStringLiteral("GRANT USAGE ON EXCEPTION ZV_PRUEBA_RECHAZO TO PUBLIC")}) {
        // Each statement commits before the next, so the exception exists when the trigger that
        // raises it is created, and the grant follows both.
        t.start();
        q.setSql(ddl);
        q.exec();
        t.commit();
    }
    return e;
}

} // namespace

// The local static makes build run once, on the first call, and every later call gets the same
// Empresa.
Empresa& Empresa::get() {
    static Empresa e = build();
    return e;
}

std::unique_ptr<db::Database> conectarEstacion() {
    return zvtest::connect(Empresa::get().database, zvtest::kUserAll, zvtest::kUserAllPass);
}
std::unique_ptr<db::Database> conectarAdmin() {
    return zvtest::connect(Empresa::get().database);
}

// Each result row becomes a map from field name to value. If two columns share a name, the later
// one overwrites the earlier, and an empty result gives an empty vector.
std::vector<QVariantMap> rows(db::Database& d, const QString& sql, const QVariantMap& params) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    bind(q, params);
    std::vector<QVariantMap> out;
    for (q.open(); !q.eof(); q.next()) {
        QVariantMap r;
        for (int i = 0; i < q.fieldCount(); ++i)
            r.insert(q.fieldName(i), q.field(i).value());
        out.push_back(r);
    }
    q.close();
    t.commit();
    return out;
}

// Goes through the admin connection. FilaFolio::Sin sets sinFolios, so the register is created
// without its folio row.
int nuevaCaja(const QVariant& serie, int consecutivo, FilaFolio fila) {
    db::Database& d = admin();
    db::Transaction t(d);
    t.start();
    zvtest::Mundo w(d, t);
    const int id = w.caja({.almacen = Empresa::get().cat.almacen,
                           .serie = serie,
                           .consecutivo = consecutivo,
                           .sinFolios = fila == FilaFolio::Sin});
    t.commit();
    return id;
}

// Goes through the station connection. A vendedor of 0 falls back to the catalogue's seller. Each
// Linea maps one to one onto a LineaOrden, with dscto as descuento and vendedorLinea as the line's
// vendedor.
int guardarOrden(const std::vector<Linea>& lineas, int vendedor, int terminal) {
    db::Database& d = estacion();
    db::Transaction t(d);
    t.start();
    zvtest::Mundo w(d, t);
    zvtest::Orden o{.terminal = terminal, .vendedor = vendedor ? vendedor : Empresa::get().cat.vendedor};
    for (const Linea& l : lineas) {
        zvtest::LineaOrden lo{.articulo = l.articulo,
                              .clave = l.clave,
                              .unidades = l.unidades,
                              .precio = l.precio,
                              .precioImpto = l.precioImpto,
                              .descuento = l.dscto,
                              .total = l.total,
                              .rol = l.rol,
                              .notas = l.notas,
                              .posicion = l.posicion,
                              .vendedor = l.vendedorLinea,
                              .comision = l.comision};
        for (const Intercambio& i : l.intercambios)
            lo.intercambios.push_back({i.componente, i.articulo, i.unidades, i.notas});
        o.lineas.push_back(lo);
    }
    const int orden = w.orden(o).id;
    t.commit();
    return orden;
}

documents::DatosOV datos(int idOVTemp, int caja, const QString& referencia) {
    const Catalogo& c = Empresa::get().cat;
    documents::DatosOV d;
    d.idOVTemp = idOVTemp;
    d.almacenId = c.almacen;
    d.cajeroId = c.cajero;
    d.cajaId = caja;
    d.clienteId = c.cliente;
    d.vendedorId = c.vendedor;
    d.monedaId = c.moneda;
    d.referencia = referencia;
    return d;
}

// 25 without tax plus 16 % gives 29, and one unit makes the total 29 as well.
Linea lineaCafe() {
    Linea l;
    l.articulo = Empresa::get().cat.cafe;
    l.clave = QStringLiteral("DOC-CAFE");
    l.precio = 25;
    l.precioImpto = 29;
    l.total = 29;
    return l;
}

// 100 plus 16 % is 116 per kit. The exchange rows keep every compA, keep all but one compB and
// swap that one for sustX with a note. For 2 kits that is 2 compA, 3 compB and 1 sustX, filling
// the 4 compB slots.
Linea lineaCombo(int unidades) {
    const Catalogo& c = Empresa::get().cat;
    Linea l;
    l.articulo = c.combo;
    l.clave = QStringLiteral("DOC-COMBO");
    l.rol = QStringLiteral("J");
    l.unidades = unidades;
    l.precio = 100;
    l.precioImpto = 116;
    l.total = 116 * unidades;
    l.intercambios = {{c.compA, c.compA, 1.0 * unidades, {}},
                      {c.compB, c.compB, 2.0 * unidades - 1, {}},
                      {c.compB, c.sustX, 1, QStringLiteral("sin azúcar")}};
    return l;
}

int consecutivo(int caja) {
    return scalar(
               admin(),
               QStringLiteral("select CONSECUTIVO from FOLIOS_CAJAS where CAJA_ID = :C and TIPO_DOCTO = 'O'"),
               {{QStringLiteral("C"), caja}})
        .toInt();
}

// Counts the DOCTOS_PV rows written for the register, through the admin connection.
int documentos(int caja) {
    return scalar(admin(), QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C"),
                  {{QStringLiteral("C"), caja}})
        .toInt();
}

} // namespace doctest
