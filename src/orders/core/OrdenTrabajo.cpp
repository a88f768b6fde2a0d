#include "orders/core/OrdenTrabajo.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/core/Estacion.h"
#include "orders/core/Precios.h"
#include "orders/core/Sentencias.h"

namespace orders {

namespace {
// Columns of the lines list before it was first read (the same as the lines select gives).
const QStringList kColumnasLineas = {QStringLiteral("ZORVAN_OVT_TEMP_DET_ID"),
                                     QStringLiteral("ZORVAN_OVT_TEMP_ID"),
                                     QStringLiteral("CLAVE_ARTICULO"),
                                     QStringLiteral("ARTICULO_ID"),
                                     QStringLiteral("UNIDADES"),
                                     QStringLiteral("PRECIO_UNITARIO"),
                                     QStringLiteral("PRECIO_UNITARIO_IMPTO"),
                                     QStringLiteral("PCTJE_DSCTO"),
                                     QStringLiteral("PRECIO_TOTAL_NETO"),
                                     QStringLiteral("VENDEDOR_ID"),
                                     QStringLiteral("PCTJE_COMIS"),
                                     QStringLiteral("ROL"),
                                     QStringLiteral("NOTAS"),
                                     QStringLiteral("POSICION"),
                                     QStringLiteral("NARTICULO"),
                                     QStringLiteral("TNOTA"),
                                     QStringLiteral("TJUEGO"),
                                     QStringLiteral("TINTERCAMBIO")};
} // namespace

OrdenTrabajo::OrdenTrabajo(db::Database& db, db::Transaction& tr, Estacion& estacion, Precios& precios)
    : db_(db), tr_(tr), est_(estacion), precios_(precios),
      puntoJuego_(db, tr, QStringLiteral("ZV_PARTIDA_JUEGO")), gen_(db, tr), selPartidas_(db, tr),
      insPartida_(db, tr), updPartida_(db, tr), delPartida_(db, tr), primeraClave_(db, tr), totales_(db, tr),
      insEncabezado_(db, tr), selCliente_(db, tr), selClienteAsignado_(db, tr) {
    // GEN_ID works outside the transaction's undo: a rolled-back order never gives its ids back.
    gen_.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(sql::kGenerador));
    selPartidas_.setSql(sql::kSelPartidas);
    insPartida_.setSql(sql::kInsPartida);
    updPartida_.setSql(sql::kUpdPartida);
    delPartida_.setSql(sql::kDelPartida);
    primeraClave_.setSql(sql::kSelPrimeraClave);
    totales_.setSql(sql::kSelTotales);
    insEncabezado_.setSql(sql::kInsEncabezado);
    selCliente_.setSql(sql::kSelNombreCliente);
    selClienteAsignado_.setSql(sql::kSelClienteAsignado);
    updParams_ = updPartida_.paramNames();
    lineas_.setColumns(kColumnasLineas);
    columnas();
}

void OrdenTrabajo::columnas() {
    c_.id = lineas_.columnIndex(QStringLiteral("ZORVAN_OVT_TEMP_DET_ID"));
    c_.articulo = lineas_.columnIndex(QStringLiteral("ARTICULO_ID"));
    c_.unidades = lineas_.columnIndex(QStringLiteral("UNIDADES"));
    c_.precio = lineas_.columnIndex(QStringLiteral("PRECIO_UNITARIO"));
    c_.precioImpto = lineas_.columnIndex(QStringLiteral("PRECIO_UNITARIO_IMPTO"));
    c_.dscto = lineas_.columnIndex(QStringLiteral("PCTJE_DSCTO"));
    c_.neto = lineas_.columnIndex(QStringLiteral("PRECIO_TOTAL_NETO"));
    c_.rol = lineas_.columnIndex(QStringLiteral("ROL"));
    c_.notas = lineas_.columnIndex(QStringLiteral("NOTAS"));
}

void OrdenTrabajo::setActual(int row) {
    actual_ = (row >= 0 && row < numLineas()) ? row : -1;
}

int OrdenTrabajo::idLinea(int row) const {
    return lineas_.value(row, c_.id).toInt();
}

