#include "documents/Reimpresion.h"

#include "db/Query.h"

namespace documents {

namespace {
// The listing of the reprint screen, newest first and paged; the filters are parameters.
const QString kLista = QStringLiteral(
    "select first (:n_filas) skip (:n_desde) v.docto_pv_id, v.fecha, v.hora, v.folio, c.nombre caja, "
    "(v.importe_neto + v.total_impuestos) as Importe from doctos_pv v left join cajas c on c.caja_id = "
    "v.caja_id where v.tipo_docto = 'O' and ((v.caja_id = :n_caja_id) or (:n_caja_id = 0)) and "
    "((v.fecha = :n_fecha) or (cast(:n_fecha as date) is null)) and ((v.folio containing :n_folio) or "
    "(char_length(cast(:n_folio as varchar(9))) = 0)) order by v.fecha desc, v.hora desc, v.docto_pv_id "
    "desc");
} // namespace

// Only reads, in one snapshot so that pages do not shift while the cashier turns them; ended when
// the screen closes (terminar), so it holds back nothing between reprints.
Reimpresion::Reimpresion(db::Database& bd) : bd_(bd), tr_(bd, db::Transaction::Isolation::ReadOnlySnapshot) {}

void Reimpresion::terminar() noexcept {
    if (!tr_.active())
        return;
    try {
        tr_.commit();
    } catch (...) {
        // A lost connection: the next use reports it.
    }
}

void Reimpresion::reiniciar() {
    if (tr_.active())
        tr_.commit();
    tr_.start();
}

std::vector<DocumentoReimpresion> Reimpresion::Pagina(const FiltroReimpresion& f, int pagina, int tamano,
                                                      bool* hayMas) {
    if (!tr_.active())
        tr_.start();
    db::Query q(bd_, tr_);
    q.setSql(kLista);
    q.setParam(QStringLiteral("n_filas"), tamano + 1);
    q.setParam(QStringLiteral("n_desde"), pagina * tamano);
    q.setParam(QStringLiteral("n_caja_id"), f.cajaId);
    q.setParam(QStringLiteral("n_fecha"), f.fecha.isValid() ? QVariant(f.fecha) : QVariant());
    q.setParam(QStringLiteral("n_folio"), f.folio.trimmed().toUpper().left(9));
    q.open();
    std::vector<DocumentoReimpresion> r;
    while (!q.eof()) {
        DocumentoReimpresion d;
        d.doctoPvId = q.field(QStringLiteral("DOCTO_PV_ID")).asInteger();
        d.fecha = q.field(QStringLiteral("FECHA")).asDate();
        d.hora = q.field(QStringLiteral("HORA")).asTime();
        d.folio = q.field(QStringLiteral("FOLIO")).asString();
        d.caja = q.field(QStringLiteral("CAJA")).asString();
        d.importe = q.field(QStringLiteral("IMPORTE")).asDecimal();
        r.push_back(d);
        q.next();
    }
    q.close();
    if (hayMas)
        *hayMas = static_cast<int>(r.size()) > tamano;
    if (static_cast<int>(r.size()) > tamano)
        r.resize(static_cast<size_t>(tamano));
    return r;
}

} // namespace documents
