/*
 * Keeps one station's working order: a header held in memory and lines written to the database at
 * once inside the main transaction, then read back into an in-memory row list after each change.
 * The line commands follow the same pattern: write through a prepared statement, reload the lines,
 * recompute totals from the database, then call the change hook that keeps the journal. Nuevo
 * starts the transaction and draws the header id, Guardar writes the header and commits, and
 * Cancelar rolls back. Reiniciar and Olvidar clear the state without rolling back. foto turns the
 * in-memory state into the journal's snapshot.
 */
#include "orders/core/OrdenTrabajo.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/core/Estacion.h"
#include "orders/core/Precios.h"
#include "orders/core/Sentencias.h"

#include <QHash>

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

// Each statement gets its SQL once here. The update's parameter names are cached so guardaLinea
// can fill them by name. The lines list gets its columns before any read, so the indexes in c_ are
// valid from the start.
OrdenTrabajo::OrdenTrabajo(db::Database& db, db::Transaction& tr, Estacion& estacion, Precios& precios)
    : db_(db), tr_(tr), est_(estacion), precios_(precios),
      puntoJuego_(db, tr, QStringLiteral("ZV_PARTIDA_JUEGO")),
      puntoPrecios_(db, tr, QStringLiteral("ZV_PRECIOS_ORDEN")), gen_(db, tr), selPartidas_(db, tr),
      insPartida_(db, tr), updPartida_(db, tr), delPartida_(db, tr), primeraClave_(db, tr), totales_(db, tr),
      insEncabezado_(db, tr), selCliente_(db, tr), selClienteAsignado_(db, tr), selIntercambios_(db, tr),
      insIntercambio_(db, tr), selFolio_(db, tr) {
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
    selIntercambios_.setSql(sql::kSelIntercambiosOrden);
    insIntercambio_.setSql(sql::kInsIntercambio);
    selFolio_.setSql(sql::kSelFolioOrden);
    updParams_ = updPartida_.paramNames();
    lineas_.setColumns(kColumnasLineas);
    columnas();
}

// The indexes are taken again after every reload because the loaded result decides the column
// order.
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
    c_.clave = lineas_.columnIndex(QStringLiteral("CLAVE_ARTICULO"));
    c_.nombre = lineas_.columnIndex(QStringLiteral("NARTICULO"));
}

void OrdenTrabajo::setActual(int row) {
    // Any row outside the list, such as -1 or the row count, leaves the cursor at -1.
    actual_ = (row >= 0 && row < numLineas()) ? row : -1;
}

int OrdenTrabajo::idLinea(int row) const {
    return lineas_.value(row, c_.id).toInt();
}

db::Decimal OrdenTrabajo::decimal(int row, const QString& column) const {
    // The value is read by column name and converted through db::Field, which is how a null reads
    // as 0.
    return db::Field(column, lineas_.value(row, column)).asDecimal();
}

void OrdenTrabajo::seleccionaLinea(int detalleId) {
    // When no row has the id, the cursor stays at -1.
    actual_ = -1;
    for (int i = 0; i < numLineas(); ++i)
        if (idLinea(i) == detalleId)
            actual_ = i;
}

int OrdenTrabajo::generaId() {
    // One generator step per call: each call opens the query, reads the single value and closes
    // it.
    gen_.open();
    const int id = gen_.field(0).asInteger();
    gen_.close();
    return id;
}

bool OrdenTrabajo::Nuevo() {
    // A second Nuevo while an order is open does nothing and returns false.
    if (abierta_)
        return false;
    tr_.ensureStarted();
    // The transaction is started before limpia and before the id is drawn, so what a saved order
    // left behind is cleared first.
    limpia();
    enc_.id = generaId();
    enc_.terminalId = est_.terminalId;
    abierta_ = true;
    // The name of the station's current customer is read only here; AsignarCliente does not
    // refresh it.
    selCliente_.setParam(QStringLiteral("n_cliente_id"), est_.cliente);
    selCliente_.open();
    nombreCliente_ = selCliente_.eof() ? QString() : selCliente_.field(0).asString();
    selCliente_.close();
    avisaCambio();
    return true;
}

