/*
 * Reads sample ticket data for the designer. buscarDocumento finds one document, then loads its
 * ticket rows, each a map from column name to value, all inside a single transaction. camposTicket
 * lists the ticket procedure's output parameters from the database catalog and appends the names
 * the engine adds. datosVacios turns such a list into one row of null values.
 */
#include "tickets/designer/DocumentoMuestra.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace tickets {

namespace {
// Newest match by date, then time, then id. A caja id of 0 matches every register, and an empty
// folio matches every folio because its cast length is 0.
const QString kDocumento =
    QStringLiteral("select first 1 v.docto_pv_id, v.folio from doctos_pv v where v.tipo_docto = 'O' and "
                   "((v.caja_id = :n_caja_id) or (:n_caja_id = 0)) and ((v.folio containing :n_folio) or "
                   "(char_length(cast(:n_folio as varchar(9))) = 0)) order by v.fecha desc, v.hora desc, "
                   "v.docto_pv_id desc");
const QString kFilas = QStringLiteral("SELECT * FROM ZORVAN_OVT_PRINT( :N_DOCTO_PV_ID)");
const QString kCampos =
    QStringLiteral("select p.rdb$parameter_name from rdb$procedure_parameters p where p.rdb$procedure_name = "
                   "'ZORVAN_OVT_PRINT' and p.rdb$parameter_type = 1 order by p.rdb$parameter_number");
} // namespace

std::optional<DocumentoMuestra> buscarDocumento(db::Database& bd, int cajaId, const QString& folio) {
    db::Transaction t(bd);
    t.start();
    DocumentoMuestra d;
    {
        db::Query q(bd, t);
        q.setSql(kDocumento);
        q.setParam(QStringLiteral("n_caja_id"), cajaId);
        // Trimmed, upper-cased and cut to 9 characters, the same width as the varchar(9) cast in
        // the query.
        q.setParam(QStringLiteral("n_folio"), folio.trimmed().toUpper().left(9));
        q.open();
        // Even when nothing matches, the transaction is committed before returning nothing.
        if (q.eof()) {
            t.commit();
            return std::nullopt;
        }
        d.doctoPvId = q.field(QStringLiteral("DOCTO_PV_ID")).asInteger();
        d.folio = q.field(QStringLiteral("FOLIO")).asString();
        q.close();
    }
    db::Query q(bd, t);
    q.setSql(kFilas);
    q.setParam(QStringLiteral("N_DOCTO_PV_ID"), d.doctoPvId);
    q.open();
    while (!q.eof()) {
        QVariantMap fila;
        // Each column name the query reports becomes a key, holding that row's value.
        for (int i = 0; i < q.fieldCount(); ++i)
            fila.insert(q.fieldName(i), q.field(i).value());
        d.datos.filas.push_back(std::move(fila));
        q.next();
    }
    q.close();
    t.commit();
    return d;
}

QStringList camposTicket(db::Database& bd) {
    db::Transaction t(bd);
    t.start();
    db::Query q(bd, t);
    q.setSql(kCampos);
    q.open();
    QStringList r;
    while (!q.eof()) {
        // Each parameter name is trimmed of surrounding spaces before it is listed.
        r << q.field(0).asString().trimmed();
        q.next();
    }
    q.close();
    t.commit();
    r << QStringLiteral("FECHA_IMPRESION") << QStringLiteral("FECHA_HORA_DOCTO")
      << QStringLiteral("REIMPRESION");
    return r;
}

// Every field maps to a null QVariant in one row, so a template composes with every field name
// present and none holding a value.
Datos datosVacios(const QStringList& campos) {
    QVariantMap fila;
    for (const QString& c : campos)
        fila.insert(c, QVariant());
    Datos d;
    d.filas.push_back(fila);
    return d;
}

} // namespace tickets
