/*
 * Builds test rows in the ERP's and the module's tables through one caller-owned database and
 * transaction, each row made by a single parameterized statement. Every row-making method takes an
 * id from the caller or draws one from a generator, sends it through exec (statements) or valor
 * (single-value lookups), and returns that id so later calls can point at it. Some rows depend on
 * others, so these methods look them up and create them on demand: the local currency, the
 * principal key roles, a default warehouse and the catalogue defaults a stricter schema demands.
 * Results that are found this way are kept in the object's fields, so each is looked up or made at
 * most once per Mundo. Callers must create parent rows (articles, cities, registers) before the
 * rows that reference them.
 */
#include "support/Mundo.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "schema/Claves.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <stdexcept>

namespace zvtest {

namespace {

// An empty string is bound as an invalid QVariant instead of "", which lets an optional text
// column such as an abbreviation stay unset.
QVariant texto(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Id 0 stands for "none" in the structs, so it is bound as an invalid QVariant rather than as a
// reference to row 0.
QVariant idONulo(int id) {
    return id ? QVariant(id) : QVariant();
}

// Amounts, percentages and units are all bound as db::Decimal, never as a raw double.
QVariant importe(double v) {
    return QVariant::fromValue(db::Decimal::fromDouble(v));
}

// Boolean flags are stored as the single letters 'S' and 'N'.
QString siNo(bool v) {
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// "INSERT INTO t (A, B) VALUES (:A, :B)" for the columns given; the names are the code's own.
QString insercion(const QString& tabla, const QVariantMap& valores) {
    // QVariantMap keeps its keys sorted, and the markers are built from the same list, so each
    // column lines up with its own marker. For example {NOMBRE, IMPUESTO_ID} gives "(IMPUESTO_ID,
    // NOMBRE) VALUES (:IMPUESTO_ID, :NOMBRE)".
    const QStringList columnas = valores.keys();
    QStringList marcas;
    for (const QString& c : columnas)
        marcas << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

} // namespace

Mundo::Mundo(db::Database& d, db::Transaction& t) : d_(d), t_(t) {}

void Mundo::exec(const QString& sql, const QVariantMap& params) {
    // Each call opens a fresh query inside t_ and binds every map entry by its key, so every key
    // must match a ":NAME" marker in the statement.
    db::Query q(d_, t_);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.exec();
}

QVariant Mundo::valor(const QString& sql, const QVariantMap& params) {
    db::Query q(d_, t_);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    // Only the first column of the first row is read.
    q.open();
    // When there is no row the result is an invalid QVariant. Callers rely on isValid() to tell
    // "found" from "missing".
    return q.eof() ? QVariant() : q.field(0).value();
}

int Mundo::nuevoId(const QString& generador) {
    // A generator's name cannot be bound; these are the ERP's and the module's own.
    static const QStringList conocidos = {QStringLiteral("ID_CATALOGOS"), QStringLiteral("ID_DOCTOS"),
                                          QStringLiteral("ZORVAN_OVT_ID")};
    // The generator name is pasted into the SQL text, so only names from this list are accepted.
    // Any other name throws before a statement is built.
    if (!conocidos.contains(generador))
        throw std::invalid_argument("unknown generator " + generador.toStdString());
    // Each call to GEN_ID with step 1 advances the generator, so every call returns a new value,
    // including calls inside a transaction that is later undone.
    return valor(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generador)).toInt();
}

int Mundo::id(const std::optional<int>& fijo, const QString& generador) {
    // A given id is used as it is, with no check against the generator; a drawn id comes from
    // ID_CATALOGOS unless the caller names another generator.
    return fijo ? *fijo : nuevoId(generador);
}

bool Mundo::requerida(const QString& tabla, const QString& columna) {
    // The cache key joins table and column, for example "CLIENTES.MONEDA_ID". Answers are kept for
    // the life of this object, so a repeated question sends no query.
    const QString k = tabla + QLatin1Char('.') + columna;
    const auto it = requeridas_.constFind(k);
    if (it != requeridas_.constEnd())
        return *it;
    // A column counts as required when it is NOT NULL on itself or on its domain, and neither of
    // them has a default. SELECT 1 returns a row only in that case, so isValid() gives the answer.
    const bool r =
        valor(QStringLiteral(
                  "SELECT 1 FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                  "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C AND "
                  "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 AND RF.RDB$DEFAULT_SOURCE IS NULL AND "
                  "F.RDB$DEFAULT_SOURCE IS NULL"),
              {{QStringLiteral("T"), tabla}, {QStringLiteral("C"), columna}})
            .isValid();
    requeridas_.insert(k, r);
    return r;
}

// --- catalogues

int Mundo::impuesto(const QString& nombre, double porcentaje, std::optional<int> fijo) {
    // These catalogue methods all follow one pattern: take the id, build the column map, insert
    // it, and return the id.
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("IMPUESTO_ID"), i},
                        {QStringLiteral("NOMBRE"), nombre},
                        {QStringLiteral("PCTJE_IMPUESTO"), importe(porcentaje)}};
    exec(insercion(QStringLiteral("IMPUESTOS"), v), v);
    return i;
}

int Mundo::lista(const Lista& l) {
    // POSICION is written as given, so two lists may share a position.
    const int i = id(l.id);
    const QVariantMap v{{QStringLiteral("PRECIO_EMPRESA_ID"), i},
                        {QStringLiteral("NOMBRE"), l.nombre},
                        {QStringLiteral("POSICION"), l.posicion},
                        {QStringLiteral("ES_PREDET"), siNo(l.predeterminada)}};
    exec(insercion(QStringLiteral("PRECIOS_EMPRESA"), v), v);
    return i;
}

int Mundo::grupoLineas(const QString& nombre, std::optional<int> fijo) {
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("GRUPO_LINEA_ID"), i}, {QStringLiteral("NOMBRE"), nombre}};
    exec(insercion(QStringLiteral("GRUPOS_LINEAS"), v), v);
    return i;
}

