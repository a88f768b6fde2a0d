/*
 * Edits every terminal row and the general settings inside one transaction, tr_, that abrir()
 * starts again and fills. abrir() reads the lookup names, the terminal rows and the settings,
 * keeping a copy of the settings as read. guardar() drops untouched new rows, validates the rest
 * and writes settings then rows under a TransactionGuard. When another station changed the same
 * data, recargarTrasConflicto rereads both and merges the user's edits with the stored values.
 */
#include "terminals/config/Preferencias.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "schema/ConfigTable.h"

namespace terminals {
namespace {

const QString kSelect = QStringLiteral("select * from ZORVAN_OVT_TERMINALES");

// A new terminal is stored with the literal status 'L'; kUpdate never sets ESTATUS.
const QString kInsert = QStringLiteral(
    "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
    "PANEL_FLDR_FILA, "
    "PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, NUM_COPIAS) values "
    "(:ZORVAN_OVT_TERMINAL_ID, :CAJA, :CAJERO, :PRECIO_EMPRESA, :PANEL_FLDR_FILA, :PANEL_FLDR_COLUMNA, "
    ":PANEL_PROD_FILA, :PANEL_PROD_COLUMNA, :IMPRESORA, 'L', :NUM_COPIAS)");

// The row is found by the id it was read with (:OLD_ZORVAN_OVT_TERMINAL_ID), so an edited id is
// written over the old one.
const QString kUpdate = QStringLiteral(
    "update ZORVAN_OVT_TERMINALES set ZORVAN_OVT_TERMINAL_ID = :ZORVAN_OVT_TERMINAL_ID, CAJA = :CAJA, CAJERO "
    "= "
    ":CAJERO, PRECIO_EMPRESA = :PRECIO_EMPRESA, PANEL_FLDR_FILA = :PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA = "
    ":PANEL_FLDR_COLUMNA, PANEL_PROD_FILA = :PANEL_PROD_FILA, PANEL_PROD_COLUMNA = :PANEL_PROD_COLUMNA, "
    "IMPRESORA = :IMPRESORA, NUM_COPIAS = :NUM_COPIAS where ZORVAN_OVT_TERMINAL_ID = "
    ":OLD_ZORVAN_OVT_TERMINAL_ID");

const QString kDelete = QStringLiteral(
    "delete from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = :OLD_ZORVAN_OVT_TERMINAL_ID");

const QString kId = QStringLiteral("ZORVAN_OVT_TERMINAL_ID");

// Invalid, null or whitespace-only values count as empty: "  " is empty, "0" is not.
bool vacio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// For example titulo "Filas" with grupo "Folder" gives "Filas (Folder)".
QString nombre(const ColumnaTerminal& c) {
    const QString t = QString::fromUtf8(c.titulo);
    return c.grupo ? QStringLiteral("%1 (%2)").arg(t, QString::fromUtf8(c.grupo)) : t;
}

// Collects the NOMBRE column in the query's order; a query without rows gives an empty list.
QStringList nombres(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(QStringLiteral("NOMBRE")).asString();
    return out;
}

} // namespace

Preferencias::Preferencias(db::Database& db) : db_(db), tr_(db) {}

Preferencias::Apertura Preferencias::abrir() {
    tr_.restart();
    // Cashiers are read only when registers exist, and the price lists and rows only when both do,
    // so an early return leaves the later members as they were.
    cajas_ = nombres(db_, tr_, QStringLiteral("select CAJA_ID, NOMBRE from cajas  order by nombre"));
    if (cajas_.isEmpty())
        return Apertura::SinCajas;
    cajeros_ = nombres(db_, tr_, QStringLiteral("select CAJERO_ID, NOMBRE from cajeros order by nombre"));
    if (cajeros_.isEmpty())
        return Apertura::SinCajeros;
    listas_ = nombres(
        db_, tr_, QStringLiteral("select PRECIO_EMPRESA_ID, NOMBRE from PRECIOS_EMPRESA order by nombre"));

    db::Query q(db_, tr_);
    q.setSql(kSelect);
    filas_.load(q);
    // A company without terminals gets one new row with its id; if the user leaves it blank,
    // guardar() drops it.
    if (filas_.rowCount() == 0)
        nuevaFila();

    schema::ConfigTable config(db_, tr_);
    leidos_ = Generales::leer(config);
    // Both start equal, so fusionar can later tell which settings the user changed.
    generales_ = leidos_;
    return Apertura::Lista;
}

void Preferencias::descartar() {
    // Rollback only while the transaction is active; the held row edits and settings are reset
    // either way.
    if (tr_.active())
        tr_.rollback();
    filas_.cancelUpdates();
    generales_ = leidos_;
}

void Preferencias::cerrarConexion() {
    descartar();
    try {
        db_.close();
    } catch (const db::Error&) {
        // The program ends all the same: what is left open goes with the process, and
        // everything this end had to store is committed already.
    }
}

QList<std::pair<QString, int>> Preferencias::rolesClaves() {
    // Read on each call within tr_, not kept like the other lists.
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral("select ROL_CLAVE_ART_ID, NOMBRE  from ROLES_CLAVES_ARTICULOS order by nombre"));
    QList<std::pair<QString, int>> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(QStringLiteral("NOMBRE")).asString(),
                    q.field(QStringLiteral("ROL_CLAVE_ART_ID")).asInteger()});
    return out;
}