ResultadoGuardar OrdenTrabajo::Guardar(const QVariant& vendedorId) {
    ResultadoGuardar r;
    bool numero = false;
    // Only a positive numeric key passes. For a null key toInt is never called, so numero stays
    // false and the seller warning is returned.
    const int vendedor = vendedorId.isNull() ? 0 : vendedorId.toInt(&numero);
    if (!numero || vendedor <= 0) {
        r.aviso = avisoSeleccioneVendedor();
        return r;
    }
    // The seller is checked before the lines, so an order missing both gets the seller warning.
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
    // CLIENTE_ID is the variant set by AsignarCliente, null when no customer was assigned while
    // the order was open.
    insEncabezado_.setParam(QStringLiteral("CLIENTE_ID"), enc_.clienteId);
    insEncabezado_.exec();
    // The commit comes before the flags change: if it throws, the order is still open and can be
    // saved again.
    tr_.commit();
    // From here the order, its lines and exchange rows are permanent.
    abierta_ = false;
    guardada_ = true;
    r.IdOVTemp = enc_.id;
    return r;
}

void OrdenTrabajo::Cancelar() {
    // The rollback comes first, then the in-memory state is cleared and the walk-in customer
    // restored.
    tr_.restart();
    limpia();
    est_.cliente = est_.clienteEventual;
}

void OrdenTrabajo::Reiniciar() {
    // The saved order is let go first: a transaction that cannot start again (the connection
    // went with the save) must not leave it on the screen.
    limpia();
    est_.cliente = est_.clienteEventual;
    tr_.ensureStarted();
}

void OrdenTrabajo::AsignarCliente(int clienteId) {
    est_.cliente = clienteId;
    // Only an open header takes the id; with no open order only the station's customer changes.
    if (abierta_)
        enc_.clienteId = clienteId;
    avisaCambio();
}

QString OrdenTrabajo::NombreCliente(int clienteId) {
    return BuscaCliente(clienteId).value_or(QString());
}

std::optional<QString> OrdenTrabajo::BuscaCliente(int clienteId) {
    // The transaction may be inactive after Guardar, so it is started before the query.
    tr_.ensureStarted();
    selClienteAsignado_.setParam(QStringLiteral("n_cli"), clienteId);
    selClienteAsignado_.open();
    std::optional<QString> nombre;
    if (!selClienteAsignado_.eof())
        nombre = selClienteAsignado_.field(0).asString();
    selClienteAsignado_.close();
    return nombre;
}

std::optional<QString> OrdenTrabajo::FolioOrdenGuardada(int ordenId) {
    tr_.ensureStarted();
    selFolio_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), ordenId);
    selFolio_.setParam(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), est_.terminalId);
    selFolio_.open();
    std::optional<QString> folio;
    if (!selFolio_.eof())
        folio = selFolio_.field(0).asString();
    selFolio_.close();
    return folio;
}

void OrdenTrabajo::EscribeIntercambios(int IbDetalle, const std::vector<IntercambioFoto>& filas) {
    // Each row is inserted as given, in order; an empty vector writes nothing.
    for (const IntercambioFoto& i : filas) {
        insIntercambio_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_DET_ID"), IbDetalle);
        insIntercambio_.setParam(QStringLiteral("COMPONENTE_ID"), i.componenteId);
        insIntercambio_.setParam(QStringLiteral("ART_INTERCAMBIO_ID"), i.artIntercambioId);
        // The journal's text goes to the server as it is: no binary rounding on the way.
        insIntercambio_.setParam(QStringLiteral("UNIDADES"), i.unidades);
        insIntercambio_.setParam(QStringLiteral("NOTAS"), i.notas ? QVariant(*i.notas) : QVariant());
        insIntercambio_.exec();
    }
}

void OrdenTrabajo::Cambio() {
    avisaCambio();
}

void OrdenTrabajo::avisaCambio() {
    // The hook runs only while an order is open, so a saved or cleared order never reaches the
    // journal through it.
    if (abierta_ && alCambiar_)
        alCambiar_();
}

namespace {
// A stored decimal as the text of its value, without trailing zeros or an exponent: "2.5", "116".
QString textoDecimal(const QVariant& v) {
    return db::Field(QString(), v).asDecimal().toShortString();
}
std::optional<QString> notaDe(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}
} // namespace