int Mundo::linea(const QString& nombre, int grupo, std::optional<int> fijo) {
    const int i = id(fijo);
    QVariantMap v{{QStringLiteral("LINEA_ARTICULO_ID"), i}, {QStringLiteral("NOMBRE"), nombre}};
    // With grupo 0 the column is left out of the insert entirely, so the table's own default or
    // NULL applies.
    if (grupo)
        v.insert(QStringLiteral("GRUPO_LINEA_ID"), grupo);
    exec(insercion(QStringLiteral("LINEAS_ARTICULOS"), v), v);
    return i;
}

int Mundo::rolClaveArticulo(const QString& nombre, std::optional<int> fijo) {
    // A role the company has already (by the id given, else by its unique name) is the one meant.
    const QVariant ya =
        fijo ? valor(QStringLiteral(
                         "SELECT ROL_CLAVE_ART_ID FROM ROLES_CLAVES_ARTICULOS WHERE ROL_CLAVE_ART_ID = "
                         ":ID"),
                     {{QStringLiteral("ID"), *fijo}})
             : valor(QStringLiteral("SELECT ROL_CLAVE_ART_ID FROM ROLES_CLAVES_ARTICULOS WHERE NOMBRE = :N"),
                     {{QStringLiteral("N"), nombre}});
    // When the row exists its id is returned and nothing is written. A role found by id keeps its
    // stored name even if `nombre` is different.
    if (ya.isValid())
        return ya.toInt();
    // The fixed id is only reused here when no row has it; without one a new id is drawn.
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("ROL_CLAVE_ART_ID"), i}, {QStringLiteral("NOMBRE"), nombre}};
    exec(insercion(QStringLiteral("ROLES_CLAVES_ARTICULOS"), v), v);
    return i;
}

int Mundo::rolClaveCliente(const QString& nombre, bool principal, std::optional<int> fijo) {
    const QVariant ya =
        fijo ? valor(QStringLiteral(
                         "SELECT ROL_CLAVE_CLI_ID FROM ROLES_CLAVES_CLIENTES WHERE ROL_CLAVE_CLI_ID = "
                         ":ID"),
                     {{QStringLiteral("ID"), *fijo}})
             : valor(QStringLiteral("SELECT ROL_CLAVE_CLI_ID FROM ROLES_CLAVES_CLIENTES WHERE NOMBRE = :N"),
                     {{QStringLiteral("N"), nombre}});
    // An existing customer role keeps its id and name, but its ES_PPAL flag is rewritten to match
    // `principal`.
    if (ya.isValid()) {
        exec(QStringLiteral("UPDATE ROLES_CLAVES_CLIENTES SET ES_PPAL = :P WHERE ROL_CLAVE_CLI_ID = :ID"),
             {{QStringLiteral("P"), siNo(principal)}, {QStringLiteral("ID"), ya}});
        return ya.toInt();
    }
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("ROL_CLAVE_CLI_ID"), i},
                        {QStringLiteral("NOMBRE"), nombre},
                        {QStringLiteral("ES_PPAL"), siNo(principal)}};
    exec(insercion(QStringLiteral("ROLES_CLAVES_CLIENTES"), v), v);
    return i;
}

namespace {
// The ERP's fixed key roles: the station reads keys of these ids.
constexpr int kRolPrincipal = 17;
constexpr int kRolAlterno = 18;
} // namespace

int Mundo::rolPrincipalArticulo() {
    // Passing the fixed id makes the lookup go by id 17, so the ERP's own principal role is reused
    // when present and created under that id otherwise.
    return rolClaveArticulo(QStringLiteral("Clave principal"), kRolPrincipal);
}

int Mundo::rolPrincipalCliente() {
    return rolClaveCliente(QStringLiteral("Clave principal"), true, kRolPrincipal);
}

int Mundo::rolAlternoCliente() {
    return rolClaveCliente(QStringLiteral("Clave alterna"), false, kRolAlterno);
}

