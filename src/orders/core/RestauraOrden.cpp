/*
 * Rebuilds an order from a journal snapshot by replaying each line through the open order's own
 * commands. It first checks that no order is open and that the terminal matches, and it returns
 * early if the order's header was already saved. While the lines are added, the order's hooks are
 * held back. Each line is priced again and checked against the journal, and the cashier is told
 * about lines dropped, prices or discounts that changed, and a customer that is gone.
 */
#include "orders/core/RestauraOrden.h"

#include "orders/core/TomaOrdenes.h"

#include <stdexcept>

namespace orders {

namespace {

QString pesos(const db::Decimal& v) {
    return QStringLiteral("$") + v.toGroupedString(kEscalaImporte);
}

QString porcentaje(const db::Decimal& v) {
    return v.toShortString() + QStringLiteral("%");
}

// A number as the journal keeps it (DiarioOrden reads only those that are numbers).
db::Decimal numero(const QString& texto) {
    // Exact parsing is tried first; the double fallback gives 0 for text that is not a number.
    if (const std::optional<db::Decimal> d = db::Decimal::parse(texto))
        return *d;
    return db::Decimal::fromDouble(texto.toDouble());
}

// The order's hooks while it is restored, put back however the restore ends.
class GanchosRetenidos {
public:
    // Both hooks are copied, but only AlCambiar is cleared here; validarIntercambio is replaced
    // for each line further on.
    explicit GanchosRetenidos(OrdenTrabajo& o)
        : o_(o), alCambiar_(o.alCambiar()), validarIntercambio_(o.validarIntercambio()) {
        o_.setAlCambiar({});
    }
    // Runs on a normal return and when an exception leaves the restore, so the hooks always come
    // back.
    ~GanchosRetenidos() {
        o_.setAlCambiar(std::move(alCambiar_));
        o_.setValidarIntercambio(std::move(validarIntercambio_));
    }
    GanchosRetenidos(const GanchosRetenidos&) = delete;
    GanchosRetenidos& operator=(const GanchosRetenidos&) = delete;

private:
    OrdenTrabajo& o_;
    OrdenTrabajo::AlCambiarFn alCambiar_;
    OrdenTrabajo::ValidarIntercambioFn validarIntercambio_;
};

// A line's row is found again by its id after the commands run, rather than kept from before; an
// id that is missing throws logic_error.
int filaDe(OrdenTrabajo& o, int detalleId) {
    for (int i = 0; i < o.numLineas(); ++i)
        if (o.idLinea(i) == detalleId)
            return i;
    throw std::logic_error("restaurarOrden: la partida agregada no está en la lista");
}

} // namespace

ResultadoRestauracion restaurarOrden(TomaOrdenes& toma, const FotoOrden& f) {
    OrdenTrabajo& o = toma.orden();
    Estacion& est = toma.estacion();
    // A terminal id of 0 is refused even when the snapshot's id is also 0.
    if (o.abierta() || est.terminalId == 0 || est.terminalId != f.terminalId)
        throw std::logic_error("restaurarOrden: hay una orden abierta o la terminal no es la del diario");

    ResultadoRestauracion r;
    if (const std::optional<QString> folio = o.FolioOrdenGuardada(f.ordenId)) {
        r.tipo = ResultadoRestauracion::Tipo::YaGuardada;
        r.folio = *folio;
        return r;
    }

    // Built after the early return, so an order that was already saved never has its hooks
    // touched.
    GanchosRetenidos ganchos(o);
    // The counter customer is set before Nuevo(), so the new order starts with it.
    est.cliente = est.clienteEventual;
    o.Nuevo();
    // A customer id of 0, or the counter customer itself, leaves the counter customer in place.
    if (f.clienteId != 0 && f.clienteId != est.clienteEventual) {
        if (o.BuscaCliente(f.clienteId))
            o.AsignarCliente(f.clienteId);
        else
            r.mensajes << QStringLiteral("El cliente de la orden (número %1) ya no existe; la orden quedó "
                                         "con el cliente de mostrador.")
                              .arg(f.clienteId);
    }

    for (const LineaFoto& l : f.lineas) {
        // A line whose article can no longer be sold is skipped and reported, and it is not
        // counted in r.lineas.
        std::optional<Producto> p = toma.productos().Articulo(l.articuloId);
        if (!p) {
            r.mensajes << QStringLiteral("«%1» ya no se puede vender; no se agregó.").arg(l.nombre);
            continue;
        }
        // In mode "C" a line stores its button's key: the one it had.
        if (est.botonesConClave() && !l.clave.isEmpty())
            p->boton = l.clave;

        // The journaled exchange rows stand for the automatic ones, and a later change of units
        // finds them already in step.
        bool escritas = false;
        // The lambda holds references to this iteration's l and escritas. It writes the journaled
        // rows on its first call only, and it is replaced on the next iteration and put back when
        // the restore ends.
        o.setValidarIntercambio([&o, &l, &escritas](int IbDetalle, int, double, bool) {
            if (escritas)
                return;
            o.EscribeIntercambios(IbDetalle, l.intercambios);
            escritas = true;
        });
        o.AgregarPartida(*p);
        // The new line's id is read straight after adding it, while it is still the current row.
        const int detalleId = o.idLinea(o.actual());
        const db::Decimal unidades = numero(l.unidades);
        // A new line starts at 1 unit, so Cantidad runs only for other amounts; e.g. "2.5" calls
        // Cantidad(2.5).
        if (unidades != db::Decimal::fromInt(1))
            o.Cantidad(unidades);
        if (l.notas) {
            o.setActual(filaDe(o, detalleId));
            o.lineas().setValue(o.actual(), QStringLiteral("NOTAS"), *l.notas);
            o.Nota();
        }

        const int fila = filaDe(o, detalleId);
        const db::Decimal antes = numero(l.precioUnitarioImpto);
        const db::Decimal ahora = o.decimal(fila, QStringLiteral("PRECIO_UNITARIO_IMPTO"));
        // e.g. a journaled "116" against 120 now reports "$116.00" to "$120.00".
        if (ahora != antes)
            r.mensajes << QStringLiteral("«%1»: el precio cambió de %2 a %3.")
                              .arg(l.nombre, pesos(antes), pesos(ahora));
        const db::Decimal dsctoAntes = numero(l.pctjeDscto);
        const db::Decimal dsctoAhora = o.decimal(fila, QStringLiteral("PCTJE_DSCTO"));
        if (dsctoAhora != dsctoAntes)
            r.mensajes << QStringLiteral("«%1»: el descuento cambió de %2 a %3.")
                              .arg(l.nombre, porcentaje(dsctoAntes), porcentaje(dsctoAhora));
        ++r.lineas;
    }

    // A salesperson id of 0 becomes a null QVariant, meaning no salesperson.
    o.setVendedor(f.vendedorId != 0 ? QVariant(f.vendedorId) : QVariant());
    o.setReferencia(f.referencia);
    return r;
}

} // namespace orders