FotoOrden OrdenTrabajo::foto(const QString& empresa) {
    FotoOrden f;
    f.empresa = empresa;
    f.terminalId = est_.terminalId;
    f.ordenId = enc_.id;
    f.guardada = guardada_;
    // The walk-in customer is kept as 0: a cliente equal to clienteEventual gives 0.
    f.clienteId = est_.clienteEsEventual() ? 0 : est_.cliente;
    bool numero = false;
    // A null, non-numeric or non-positive seller key is kept as 0.
    const int vendedor = vendedor_.toInt(&numero);
    f.vendedorId = numero && vendedor > 0 ? vendedor : 0;
    f.referencia = referencia_;

    // Only kit lines go into the map, keyed by line id, so the exchange rows can find the snapshot
    // line they belong to.
    QHash<int, size_t> juegos; // line id -> its index in f.lineas
    f.lineas.reserve(size_t(numLineas()));
    for (int row = 0; row < numLineas(); ++row) {
        LineaFoto l;
        l.articuloId = lineas_.value(row, c_.articulo).toInt();
        l.clave = lineas_.value(row, c_.clave).toString();
        l.nombre = lineas_.value(row, c_.nombre).toString();
        l.unidades = textoDecimal(lineas_.value(row, c_.unidades));
        l.precioUnitarioImpto = textoDecimal(lineas_.value(row, c_.precioImpto));
        l.pctjeDscto = textoDecimal(lineas_.value(row, c_.dscto));
        l.precioTotalNeto = textoDecimal(lineas_.value(row, c_.neto));
        l.rol = lineas_.value(row, c_.rol).toString();
        l.notas = notaDe(lineas_.value(row, c_.notas));
        if (l.juego())
            juegos.insert(idLinea(row), f.lineas.size());
        f.lineas.push_back(std::move(l));
    }
    // A plain line costs no round trip; a saved order's rows are in the database already.
    if (!juegos.isEmpty() && abierta_) {
        selIntercambios_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
        for (selIntercambios_.open(); !selIntercambios_.eof(); selIntercambios_.next()) {
            // Field 0 is the line id; rows of lines not in the list are skipped.
            const auto it = juegos.constFind(selIntercambios_.field(0).asInteger());
            if (it == juegos.constEnd())
                continue;
            // Fields 1 to 4 are the component, the exchanged article, the units and the notes.
            f.lineas[*it].intercambios.push_back(
                {selIntercambios_.field(1).asInteger(), selIntercambios_.field(2).asInteger(),
                 textoDecimal(selIntercambios_.field(3).value()), notaDe(selIntercambios_.field(4).value())});
        }
        selIntercambios_.close();
    }
    return f;
}

void OrdenTrabajo::Olvidar() noexcept {
    limpia();
    est_.cliente = est_.clienteEventual;
}

void OrdenTrabajo::limpia() {
    // Everything about the order is reset, but not the station's customer; callers that need the
    // walk-in customer set it afterwards.
    abierta_ = false;
    guardada_ = false;
    enc_ = Encabezado{};
    nombreCliente_.clear();
    vendedor_ = QVariant();
    referencia_.clear();
    lineas_.clear();
    // With lineasDe_ at 0, the next abreLineas is sure to read the lines again.
    lineasDe_ = 0;
    actual_ = -1;
}

void OrdenTrabajo::abreLineas() {
    // The read is skipped when the list already belongs to this header id.
    if (lineasDe_ != enc_.id)
        recargaLineas();
}

void OrdenTrabajo::recargaLineas() {
    selPartidas_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
    selPartidas_.open();
    lineas_.load(selPartidas_);
    selPartidas_.close();
    lineasDe_ = enc_.id;
    // After the load the column indexes are refreshed and the cursor is rechecked, so an old index
    // now past the end becomes -1.
    columnas();
    setActual(actual_);
}

void OrdenTrabajo::recargaTrasFallo(int detalleId) noexcept {
    // Any error from the reload is swallowed so the caller can rethrow the original one.
    try {
        recargaLineas();
        seleccionaLinea(detalleId);
    } catch (...) {
    }
}

void OrdenTrabajo::CalculaTotales() {
    totales_.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
    // The totals query runs even with no open order; only the header update is skipped.
    totales_.open();
    // Null sums count as 0. Total is a sum of cents; TotalSImpto comes at full precision.
    const db::Decimal total = totales_.field(0).asDecimal().rescaled(kEscalaImporte);
    const db::Decimal totalSImpto = totales_.field(1).asDecimal();
    totales_.close();
    if (!abierta_)
        return;
    // The taxes in cents, as their column keeps them, and the net amount as the rest: the two
    // add up to the lines' total to the cent.
    enc_.totalImpuestos = (total - totalSImpto).rescaled(kEscalaImporte);
    enc_.importeNeto = total - enc_.totalImpuestos;
}

} // namespace orders
