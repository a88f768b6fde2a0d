/*
 * Runs the terminal-binding statements on one shared query and its transaction. Each function
 * clears the query, adds its SQL, opens or executes it and closes it again, so the same query can
 * pass from one call to the next. leerTerminal and leerAjustes fill a Puesto from the terminal row
 * and the module's configuration rows, and buscarClienteEventual reads the walk-in customer from
 * the registry. liberarTerminal and liberarTodas set terminals back to 'L' and commit.
 * TerminalesLibres loads the free terminals into a RowSet, and tomar writes the 'U' mark back
 * through that RowSet's update statement.
 */
#include "terminals/binding/CargaTerminalDatos.h"

#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Transaction.h"
#include "schema/ColourText.h"

namespace terminals {
namespace {
const QString kAceptar = QStringLiteral("Aceptar");

// Reads one configuration row's VALOR_CHR. It is true only when the row exists and the value is
// exactly "S"; a missing row, a null or any other letter gives false.
bool siChr(db::Query& q, const char* clave) {
    q.clear();
    q.add(QStringLiteral("select VALOR_chr from ZORVAN_OVT_CONFIG  where CONFIGURACION='%1'")
              .arg(QLatin1String(clave)));
    q.open();
    const bool si = !q.eof() && q.field(QStringLiteral("VALOR_CHR")).asString() == QLatin1String("S");
    q.close();
    return si;
}
} // namespace

bool leerTerminal(db::Query& q, int idTerminal, bool validacionPrev, Puesto& p) {
    q.clear();
    q.add(QStringLiteral("select C.caja_id,C.almacen_id, CO.cajero_id,  P.precio_empresa_id, T.* from "
                         "ZORVAN_OVT_TERMINALES t  inner join cajas c on c.nombre = t.caja  inner join "
                         "cajeros co on co.nombre = t.cajero  inner join precios_empresa p on p.nombre = "
                         "t.precio_empresa  where t.zorvan_ovt_terminal_id = :n_idTerminal "));
    // With a previous validation this station has just marked the terminal 'U', so a free-status
    // condition would reject it; only an id taken from the configuration file must still be free.
    if (!validacionPrev)
        q.add(QStringLiteral("and t.estatus = 'L'"));
    q.setParam(QStringLiteral("n_idTerminal"), idTerminal);
    q.open();
    // No row means the id is unknown, one of the joined names has no match in its ERP table (the
    // joins are inner), or the terminal is not free.
    if (q.eof()) {
        q.close();
        return false;
    }
    auto entero = [&q](const char* c) { return q.field(QLatin1String(c)).asInteger(); };
    auto texto = [&q](const char* c) { return q.field(QLatin1String(c)).asString(); };
    p.idTerminal = entero("ZORVAN_OVT_TERMINAL_ID");
    p.idCaja = entero("CAJA_ID");
    p.idAlmacen = entero("ALMACEN_ID");
    p.idCajero = entero("CAJERO_ID");
    p.idListaPrecios = entero("PRECIO_EMPRESA_ID");
    p.caja = texto("CAJA");
    p.cajero = texto("CAJERO");
    p.precioEmpresa = texto("PRECIO_EMPRESA");
    p.nomImpresora = texto("IMPRESORA");
    // A terminal whose copies were never set prints one ticket.
    p.numCopias = q.field(QStringLiteral("NUM_COPIAS")).isNull() ? 1 : entero("NUM_COPIAS");
    p.panelProdFila = entero("PANEL_PROD_FILA");
    p.panelProdColumna = entero("PANEL_PROD_COLUMNA");
    p.panelFldrFila = entero("PANEL_FLDR_FILA");
    p.panelFldrColumna = entero("PANEL_FLDR_COLUMNA");
    q.close();
    return true;
}

void leerAjustes(db::Query& q, Puesto& p) {
    q.clear();
    q.add(QStringLiteral("select * from  ZORVAN_OVT_CONFIG where CONFIGURACION ='BOTONES'"));
    q.open();
    // A missing BOTONES row gives an empty mode, which never equals "C", so VALOR_INT is not read
    // from an empty result.
    p.modoBotones = q.eof() ? QString() : q.field(QStringLiteral("VALOR_CHR")).asString();
    if (p.modoBotones == QLatin1String("C"))
        p.rolClaveBoton = q.field(QStringLiteral("VALOR_INT")).asInteger();
    q.close();

    p.vistaPreviaTK = siChr(q, "VISTA_PREVIA_TK");
    p.incluirComponente = siChr(q, "MOSTRAR_COMPONENTES");
    p.intercambioAuto = siChr(q, "INTERCAMBIO_AUTO");
    p.mostrarDialogPrint = siChr(q, "MOSTRAR_DIALOGO_PRINT");
    p.calculaDscto = siChr(q, "CALC_DSCTOS");

    q.clear();
    q.add(QStringLiteral("select * from  ZORVAN_OVT_CONFIG  where CONFIGURACION ='COLOR_SELECCION'"));
    q.open();
    // The colour comes from VALOR_STR, not VALOR_CHR, and a missing row hands an empty text to the
    // colour parser.
    const QString texto = q.eof() ? QString() : q.field(QStringLiteral("VALOR_STR")).asString();
    q.close();
    // A text no screen writes keeps the colour the grids had: failing here would leave the
    // terminal marked in use with no order screen to give it back.
    if (const std::optional<QColor> color = schema::colourFromText(texto))
        p.colorSeleccion = *color;
}

ClienteEventual buscarClienteEventual(db::Query& q) {
    q.clear();
    q.add(QStringLiteral("select valor from REGISTRY v  where v.nombre='CLIENTE_EVENTUAL_PV_ID'"));
    q.open();
    ClienteEventual r;
    // A missing registry row and a stored value of zero get different texts, but in both cases
    // r.id stays 0, which Vinculacion::Cliente_Eventual takes as no walk-in customer.
    if (q.eof()) {
        r.aviso = {QStringLiteral("Por favor configure el cliente eventual en Punto de Venta."), QString(),
                   kAceptar, messages::MessageIcon::Information};
    } else {
        r.id = q.field(QStringLiteral("VALOR")).asInteger();
        if (r.id == 0)
            r.aviso = {QStringLiteral("NO HA DECLARADO EL CLIENTE EVENTUAL EN PUNTO DE VENTA"), kAceptar,
                       QString(), messages::MessageIcon::Information};
    }
    q.close();
    return r;
}

void liberarTerminal(db::Query& q, int idTerminal) {
    db::Transaction& t = q.transaction();
    // The update runs in a fresh transaction, so the commit below carries only this release.
    t.restart();
    q.clear();
    q.add(QStringLiteral(
        "UPDATE ZORVAN_OVT_TERMINALES  SET ESTATUS = 'L'  WHERE (ZORVAN_OVT_TERMINAL_ID = :n_id);"));
    q.setParam(QStringLiteral("n_id"), idTerminal);
    q.exec();
    t.commit();
}

void liberarTodas(db::Query& q) {
    db::Transaction& t = q.transaction();
    t.ensureStarted();
    q.clear();
    // Unlike liberarTerminal there is no restart, and the update has no condition: every row is
    // set free whatever its status or station.
    q.add(QStringLiteral("UPDATE ZORVAN_OVT_TERMINALES SET ESTATUS = 'L';"));
    q.exec();
    t.commit();
}

namespace {
const QString kId = QStringLiteral("ZORVAN_OVT_TERMINAL_ID");
} // namespace

TerminalesLibres::TerminalesLibres(db::Query& ibVarios) : ibVarios_(ibVarios) {}

void TerminalesLibres::leer() {
    db::Transaction& t = ibVarios_.transaction();
    t.restart();
    db::Query q(t.database(), t);
    q.setSql(QStringLiteral("select * from ZORVAN_OVT_TERMINALES where estatus ='L' ORDER BY CAJA"));
    // The rows are kept in terminales_, so cuantas, caja and id go on reading them after the local
    // query is gone.
    terminales_.load(q);
}

int TerminalesLibres::cuantas() const {
    return terminales_.rowCount();
}

// `i` must be a row index below cuantas().
QString TerminalesLibres::caja(int i) const {
    return terminales_.value(i, QStringLiteral("CAJA")).toString();
}

int TerminalesLibres::id(int i) const {
    return terminales_.value(i, kId).toInt();
}

bool TerminalesLibres::tomar(int idTerminal) {
    // The list is read again first, so an id that another station marked 'U' since the screen was
    // filled is missing and the loop ends with false. Example: with rows for ids 4 and 7, tomar(7)
    // skips row 0, then sets row 1 to 'U' and commits.
    leer();
    for (int fila = 0; fila < cuantas(); ++fila) {
        if (id(fila) != idTerminal)
            continue;
        db::Transaction& t = ibVarios_.transaction();
        terminales_.setValue(fila, QStringLiteral("ESTATUS"), QStringLiteral("U"));
        // Only the update text is given, and the old key value names the row. The insert and
        // delete texts are empty.
        terminales_.applyUpdates(t, QString(),
                                 QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = :ESTATUS where "
                                                "ZORVAN_OVT_TERMINAL_ID = :OLD_ZORVAN_OVT_TERMINAL_ID"),
                                 QString());
        t.commit();
        return true;
    }
    return false;
}

} // namespace terminals
