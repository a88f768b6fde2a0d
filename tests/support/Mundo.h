#pragma once

#include "db/Database.h"
#include "db/Transaction.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The ERP and module rows a test needs, made by what they mean: an article with its keys,
// prices and taxes, a kit and its components, a customer with its list, discounts and own prices,
// a seller of the ERP and of the station, a register with its folios, a terminal, a folder.
// Every value is a bound parameter. Each call returns the id it made; a test that relies on an id
// gives it (`id`), otherwise the id is drawn as the ERP draws it (ID_CATALOGOS for catalogues,
// ID_DOCTOS for documents, ZORVAN_OVT_ID for the module's rows). Nothing of devdb's data is
// assumed: what a row needs (the local currency, the principal key role, the defaults that a
// stricter ERP requires of a customer) is looked up, and made when the company has none.
namespace zvtest {

// A key of an article or a customer and the role it plays. `rol` 0: the principal role (17).
struct Clave {
    QString texto{};
    int rol = 0;
    std::optional<int> id{};
};

// An article's price in one list, without taxes.
struct Precio {
    int lista = 0;
    double precio = 0;
};

// One component row of a kit (JUEGOS_DET). `clave`: the key the kit shows for it (0: none).
struct Componente {
    int articulo = 0;
    double unidades = 1;
    int clave = 0;
    std::optional<int> id{};
};

struct Articulo {
    QString nombre{};
    std::vector<Clave> claves{};
    int linea = 0; // 0: none
    std::vector<Precio> precios{};
    std::vector<int> impuestos{};
    QString estatus{};                     // 'A', 'S' or 'B'; empty: the ERP's default
    bool juego = false;                    // a kit (also when it has components below)
    std::optional<bool> almacenable{};     // unset: the ERP's default
    std::vector<Componente> componentes{}; // a kit's components, in this order
    std::optional<int> id{};
};

struct Lista {
    QString nombre{};
    int posicion = 0;
    bool predeterminada = false;
    std::optional<int> id{};
};

// A discount of a customer on one line of articles (`linea` 0: on every article).
struct DescuentoCliente {
    int linea = 0;
    double porcentaje = 0;
    std::optional<int> id{};
};

struct PrecioCliente {
    int articulo = 0;
    double precio = 0;
};

struct Direccion {
    int ciudad = 0;
    bool principal = false;
    QString calle{}; // the composed street text (CALLE)
    QString nombreCalle{};
    QString numExterior{};
    QString colonia{};
    QString codigoPostal{};
    QString telefono{};
    QString consignatario{};
    // The city's state and country stored with it; false leaves them empty where the ERP allows.
    bool estadoYPais = true;
    // The shipping way; 0 leaves it empty, or takes the ERP's default where one is required.
    int via = 0;
    std::optional<int> id{};
};

struct Cliente {
    QString nombre{};
    int lista = 0; // 0: none (the default list)
    std::vector<Clave> claves{};
    QString contacto{};
    std::optional<double> limiteCredito{};
    std::vector<DescuentoCliente> descuentos{};
    std::vector<PrecioCliente> precios{};
    std::vector<Direccion> direcciones{};
    std::optional<int> id{};
};

// Where a seller is known to the station (ZORVAN_OVT_VENDEDORES and its ACTIVO mark).
enum class EnEstacion { No, Activo, Inactivo };

struct Vendedor {
    QString nombre{};
    bool erp = true; // a row of the ERP's VENDEDORES
    EnEstacion estacion = EnEstacion::No;
    std::optional<int> pin{}; // stored as the module keeps it
    std::optional<int> id{};
};

// A module user's rights as stored: 'S', 'N', any other text as it is, "-" for NULL.
struct Permisos {
    QString config = QStringLiteral("N");
    QString modFormas = QStringLiteral("N");
    QString configInter = QStringLiteral("N");
    QString reimprimir = QStringLiteral("N");
    QString usuarios = QStringLiteral("N");
    QString folders = QStringLiteral("N");
    QString vendedores = QStringLiteral("N");
};

struct Usuario {
    QString nombre{};
    QString clave{}; // empty: no secret stored
    Permisos permisos{};
    std::optional<int> id{};
};

// A register with its warehouse and, unless `sinFolios`, its row of order folios ('O').
struct Caja {
    QString nombre{};
    int almacen = 0; // 0: a warehouse (and branch) of the world's own
    QVariant serie{};
    int consecutivo = 1;
    bool sinFolios = false;
    std::optional<int> id{};
};

// A terminal of the module; the register, cashier and list go by name, as the module keeps them.
struct Terminal {
    QString caja{};
    QVariant cajero{};
    QVariant lista{};
    int foldersFilas = 1, foldersColumnas = 5;
    int productosFilas = 4, productosColumnas = 5;
    QVariant impresora = QStringLiteral("NINGUNA");
    QString estatus = QStringLiteral("L");
    QVariant copias = 1;
    std::optional<int> id{};
};

struct Folder {
    QString nombre{};
    QVariant posicion{};
    std::vector<int> articulos{};
    std::optional<int> id{};
};

// An exchange row of a working-order line (what the kit dialog writes).
struct IntercambioLinea {
    int componente = 0;
    int articulo = 0;
    double unidades = 0;
    QVariant notas{};
};

struct LineaOrden {
    int articulo = 0;
    QVariant clave{};
    double unidades = 1;
    double precio = 0;      // without tax
    double precioImpto = 0; // with tax
    double descuento = 0;
    double total = 0;
    QString rol = QStringLiteral("N");
    QVariant notas{};
    int posicion = 0;    // 0: the next one
    QVariant vendedor{}; // the line's own seller
    double comision = 0;
    std::vector<IntercambioLinea> intercambios{};
    std::optional<int> id{};
};

// A working order as the order screen leaves it after "Guardar".
struct Orden {
    int terminal = 0;
    QVariant vendedor{};
    QVariant cliente{};
    QVariant folio{};
    std::vector<LineaOrden> lineas{};
    std::optional<int> id{};
};

struct OrdenHecha {
    int id = 0;
    std::vector<int> lineas;
};

// A document of the ERP's point of sale (the header alone), as another program leaves one.
struct DocumentoPV {
    int caja = 0;
    QString folio{};
    int cajero = 0;
    int cliente = 0;
    QString tipo = QStringLiteral("O");
    QString estatus = QStringLiteral("P");
    std::optional<int> id{};
};

class Mundo {
public:
    // Works inside `t`, which the caller started and ends.
    Mundo(db::Database& d, db::Transaction& t);

