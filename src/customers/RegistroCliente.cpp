/*
 * Loads, checks and saves one customer for the editor: its CLIENTES row, its principal address in
 * DIRS_CLIENTES and up to two keys in CLAVES_CLIENTES, all on the object's own transaction tr_.
 * Cargar or Nuevo starts a session, and Guardar sends datos_ to ModificarCliente or
 * InsertarCliente. Both of those check the texts, restart the transaction to see committed data,
 * check for duplicates and fill catalogue defaults before writing. They commit at the end, and on
 * any exception they roll back and rethrow. Column lengths and nullability are read once from the
 * system tables into columnas_. Defaults are found through a column's foreign key, or else in a
 * fixed catalogue table.
 */
#include "customers/RegistroCliente.h"

#include "customers/Calle.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QStringList>
#include <stdexcept>

namespace customers {

namespace {

// Both key roles use this one statement; the role id picks the key.
const QString kSelClave = QStringLiteral("SELECT * FROM CLAVES_CLIENTES  WHERE CLIENTE_ID = :CLIENTE_ID  AND "
                                         "ROL_CLAVE_CLI_ID = :ROL_CLAVE_CLI_ID");
const QString kSelCliente = QStringLiteral(
    "select CLIENTE_ID, COBRADOR_ID, COBRAR_IMPUESTOS,  COND_PAGO_ID, CONTACTO1, CONTACTO2, EMITIR_EDOCTA,  "
    "ESTATUS, GENERAR_INTERESES, LIMITE_CREDITO, MONEDA_ID,  NOMBRE, RETIENE_IMPUESTOS, SUJETO_IEPS, "
    "VENDEDOR_ID,  ZONA_CLIENTE_ID from CLIENTES  where CLIENTE_ID = :CLIENTE_ID");
// Only the principal address, the row marked ES_DIR_PPAL = 'S'.
const QString kSelDireccion = QStringLiteral(
    "select CALLE, CIUDAD_ID, CLIENTE_ID, CODIGO_POSTAL,  COLONIA, CONTACTO, DIR_CLI_ID, EMAIL, ES_DIR_PPAL, "
    " "
    "ESTADO_ID, FAX, NOMBRE_CALLE, NOMBRE_CONSIG,  NUM_EXTERIOR, NUM_INTERIOR, PAIS_ID, POBLACION,  "
    "REFERENCIA, RFC_CURP, TELEFONO1, TELEFONO2,  USAR_PARA_ENVIOS, USAR_PARA_FACTURAR,  VIA_EMBARQUE_ID "
    "from DIRS_CLIENTES where CLIENTE_ID = :CLIENTE_ID  and ES_DIR_PPAL = 'S'");
// Left joins, so a city without a state or country is still listed. Cities come ordered by
// es_predet, then by name.
const QString kSelCiudades = QStringLiteral(
    "select c.nombre || ', ' || e.nombre_abrev || ', ' || p.nombre_abrev as nCiudad, c.ciudad_id, "
    "e.estado_id, p.pais_id from ciudades c left join estados e on e.estado_id = c.estado_id "
    "left join paises p on p.pais_id = e.pais_id order by c.es_predet, c.nombre");
// CLIENTE_ID <> leaves out the customer being edited. InsertarCliente passes 0 here.
const QString kClaveRepetida = QStringLiteral(
    "SELECT * FROM CLAVES_CLIENTES  WHERE CLAVE_CLIENTE = :CLAVE_CLIENTE  and CLIENTE_ID <> :CLIENTE_ID");
const QString kNombreRepetido = QStringLiteral(
    "SELECT nombre, cliente_id FROM CLIENTES  WHERE nombre = :nombre  and CLIENTE_ID <> :CLIENTE_ID");

// Only the columns the editor owns: whatever else the ERP keeps in these rows is left as it
// stands at the save, not as it stood when the editor was opened.
const QString kUpdCliente =
    QStringLiteral("update CLIENTES set   CONTACTO1 = :CONTACTO1,   CONTACTO2 = :CONTACTO2,"
                   "   NOMBRE = :NOMBRE where   CLIENTE_ID = :OLD_CLIENTE_ID");
const QString kUpdDireccion = QStringLiteral(
    "update DIRS_CLIENTES set   CALLE = :CALLE,   CIUDAD_ID = :CIUDAD_ID,   CODIGO_POSTAL = :CODIGO_POSTAL,"
    "   COLONIA = :COLONIA,   EMAIL = :EMAIL,   FAX = :FAX,   NOMBRE_CALLE = :NOMBRE_CALLE,"
    "   NUM_EXTERIOR = :NUM_EXTERIOR,   NUM_INTERIOR = :NUM_INTERIOR,   POBLACION = :POBLACION,"
    "   REFERENCIA = :REFERENCIA,   RFC_CURP = :RFC_CURP,   TELEFONO1 = :TELEFONO1,   TELEFONO2 = :TELEFONO2 "
    "where   CLIENTE_ID = :OLD_CLIENTE_ID and  ES_DIR_PPAL = 'S'");
// Used for an existing customer. When it changes no row, escribeClave inserts with kInsClave
// instead.
const QString kUpdClave = QStringLiteral(
    "update CLAVES_CLIENTES set CLAVE_CLIENTE = :CLAVE_CLIENTE WHERE CLIENTE_ID = :CLIENTE_ID  "
    "AND ROL_CLAVE_CLI_ID = :ROL_CLAVE_CLI_ID");
const QString kInsClave = QStringLiteral(
    "insert into CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, ROL_CLAVE_CLI_ID) values "
    "(:CLAVE_CLIENTE_ID, :CLAVE_CLIENTE, :CLIENTE_ID, :ROL_CLAVE_CLI_ID)");
// The columns of the two new rows, in the order of the ERP's own statements.
constexpr std::initializer_list<const char*> kColumnasCliente = {
    "CLIENTE_ID",        "COBRADOR_ID", "COBRAR_IMPUESTOS",  "COND_PAGO_ID",   "CONTACTO1", "CONTACTO2",
    "EMITIR_EDOCTA",     "ESTATUS",     "GENERAR_INTERESES", "LIMITE_CREDITO", "MONEDA_ID", "NOMBRE",
    "RETIENE_IMPUESTOS", "SUJETO_IEPS", "VENDEDOR_ID",       "ZONA_CLIENTE_ID"};
constexpr std::initializer_list<const char*> kColumnasDireccion = {"CALLE",
                                                                   "CIUDAD_ID",
                                                                   "CLIENTE_ID",
                                                                   "CODIGO_POSTAL",
                                                                   "COLONIA",
                                                                   "CONTACTO",
                                                                   "DIR_CLI_ID",
                                                                   "EMAIL",
                                                                   "ES_DIR_PPAL",
                                                                   "ESTADO_ID",
                                                                   "FAX",
                                                                   "NOMBRE_CALLE",
                                                                   "NOMBRE_CONSIG",
                                                                   "NUM_EXTERIOR",
                                                                   "NUM_INTERIOR",
                                                                   "PAIS_ID",
                                                                   "POBLACION",
                                                                   "REFERENCIA",
                                                                   "RFC_CURP",
                                                                   "TELEFONO1",
                                                                   "TELEFONO2",
                                                                   "USAR_PARA_ENVIOS",
                                                                   "USAR_PARA_FACTURAR",
                                                                   "VIA_EMBARQUE_ID"};

// A column a new customer takes from one of the ERP's catalogues: the row the catalogue marks
// as its default (the first mark the catalogue has, in this order).
struct DeCatalogo {
    // The table the column belongs to. predeterminados compares it with the table being filled.
    const char* tabla;
    const char* columna;
    const char* catalogo;  // where the ERP keeps them when it declares no reference
    const char* nombre;    // for the user
    const char* marcas[2]; // nullptr: no second mark
};
// MONEDA_ID tries ES_PREDET first and then ES_MONEDA_LOCAL. Every other entry has one mark.
const DeCatalogo kDeCatalogo[] = {
    {"CLIENTES", "MONEDA_ID", "MONEDAS", "Moneda", {"ES_PREDET", "ES_MONEDA_LOCAL"}},
    {"CLIENTES", "COND_PAGO_ID", "CONDICIONES_PAGO", "Condición de pago", {"ES_PREDET", nullptr}},
    {"CLIENTES", "COBRADOR_ID", "COBRADORES", "Cobrador", {"ES_PREDET", nullptr}},
    {"CLIENTES", "ZONA_CLIENTE_ID", "ZONAS_CLIENTES", "Zona", {"ES_PREDET", nullptr}},
    {"CLIENTES", "VENDEDOR_ID", "VENDEDORES", "Vendedor", {"ES_PREDET", nullptr}},
    {"DIRS_CLIENTES", "VIA_EMBARQUE_ID", "VIAS_EMBARQUE", "Vía de embarque", {"ES_PREDET", nullptr}},
};

// The table and key a single-column foreign key of a column refers to.
const QString kReferencia = QStringLiteral(
    "select trim(rc2.rdb$relation_name), trim(s2.rdb$field_name) from rdb$relation_constraints rc "
    "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
    "join rdb$ref_constraints rf on rf.rdb$constraint_name = rc.rdb$constraint_name "
    "join rdb$relation_constraints rc2 on rc2.rdb$constraint_name = rf.rdb$const_name_uq "
    "join rdb$index_segments s2 on s2.rdb$index_name = rc2.rdb$index_name "
    "where rc.rdb$constraint_type = 'FOREIGN KEY' and rc.rdb$relation_name = :TABLA "
    "and s.rdb$field_name = :COLUMNA "
    "and (select count(*) from rdb$index_segments x where x.rdb$index_name = rc.rdb$index_name) = 1");
// Checks that a name exists before it is built into a statement.
const QString kTieneColumna = QStringLiteral(
    "select 1 from rdb$relation_fields where rdb$relation_name = :TABLA and rdb$field_name = :COLUMNA");

// A name the catalogue gave, quoted as an identifier.
QString identificador(const QString& nombre) {
    // Example: MONEDAS gives "MONEDAS", and an embedded quote is doubled. A quoted name is matched
    // exactly as spelled.
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// One row per column of the three tables: its character length (null for other types), whether the
// column or its domain is NOT NULL, and whether either has a default.
const QString kColumnas =
    QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$character_length, "
                   "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
                   "iif(rf.rdb$default_source is null and f.rdb$default_source is null, 0, 1) "
                   "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                   "where rf.rdb$relation_name in ('CLIENTES', 'DIRS_CLIENTES', 'CLAVES_CLIENTES')");

// An empty box is stored as no value.
QVariant texto(const QString& s) {
    // Example: "" is stored as NULL, and "5" is stored as "5".
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The columns of an address that the editor fills.
QHash<QString, QVariant> direccion(const DatosCliente& d) {
    // CALLE goes through Calle and not through texto. CIUDAD_ID is passed as the editor holds it,
    // and it is null when no city is chosen.
    return {
        {QStringLiteral("CALLE"),
         Calle(d[Campo::NombreCalle], d[Campo::NumExterior], d[Campo::NumInterior], d[Campo::Colonia])},
        {QStringLiteral("CIUDAD_ID"), d.ciudadId},
        {QStringLiteral("CODIGO_POSTAL"), texto(d[Campo::CodigoPostal])},
        {QStringLiteral("COLONIA"), texto(d[Campo::Colonia])},
        {QStringLiteral("EMAIL"), texto(d[Campo::Email])},
        {QStringLiteral("FAX"), texto(d[Campo::Fax])},
        {QStringLiteral("NOMBRE_CALLE"), texto(d[Campo::NombreCalle])},
        {QStringLiteral("NUM_EXTERIOR"), texto(d[Campo::NumExterior])},
        {QStringLiteral("NUM_INTERIOR"), texto(d[Campo::NumInterior])},
        {QStringLiteral("POBLACION"), texto(d[Campo::Poblacion])},
        {QStringLiteral("REFERENCIA"), texto(d[Campo::Referencia])},
        {QStringLiteral("RFC_CURP"), texto(d[Campo::Rfc])},
        {QStringLiteral("TELEFONO1"), texto(d[Campo::Telefono1])},
        {QStringLiteral("TELEFONO2"), texto(d[Campo::Telefono2])},
    };
}
// Binds each map entry as the parameter of the same name. These are the 14 parameters
// kUpdDireccion names.
void direccion(db::Query& q, const DatosCliente& d) {
    const QHash<QString, QVariant> v = direccion(d);
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

// Every warning of this file is built here, with a single accept button.
messages::Aviso avisoCliente(const QString& msj) {
    return {msj, QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Warning};
}

RegistroCliente::RegistroCliente(db::Database& db) : db_(db), tr_(db) {}

bool RegistroCliente::Cargar(int clienteId) {
    // A fresh snapshot for the load. The flags and id are reset before reading, so a failed load
    // leaves no customer loaded.
    tr_.restart();
    nuevo_ = false;
    guardado_ = false;
    clienteId_ = 0;
    try {
        if (lee(clienteId))
            return true;
    } catch (...) {
        // On any exception the transaction is rolled back and the error passed on.
        Cancelar();
        throw;
    }
    Cancelar(); // no such customer: nothing to show, nothing kept open
    return false;
}

bool RegistroCliente::lee(int clienteId) {
    // Reads into a local copy. datos_ and clienteId_ are assigned only at the end, so a missing
    // customer or a read that throws leaves them as Cargar set them.
    DatosCliente d;
    db::Query q(db_, tr_);
    q.setSql(kSelClave);
    // The same query is reopened once per role. A missing key leaves its box empty.
    for (const auto& [rol, campo] :
         {std::pair{kRolPrincipal, Campo::ClavePrincipal}, {kRolAlterna, Campo::ClaveAlterna}}) {
        q.setParam(QStringLiteral("CLIENTE_ID"), clienteId);
        q.setParam(QStringLiteral("ROL_CLAVE_CLI_ID"), rol);
        q.open();
        d[campo] = q.eof() ? QString() : q.field(QStringLiteral("CLAVE_CLIENTE")).asString();
        q.close();
    }

    q.setSql(kSelCliente);
    q.setParam(QStringLiteral("CLIENTE_ID"), clienteId);
    q.open();
    // No CLIENTES row gives false, even when keys were found.
    if (q.eof())
        return false;
    d[Campo::Nombre] = q.field(QStringLiteral("NOMBRE")).asString();
    d[Campo::Contacto1] = q.field(QStringLiteral("CONTACTO1")).asString();
    d[Campo::Contacto2] = q.field(QStringLiteral("CONTACTO2")).asString();
    q.close();

    q.setSql(kSelDireccion);
    q.setParam(QStringLiteral("CLIENTE_ID"), clienteId);
    q.open();
    // Without a principal address the address boxes stay empty and ciudadId stays null. Later,
    // ModificarCliente inserts the address.
    tieneDireccion_ = !q.eof();
    if (tieneDireccion_) {
        d[Campo::NombreCalle] = q.field(QStringLiteral("NOMBRE_CALLE")).asString();
        d[Campo::NumExterior] = q.field(QStringLiteral("NUM_EXTERIOR")).asString();
        d[Campo::NumInterior] = q.field(QStringLiteral("NUM_INTERIOR")).asString();
        d[Campo::Colonia] = q.field(QStringLiteral("COLONIA")).asString();
        d[Campo::Poblacion] = q.field(QStringLiteral("POBLACION")).asString();
        d[Campo::Referencia] = q.field(QStringLiteral("REFERENCIA")).asString();
        d[Campo::CodigoPostal] = q.field(QStringLiteral("CODIGO_POSTAL")).asString();
        d[Campo::Telefono1] = q.field(QStringLiteral("TELEFONO1")).asString();
        d[Campo::Telefono2] = q.field(QStringLiteral("TELEFONO2")).asString();
        d[Campo::Fax] = q.field(QStringLiteral("FAX")).asString();
        d[Campo::Email] = q.field(QStringLiteral("EMAIL")).asString();
        d[Campo::Rfc] = q.field(QStringLiteral("RFC_CURP")).asString();
        // value() keeps a null CIUDAD_ID null, which ValidarInfo reports as a missing required
        // field.
        d.ciudadId = q.value(QStringLiteral("CIUDAD_ID"));
    }
    q.close();
    clienteId_ = clienteId;
    datos_ = d;
    return true;
}

void RegistroCliente::Nuevo() {
    // The id of 0 makes ModificarCliente refuse. nuevo_ sends Guardar to InsertarCliente.
    tr_.restart();
    nuevo_ = true;
    guardado_ = false;
    clienteId_ = 0;
    tieneDireccion_ = false;
    datos_ = {};
}

std::vector<Ciudad> RegistroCliente::CargarCiudades() {
    // Unlike Cargar and Nuevo, this does not restart the transaction.
    tr_.ensureStarted();
    std::vector<Ciudad> ciudades;
    db::Query q(db_, tr_);
    q.setSql(kSelCiudades);
    q.open();
    // The state and country ids are read by the names of the e and p columns.
    for (; !q.eof(); q.next())
        ciudades.push_back({q.field(0).asString(), q.field(1).asInteger(),
                            q.value(QStringLiteral("ESTADO_ID")), q.value(QStringLiteral("PAIS_ID"))});
    q.close();
    return ciudades;
}

messages::Aviso RegistroCliente::ValidarInfo(const DatosCliente& d, int IgnoraId) {
    // Checks in a fixed order and returns at the first problem: principal key, alternate key,
    // name, then the required fields. A duplicate name is therefore reported even for an
    // incomplete form. Example: with IgnoraId 42, a key held only by customer 42 is not a
    // duplicate.
    tr_.ensureStarted();
    db::Query q(db_, tr_);
    q.setSql(kClaveRepetida);
    const std::pair<Campo, const char*> claves[] = {
        {Campo::ClavePrincipal, "La clave principal ya se encuentra registrada"},
        {Campo::ClaveAlterna, "La clave alterna ya se encuentra registrada"}};
    for (const auto& [campo, msj] : claves) {
        // An empty box keeps the stored key: there is nothing to compare.
        if (d[campo].isEmpty())
            continue;
        q.setParam(QStringLiteral("CLAVE_CLIENTE"), d[campo]);
        q.setParam(QStringLiteral("CLIENTE_ID"), IgnoraId);
        q.open();
        const bool repetida = !q.eof();
        q.close();
        if (repetida)
            return avisoCliente(QString::fromUtf8(msj));
    }
    q.setSql(kNombreRepetido);
    q.setParam(QStringLiteral("nombre"), d[Campo::Nombre]);
    q.setParam(QStringLiteral("CLIENTE_ID"), IgnoraId);
    q.open();
    const bool repetido = !q.eof();
    q.close();
    if (repetido)
        return avisoCliente(QStringLiteral("El nombre de cliente ya se encuentra regitrado"));
    // Required: name, street, postal code and a city.
    if (d[Campo::Nombre].isEmpty() || d[Campo::NombreCalle].isEmpty() || d[Campo::CodigoPostal].isEmpty() ||
        d.ciudadId.isNull())
        return avisoCliente(QStringLiteral("Complete los campo obligatorios."));
    return {};
}

RegistroCliente::Columna RegistroCliente::columna(const char* tabla, const char* columna) {
    // Loaded on first use, one query for all three tables, and kept for the object's life. An
    // unknown table.column gives a default-built Columna.
    if (columnas_.isEmpty()) {
        db::Query q(db_, tr_);
        q.setSql(kColumnas);
        q.open();
        for (; !q.eof(); q.next())
            columnas_.insert(q.field(0).asString() + QLatin1Char('.') + q.field(1).asString(),
                             {q.field(2).isNull() ? 0 : q.field(2).asInteger(), q.field(3).asInteger() != 0,
                              q.field(4).asInteger() != 0});
        q.close();
    }
    return columnas_.value(QString::fromLatin1(tabla) + QLatin1Char('.') + QString::fromLatin1(columna));
}

bool RegistroCliente::tieneColumna(const QString& tabla, const QString& columna) {
    db::Query q(db_, tr_);
    q.setSql(kTieneColumna);
    q.setParam(QStringLiteral("TABLA"), tabla);
    q.setParam(QStringLiteral("COLUMNA"), columna);
    q.open();
    const bool hay = !q.eof();
    q.close();
    return hay;
}

// Example: CLIENTES.MONEDA_ID with no declared foreign key is looked up in MONEDAS.MONEDA_ID. The
// code first looks for a row with ES_PREDET = 'S', then for one with ES_MONEDA_LOCAL = 'S'. The
// lowest id found wins, and a null result means there is no default.
QVariant RegistroCliente::predeterminado(const QString& tabla, const QString& columna, const char* catalogo,
                                         const char* const* marcas, int nMarcas) {
    // The catalogue the ERP's own reference names; else where the ERP keeps it by name.
    QString destino, clave;
    {
        db::Query q(db_, tr_);
        q.setSql(kReferencia);
        q.setParam(QStringLiteral("TABLA"), tabla);
        q.setParam(QStringLiteral("COLUMNA"), columna);
        q.open();
        if (!q.eof()) {
            destino = q.field(0).asString();
            clave = q.field(1).asString();
        }
        q.close();
    }
    // When the fallback catalogue lacks the column too, there is no default.
    if (destino.isEmpty()) {
        destino = QString::fromLatin1(catalogo);
        clave = columna;
        if (!tieneColumna(destino, clave))
            return {};
    }
    // The loop stops at a null entry, so a single-mark entry reads one mark. A mark column the
    // catalogue lacks is skipped, not an error.
    for (int i = 0; i < nMarcas && marcas[i]; ++i) {
        const QString marca = QString::fromLatin1(marcas[i]);
        if (!tieneColumna(destino, marca))
            continue;
        db::Query q(db_, tr_);
        // Identifiers cannot be bound as parameters, so names from the system tables or the fixed
        // list are quoted into the text.
        q.setSql(QStringLiteral("select first 1 %1 from %2 where %3 = 'S' order by %1")
                     .arg(identificador(clave), identificador(destino), identificador(marca)));
        q.open();
        const QVariant v = q.eof() ? QVariant() : q.field(0).value();
        q.close();
        if (!v.isNull())
            return v;
    }
    return {};
}

// For each catalogue column of tabla that valores does not already hold, this stores the id of the
// default row. When there is none, the save fails only if the column is NOT NULL without a server
// default. Otherwise the column is left out of the insert.
messages::Aviso RegistroCliente::predeterminados(const char* tabla, Valores& valores) {
    for (const DeCatalogo& c : kDeCatalogo) {
        // A value that is already present is kept.
        if (qstrcmp(c.tabla, tabla) != 0 || !valores.value(QLatin1String(c.columna)).isNull())
            continue;
        const QVariant v = predeterminado(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna),
                                          c.catalogo, c.marcas, 2);
        if (!v.isNull()) {
            valores.insert(QString::fromLatin1(c.columna), v);
            continue;
        }
        // Required without a default, with no marked row, means the insert could not succeed, so
        // the user is told which catalogue lacks one.
        const Columna col = columna(c.tabla, c.columna);
        if (col.requerida && !col.conDefault)
            return avisoCliente(
                QStringLiteral("No se puede dar de alta el cliente: la empresa exige «%1» "
                               "(%2.%3) y no tiene uno marcado como predeterminado.")
                    .arg(QString::fromUtf8(c.nombre), QLatin1String(c.tabla), QLatin1String(c.columna)));
    }
    return {};
}

// Builds the insert from orden and leaves out each null value, so that column gets its server
// default or null. Keys of valores not in orden are ignored. Example: with only CLIENTE_ID and
// NOMBRE set, the statement is insert into CLIENTES (CLIENTE_ID, NOMBRE) values (:CLIENTE_ID,
// :NOMBRE).
void RegistroCliente::inserta(const char* tabla, std::initializer_list<const char*> orden,
                              const Valores& valores) {
    QStringList columnas, parametros;
    for (const char* c : orden) {
        if (valores.value(QLatin1String(c)).isNull())
            continue;
        columnas << QLatin1String(c);
        parametros << QLatin1Char(':') + QLatin1String(c);
    }
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(QLatin1String(tabla), columnas.join(QStringLiteral(", ")),
                      parametros.join(QStringLiteral(", "))));
    for (const QString& c : columnas)
        q.setParam(c, valores.value(c));
    q.exec();
}

// Checks each box against what the database can store, and returns at the first problem. It
// refuses a character above U+00FF, naming the field and the character, and a text longer than its
// column. Then it checks the composed CALLE against its own column. Example: if CALLE holds 100
// characters, a 98-character street with exterior "12" composes to 101 and is refused.
messages::Aviso RegistroCliente::ValidarTextos(const DatosCliente& d) {
    tr_.ensureStarted();
    for (int i = 0; i < kNumCampos; ++i) {
        const Campo c = Campo(i);
        const QString& s = d[c];
        // toUcs4 counts a character outside the Basic Multilingual Plane as one, and it is shown
        // whole in the message.
        for (const char32_t ch : s.toUcs4())
            if (ch > 0xFF)
                return avisoCliente(
                    QStringLiteral("El campo «%1» tiene un carácter que no se puede guardar: «%2».")
                        .arg(nombreCampo(c), QString::fromUcs4(&ch, 1)));
        // The length comes from the database, not from DescCampo::maximo, and 0 skips the check.
        // Every character is at most U+00FF by now, so size() counts characters.
        const int max = columna(desc(c).tabla, desc(c).columna).largo;
        if (max > 0 && s.size() > max)
            return avisoCliente(
                QStringLiteral("El campo «%1» admite hasta %2 caracteres.").arg(nombreCampo(c)).arg(max));
    }
    const int max = columna("DIRS_CLIENTES", "CALLE").largo;
    const QString calle =
        Calle(d[Campo::NombreCalle], d[Campo::NumExterior], d[Campo::NumInterior], d[Campo::Colonia]);
    if (max > 0 && calle.size() > max)
        return avisoCliente(
            QStringLiteral("El campo «Calle» con sus números y la colonia pasa de %1 caracteres.").arg(max));
    return {};
}

// One generator, ID_CATALOGOS, supplies the ids of customers, addresses and keys alike. GEN_ID
// advances it outside transaction control, so a rolled-back save still uses up the ids it took.
int RegistroCliente::generaId() {
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral("SELECT GEN_ID(ID_CATALOGOS, 1) FROM RDB$DATABASE"));
    q.open();
    const int id = q.field(0).asInteger();
    q.close();
    return id;
}

// An unknown or null city gives a Ciudad with id 0 and null state and country.
Ciudad RegistroCliente::ciudad(const QVariant& ciudadId) {
    db::Query q(db_, tr_);
    q.setSql(
        QStringLiteral("select c.ciudad_id, e.estado_id, e.pais_id from ciudades c left join estados e on "
                       "e.estado_id = c.estado_id where c.ciudad_id = :ciudad_id"));
    q.setParam(QStringLiteral("ciudad_id"), ciudadId);
    q.open();
    Ciudad c;
    if (!q.eof())
        c = {QString(), q.field(0).asInteger(), q.value(QStringLiteral("ESTADO_ID")),
             q.value(QStringLiteral("PAIS_ID"))};
    q.close();
    return c;
}

// An empty key writes nothing, and the stored key of that role stays. For an existing customer the
// code tries an update first. With no row of that role, or for a new customer, it inserts with a
// fresh id. It writes for clienteId_, which must already be set.
void RegistroCliente::escribeClave(int rol, const QString& clave, bool nuevo) {
    if (clave.isEmpty())
        return;
    db::Query q(db_, tr_);
    if (!nuevo) {
        q.setSql(kUpdClave);
        q.setParam(QStringLiteral("CLAVE_CLIENTE"), clave);
        q.setParam(QStringLiteral("CLIENTE_ID"), clienteId_);
        q.setParam(QStringLiteral("ROL_CLAVE_CLI_ID"), rol);
        q.exec();
        if (q.rowsAffected() > 0)
            return;
    }
    // No key of this role yet: the typed one is added, not dropped.
    q.setSql(kInsClave);
    q.setParam(QStringLiteral("CLAVE_CLIENTE_ID"), generaId());
    q.setParam(QStringLiteral("CLAVE_CLIENTE"), clave);
    q.setParam(QStringLiteral("CLIENTE_ID"), clienteId_);
    q.setParam(QStringLiteral("ROL_CLAVE_CLI_ID"), rol);
    q.exec();
}

// Starts from the catalogue defaults, lets the editor's columns override them, then sets the fixed
// columns. State and country follow the chosen city, not a field of the form.
void RegistroCliente::insertaDireccion(const DatosCliente& d, int clienteId, const Valores& predeterminados) {
    const Ciudad c = ciudad(d.ciudadId);
    Valores v = predeterminados;
    const Valores editor = direccion(d);
    for (auto it = editor.cbegin(); it != editor.cend(); ++it)
        v.insert(it.key(), it.value());
    v.insert(QStringLiteral("CLIENTE_ID"), clienteId);
    v.insert(QStringLiteral("DIR_CLI_ID"), generaId());
    v.insert(QStringLiteral("ES_DIR_PPAL"), QStringLiteral("S"));
    v.insert(QStringLiteral("ESTADO_ID"), c.estadoId);
    v.insert(QStringLiteral("PAIS_ID"), c.paisId);
    v.insert(QStringLiteral("USAR_PARA_ENVIOS"), QStringLiteral("S"));
    v.insert(QStringLiteral("USAR_PARA_FACTURAR"), QStringLiteral("S"));
    inserta("DIRS_CLIENTES", kColumnasDireccion, v);
}

messages::Aviso RegistroCliente::ModificarCliente(const DatosCliente& d) {
    // Only a loaded customer can be modified: a new customer's form never reaches another one.
    if (clienteId_ == 0)
        throw std::logic_error("ModificarCliente without a loaded customer");
    // The text checks need no fresh data, so they run before the restart.
    messages::Aviso a = ValidarTextos(d);
    if (!a.vacio())
        return a;
    // The save works on what is committed now, not on the snapshot of the load.
    tr_.restart();
    // Passing the loaded id keeps the customer's own keys and name from counting as duplicates.
    a = ValidarInfo(d, clienteId_);
    if (!a.vacio())
        return a;
    // Only used when the customer has no principal address yet.
    Valores dirPredet;
    // Computed before any write, so a missing default stops the save before anything changes.
    a = predeterminados("DIRS_CLIENTES", dirPredet);
    if (!a.vacio())
        return a;
    try {
        db::Query q(db_, tr_);
        // Only the contacts and the name are written to CLIENTES.
        q.setSql(kUpdCliente);
        q.setParam(QStringLiteral("CONTACTO1"), texto(d[Campo::Contacto1]));
        q.setParam(QStringLiteral("CONTACTO2"), texto(d[Campo::Contacto2]));
        q.setParam(QStringLiteral("NOMBRE"), d[Campo::Nombre]);
        q.setParam(QStringLiteral("OLD_CLIENTE_ID"), clienteId_);
        q.exec();

        q.setSql(kUpdDireccion);
        direccion(q, d);
        q.setParam(QStringLiteral("OLD_CLIENTE_ID"), clienteId_);
        q.exec();
        // A customer without a principal address gets one.
        if (q.rowsAffected() == 0)
            insertaDireccion(d, clienteId_, dirPredet);

        // Keys are written after the address, for the loaded customer in clienteId_.
        escribeClave(kRolPrincipal, d[Campo::ClavePrincipal], false);
        escribeClave(kRolAlterna, d[Campo::ClaveAlterna], false);
        tr_.commit();
    } catch (...) {
        // Every write of this save is undone. The flags keep their earlier values and the error is
        // rethrown.
        tr_.rollback();
        throw;
    }
    // Now a principal address exists, whether it was updated or inserted.
    tieneDireccion_ = true;
    guardado_ = true;
    return {};
}

// Same order as ModificarCliente: texts, restart, duplicates checked against every customer,
// catalogue defaults for both tables, then every write in one transaction. The new id is put in
// the result only after the commit. A warning means nothing was written.
RegistroCliente::Alta RegistroCliente::InsertarCliente(const DatosCliente& d) {
    Alta r;
    r.aviso = ValidarTextos(d);
    if (!r.aviso.vacio())
        return r;
    tr_.restart();
    // Cleared so that a failed insert never leaves an earlier customer's id for escribeClave or
    // ModificarCliente.
    clienteId_ = 0;
    r.aviso = ValidarInfo(d, 0);
    if (!r.aviso.vacio())
        return r;
    Valores cliente, dirPredet;
    r.aviso = predeterminados("CLIENTES", cliente);
    // The address defaults are looked up only after the customer's defaults succeeded.
    if (r.aviso.vacio())
        r.aviso = predeterminados("DIRS_CLIENTES", dirPredet);
    if (!r.aviso.vacio())
        return r;
    // No credit until the ERP gives one, where the ERP wants a limit and has no default of its own.
    const Columna limite = columna("CLIENTES", "LIMITE_CREDITO");
    // Zero is added only where the server would refuse a missing value.
    if (limite.requerida && !limite.conDefault)
        cliente.insert(QStringLiteral("LIMITE_CREDITO"), 0);
    try {
        const int id = generaId();
        cliente.insert(QStringLiteral("CLIENTE_ID"), id);
        cliente.insert(QStringLiteral("NOMBRE"), d[Campo::Nombre]);
        cliente.insert(QStringLiteral("CONTACTO1"), texto(d[Campo::Contacto1]));
        cliente.insert(QStringLiteral("CONTACTO2"), texto(d[Campo::Contacto2]));
        // Fixed values that every new customer gets; the form does not show them.
        cliente.insert(QStringLiteral("COBRAR_IMPUESTOS"), QStringLiteral("S"));
        cliente.insert(QStringLiteral("EMITIR_EDOCTA"), QStringLiteral("S"));
        cliente.insert(QStringLiteral("ESTATUS"), QStringLiteral("A"));
        cliente.insert(QStringLiteral("GENERAR_INTERESES"), QStringLiteral("S"));
        cliente.insert(QStringLiteral("RETIENE_IMPUESTOS"), QStringLiteral("N"));
        cliente.insert(QStringLiteral("SUJETO_IEPS"), QStringLiteral("N"));
        inserta("CLIENTES", kColumnasCliente, cliente);
        insertaDireccion(d, id, dirPredet);
        // Set before the keys, because escribeClave writes for clienteId_.
        clienteId_ = id;
        escribeClave(kRolPrincipal, d[Campo::ClavePrincipal], true);
        escribeClave(kRolAlterna, d[Campo::ClaveAlterna], true);
        tr_.commit();
        r.clienteId = id;
    } catch (...) {
        // The id goes back to 0 together with the rollback, so no half-inserted customer stays
        // loaded.
        clienteId_ = 0;
        tr_.rollback();
        throw;
    }
    tieneDireccion_ = true;
    guardado_ = true;
    return r;
}

// Saves datos_ as the editor last left it. nuevo_, set by Nuevo or Cargar, picks insert or update.
messages::Aviso RegistroCliente::Guardar() {
    if (nuevo_)
        return InsertarCliente(datos_).aviso;
    return ModificarCliente(datos_);
}

// Does nothing when no transaction is active, so it can follow a failed Cargar or a commit.
void RegistroCliente::Cancelar() {
    if (tr_.active())
        tr_.rollback();
}

} // namespace customers