int OrdenTrabajo::generaId() {
    gen_.open();
    const int id = gen_.field(0).asInteger();
    gen_.close();
    return id;
}

bool OrdenTrabajo::Nuevo() {
    if (abierta_)
        return false;
    tr_.ensureStarted();
    limpia();
    enc_.id = generaId();
    enc_.terminalId = est_.terminalId;
    abierta_ = true;
    selCliente_.setParam(QStringLiteral("n_cliente_id"), est_.cliente);
    selCliente_.open();
    nombreCliente_ = selCliente_.eof() ? QString() : selCliente_.field(0).asString();
    selCliente_.close();
    return true;
}

ResultadoGuardar OrdenTrabajo::Guardar(const QVariant& vendedorId) {
    ResultadoGuardar r;
    bool numero = false;
    const int vendedor = vendedorId.isNull() ? 0 : vendedorId.toInt(&numero);
    if (!numero || vendedor <= 0) {
        r.aviso = avisoSeleccioneVendedor();
        return r;
    }
    if (!abierta_ || numLineas() == 0) {
        r.aviso = avisoAgregueArticulo();
        return r;
    }
    enc_.vendedorId = vendedor;
    insEncabezado_.setParam(QStringLiteral("FOLIO"), QVariant());
    insEncabezado_.setParam(QStringLiteral("IMPORTE_NETO"), enc_.importeNeto);
    insEncabezado_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
    insEncabezado_.setParam(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), enc_.terminalId);
    insEncabezado_.setParam(QStringLiteral("TOTAL_IMPUESTOS"), enc_.totalImpuestos);
    insEncabezado_.setParam(QStringLiteral("VENDEDOR_ID"), enc_.vendedorId);
    insEncabezado_.setParam(QStringLiteral("CLIENTE_ID"), enc_.clienteId);
    insEncabezado_.exec();
    tr_.commit();
    // From here the order, its lines and exchange rows are permanent.
    abierta_ = false;
    r.IdOVTemp = enc_.id;
    return r;
}

void OrdenTrabajo::Cancelar() {
    tr_.restart();
    limpia();
    est_.cliente = est_.clienteEventual;
}

void OrdenTrabajo::Reiniciar() {
    tr_.ensureStarted();
    limpia();
    est_.cliente = est_.clienteEventual;
}

void OrdenTrabajo::AsignarCliente(int clienteId) {
    est_.cliente = clienteId;
    if (abierta_)
        enc_.clienteId = clienteId;
}

QString OrdenTrabajo::NombreCliente(int clienteId) {
    tr_.ensureStarted();
    selClienteAsignado_.setParam(QStringLiteral("n_cli"), clienteId);
    selClienteAsignado_.open();
    const QString nombre = selClienteAsignado_.eof() ? QString() : selClienteAsignado_.field(0).asString();
    selClienteAsignado_.close();
    return nombre;
}

void OrdenTrabajo::limpia() {
    abierta_ = false;
    enc_ = Encabezado{};
    nombreCliente_.clear();
    lineas_.clear();
    lineasDe_ = 0;
    actual_ = -1;
}

void OrdenTrabajo::abreLineas() {
    if (lineasDe_ != enc_.id)
        recargaLineas();
}

void OrdenTrabajo::recargaLineas() {
    selPartidas_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
    selPartidas_.open();
    lineas_.load(selPartidas_);
    selPartidas_.close();
    lineasDe_ = enc_.id;
    columnas();
    setActual(actual_);
}

void OrdenTrabajo::recargaTrasFallo(int detalleId) noexcept {
    try {
        recargaLineas();
        actual_ = -1;
        for (int i = 0; i < numLineas(); ++i)
            if (idLinea(i) == detalleId)
                actual_ = i;
    } catch (...) {
    }
}

void OrdenTrabajo::CalculaTotales() {
    totales_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
    totales_.open();
    const double total = totales_.field(0).asDouble(); // null sums count as 0
    const double totalSImpto = totales_.field(1).asDouble();
    totales_.close();
    if (!abierta_)
        return;
    enc_.totalImpuestos = total - totalSImpto;
    enc_.importeNeto = total - enc_.totalImpuestos.toDouble();
}

} // namespace orders