    // --- catalogues
    int impuesto(const QString& nombre, double porcentaje, std::optional<int> id = {});
    int lista(const Lista& l);
    int grupoLineas(const QString& nombre, std::optional<int> id = {});
    int linea(const QString& nombre, int grupo = 0, std::optional<int> id = {});
    // A key role: the one of this id (else of this name) when the company has it, else a new one.
    int rolClaveArticulo(const QString& nombre, std::optional<int> id = {});
    int rolClaveCliente(const QString& nombre, bool principal = false, std::optional<int> id = {});
    // The ERP's fixed key roles: principal (17) and, for customers, alternate (18).
    int rolPrincipalArticulo();
    int rolPrincipalCliente();
    int rolAlternoCliente();
    int articulo(const Articulo& a);
    int componente(int kit, const Componente& c); // returns JUEGO_DET_ID
    int clave(int articulo, const Clave& c);      // returns CLAVE_ARTICULO_ID
    void precio(int articulo, const Precio& p);
    int descuentoVolumen(int articulo, double desde, double porcentaje, std::optional<int> id = {});
    // A shop's ERP may list a component twice in one kit: drops whatever makes it unique.
    void permiteComponentesRepetidos();

    // --- places, customers and the ERP's defaults
    int pais(const QString& nombre, const QString& abreviatura, std::optional<int> id = {});
    int estado(const QString& nombre, const QString& abreviatura, int pais, std::optional<int> id = {});
    int ciudad(const QString& nombre, int estado, std::optional<int> id = {});
    int moneda(); // the local currency (1), made when the company has none
    int cliente(const Cliente& c);
    int direccion(int cliente, const Direccion& d);
    int descuentoCliente(int cliente, const DescuentoCliente& d);
    // The row the ERP gives a new customer (ES_PREDET = 'S'), made when there is none.
    int predeterminado(const QString& tabla, const QString& columnaId);

    // --- people
    int vendedor(const Vendedor& v);
    int usuario(const Usuario& u);
    int cajero(const QString& nombre, std::optional<int> id = {});

    // --- point of sale
    int sucursal(const QString& nombre, std::optional<int> id = {});
    int almacen(const QString& nombre, int sucursal = 0, std::optional<int> id = {});
    int caja(const Caja& c);
    int documento(const DocumentoPV& doc);

    // --- the module
    int terminal(const Terminal& t);
    int folder(const Folder& f);
    void articuloEnFolder(int folder, int articulo);
    // A folder position before every folder there is, or after them.
    int posicionAlFrente();
    int posicionAlFinal();
    void intercambio(int kit, int componente, int sustituto);
    OrdenHecha orden(const Orden& o);
    // One line of the working order `orden` (whose header may not exist yet); returns its id.
    int lineaOrden(int orden, const LineaOrden& l, int posicion);

    // The name of a row of one of the ERP's named catalogues (CAJAS, CAJEROS, ...).
    QString nombreDe(const QString& tabla, const QString& columnaId, int id);

    // Where the world is built, for a look of the test's own inside the same transaction.
    db::Database& baseDatos() { return d_; }
    db::Transaction& transaccion() { return t_; }

private:
    int nuevoId(const QString& generador);
    int id(const std::optional<int>& fijo, const QString& generador = QStringLiteral("ID_CATALOGOS"));
    void exec(const QString& sql, const QVariantMap& params);
    QVariant valor(const QString& sql, const QVariantMap& params = {});
    // Whether the company requires the column (NOT NULL without a default the insert would take).
    bool requerida(const QString& tabla, const QString& columna);
    int almacenPropio();

    db::Database& d_;
    db::Transaction& t_;
    QHash<QString, bool> requeridas_;
    std::optional<int> moneda_;
    std::optional<int> almacen_;
    int cajas_ = 0;
};

// Connects as SYSDBA to `database`, lets `obra` build in one transaction, and commits it.
void construye(const QString& database, const std::function<void(Mundo&)>& obra);

// Whether the stored secret of a module user ('U') or seller ('V') is the one derived from `texto`.
bool claveGuardada(db::Database& d, const QString& tipo, int id, const QString& texto);

} // namespace zvtest
