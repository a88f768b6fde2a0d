#pragma once

#include "db/Procedure.h"

#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

// Prices with taxes and discounts. The ERP keeps the rules in its procedures; this only calls
// them (on the main transaction, every time: nothing is cached) and combines the results.
namespace orders {

// Line total with tax after discount: (pi - pi * d / 100) * unidades.
double totalNeto(double precioImpto, double pctjeDscto, double unidades);

// Discount text of the information panel: "$ 104.40 Dscto. 10%".
QString textoDescuento(double precioConImpto, double pctjeDscto);

// What the information panel shows for a product when discounts are on.
struct InfoDescuento {
    double pctje = 0;     // d
    double precio = 0;    // q: the price with tax after the discount
    bool tachado = false; // price struck through and text shown, only when d > 0
    QString texto;
};

class Precios {
public:
    Precios(db::Database& db, db::Transaction& tr);

    // A named customer's unit price without tax (GET_PRECIO_ARTCLI_MON, local currency).
    double PrecioArticulo(int CliId, int ArtId);
    // The price plus the article's taxes (PRECIO_CON_IMPTO).
    double PrecioArticuloImpto(int ArtId, double Precio);
    // Discount percentage for a customer and quantity (ZORVAN_OVT_GET_DSCTO_ART).
    double CalcDsctoArt(int cArticuloId, int cClienteId, double cUnidades);

    // The information panel's discount for one unit of a product.
    InfoDescuento infoDescuento(int articuloId, int clienteId, double precioConImpto);

private:
    db::Procedure precioCli_;
    db::Procedure conImpto_;
    db::Procedure dscto_;
};

} // namespace orders