int Mundo::articulo(const Articulo& a) {
    // The article row goes in first because its keys, taxes, prices and components all reference
    // ARTICULO_ID.
    const int i = id(a.id);
    QVariantMap v{{QStringLiteral("ARTICULO_ID"), i},
                  {QStringLiteral("NOMBRE"), a.nombre},
                  {QStringLiteral("ES_JUEGO"), siNo(a.juego || !a.componentes.empty())}};
    if (a.linea)
        v.insert(QStringLiteral("LINEA_ARTICULO_ID"), a.linea);
    // An empty status or an unset almacenable leaves the column out, so the ERP's default applies.
    if (!a.estatus.isEmpty())
        v.insert(QStringLiteral("ESTATUS"), a.estatus);
    if (a.almacenable)
        v.insert(QStringLiteral("ES_ALMACENABLE"), siNo(*a.almacenable));
    exec(insercion(QStringLiteral("ARTICULOS"), v), v);
    for (const Clave& c : a.claves)
        clave(i, c);
    for (const int imp : a.impuestos)
        exec(QStringLiteral("INSERT INTO IMPUESTOS_ARTICULOS (ARTICULO_ID, IMPUESTO_ID) VALUES (:A, :I)"),
             {{QStringLiteral("A"), i}, {QStringLiteral("I"), imp}});
    for (const Precio& p : a.precios)
        precio(i, p);
    // Each component's own article must already exist; components are inserted in the order given.
    for (const Componente& c : a.componentes)
        componente(i, c);
    return i;
}

int Mundo::clave(int articulo, const Clave& c) {
    // This sends the role question to rolPrincipalArticulo only when the key has rol 0. The first
    // such key may therefore also create role 17.
    const int i = id(c.id);
    exec(QStringLiteral("INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                        "ROL_CLAVE_ART_ID) VALUES (:ID, :CLAVE, :ART, :ROL)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("CLAVE"), c.texto},
          {QStringLiteral("ART"), articulo},
          {QStringLiteral("ROL"), c.rol ? c.rol : rolPrincipalArticulo()}});
    return i;
}

void Mundo::precio(int articulo, const Precio& p) {
    // moneda() makes sure currency 1 exists before the first price refers to it.
    exec(QStringLiteral("INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO, MONEDA_ID) "
                        "VALUES (:A, :L, :P, :M)"),
         {{QStringLiteral("A"), articulo},
          {QStringLiteral("L"), p.lista},
          {QStringLiteral("P"), importe(p.precio)},
          {QStringLiteral("M"), moneda()}});
}

int Mundo::componente(int kit, const Componente& c) {
    const int i = id(c.id);
    exec(QStringLiteral("INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES, "
                        "CLAVE_ARTICULO_ID) VALUES (:ID, :K, :C, :U, :CL)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("K"), kit},
          {QStringLiteral("C"), c.articulo},
          {QStringLiteral("U"), importe(c.unidades)},
          {QStringLiteral("CL"), idONulo(c.clave)}});
    return i;
}

int Mundo::descuentoVolumen(int articulo, double desde, double porcentaje, std::optional<int> fijo) {
    // UNIDADES_MIN and PCTJE_DSCTO are both bound as decimals. For example desde 10 with
    // porcentaje 5 means 5% off from 10 units.
    const int i = id(fijo);
    exec(QStringLiteral(
             "INSERT INTO DSCTOS_VOLUMEN (DSCTO_VOLUMEN_ID, ARTICULO_ID, UNIDADES_MIN, PCTJE_DSCTO) "
             "VALUES (:ID, :A, :U, :P)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("A"), articulo},
          {QStringLiteral("U"), importe(desde)},
          {QStringLiteral("P"), importe(porcentaje)}});
    return i;
}

void Mundo::permiteComponentesRepetidos() {
    // The unique constraints and indexes over a kit's component, whatever the ERP named them.
    QStringList restricciones, indices;
    {
        db::Query q(d_, t_);
        // Names are TRIMmed because system-table names are padded. The COALESCE keeps both plain
        // unique indexes (no constraint row) and UNIQUE constraints, and leaves out primary keys
        // and foreign keys. Only indexes with a COMPONENTE_ID segment are taken.
        q.setSql(QStringLiteral(
            "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$INDICES I "
            "LEFT JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE I.RDB$RELATION_NAME = 'JUEGOS_DET' AND I.RDB$UNIQUE_FLAG = 1 "
            "AND COALESCE(RC.RDB$CONSTRAINT_TYPE, 'UNIQUE') = 'UNIQUE' AND EXISTS (SELECT 1 FROM "
            "RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND S.RDB$FIELD_NAME = "
            "'COMPONENTE_ID')"));
        for (q.open(); !q.eof(); q.next()) {
            // A null constraint name means the index stands alone and is dropped with DROP INDEX.
            // Otherwise the constraint is dropped, which also removes the index it owns.
            if (q.field(1).isNull())
                indices << q.field(0).asString();
            else
                restricciones << q.field(1).asString();
        }
    }
    // Metadata names, not values: they go into the statement as quoted identifiers.
    QStringList ddl;
    for (const QString& r : restricciones)
        ddl << QStringLiteral("ALTER TABLE JUEGOS_DET DROP CONSTRAINT \"%1\"").arg(r);
    for (const QString& i : indices)
        ddl << QStringLiteral("DROP INDEX \"%1\"").arg(i);
    // Each DDL statement runs and commits in its own transaction, apart from t_. The drop is
    // therefore kept even if the world's transaction is rolled back, and it affects every later
    // test on this database.
    for (const QString& s : ddl) {
        db::Transaction propia(d_);
        propia.start();
        db::Query q(d_, propia);
        q.setSql(s);
        q.exec();
        propia.commit();
    }
}

