#pragma once

#include "db/Decimal.h"
#include "db/Query.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace orders {

struct Estacion;

// One row of the product list: a button of a folder or an article found by key.
struct Producto {
    int articuloId = 0;
    QString boton;     // BOTON: the button's text
    QString nArticulo; // NARTICULO
    QString clave;     // CLAVE: a key of the article ("" when it has none)
    // PRECIO_C_IMPTO and PRECIO_S_IMPTO of the terminal's price list, exact.
    db::Decimal precioConImpto;
    db::Decimal precioSinImpto;
    // The same as doubles, for code outside the money path (the benchmarks' bare statements).
    double precioCImpto = 0;
    double precioSImpto = 0;
    QString esJuego; // ES_JUEGO

    bool juego() const { return esJuego == QStringLiteral("S"); }
};

// The product list (ibProductos): the buttons of the current folder, or the result of a key
// lookup. Each of its statements is prepared once and kept.
class Productos {
public:
    Productos(db::Database& db, db::Transaction& tr, const Estacion& estacion);

    // The buttons of the folder named `dato`, in the statement's order.
    void CargarArticulos(const QString& dato);
    // The articles having exactly the key `dato` (keys of every role).
    void CargarArticulosFiltroClave(const QString& dato);
    // The article with that ARTICULO_ID, on the same terms as the key lookup (not discontinued,
    // a price with tax above 0); the list is empty when it cannot be sold.
    void CargarArticuloId(int articuloId);
    // The same row without touching the list.
    std::optional<Producto> Articulo(int articuloId);
    void clear();
    // Characters an article key can have (CLAVES_ARTICULOS.CLAVE_ARTICULO as the database declares
    // it, read once); 0 when the database does not say.
    int LongitudClave();

    const std::vector<Producto>& filas() const { return filas_; }
    int count() const { return int(filas_.size()); }
    const Producto& at(int i) const { return filas_.at(size_t(i)); }

    // The current product (-1 for none); loading makes the first one current.
    int actual() const { return actual_; }
    void setActual(int i);
    const Producto* productoActual() const;

private:
    void leer(db::Query& q);
    static Producto fila(const db::Query& q);
    db::Query& porId(int articuloId);

    const Estacion& est_;
    db::Query botonesClave_;
    db::Query botonesNombre_;
    db::Query filtroClave_;
    db::Query filtroNombre_;
    db::Query idClave_;
    db::Query idNombre_;
    db::Query longitudClave_;
    std::optional<int> longitud_;
    std::vector<Producto> filas_;
    int actual_ = -1;
};

} // namespace orders
