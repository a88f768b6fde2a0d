#include "orders/core/Precios.h"

#include "orders/core/Sentencias.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace orders {

double totalNeto(double precioImpto, double pctjeDscto, double unidades) {
    return (precioImpto - precioImpto * pctjeDscto / 100) * unidades;
}

QString textoDescuento(double precioConImpto, double pctjeDscto) {
    const double q = precioConImpto - precioConImpto * (pctjeDscto / 100);
    // "#,##0.00" with the point as decimal separator, whatever the machine's locale.
    static const QLocale c = [] {
        QLocale l(QLocale::C);
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    return QStringLiteral("$ ") + c.toString(q, 'f', 2) + QStringLiteral(" Dscto. ") +
           QString::number(pctjeDscto, 'g', 15) + QStringLiteral("%");
}

Precios::Precios(db::Database& db, db::Transaction& tr)
    : precioCli_(db, tr, sql::kPrecioArtCli), conImpto_(db, tr, sql::kPrecioConImpto),
      dscto_(db, tr, sql::kDsctoArt) {}

double Precios::PrecioArticulo(int CliId, int ArtId) {
    precioCli_.setParam(QStringLiteral("V_CLIENTE_ID"), CliId);
    precioCli_.setParam(QStringLiteral("V_ARTICULO_ID"), ArtId);
    precioCli_.setParam(QStringLiteral("V_FECHA_VENTA"), QDate::currentDate());
    precioCli_.setParam(QStringLiteral("V_MONEDA_DEST_ID"), 1);
    precioCli_.exec();
    return precioCli_.output(QStringLiteral("PRECIO_UNITARIO")).asDouble(); // null gives 0
}

double Precios::PrecioArticuloImpto(int ArtId, double Precio) {
    conImpto_.setParam(QStringLiteral("V_PRECIO"), Precio);
    conImpto_.setParam(QStringLiteral("V_ARTICULO_ID"), ArtId);
    conImpto_.setParam(QStringLiteral("V_CARGAR_SUN"), QStringLiteral("N"));
    conImpto_.setParam(QStringLiteral("V_OPERACION"), QStringLiteral("P"));
    conImpto_.setParam(QStringLiteral("V_REDONDEAR"), QStringLiteral("S"));
    conImpto_.exec();
    return conImpto_.output(QStringLiteral("PRECIO")).asDouble();
}

double Precios::CalcDsctoArt(int cArticuloId, int cClienteId, double cUnidades) {
    dscto_.setParam(QStringLiteral("V_CLIENTE_ID"), cClienteId);
    dscto_.setParam(QStringLiteral("V_ARTICULO_ID"), cArticuloId);
    dscto_.setParam(QStringLiteral("V_FECHA"), QDate::currentDate());
    dscto_.setParam(QStringLiteral("V_HORA"), QTime::currentTime());
    dscto_.setParam(QStringLiteral("V_UNIDADES"), cUnidades);
    dscto_.exec();
    return dscto_.output(QStringLiteral("DESCUENTO")).asDouble();
}

InfoDescuento Precios::infoDescuento(int articuloId, int clienteId, double precioConImpto) {
    InfoDescuento r;
    r.pctje = CalcDsctoArt(articuloId, clienteId, 1);
    r.precio = precioConImpto - precioConImpto * (r.pctje / 100);
    r.tachado = r.pctje > 0;
    r.texto = textoDescuento(precioConImpto, r.pctje);
    return r;
}

} // namespace orders