// --- places, customers and defaults

int Mundo::pais(const QString& nombre, const QString& abreviatura, std::optional<int> fijo) {
    const int i = id(fijo);
    // An empty abbreviation is stored as no value.
    const QVariantMap v{{QStringLiteral("PAIS_ID"), i},
                        {QStringLiteral("NOMBRE"), nombre},
                        {QStringLiteral("NOMBRE_ABREV"), texto(abreviatura)}};
    exec(insercion(QStringLiteral("PAISES"), v), v);
    return i;
}

int Mundo::estado(const QString& nombre, const QString& abreviatura, int paisId, std::optional<int> fijo) {
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("ESTADO_ID"), i},
                        {QStringLiteral("NOMBRE"), nombre},
                        {QStringLiteral("NOMBRE_ABREV"), texto(abreviatura)},
                        {QStringLiteral("PAIS_ID"), paisId}};
    // paisId must already be a country row.
    exec(insercion(QStringLiteral("ESTADOS"), v), v);
    return i;
}

int Mundo::ciudad(const QString& nombre, int estadoId, std::optional<int> fijo) {
    const int i = id(fijo);
    const QVariantMap v{{QStringLiteral("CIUDAD_ID"), i},
                        {QStringLiteral("NOMBRE"), nombre},
                        {QStringLiteral("ESTADO_ID"), estadoId}};
    // estadoId must already be a state row.
    exec(insercion(QStringLiteral("CIUDADES"), v), v);
    return i;
}

int Mundo::moneda() {
    // By the ERP's convention the local currency is number 1; the station passes it by id.
    if (!moneda_) {
        // An existing currency 1 is used as it stands. If there is none, "Peso" is inserted as the
        // local currency.
        if (!valor(QStringLiteral("SELECT 1 FROM MONEDAS WHERE MONEDA_ID = 1")).isValid())
            exec(QStringLiteral(
                     "INSERT INTO MONEDAS (MONEDA_ID, NOMBRE, ES_MONEDA_LOCAL) VALUES (1, :N, 'S')"),
                 {{QStringLiteral("N"), QStringLiteral("Peso")}});
        moneda_ = 1;
    }
    return *moneda_;
}

int Mundo::predeterminado(const QString& tabla, const QString& columnaId) {
    // The catalogues a customer is sold on: table and column are the code's own names.
    static const QStringList catalogos = {QStringLiteral("CONDICIONES_PAGO"), QStringLiteral("COBRADORES"),
                                          QStringLiteral("ZONAS_CLIENTES"), QStringLiteral("VIAS_EMBARQUE")};
    // The table name is pasted into the SQL, so only the listed customer catalogues are accepted.
    if (!catalogos.contains(tabla))
        throw std::invalid_argument("not a customer catalogue: " + tabla.toStdString());
    const QVariant ya =
        valor(QStringLiteral("SELECT FIRST 1 %2 FROM %1 ORDER BY IIF(ES_PREDET = 'S', 0, 1), %2")
                  .arg(tabla, columnaId));
    if (ya.isValid())
        return ya.toInt();
    // This runs only when the table has no rows at all; the new row is marked as the default, so
    // the next call finds it.
    const int i = nuevoId(QStringLiteral("ID_CATALOGOS"));
    const QVariantMap v{{columnaId, i},
                        {QStringLiteral("NOMBRE"), QStringLiteral("Predeterminado")},
                        {QStringLiteral("ES_PREDET"), QStringLiteral("S")}};
    exec(insercion(tabla, v), v);
    return i;
}

