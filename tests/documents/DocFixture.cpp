#include "documents/DocFixture.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ModuleCompany.h"
#include "support/TestEnv.h"

#include <stdexcept>

namespace doctest {

namespace {

db::Database& admin() {
    static std::unique_ptr<db::Database> d = conectarAdmin();
    return *d;
}
db::Database& estacion() {
    static std::unique_ptr<db::Database> d = conectarEstacion();
    return *d;
}

int nuevoId(db::Database& d) {
    return int(d.genId(QStringLiteral("ID_CATALOGOS")));
}

void bind(db::Query& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

int articulo(db::Database& d, const QString& nombre, bool juego, const QString& clave, int rol,
             int impuesto) {
    const int id = nuevoId(d);
    exec(d, QStringLiteral("insert into ARTICULOS (ARTICULO_ID, NOMBRE, ES_JUEGO) values (:ID, :NOMBRE, :J)"),
         {{QStringLiteral("ID"), id},
          {QStringLiteral("NOMBRE"), nombre},
          {QStringLiteral("J"), juego ? QStringLiteral("S") : QStringLiteral("N")}});
    if (!clave.isEmpty())
        exec(d,
             QStringLiteral("insert into CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                            "ROL_CLAVE_ART_ID) values (:ID, :CLAVE, :ART, :ROL)"),
             {{QStringLiteral("ID"), nuevoId(d)},
              {QStringLiteral("CLAVE"), clave},
              {QStringLiteral("ART"), id},
              {QStringLiteral("ROL"), rol}});
    if (impuesto)
        exec(d, QStringLiteral("insert into IMPUESTOS_ARTICULOS (ARTICULO_ID, IMPUESTO_ID) values (:A, :I)"),
             {{QStringLiteral("A"), id}, {QStringLiteral("I"), impuesto}});
    return id;
}

int catalogo(db::Database& d, const QString& tabla, const QString& idCol, const QString& nombre) {
    const int id = nuevoId(d);
    exec(d, QStringLiteral("insert into %1 (%2, NOMBRE) values (:ID, :NOMBRE)").arg(tabla, idCol),
         {{QStringLiteral("ID"), id}, {QStringLiteral("NOMBRE"), nombre}});
    return id;
}

Empresa build() {
    Empresa e;
    const zvtest::DataFolder carpeta = zvtest::moduleCompany(QStringLiteral("documents"));
    e.database = carpeta.companyDb(zvtest::kCompanyDemo);
    e.carpeta = carpeta.localPath;
    auto d = zvtest::connect(e.database);
    Catalogo& c = e.cat;
    exec(*d,
         QStringLiteral("merge into MONEDAS m using rdb$database r on m.MONEDA_ID = 1 when not matched then "
                        "insert (MONEDA_ID, NOMBRE) values (1, 'Peso')"));
    c.sucursal = catalogo(*d, QStringLiteral("SUCURSALES"), QStringLiteral("SUCURSAL_ID"),
                          QStringLiteral("Sucursal pruebas docs"));
    c.almacen = nuevoId(*d);
    exec(*d, QStringLiteral("insert into ALMACENES (ALMACEN_ID, NOMBRE, SUCURSAL_ID) values (:ID, :N, :S)"),
         {{QStringLiteral("ID"), c.almacen},
          {QStringLiteral("N"), QStringLiteral("Almacén pruebas docs")},
          {QStringLiteral("S"), c.sucursal}});
    c.cajero =
        catalogo(*d, QStringLiteral("CAJEROS"), QStringLiteral("CAJERO_ID"), QStringLiteral("Cajera Docs"));
    c.vendedor = catalogo(*d, QStringLiteral("VENDEDORES"), QStringLiteral("VENDEDOR_ID"),
                          QStringLiteral("Rosalía Docs"));
    c.cliente = catalogo(*d, QStringLiteral("CLIENTES"), QStringLiteral("CLIENTE_ID"),
                         QStringLiteral("Cliente Docs"));
    const int rol = catalogo(*d, QStringLiteral("ROLES_CLAVES_ARTICULOS"), QStringLiteral("ROL_CLAVE_ART_ID"),
                             QStringLiteral("Clave pruebas docs"));
    const int iva = nuevoId(*d);
    exec(*d,
         QStringLiteral("insert into IMPUESTOS (IMPUESTO_ID, NOMBRE, PCTJE_IMPUESTO) values (:ID, :N, 16)"),
         {{QStringLiteral("ID"), iva}, {QStringLiteral("N"), QStringLiteral("IVA pruebas docs")}});
    c.cafe = articulo(*d, QStringLiteral("Café de olla"), false, QStringLiteral("DOC-CAFE"), rol, iva);
    c.pan = articulo(*d, QStringLiteral("Pan dulce"), false, QStringLiteral("DOC-PAN"), rol, iva);
    c.jugo = articulo(*d, QStringLiteral("Jugo verde"), false, QStringLiteral("DOC-JUGO"), rol, iva);
    c.combo = articulo(*d, QStringLiteral("Combo desayuno"), true, QStringLiteral("DOC-COMBO"), rol, iva);
    c.compA = articulo(*d, QStringLiteral("Huevos al gusto"), false, QStringLiteral("DOC-HUEVO"), rol, 0);
    c.compB = articulo(*d, QStringLiteral("Café americano"), false, QStringLiteral("DOC-AMER"), rol, 0);
    c.sustX = articulo(*d, QStringLiteral("Té de manzanilla"), false, QStringLiteral("DOC-TE"), rol, 0);
    c.sustSinClave = articulo(*d, QStringLiteral("Agua del día"), false, QString(), rol, 0);
    c.rechazado =
        articulo(*d, QStringLiteral("Artículo rechazado"), false, QStringLiteral("DOC-NO"), rol, iva);
    for (const auto& [comp, uni] : {std::pair{c.compA, 1}, std::pair{c.compB, 2}})
        exec(*d,
             QStringLiteral(
                 "insert into JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) values "
                 "(:ID, :K, :C, :U)"),
             {{QStringLiteral("ID"), nuevoId(*d)},
              {QStringLiteral("K"), c.combo},
              {QStringLiteral("C"), comp},
              {QStringLiteral("U"), uni}});
    for (const int sust : {c.sustX, c.sustSinClave})
        exec(*d,
             QStringLiteral(
                 "insert into ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) values "
                 "(:K, :C, :S)"),
             {{QStringLiteral("K"), c.combo}, {QStringLiteral("C"), c.compB}, {QStringLiteral("S"), sust}});

    // A line of this article fails on the server, after the document's header is written.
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
        t.start();
        q.setSql(ddl);
        q.exec();
        t.commit();
    }
    return e;
}

} // namespace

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

int nuevaCaja(const QVariant& serie, int consecutivo, FilaFolio fila) {
    const bool conFolio = fila == FilaFolio::Con;
    db::Database& d = admin();
    static int n = 0;
    const int id = nuevoId(d);
    exec(d, QStringLiteral("insert into CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) values (:ID, :N, :A)"),
         {{QStringLiteral("ID"), id},
          {QStringLiteral("N"), QStringLiteral("Caja docs %1-%2").arg(id).arg(++n)},
          {QStringLiteral("A"), Empresa::get().cat.almacen}});
    if (conFolio)
        exec(d,
             QStringLiteral(
                 "insert into FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) values (:C, 'O', :S, "
                 ":N)"),
             {{QStringLiteral("C"), id}, {QStringLiteral("S"), serie}, {QStringLiteral("N"), consecutivo}});
    return id;
}

int guardarOrden(const std::vector<Linea>& lineas, int vendedor, int terminal) {
    db::Database& d = estacion();
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    const int orden = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
    int pos = 0;
    for (const Linea& l : lineas) {
        const int det = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
        q.setSql(QStringLiteral(
            "insert into ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, CLAVE_ARTICULO, "
            "ARTICULO_ID, UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, PRECIO_TOTAL_NETO, "
            "VENDEDOR_ID, PCTJE_COMIS, ROL, NOTAS, POSICION) values (:DET, :ORDEN, :CLAVE, :ART, :UNI, :P, "
            ":PI, "
            ":D, :T, :VL, :COM, :ROL, :NOTAS, :POS)"));
        bind(q, {{QStringLiteral("DET"), det},
                 {QStringLiteral("ORDEN"), orden},
                 {QStringLiteral("CLAVE"), l.clave},
                 {QStringLiteral("ART"), l.articulo},
                 {QStringLiteral("UNI"), l.unidades},
                 {QStringLiteral("P"), l.precio},
                 {QStringLiteral("PI"), l.precioImpto},
                 {QStringLiteral("D"), l.dscto},
                 {QStringLiteral("T"), l.total},
                 {QStringLiteral("VL"), l.vendedorLinea},
                 {QStringLiteral("COM"), l.comision},
                 {QStringLiteral("ROL"), l.rol},
                 {QStringLiteral("NOTAS"), l.notas},
                 {QStringLiteral("POS"), l.posicion ? l.posicion : ++pos}});
        q.exec();
        for (const Intercambio& i : l.intercambios) {
            q.setSql(QStringLiteral(
                "insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID, "
                "COMPONENTE_ID, ART_INTERCAMBIO_ID, UNIDADES, NOTAS) values (:DET, :C, :A, :U, "
                ":N)"));
            bind(q, {{QStringLiteral("DET"), det},
                     {QStringLiteral("C"), i.componente},
                     {QStringLiteral("A"), i.articulo},
                     {QStringLiteral("U"), i.unidades},
                     {QStringLiteral("N"), i.notas}});
            q.exec();
        }
    }
    q.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_TEMP (FOLIO, IMPORTE_NETO, ZORVAN_OVT_TEMP_ID, "
        "ZORVAN_OVT_TERMINAL_ID, TOTAL_IMPUESTOS, VENDEDOR_ID, CLIENTE_ID) values (NULL, 0, :ID, "
        ":TERMINAL, 0, :V, NULL)"));
    bind(q, {{QStringLiteral("ID"), orden},
             {QStringLiteral("TERMINAL"), terminal},
             {QStringLiteral("V"), vendedor ? vendedor : Empresa::get().cat.vendedor}});
    q.exec();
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
    d.monedaId = 1;
    d.referencia = referencia;
    return d;
}

Linea lineaCafe() {
    Linea l;
    l.articulo = Empresa::get().cat.cafe;
    l.clave = QStringLiteral("DOC-CAFE");
    l.precio = 25;
    l.precioImpto = 29;
    l.total = 29;
    return l;
}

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

int documentos(int caja) {
    return scalar(admin(), QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C"),
                  {{QStringLiteral("C"), caja}})
        .toInt();
}

} // namespace doctest
