/*
 * Prices order lines by calling three ERP procedures and combining their results with exact
 * decimal arithmetic. The procedures are bound to the given database and transaction once, in the
 * constructor. Each lookup sets all of its parameters again, executes, and rescales the output to
 * the scale of the column it feeds. infoDescuento chains the one-unit discount lookup, the
 * discounted-price formula and the panel text, so the percentage, the price and the text all come
 * from the same d.
 */
#include "orders/core/Precios.h"

#include "orders/core/Sentencias.h"

#include <QDate>
#include <QTime>

namespace orders {

namespace {
const db::Decimal kCien = db::Decimal::fromInt(100);
const db::Decimal kCentesimo = db::Decimal::fromRaw(1, 2); // d / 100 as a factor

// pi - pi * d / 100 is pi * (100 - d) / 100: one exact product, rounded once.
db::Decimal conDescuento(const db::Decimal& pi, const db::Decimal& d, const db::Decimal& unidades) {
    // All four factors are multiplied before the single rounding, so pi * d / 100 is never rounded
    // on its own; e.g. pi = 116.00, d = 10, unidades = 3 gives 116 * 90 * 3 * 0.01 = 313.20.
    return db::Decimal::product({pi, kCien - d, unidades, kCentesimo}, kEscalaImporte);
}
} // namespace

db::Decimal totalNeto(const db::Decimal& precioImpto, const db::Decimal& pctjeDscto,
                      const db::Decimal& unidades) {
    // Line totals and the panel's price both go through the same formula, so they round alike.
    return conDescuento(precioImpto, pctjeDscto, unidades);
}

QString textoDescuento(const db::Decimal& precioConImpto, const db::Decimal& pctjeDscto) {
    // q is for one unit, so the text shows a unit price; with d = 0 it is just the price with tax
    // rounded to cents.
    const db::Decimal q = conDescuento(precioConImpto, pctjeDscto, db::Decimal::fromInt(1));
    // "#,##0.00" with the point as decimal separator, whatever the machine's locale.
    return QStringLiteral("$ ") + q.toGroupedString(kEscalaImporte) + QStringLiteral(" Dscto. ") +
           pctjeDscto.toShortString() + QStringLiteral("%");
}

Precios::Precios(db::Database& db, db::Transaction& tr)
    : precioCli_(db, tr, sql::kPrecioArtCli), conImpto_(db, tr, sql::kPrecioConImpto),
      dscto_(db, tr, sql::kDsctoArt) {}

db::Decimal Precios::PrecioArticulo(int CliId, int ArtId) {
    precioCli_.setParam(QStringLiteral("V_CLIENTE_ID"), CliId);
    precioCli_.setParam(QStringLiteral("V_ARTICULO_ID"), ArtId);
    // The date is read from the machine's clock on every call, so the same article can price
    // differently on either side of midnight.
    precioCli_.setParam(QStringLiteral("V_FECHA_VENTA"), QDate::currentDate());
    precioCli_.setParam(QStringLiteral("V_MONEDA_DEST_ID"), 1);
    precioCli_.exec();
    // null gives 0
    return precioCli_.output(QStringLiteral("PRECIO_UNITARIO")).asDecimal().rescaled(kEscalaPrecio);
}

db::Decimal Precios::PrecioArticuloImpto(int ArtId, const db::Decimal& Precio) {
    conImpto_.setParam(QStringLiteral("V_PRECIO"), Precio);
    conImpto_.setParam(QStringLiteral("V_ARTICULO_ID"), ArtId);
    conImpto_.setParam(QStringLiteral("V_CARGAR_SUN"), QStringLiteral("N"));
    conImpto_.setParam(QStringLiteral("V_OPERACION"), QStringLiteral("P"));
    conImpto_.setParam(QStringLiteral("V_REDONDEAR"), QStringLiteral("S"));
    conImpto_.exec();
    return conImpto_.output(QStringLiteral("PRECIO")).asDecimal().rescaled(kEscalaPrecio);
}

db::Decimal Precios::CalcDsctoArt(int cArticuloId, int cClienteId, const db::Decimal& cUnidades) {
    dscto_.setParam(QStringLiteral("V_CLIENTE_ID"), cClienteId);
    dscto_.setParam(QStringLiteral("V_ARTICULO_ID"), cArticuloId);
    dscto_.setParam(QStringLiteral("V_FECHA"), QDate::currentDate());
    // The hour is passed as well as the date, so the procedure can give a different percentage at
    // different times of the same day.
    dscto_.setParam(QStringLiteral("V_HORA"), QTime::currentTime());
    dscto_.setParam(QStringLiteral("V_UNIDADES"), cUnidades);
    dscto_.exec();
    // The percentage is reduced to 2 places before anything uses it; e.g. 12.345 becomes 12.35.
    return dscto_.output(QStringLiteral("DESCUENTO")).asDecimal().rescaled(kEscalaPctje);
}

InfoDescuento Precios::infoDescuento(int articuloId, int clienteId, const db::Decimal& precioConImpto) {
    InfoDescuento r;
    // The panel asks for one unit, so a discount that depends on quantity shows only its one-unit
    // value here.
    r.pctje = CalcDsctoArt(articuloId, clienteId, db::Decimal::fromInt(1));
    r.precio = conDescuento(precioConImpto, r.pctje, db::Decimal::fromInt(1));
    // A zero or negative d leaves the price unstruck.
    r.tachado = r.pctje.sign() > 0;
    // The text is built even when d is 0; tachado is what tells the panel whether to show it.
    r.texto = textoDescuento(precioConImpto, r.pctje);
    return r;
}

} // namespace orders