int Mundo::cliente(const Cliente& c) {
    // The customer row goes first; its keys, discounts, prices and addresses all reference
    // CLIENTE_ID.
    const int i = id(c.id);
    QVariantMap v{{QStringLiteral("CLIENTE_ID"), i}, {QStringLiteral("NOMBRE"), c.nombre}};
    // Empty or zero optional fields are left out of the insert, so the table's defaults apply.
    if (!c.contacto.isEmpty())
        v.insert(QStringLiteral("CONTACTO1"), c.contacto);
    if (c.lista)
        v.insert(QStringLiteral("PRECIO_EMPRESA_ID"), c.lista);
    if (c.limiteCredito)
        v.insert(QStringLiteral("LIMITE_CREDITO"), importe(*c.limiteCredito));
    // What a stricter ERP will not let a customer go without: the rows it gives a new one.
    if (requerida(QStringLiteral("CLIENTES"), QStringLiteral("MONEDA_ID")))
        v.insert(QStringLiteral("MONEDA_ID"), moneda());
    // Each of these catalogue columns is filled only when the schema requires it, and then with
    // the catalogue's default row, which is created if the catalogue is empty.
    for (const auto& [tabla, columna] :
         {std::pair{"CONDICIONES_PAGO", "COND_PAGO_ID"}, std::pair{"COBRADORES", "COBRADOR_ID"},
          std::pair{"ZONAS_CLIENTES", "ZONA_CLIENTE_ID"}})
        if (requerida(QStringLiteral("CLIENTES"), QLatin1String(columna)))
            v.insert(QLatin1String(columna), predeterminado(QLatin1String(tabla), QLatin1String(columna)));
    exec(insercion(QStringLiteral("CLIENTES"), v), v);

    for (const Clave& k : c.claves)
        exec(QStringLiteral("INSERT INTO CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, "
                            "ROL_CLAVE_CLI_ID) VALUES (:ID, :CLAVE, :C, :ROL)"),
             {{QStringLiteral("ID"), id(k.id)},
              {QStringLiteral("CLAVE"), k.texto},
              {QStringLiteral("C"), i},
              {QStringLiteral("ROL"), k.rol ? k.rol : rolPrincipalCliente()}});
    for (const DescuentoCliente& d : c.descuentos)
        descuentoCliente(i, d);
    for (const PrecioCliente& p : c.precios)
        exec(
            QStringLiteral("INSERT INTO PRECIOS_CLIENTES (CLIENTE_ID, ARTICULO_ID, PRECIO, MONEDA_ID) VALUES "
                           "(:C, :A, :P, :M)"),
            {{QStringLiteral("C"), i},
             {QStringLiteral("A"), p.articulo},
             {QStringLiteral("P"), importe(p.precio)},
             {QStringLiteral("M"), moneda()}});
    for (const Direccion& d : c.direcciones)
        direccion(i, d);
    return i;
}

int Mundo::descuentoCliente(int clienteId, const DescuentoCliente& d) {
    // A line of 0 is bound as no value, so the discount covers every article.
    const int i = id(d.id);
    exec(QStringLiteral(
             "INSERT INTO DSCTOS_CLIENTES (DSCTO_CLIENTE_ID, CLIENTE_ID, LINEA_ARTICULO_ID, PCTJE_DSCTO) "
             "VALUES (:ID, :C, :L, :P)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("C"), clienteId},
          {QStringLiteral("L"), idONulo(d.linea)},
          {QStringLiteral("P"), importe(d.porcentaje)}});
    return i;
}

int Mundo::direccion(int clienteId, const Direccion& d) {
    const int i = id(d.id);
    QVariantMap v{{QStringLiteral("DIR_CLI_ID"), i},
                  {QStringLiteral("CLIENTE_ID"), clienteId},
                  {QStringLiteral("CIUDAD_ID"), d.ciudad},
                  {QStringLiteral("ES_DIR_PPAL"), siNo(d.principal)}};
    // Each pair holds a pointer to the address's own field, so the loop reads the field as it is.
    // Empty texts are left out of the insert.
    for (const auto& [columna, valorTexto] :
         {std::pair{"NOMBRE_CONSIG", &d.consignatario}, std::pair{"CALLE", &d.calle},
          std::pair{"NOMBRE_CALLE", &d.nombreCalle}, std::pair{"NUM_EXTERIOR", &d.numExterior},
          std::pair{"COLONIA", &d.colonia}, std::pair{"CODIGO_POSTAL", &d.codigoPostal},
          std::pair{"TELEFONO1", &d.telefono}})
        if (!valorTexto->isEmpty())
            v.insert(QLatin1String(columna), *valorTexto);
    // The lookup runs when the caller asks for state and country, or when the schema requires
    // either one. Because of short-circuiting, estadoYPais true skips the two requerida queries.
    if (d.estadoYPais || requerida(QStringLiteral("DIRS_CLIENTES"), QStringLiteral("ESTADO_ID")) ||
        requerida(QStringLiteral("DIRS_CLIENTES"), QStringLiteral("PAIS_ID"))) {
        db::Query q(d_, t_);
        // The join needs both the city and its state. If either is missing there is no row, and
        // the call throws before any insert.
        q.setSql(
            QStringLiteral("SELECT C.ESTADO_ID, E.PAIS_ID FROM CIUDADES C JOIN ESTADOS E ON E.ESTADO_ID = "
                           "C.ESTADO_ID WHERE C.CIUDAD_ID = :C"));
        q.setParam(QStringLiteral("C"), d.ciudad);
        q.open();
        if (q.eof())
            throw std::invalid_argument("no such city");
        v.insert(QStringLiteral("ESTADO_ID"), q.field(0).value());
        v.insert(QStringLiteral("PAIS_ID"), q.field(1).value());
    }
    // An explicit shipping way wins. Otherwise the column is filled only when required, with the
    // VIAS_EMBARQUE default.
    if (d.via)
        v.insert(QStringLiteral("VIA_EMBARQUE_ID"), d.via);
    else if (requerida(QStringLiteral("DIRS_CLIENTES"), QStringLiteral("VIA_EMBARQUE_ID")))
        v.insert(QStringLiteral("VIA_EMBARQUE_ID"),
                 predeterminado(QStringLiteral("VIAS_EMBARQUE"), QStringLiteral("VIA_EMBARQUE_ID")));
    exec(insercion(QStringLiteral("DIRS_CLIENTES"), v), v);
    return i;
}

