#pragma once

#include "orders/core/Avisos.h"
#include "orders/core/Estacion.h"
#include "orders/core/ListasOrden.h"
#include "orders/core/OrdenTrabajo.h"
#include "orders/core/Precios.h"
#include "orders/core/Productos.h"
#include "staff/sellers/ListaVendedores.h"

#include <optional>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace orders {

// What a product tap or a found key leads to, for the screen to show.
struct ResultadoProducto {
    enum class Tipo {
        Nada,         // no product at that place: nothing happened
        NoEncontrado, // key lookup: no row or more than one; show `aviso`
        Agregado,     // an order is open: a line was added
        Consulta,     // no order open: show the product in the information panel
    };
    Tipo tipo = Tipo::Nada;
    messages::Aviso aviso;
    // The discount shown in the information panel; only when discounts are on.
    std::optional<InfoDescuento> descuento;
};

// Order entry without its widgets: the station values, prices, the product, folder and seller
// lists, and the working order, all on the shared connection's main transaction. The order
// screen owns one and turns taps into calls on it.
class TomaOrdenes {
public:
    TomaOrdenes(db::Database& ibBd, db::Transaction& ibTrans);
    TomaOrdenes(const TomaOrdenes&) = delete;
    TomaOrdenes& operator=(const TomaOrdenes&) = delete;

    Estacion& estacion() { return estacion_; }
    Precios& precios() { return precios_; }
    Productos& productos() { return productos_; }
    ListaFolders& folders() { return folders_; }
    staff::ListaVendedores& vendedores() { return vendedores_; }
    OrdenTrabajo& orden() { return orden_; }

    // A tap on product button `indice`: it becomes current; with an order open a line is added,
    // otherwise the product goes to the information panel.
    ResultadoProducto TocarProducto(int indice);
    // The key lookup shared by Enter in the key field, the keypad image and catalogue search.
    ResultadoProducto BuscarClave(const QString& clave);
    // AgregarPartida for the current product.
    bool AgregarPartida();

    // Back to the idle screen's lists: the folders reopened, the first folder's buttons, the
    // seller list (in its form). The order itself is reset by OrdenTrabajo.
    void RecargarListas(bool modoClaveVendedor);

private:
    ResultadoProducto actuaSobreActual();

    Estacion estacion_;
    Precios precios_;
    Productos productos_;
    ListaFolders folders_;
    staff::ListaVendedores vendedores_;
    OrdenTrabajo orden_;
};

} // namespace orders
