// The lines of the working order: adding one, the line commands and re-pricing.
#include "orders/core/Cantidad.h"
#include "orders/core/Estacion.h"
#include "orders/core/OrdenTrabajo.h"
#include "orders/core/Precios.h"
#include "orders/core/Productos.h"

#include <QStringList>

namespace orders {

namespace {
const QString kRolJuego = QStringLiteral("J");

QVariant nulo() {
    return QVariant();
}

QVariant comoValor(const db::Decimal& d) {
    return QVariant::fromValue(d);
}
} // namespace

// True only when an order is open and actual_ points at an existing row; every line command checks
// this first, so a cursor of -1 or one past the end makes the command return false without
// touching anything.
bool OrdenTrabajo::hayLinea() const {
    return abierta_ && numLineas() > 0 && actual_ >= 0 && actual_ < numLineas();
}

bool OrdenTrabajo::AgregarPartida(const Producto& producto) {
    if (!abierta_)
        return false;
    const bool juego = producto.juego();
    // The lines are read only when they were last read for another header id, so numLineas() below
    // counts this order's stored rows.
    abreLineas();
    // The id is drawn before anything is written so that the exchange rows and the line share it;
    // if the write fails, the id is simply never used.
    const int detalleId = generaId();

    auto escribe = [&] {
        // Exchange rows first: when they fail, the line is not stored.
        if (juego && validarIntercambio_)
            validarIntercambio_(detalleId, producto.articuloId, 1, false);

        QVariant clave;
        // In key mode "C" the product's button key is stored; in any other mode the article's
        // first key from the query is used, left null when the query finds no row.
        if (est_.botonesConClave()) {
            clave = producto.boton;
        } else {
            primeraClave_.setParam(QStringLiteral("n_id"), producto.articuloId);
            primeraClave_.open();
            if (!primeraClave_.eof())
                clave = primeraClave_.value(QStringLiteral("CLAVE_ARTICULO"));
            primeraClave_.close();
        }

        const db::Decimal uno = db::Decimal::fromInt(1);
        db::Decimal precio, precioImpto;
        // The walk-in customer takes the product's own prices rescaled to kEscalaPrecio; any other
        // customer's price and taxed price come from Precios.
        if (est_.clienteEsEventual()) {
            precio = producto.precioSinImpto.rescaled(kEscalaPrecio);
            precioImpto = producto.precioConImpto.rescaled(kEscalaPrecio);
        } else {
            precio = precios_.PrecioArticulo(est_.cliente, producto.articuloId);
            precioImpto = precios_.PrecioArticuloImpto(producto.articuloId, precio);
        }

        // With discounts off the percentage is a default Decimal, the same no-discount value that
        // the quantity and re-pricing commands use.
        const db::Decimal d =
            est_.calculaDscto ? precios_.CalcDsctoArt(producto.articuloId, est_.cliente, uno) : db::Decimal();
        const db::Decimal total = totalNeto(precioImpto, d, uno);

        db::Query& q = insPartida_;
        q.setParam(QStringLiteral("ZORVAN_OVT_TEMP_DET_ID"), detalleId);
        q.setParam(QStringLiteral("ARTICULO_ID"), producto.articuloId);
        q.setParam(QStringLiteral("CLAVE_ARTICULO"), clave);
        q.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), enc_.id);
        // POSICION is one past the rows read, so 3 rows give 4; after a deletion this can equal a
        // position already in use, which is why the new line is selected by id below.
        q.setParam(QStringLiteral("POSICION"), numLineas() + 1);
        q.setParam(QStringLiteral("PCTJE_COMIS"), 0.0);
        q.setParam(QStringLiteral("PRECIO_UNITARIO"), precio);
        q.setParam(QStringLiteral("PRECIO_UNITARIO_IMPTO"), precioImpto);
        q.setParam(QStringLiteral("ROL"), juego ? kRolJuego : QStringLiteral("N"));
        q.setParam(QStringLiteral("UNIDADES"), uno);
        q.setParam(QStringLiteral("PCTJE_DSCTO"), d);
        q.setParam(QStringLiteral("PRECIO_TOTAL_NETO"), total);
        q.setParam(QStringLiteral("NOTAS"), nulo());
        q.setParam(QStringLiteral("VENDEDOR_ID"), nulo());
        q.exec();
    };
    // A kit line that cannot be stored takes its new exchange rows with it.
    if (juego && validarIntercambio_)
        puntoJuego_.Todo(escribe);
    else
        escribe();

    recargaLineas();
    // By its id: after a deletion another line may share its POSICION, or come after it.
    seleccionaLinea(detalleId);
    // Totals are read back from the database after the insert; only then does the hook write the
    // journal.
    CalculaTotales();
    avisaCambio();
    return true;
}