// --- people

int Mundo::vendedor(const Vendedor& s) {
    // The ERP row and the station row share one id, so the station's seller matches the ERP's
    // seller.
    const int i = id(s.id);
    if (s.erp)
        exec(QStringLiteral("INSERT INTO VENDEDORES (VENDEDOR_ID, NOMBRE) VALUES (:ID, :N)"),
             {{QStringLiteral("ID"), i}, {QStringLiteral("N"), s.nombre}});
    // ACTIVO is 'S' for Activo and 'N' for Inactivo; with EnEstacion::No no station row is
    // written.
    if (s.estacion != EnEstacion::No)
        exec(QStringLiteral(
                 "INSERT INTO ZORVAN_OVT_VENDEDORES (ZORVAN_VED_ID, VENDEDOR, ACTIVO) VALUES (:ID, :N, :A)"),
             {{QStringLiteral("ID"), i},
              {QStringLiteral("N"), s.nombre},
              {QStringLiteral("A"), siNo(s.estacion == EnEstacion::Activo)}});
    if (s.pin)
        schema::guardarClave(d_, t_, schema::TipoClave::Vendedor, i, schema::textoPin(*s.pin));
    return i;
}

int Mundo::usuario(const Usuario& u) {
    // Module users draw their ids from the module's own generator, ZORVAN_OVT_ID.
    const int i = id(u.id, QStringLiteral("ZORVAN_OVT_ID"));
    const Permisos& p = u.permisos;
    QVariantMap v{{QStringLiteral("ZORVAN_OVT_US_ID"), i}, {QStringLiteral("USUARIO"), u.nombre}};
    for (const auto& [columna, bandera] :
         {std::pair{"CONFIG", &p.config}, std::pair{"MOD_FORMAS", &p.modFormas},
          std::pair{"CONFIG_INTER", &p.configInter}, std::pair{"REIMPRIMIR", &p.reimprimir},
          std::pair{"USUARIOS", &p.usuarios}, std::pair{"FOLDERS", &p.folders},
          std::pair{"VENDEDORES", &p.vendedores}})
        v.insert(QLatin1String(columna), *bandera == QLatin1String("-") ? QVariant() : QVariant(*bandera));
    exec(insercion(QStringLiteral("ZORVAN_OVT_USUARIOS"), v), v);
    // An empty secret writes nothing, so the user has no stored key.
    if (!u.clave.isEmpty())
        schema::guardarClave(d_, t_, schema::TipoClave::Usuario, i, u.clave);
    return i;
}

int Mundo::cajero(const QString& nombre, std::optional<int> fijo) {
    const int i = id(fijo);
    exec(QStringLiteral("INSERT INTO CAJEROS (CAJERO_ID, NOMBRE) VALUES (:ID, :N)"),
         {{QStringLiteral("ID"), i}, {QStringLiteral("N"), nombre}});
    return i;
}

// --- point of sale

int Mundo::sucursal(const QString& nombre, std::optional<int> fijo) {
    const int i = id(fijo);
    exec(QStringLiteral("INSERT INTO SUCURSALES (SUCURSAL_ID, NOMBRE) VALUES (:ID, :N)"),
         {{QStringLiteral("ID"), i}, {QStringLiteral("N"), nombre}});
    return i;
}

int Mundo::almacen(const QString& nombre, int sucursalId, std::optional<int> fijo) {
    const int i = id(fijo);
    exec(QStringLiteral("INSERT INTO ALMACENES (ALMACEN_ID, NOMBRE, SUCURSAL_ID) VALUES (:ID, :N, :S)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("N"), nombre},
          {QStringLiteral("S"), idONulo(sucursalId)}});
    return i;
}

int Mundo::almacenPropio() {
    // Made once per Mundo, then reused by every register that names no warehouse.
    if (!almacen_) {
        const int s =
            sucursal(QStringLiteral("Sucursal de prueba %1").arg(nuevoId(QStringLiteral("ID_CATALOGOS"))));
        almacen_ = almacen(QStringLiteral("Almacén de prueba %1").arg(s), s);
    }
    return *almacen_;
}

int Mundo::caja(const Caja& c) {
    const int i = id(c.id);
    exec(QStringLiteral("INSERT INTO CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) VALUES (:ID, :N, :A)"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("N"),
           c.nombre.isEmpty() ? QStringLiteral("Caja de prueba %1-%2").arg(i).arg(++cajas_) : c.nombre},
          {QStringLiteral("A"), c.almacen ? c.almacen : almacenPropio()}});
    // The folio row is for order documents (TIPO_DOCTO 'O'); serie may be an invalid QVariant,
    // which leaves it without a value.
    if (!c.sinFolios)
        exec(
            QStringLiteral(
                "INSERT INTO FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) VALUES (:C, 'O', "
                ":S, :N)"),
            {{QStringLiteral("C"), i}, {QStringLiteral("S"), c.serie}, {QStringLiteral("N"), c.consecutivo}});
    return i;
}

