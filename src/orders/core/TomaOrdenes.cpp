/*
 * Turns the order screen's actions into calls on the product list, the working order and the
 * prices. TocarProducto and BuscarClave both make one product current and pass it to
 * actuaSobreActual, which adds a line when an order is open and otherwise marks the product for
 * the information panel. The two differ only in when the discount is looked up. RecargarListas
 * reloads the folders, the first folder's products and the sellers.
 */
#include "orders/core/TomaOrdenes.h"

namespace orders {

TomaOrdenes::TomaOrdenes(db::Database& ibBd, db::Transaction& ibTrans)
    : precios_(ibBd, ibTrans), productos_(ibBd, ibTrans, estacion_), folders_(ibBd, ibTrans),
      vendedores_(ibBd, ibTrans), orden_(ibBd, ibTrans, estacion_, precios_) {}

ResultadoProducto TomaOrdenes::actuaSobreActual() {
    ResultadoProducto r;
    // Callers must have checked that a current product exists, since it is dereferenced without a
    // test.
    const Producto& p = *productos_.productoActual();
    if (orden_.abierta()) {
        orden_.AgregarPartida(p);
        r.tipo = ResultadoProducto::Tipo::Agregado;
    } else {
        r.tipo = ResultadoProducto::Tipo::Consulta;
    }
    return r;
}

ResultadoProducto TomaOrdenes::TocarProducto(int indice) {
    productos_.setActual(indice);
    // No product at that index gives a default result, Tipo::Nada.
    if (!productos_.productoActual())
        return {};
    ResultadoProducto r = actuaSobreActual();
    // Unlike BuscarClave, a tap asks for the discount only when the product goes to the panel.
    if (r.tipo == ResultadoProducto::Tipo::Consulta && estacion_.calculaDscto) {
        const Producto& p = *productos_.productoActual();
        r.descuento = precios_.infoDescuento(p.articuloId, estacion_.cliente, p.precioConImpto);
    }
    return r;
}

ResultadoProducto TomaOrdenes::BuscarClave(const QString& clave) {
    // A key longer than any article's (a long scan) is not asked of the server, which would
    // refuse it with a truncation error of its own.
    const int longitud = productos_.LongitudClave();
    // When LongitudClave gives zero or less the length check is skipped and the server is always
    // asked.
    if (longitud > 0 && clave.size() > longitud)
        productos_.clear();
    else
        productos_.CargarArticulosFiltroClave(clave);
    // Both zero rows and two or more rows count as not found, so an ambiguous key adds nothing.
    if (productos_.count() != 1) {
        ResultadoProducto r;
        r.tipo = ResultadoProducto::Tipo::NoEncontrado;
        r.aviso = avisoClaveNoEncontrada();
        return r;
    }
    ResultadoProducto r = actuaSobreActual();
    // The panel's discount text is computed after an added line as well.
    if (estacion_.calculaDscto) {
        const Producto& p = *productos_.productoActual();
        r.descuento = precios_.infoDescuento(p.articuloId, estacion_.cliente, p.precioConImpto);
    }
    return r;
}

bool TomaOrdenes::AgregarPartida() {
    const Producto* p = productos_.productoActual();
    // With no current product this returns false without touching the order.
    return p && orden_.AgregarPartida(*p);
}

void TomaOrdenes::RecargarListas(bool modoClaveVendedor) {
    const auto& f = folders_.Cargar();
    // With no folders, the product buttons are emptied rather than left from the last folder.
    if (f.empty())
        productos_.clear();
    else
        productos_.CargarArticulos(f.front().nombre);
    vendedores_.Cargar(modoClaveVendedor);
}

} // namespace orders