void OrdenTrabajo::guardaLinea(int row) {
    // Fills every parameter of the update from the row: a name starting with OLD_ takes the
    // column's value as loaded (OLD_ZORVAN_OVT_TEMP_DET_ID reads ZORVAN_OVT_TEMP_DET_ID), and any
    // other name takes the current, possibly edited, value.
    for (const QString& p : updParams_) {
        const bool old = p.startsWith(QLatin1String("OLD_"));
        const int c = lineas_.columnIndex(old ? p.mid(4) : p);
        updPartida_.setParam(p, old ? lineas_.originalValue(row, c) : lineas_.value(row, c));
    }
    updPartida_.exec();
}

void OrdenTrabajo::guardaLineaORecarga(int row) {
    // The id is taken before the write so that, after a failed write, the reload can put the
    // cursor back on the same line.
    const int detalleId = idLinea(row);
    try {
        guardaLinea(row);
    } catch (...) {
        recargaTrasFallo(detalleId);
        throw;
    }
}

void OrdenTrabajo::eliminaLinea(int row) {
    // The row is deleted by its id as loaded, not by its position in the list.
    delPartida_.setParam(QStringLiteral("OLD_ZORVAN_OVT_TEMP_DET_ID"), lineas_.originalValue(row, c_.id));
    delPartida_.exec();
}

bool OrdenTrabajo::cambiaUnidades(const db::Decimal& unidades, bool boton) {
    // Units are rescaled first so that the validator, the discount, the net total and the stored
    // value all use the same quantity.
    const db::Decimal nuevas = unidades.rescaled(kEscalaUnidades);
    const int row = actual_;
    const int detalleId = idLinea(row);
    const int articulo = lineas_.value(row, c_.articulo).toInt();
    // The exchange-row path applies only to a kit line when a validator is set; any other line is
    // written directly.
    const bool juego = lineas_.value(row, c_.rol).toString() == kRolJuego && validarIntercambio_;
    auto escribe = [&] {
        if (juego)
            validarIntercambio_(detalleId, articulo, nuevas.toDouble(), boton);
        const db::Decimal d =
            est_.calculaDscto ? precios_.CalcDsctoArt(articulo, est_.cliente, nuevas) : db::Decimal();
        // The taxed unit price stays as stored; only units, discount and net total are recomputed,
        // in memory first and then written by guardaLinea.
        const db::Decimal precioImpto = decimal(row, QStringLiteral("PRECIO_UNITARIO_IMPTO"));
        lineas_.setValue(row, c_.unidades, comoValor(nuevas));
        lineas_.setValue(row, c_.dscto, comoValor(d));
        lineas_.setValue(row, c_.neto, comoValor(totalNeto(precioImpto, d, nuevas)));
        guardaLinea(row);
    };
    try {
        // The exchange rows are rewritten before the line: both are kept, or neither.
        if (juego)
            puntoJuego_.Todo(escribe);
        else
            escribe();
    } catch (...) {
        // The list must not show units that were never stored.
        recargaTrasFallo(detalleId);
        throw;
    }
    // After success the list is read again and the cursor is found by id, because a reload may
    // give the line another row index.
    recargaLineas();
    CalculaTotales();
    seleccionaLinea(detalleId);
    avisaCambio();
    return true;
}

bool OrdenTrabajo::MasUno() {
    if (!hayLinea())
        return false;
    // Adds exactly one unit to the stored value, so 2.5 units become 3.5.
    return cambiaUnidades(decimal(actual_, QStringLiteral("UNIDADES")) + db::Decimal::fromInt(1), false);
}

bool OrdenTrabajo::MenosUno() {
    if (!hayLinea())
        return false;
    const db::Decimal unidades = decimal(actual_, QStringLiteral("UNIDADES"));
    const db::Decimal uno = db::Decimal::fromInt(1);
    // Only above 1 is this a decrement: 1.5 goes to 0.5, while 1 or 0.5 delete the line.
    if (unidades > uno)
        return cambiaUnidades(unidades - uno, true);
    eliminaLinea(actual_);
    recargaLineas();
    CalculaTotales();
    // Puts the cursor on the first line, or -1 when no line is left.
    setActual(0);
    avisaCambio();
    return true;
}

bool OrdenTrabajo::Cantidad(double unidades) {
    // Writing the test as !(unidades > 0) also rejects NaN, since NaN compares false.
    if (!hayLinea() || !(unidades > 0))
        return false;
    // The storability check throws before anything is written.
    orders::exigeCantidadGuardable(unidades);
    return cambiaUnidades(db::Decimal::fromDouble(unidades), false);
}

