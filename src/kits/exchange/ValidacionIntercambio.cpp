/*
 * Walks one kit's components in order and keeps each one's base exchange row, where the component
 * stands for itself, at the units required less what the component's other exchange rows hold.
 * Siguiente() resumes between calls: actual_ indexes the current component and entregado_ records
 * the step last handed out, so the next call first settles that component before moving on.
 * NoMostrado(), called between two Siguiente() calls, decides whether that settling adjusts the
 * base row. Every query runs in the caller's transaction, and the components are read once, in the
 * constructor.
 */
#include "kits/exchange/ValidacionIntercambio.h"

#include "kits/exchange/NumeroGeneral.h"
#include "kits/exchange/SentenciasIntercambio.h"

namespace kits {

namespace {
const QString kDetalle = QStringLiteral("ZORVAN_OVT_TEMP_DET_ID");
const QString kArticulo = QStringLiteral("ART_INTERCAMBIO_ID");
const QString kComponente = QStringLiteral("COMPONENTE_ID");
const QString kUnidades = QStringLiteral("UNIDADES");
} // namespace

ValidacionIntercambio::ValidacionIntercambio(db::Database& db, db::Transaction& tr, int IbDetalle, int kitId,
                                             double tUniTot, bool conDialogo)
    : selBase_(db, tr), selTotal_(db, tr), updBase_(db, tr), insBase_(db, tr), detalleId_(IbDetalle),
      uniTot_(tUniTot), conDialogo_(conDialogo) {
    selBase_.setSql(sql::kSelRenglonBase);
    selTotal_.setSql(sql::kSelTotalComponente);
    updBase_.setSql(sql::kUpdRenglonBase);
    insBase_.setSql(sql::kInsRenglonBase);
    db::Query q(db, tr);
    q.setSql(sql::kSelComponentes);
    q.setParam(QStringLiteral("N_ID"), kitId);
    for (q.open(); !q.eof(); q.next())
        componentes_.push_back({q.field(QStringLiteral("ARTICULO_ID")).asInteger(),
                                q.field(kComponente).asInteger(), q.field(kUnidades).asDouble(),
                                q.field(QStringLiteral("NOMBRE")).asString()});
}

Paso ValidacionIntercambio::paso(Motivo m) const {
    return {componentes_[actual_], m, uniTot_};
}

std::optional<Paso> ValidacionIntercambio::Siguiente() {
    if (entregado_) {
        const bool ajustar = ajustarPendiente_;
        entregado_.reset();
        ajustarPendiente_ = false;
        // A Pedido step whose dialog was not shown is adjusted now; if that would go negative, the
        // same component is handed back as Exceso and actual_ does not advance.
        if (ajustar && !AjustaBase(componentes_[actual_])) {
            entregado_ = Motivo::Exceso;
            return paso(Motivo::Exceso);
        }
        ++actual_; // the dialog left the component as the user wanted it
    }
    for (; actual_ < componentes_.size(); ++actual_) {
        // With the dialog each component is handed out as Pedido without being adjusted here; the
        // adjustment happens only if NoMostrado() is called afterwards.
        if (conDialogo_) {
            entregado_ = Motivo::Pedido;
            return paso(Motivo::Pedido);
        }
        if (!AjustaBase(componentes_[actual_])) {
            entregado_ = Motivo::Exceso;
            return paso(Motivo::Exceso);
        }
    }
    return std::nullopt;
}

void ValidacionIntercambio::NoMostrado() {
    // Only a requested dialog falls back to the silent bookkeeping; an unresolved excess is left
    // as it is rather than stored negative.
    ajustarPendiente_ = entregado_ == Motivo::Pedido;
}

bool ValidacionIntercambio::AjustaBase(const Componente& c) {
    // For example, 3 kits of a component used 2 units per kit require 6 units.
    const double requeridas = uniTot_ * c.unidades;

    selBase_.setParam(kDetalle, detalleId_);
    // The base row's exchange article is the component itself, so both parameters take
    // componenteId.
    selBase_.setParam(kArticulo, c.componenteId);
    selBase_.setParam(kComponente, c.componenteId);
    selBase_.open();
    const bool existe = !selBase_.eof();
    const double propias = existe ? selBase_.field(kUnidades).asDouble() : 0;
    selBase_.close();

    selTotal_.setParam(kDetalle, detalleId_);
    selTotal_.setParam(kComponente, c.componenteId);
    selTotal_.open();
    const double tot = selTotal_.eof() ? 0 : selTotal_.field(QStringLiteral("TOT")).asDouble(); // null -> 0
    selTotal_.close();

    // Required 6 with a total of 8, of which the base holds 3: the other rows hold 5 and the base
    // becomes 1. With a total of 10 the other rows hold 7, the result is -1 and nothing is
    // written. The sign is tested on the value passed through aEscalaUnidades, but the unscaled
    // value is written.
    const double unidades = requeridas - (tot - propias);
    if (aEscalaUnidades(unidades) < 0)
        return false;

    // Whether the base row was found by the earlier read decides between update and insert.
    db::Query& q = existe ? updBase_ : insBase_;
    q.setParam(kDetalle, detalleId_);
    q.setParam(kArticulo, c.componenteId);
    q.setParam(kComponente, c.componenteId);
    q.setParam(kUnidades, unidades);
    q.exec();
    return true;
}

} // namespace kits
