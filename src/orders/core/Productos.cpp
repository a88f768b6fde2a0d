/*
 * Fills the product list shown in order entry from one of six product queries, chosen by the
 * station's button mode. The constructor gives each query its SQL once. A loader clears the list,
 * sets parameters from the Estacion settings, and hands the query to leer, which turns each row
 * into a Producto through fila and makes the first row current. Articulo uses the same by-id query
 * but leaves the list alone. LongitudClave reads the key column's declared length on its first
 * call and keeps it.
 */
#include "orders/core/Productos.h"

#include "orders/core/Estacion.h"
#include "orders/core/Sentencias.h"

namespace orders {

Productos::Productos(db::Database& db, db::Transaction& tr, const Estacion& estacion)
    : est_(estacion), botonesClave_(db, tr), botonesNombre_(db, tr), filtroClave_(db, tr),
      filtroNombre_(db, tr), idClave_(db, tr), idNombre_(db, tr), longitudClave_(db, tr) {
    botonesClave_.setSql(sql::kSelBotonesClave);
    botonesNombre_.setSql(sql::kSelBotonesNombre);
    filtroClave_.setSql(sql::kSelFiltroClaveClave);
    filtroNombre_.setSql(sql::kSelFiltroClaveNombre);
    idClave_.setSql(sql::kSelArticuloIdClave);
    idNombre_.setSql(sql::kSelArticuloIdNombre);
    longitudClave_.setSql(sql::kSelLongitudClave);
}

int Productos::LongitudClave() {
    // Once set, the optional is never reset, so a 0 result is kept too and the query runs at most
    // once per object.
    if (!longitud_) {
        longitudClave_.open();
        longitud_ = longitudClave_.eof() ? 0 : longitudClave_.field(0).asInteger();
        longitudClave_.close();
    }
    return *longitud_;
}

void Productos::CargarArticulos(const QString& dato) {
    clear();
    // Only the key-mode statement has a ROL_CLAVE_ID parameter, which is why it is set only in
    // that mode.
    db::Query& q = est_.botonesConClave() ? botonesClave_ : botonesNombre_;
    q.setParam(QStringLiteral("c_folder"), dato);
    q.setParam(QStringLiteral("PRECIO_EMPRESA"), est_.precioEmpresaId);
    if (est_.botonesConClave())
        q.setParam(QStringLiteral("ROL_CLAVE_ID"), est_.rolClaveBoton);
    leer(q);
}

void Productos::CargarArticulosFiltroClave(const QString& dato) {
    clear();
    // No role parameter here: both filter statements match keys of every role.
    db::Query& q = est_.botonesConClave() ? filtroClave_ : filtroNombre_;
    q.setParam(QStringLiteral("c_Clave"), dato);
    q.setParam(QStringLiteral("PRECIO_EMPRESA"), est_.precioEmpresaId);
    leer(q);
}

// Returns the chosen query with its parameters set but not opened; leer or Articulo opens and
// closes it.
db::Query& Productos::porId(int articuloId) {
    db::Query& q = est_.botonesConClave() ? idClave_ : idNombre_;
    q.setParam(QStringLiteral("n_articulo_id"), articuloId);
    q.setParam(QStringLiteral("PRECIO_EMPRESA"), est_.precioEmpresaId);
    if (est_.botonesConClave())
        q.setParam(QStringLiteral("ROL_CLAVE_ID"), est_.rolClaveBoton);
    return q;
}

void Productos::CargarArticuloId(int articuloId) {
    clear();
    leer(porId(articuloId));
}

// Only the first row is read. The optional is empty when the statement's conditions exclude the
// article (status 'B' or a price with tax not above 0).
std::optional<Producto> Productos::Articulo(int articuloId) {
    db::Query& q = porId(articuloId);
    q.open();
    std::optional<Producto> p;
    if (!q.eof())
        p = fila(q);
    q.close();
    return p;
}

void Productos::clear() {
    filas_.clear();
    actual_ = -1;
}

// All six product statements list the same seven columns in this order, so a change to one select
// list must be matched here.
Producto Productos::fila(const db::Query& q) {
    // Column positions are those of the statement's select list.
    enum { ArticuloId, Boton, NArticulo, Clave, PrecioC, PrecioS, EsJuego };
    Producto p;
    p.articuloId = q.field(ArticuloId).asInteger();
    p.boton = q.field(Boton).asString();
    p.nArticulo = q.field(NArticulo).asString();
    p.clave = q.field(Clave).asString();
    p.precioConImpto = q.field(PrecioC).asDecimal();
    p.precioSinImpto = q.field(PrecioS).asDecimal();
    // The doubles are taken from the exact decimals just read, so both forms come from the same
    // value.
    p.precioCImpto = p.precioConImpto.toDouble();
    p.precioSImpto = p.precioSinImpto.toDouble();
    p.esJuego = q.field(EsJuego).asString();
    return p;
}

void Productos::leer(db::Query& q) {
    q.open();
    for (; !q.eof(); q.next())
        filas_.push_back(fila(q));
    q.close();
    // An empty result leaves no current product; any other result makes row 0 current.
    actual_ = filas_.empty() ? -1 : 0;
}

void Productos::setActual(int i) {
    // An index out of range means no current product rather than an error; e.g. setActual(5) with
    // 3 rows sets -1.
    actual_ = (i >= 0 && i < count()) ? i : -1;
}

const Producto* Productos::productoActual() const {
    // The pointer refers into filas_, so the next load or clear() leaves it dangling.
    return actual_ >= 0 ? &filas_.at(size_t(actual_)) : nullptr;
}

} // namespace orders
