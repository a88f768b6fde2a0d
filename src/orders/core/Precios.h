#pragma once

#include "db/Decimal.h"
#include "db/Procedure.h"

#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

// Prices with taxes and discounts. The ERP keeps the rules in its procedures; this only calls
// them (on the main transaction, every time: nothing is cached) and combines the results.
namespace orders {

// Scales of the working order's columns: a value is reduced to its column's scale (half away
// from zero) as soon as it becomes the line's, and what is derived from it is computed from that.
inline constexpr int kEscalaPrecio = 6;   // PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO
inline constexpr int kEscalaUnidades = 5; // UNIDADES
inline constexpr int kEscalaPctje = 2;    // PCTJE_DSCTO
inline constexpr int kEscalaImporte = 2;  // PRECIO_TOTAL_NETO, IMPORTE_NETO, TOTAL_IMPUESTOS

// Line total with tax after discount, (pi - pi * d / 100) * unidades, computed exactly and
// rounded once to cents.
db::Decimal totalNeto(const db::Decimal& precioImpto, const db::Decimal& pctjeDscto,
                      const db::Decimal& unidades);

// Discount text of the information panel: "$ 104.40 Dscto. 10%".
QString textoDescuento(const db::Decimal& precioConImpto, const db::Decimal& pctjeDscto);

// What the information panel shows for a product when discounts are on.
struct InfoDescuento {
    db::Decimal pctje;    // d, at the line's scale
    db::Decimal precio;   // q: the price with tax after the discount, in cents
    bool tachado = false; // price struck through and text shown, only when d > 0
    QString texto;
};

class Precios {
public:
    Precios(db::Database& db, db::Transaction& tr);

    // A named customer's unit price without tax (GET_PRECIO_ARTCLI_MON, local currency), at the
    // price columns' scale.
    db::Decimal PrecioArticulo(int CliId, int ArtId);
    // The price plus the article's taxes (PRECIO_CON_IMPTO), at the price columns' scale.
    db::Decimal PrecioArticuloImpto(int ArtId, const db::Decimal& Precio);
    // Discount percentage for a customer and quantity (ZORVAN_OVT_GET_DSCTO_ART), at the
    // discount column's scale.
    db::Decimal CalcDsctoArt(int cArticuloId, int cClienteId, const db::Decimal& cUnidades);

    // The information panel's discount for one unit of a product.
    InfoDescuento infoDescuento(int articuloId, int clienteId, const db::Decimal& precioConImpto);

private:
    db::Procedure precioCli_;
    db::Procedure conImpto_;
    db::Procedure dscto_;
};

} // namespace orders