int Mundo::documento(const DocumentoPV& doc) {
    // Point-of-sale documents draw their ids from ID_DOCTOS.
    const int i = id(doc.id, QStringLiteral("ID_DOCTOS"));
    // The warehouse is copied from the register by INSERT ... SELECT, and the date is the server's
    // current date. If the register does not exist, the SELECT yields no row and nothing is
    // inserted, yet the drawn id is still returned.
    exec(QStringLiteral(
             "INSERT INTO DOCTOS_PV (DOCTO_PV_ID, TIPO_DOCTO, CAJA_ID, CAJERO_ID, ALMACEN_ID, FOLIO, FECHA, "
             "CLIENTE_ID, MONEDA_ID, ESTATUS) SELECT :ID, :TIPO, C.CAJA_ID, :CAJERO, C.ALMACEN_ID, :FOLIO, "
             "CURRENT_DATE, :CLIENTE, :MONEDA, :ESTATUS FROM CAJAS C WHERE C.CAJA_ID = :CAJA"),
         {{QStringLiteral("ID"), i},
          {QStringLiteral("TIPO"), doc.tipo},
          {QStringLiteral("CAJERO"), doc.cajero},
          {QStringLiteral("FOLIO"), doc.folio},
          {QStringLiteral("CLIENTE"), doc.cliente},
          {QStringLiteral("MONEDA"), moneda()},
          {QStringLiteral("ESTATUS"), doc.estatus},
          {QStringLiteral("CAJA"), doc.caja}});
    return i;
}

// --- the module

int Mundo::terminal(const Terminal& t) {
    const int i = id(t.id, QStringLiteral("ZORVAN_OVT_ID"));
    // The register, cashier and list are stored by the values given, which the header describes as
    // names, not ids.
    const QVariantMap v{{QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), i},
                        {QStringLiteral("CAJA"), t.caja},
                        {QStringLiteral("CAJERO"), t.cajero},
                        {QStringLiteral("PRECIO_EMPRESA"), t.lista},
                        {QStringLiteral("PANEL_FLDR_FILA"), t.foldersFilas},
                        {QStringLiteral("PANEL_FLDR_COLUMNA"), t.foldersColumnas},
                        {QStringLiteral("PANEL_PROD_FILA"), t.productosFilas},
                        {QStringLiteral("PANEL_PROD_COLUMNA"), t.productosColumnas},
                        {QStringLiteral("IMPRESORA"), t.impresora},
                        {QStringLiteral("ESTATUS"), t.estatus},
                        {QStringLiteral("NUM_COPIAS"), t.copias}};
    exec(insercion(QStringLiteral("ZORVAN_OVT_TERMINALES"), v), v);
    return i;
}

int Mundo::folder(const Folder& f) {
    // The folder row is inserted before its articles, which then follow in the order given.
    const int i = id(f.id, QStringLiteral("ZORVAN_OVT_ID"));
    exec(QStringLiteral(
             "INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (:ID, :N, "
             ":P)"),
         {{QStringLiteral("ID"), i}, {QStringLiteral("N"), f.nombre}, {QStringLiteral("P"), f.posicion}});
    for (const int a : f.articulos)
        articuloEnFolder(i, a);
    return i;
}

void Mundo::articuloEnFolder(int folderId, int articuloId) {
    // -1: the module's trigger draws the row's id, as the folders screen leaves it to.
    exec(QStringLiteral(
             "INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
             "ARTICULO_ID) VALUES (-1, :F, :A)"),
         {{QStringLiteral("F"), folderId}, {QStringLiteral("A"), articuloId}});
}

int Mundo::posicionAlFrente() {
    // MIN(POSICION) - 1 puts the new folder before every other one: positions 3 and 7 give 2, and
    // an empty table gives -1.
    return valor(QStringLiteral("SELECT COALESCE(MIN(POSICION), 0) - 1 FROM ZORVAN_OVT_FOLDERS")).toInt();
}

int Mundo::posicionAlFinal() {
    // Positions 3 and 7 give 8; an empty table gives 1.
    return valor(QStringLiteral("SELECT COALESCE(MAX(POSICION), 0) + 1 FROM ZORVAN_OVT_FOLDERS")).toInt();
}

void Mundo::intercambio(int kit, int componenteId, int sustituto) {
    // No id is drawn here; the row is just the triple of kit, component and substitute.
    exec(QStringLiteral(
             "INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES "
             "(:K, :C, :S)"),
         {{QStringLiteral("K"), kit}, {QStringLiteral("C"), componenteId}, {QStringLiteral("S"), sustituto}});
}