int Preferencias::nuevaFila() {
    const int r = filas_.appendRow();
    asignarId(r);
    return r;
}

void Preferencias::asignarId(int row) {
    filas_.setValue(row, kId, int(db_.genId(QStringLiteral("ZORVAN_OVT_ID"))));
}

bool Preferencias::enBlanco(int row) const {
    // Only inserted rows can be blank; a row read from the table is a terminal even with every
    // value empty.
    if (filas_.state(row) != db::RowSet::State::Inserted)
        return false;
    for (const ColumnaTerminal& c : kColumnasTerminal)
        if (!vacio(filas_.value(row, QLatin1String(c.campo))))
            return false;
    return true;
}

QString Preferencias::validar(int row) const {
    // Columns are checked in kColumnasTerminal order and the first problem wins: PANEL_FLDR_FILA
    // "7" fails the range 1 to 5, while an empty NUM_COPIAS passes because it is not required.
    for (const ColumnaTerminal& c : kColumnasTerminal) {
        const QVariant v = filas_.value(row, QLatin1String(c.campo));
        if (vacio(v)) {
            if (c.requerido)
                return QStringLiteral("El campo %1 es requerido.").arg(nombre(c));
            continue;
        }
        if (c.tipo == ColumnaTerminal::Numero) {
            bool ok = false;
            const int n = v.toString().trimmed().toInt(&ok);
            if (!ok)
                return QStringLiteral("El valor de %1 debe ser un número entero.").arg(nombre(c));
            // minimo > maximo means no range, so such a column only has to be a whole number.
            if (c.minimo <= c.maximo && (n < c.minimo || n > c.maximo))
                return QStringLiteral("El valor de %1 debe estar entre %2 y %3.")
                    .arg(nombre(c))
                    .arg(c.minimo)
                    .arg(c.maximo);
        } else if (v.toString().size() > c.largo) {
            // The length is of the untrimmed text, so trailing spaces count against largo.
            return QStringLiteral("El valor de %1 admite hasta %2 caracteres.").arg(nombre(c)).arg(c.largo);
        }
    }
    return {};
}

int Preferencias::primeraInvalida(QString* mensaje) const {
    for (int r = 0; r < filas_.rowCount(); ++r) {
        const QString m = validar(r);
        if (!m.isEmpty()) {
            // mensaje is written only when a row fails; with every row valid it is left untouched
            // and -1 is returned.
            if (mensaje)
                *mensaje = m;
            return r;
        }
    }
    return -1;
}

Preferencias::Resultado Preferencias::guardar() {
    // Blank new rows are not terminals; any other row must be complete before anything is written.
    for (int r = filas_.rowCount() - 1; r >= 0; --r)
        if (enBlanco(r))
            filas_.deleteRow(r);
    // The deletion loop runs from the last row back, so removing a row does not shift rows still
    // to be checked.
    Resultado invalida{Resultado::Tipo::Invalida, -1, {}};
    invalida.fila = primeraInvalida(&invalida.mensaje);
    if (invalida.fila >= 0)
        return invalida;

    try {
        // On a failure nothing is committed; the edits stay held, so a second try starts clean.
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        schema::ConfigTable config(db_, tr_);
        // Settings go first; a key without its row throws db::Error, which the catch below passes
        // on unless another station changed the data.
        generales_.guardar(config);
        filas_.applyUpdates(tr_, kInsert, kUpdate, kDelete);
        guard.commit();
    } catch (const db::Error& e) {
        // Writing again what was read before would put another station's change back as it was.
        if (!db::changedByOther(e) || !tr_.active())
            throw;
        return recargarTrasConflicto(e.lockTimedOut());
    }
    // The held edits are marked as stored only after the commit succeeded.
    filas_.commitUpdates();
    // The saved settings become the basis for the next merge.
    leidos_ = generales_;
    return {};
}

Preferencias::Resultado Preferencias::recargarTrasConflicto(bool esperaAgotada) {
    db::Query q(db_, tr_);
    q.setSql(kSelect);
    // Rows are matched by their id; the result counts rows changed by others and row edits given
    // up.
    const db::RowSet::Refresh r = filas_.refresh(q, kId);
    schema::ConfigTable config(db_, tr_);
    const Generales ahora = Generales::leer(config);
    int cedidos = 0;
    // A setting the user and the other station both changed to different values takes the stored
    // value and adds one to cedidos.
    generales_ = Generales::fusionar(leidos_, generales_, ahora, &cedidos);
    // Nothing new stored: the other station still holds the rows.
    const bool retenidos = esperaAgotada || (r.changedByOthers == 0 && ahora == leidos_);
    // A later conflict compares against these values, not the ones first read.
    leidos_ = ahora;
    // The notice counts row edits and setting choices given up together.
    return {Resultado::Tipo::Conflicto, -1, db::changedByOtherNotice(retenidos, r.editsGivenUp + cedidos)};
}

} // namespace terminals