bool OrdenTrabajo::Cantidad(const db::Decimal& unidades) {
    if (!hayLinea() || unidades.sign() <= 0)
        return false;
    // The exact Decimal is what gets stored; its double is used only for the storability check.
    orders::exigeCantidadGuardable(unidades.toDouble());
    return cambiaUnidades(unidades, false);
}

bool OrdenTrabajo::terminaNota(int row) {
    // Besides a change of value, a change between null and non-null counts as a change.
    const bool cambiada =
        lineas_.value(row, c_.notas) != lineas_.originalValue(row, c_.notas) ||
        lineas_.value(row, c_.notas).isNull() != lineas_.originalValue(row, c_.notas).isNull();
    if (cambiada)
        guardaLineaORecarga(row);
    // The list is reloaded and the cursor set to the last line whether or not anything was stored.
    recargaLineas();
    setActual(numLineas() - 1);
    CalculaTotales();
    if (cambiada)
        avisaCambio();
    return cambiada;
}

bool OrdenTrabajo::Nota() {
    if (!hayLinea())
        return false;
    return terminaNota(actual_);
}

bool OrdenTrabajo::Nota(const QString& texto) {
    if (!hayLinea())
        return false;
    // An empty text becomes null, so "" and no note are stored the same way.
    lineas_.setValue(actual_, c_.notas, texto.isEmpty() ? nulo() : QVariant(texto));
    return terminaNota(actual_);
}

bool OrdenTrabajo::QuitarNota() {
    if (!hayLinea())
        return false;
    // The write and the hook run even when the note was already null, and the command reports a
    // change.
    lineas_.setValue(actual_, c_.notas, nulo());
    guardaLineaORecarga(actual_);
    recargaLineas();
    setActual(numLineas() - 1);
    CalculaTotales();
    avisaCambio();
    return true;
}

bool OrdenTrabajo::EliminarPartida() {
    if (!hayLinea())
        return false;
    eliminaLinea(actual_);
    recargaLineas();
    setActual(0);
    CalculaTotales();
    avisaCambio();
    return true;
}

bool OrdenTrabajo::EliminarPartidaTecla() {
    if (!hayLinea())
        return false;
    const int row = actual_;
    eliminaLinea(row);
    // The row is removed from the list in memory instead of reloading. With 3 rows and the cursor
    // on row 2, the cursor moves to row 1; on row 0 it stays at 0.
    lineas_.deleteRow(row);
    setActual(row < numLineas() ? row : numLineas() - 1);
    CalculaTotales();
    avisaCambio();
    return true;
}

void OrdenTrabajo::RecalculaPrecioDscto() {
    if (abierta_ && numLineas() > 0) {
        // The current line's id, or 0 when there is none, so that the cursor can be restored after
        // a failure.
        const int detalleId = hayLinea() ? idLinea(actual_) : 0;
        try {
            // A line that cannot be stored takes back the ones before it: the order keeps
            // either its old prices or the new customer's, never a mix of both.
            puntoPrecios_.Todo([&] {
                // Each row gets its discount for its own units and its price for the order's
                // customer, and each row is stored before the next is priced.
                for (int row = 0; row < numLineas(); ++row) {
                    const int articulo = lineas_.value(row, c_.articulo).toInt();
                    const db::Decimal unidades = decimal(row, QStringLiteral("UNIDADES"));
                    // Discounts off means none, here as in the quantity commands.
                    const db::Decimal d = est_.calculaDscto
                                              ? precios_.CalcDsctoArt(articulo, est_.cliente, unidades)
                                              : db::Decimal();
                    const db::Decimal p = precios_.PrecioArticulo(est_.cliente, articulo);
                    const db::Decimal pi = precios_.PrecioArticuloImpto(articulo, p);
                    lineas_.setValue(row, c_.precio, comoValor(p));
                    lineas_.setValue(row, c_.precioImpto, comoValor(pi));
                    lineas_.setValue(row, c_.dscto, comoValor(d));
                    lineas_.setValue(row, c_.neto, comoValor(totalNeto(pi, d, unidades)));
                    guardaLinea(row);
                }
            });
        } catch (...) {
            // The list must not show prices that were never stored.
            recargaTrasFallo(detalleId);
            throw;
        }
        recargaLineas();
        // After re-pricing the cursor goes to the last line.
        setActual(numLineas() - 1);
    }
    // Totals and the hook also run when no order is open or it has no lines; avisaCambio itself
    // does nothing unless an order is open.
    CalculaTotales();
    avisaCambio();
}

} // namespace orders