OrdenHecha Mundo::orden(const Orden& o) {
    OrdenHecha hecha;
    hecha.id = id(o.id, QStringLiteral("ZORVAN_OVT_ID"));
    // The header starts with zero totals; the lines are inserted afterwards and the totals are not
    // recomputed.
    exec(QStringLiteral(
             "INSERT INTO ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID, CLIENTE_ID, "
             "VENDEDOR_ID, IMPORTE_NETO, TOTAL_IMPUESTOS, FOLIO) VALUES (:ID, :T, :C, :V, 0, 0, :F)"),
         {{QStringLiteral("ID"), hecha.id},
          {QStringLiteral("T"), o.terminal},
          {QStringLiteral("C"), o.cliente},
          {QStringLiteral("V"), o.vendedor},
          {QStringLiteral("F"), o.folio}});
    // The counter moves only for lines without a position of their own. Lines with positions 0, 5
    // and 0 get 1, 5 and 2.
    int posicion = 0;
    for (const LineaOrden& l : o.lineas)
        hecha.lineas.push_back(lineaOrden(hecha.id, l, l.posicion ? l.posicion : ++posicion));
    return hecha;
}

int Mundo::lineaOrden(int ordenId, const LineaOrden& l, int posicion) {
    const int i = id(l.id, QStringLiteral("ZORVAN_OVT_ID"));
    // PRECIO_UNITARIO holds the price without tax and PRECIO_UNITARIO_IMPTO the price with tax.
    // All amounts are bound as decimals.
    exec(QStringLiteral(
             "INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, CLAVE_ARTICULO, "
             "ARTICULO_ID, UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, PRECIO_TOTAL_NETO, "
             "VENDEDOR_ID, PCTJE_COMIS, ROL, NOTAS, POSICION) VALUES (:DET, :ORDEN, :CLAVE, :ART, :UNI, :P, "
             ":PI, :D, :T, :V, :COM, :ROL, :NOTAS, :POS)"),
         {{QStringLiteral("DET"), i},
          {QStringLiteral("ORDEN"), ordenId},
          {QStringLiteral("CLAVE"), l.clave},
          {QStringLiteral("ART"), l.articulo},
          {QStringLiteral("UNI"), importe(l.unidades)},
          {QStringLiteral("P"), importe(l.precio)},
          {QStringLiteral("PI"), importe(l.precioImpto)},
          {QStringLiteral("D"), importe(l.descuento)},
          {QStringLiteral("T"), importe(l.total)},
          {QStringLiteral("V"), l.vendedor},
          {QStringLiteral("COM"), importe(l.comision)},
          {QStringLiteral("ROL"), l.rol},
          {QStringLiteral("NOTAS"), l.notas},
          {QStringLiteral("POS"), posicion}});
    // The exchange rows hang off this line's own detail id, so they are written only after the
    // line exists.
    for (const IntercambioLinea& x : l.intercambios)
        exec(QStringLiteral(
                 "INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID, COMPONENTE_ID, "
                 "ART_INTERCAMBIO_ID, UNIDADES, NOTAS) VALUES (:DET, :C, :A, :U, :N)"),
             {{QStringLiteral("DET"), i},
              {QStringLiteral("C"), x.componente},
              {QStringLiteral("A"), x.articulo},
              {QStringLiteral("U"), importe(x.unidades)},
              {QStringLiteral("N"), x.notas}});
    return i;
}

QString Mundo::nombreDe(const QString& tabla, const QString& columnaId, int idFila) {
    static const QStringList tablas = {QStringLiteral("CAJAS"),           QStringLiteral("CAJEROS"),
                                       QStringLiteral("PRECIOS_EMPRESA"), QStringLiteral("ARTICULOS"),
                                       QStringLiteral("CLIENTES"),        QStringLiteral("VENDEDORES")};
    // The table name is pasted into the SQL, so only the listed catalogues are accepted.
    if (!tablas.contains(tabla))
        throw std::invalid_argument("not a named catalogue: " + tabla.toStdString());
    // A missing row yields an invalid QVariant, which becomes an empty string.
    return valor(QStringLiteral("SELECT NOMBRE FROM %1 WHERE %2 = :ID").arg(tabla, columnaId),
                 {{QStringLiteral("ID"), idFila}})
        .toString();
}

void construye(const QString& database, const std::function<void(Mundo&)>& obra) {
    // The connection made here lives only as long as this call.
    auto d = connect(database);
    db::Transaction t(*d);
    t.start();
    Mundo w(*d, t);
    // Everything obra builds shares the transaction t, so commit is reached only when obra returns
    // normally.
    obra(w);
    t.commit();
}

bool claveGuardada(db::Database& d, const QString& tipo, int id, const QString& texto) {
    // The stored key is read in a transaction of its own, apart from any Mundo's, so this must be
    // called after the world's transaction has committed.
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "SELECT SAL, ITERACIONES, CLAVE FROM ZORVAN_OVT_CLAVES WHERE TIPO = :TIPO AND ID = :ID"));
    q.setParam(QStringLiteral("TIPO"), tipo);
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    // With no stored row for that type and id the answer is false, and no derivation takes place.
    if (q.eof())
        return false;
    // The text is derived again with the stored salt and iteration count, and the result is
    // compared with the stored key.
    return schema::derivarClave(texto, q.field(QStringLiteral("SAL")).asString(),
                                q.field(QStringLiteral("ITERACIONES")).asInteger()) ==
           q.field(QStringLiteral("CLAVE")).asString();
}

} // namespace zvtest
