/*
 * Holds the rows of ZORVAN_OVT_TERMINALES in a db::RowSet and runs every statement in the database
 * and transaction it was built with. abrir() and recargar() read the table, and new rows are
 * numbered from the ZORVAN_OVT_ID generator. validar() checks one row against kColumnasTerminal,
 * and guardar() writes the held inserts, updates and deletes only when every row passes. The other
 * methods read the lookups: registers, cashiers, price lists and key roles.
 */
#include "terminals/config/Terminales.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace terminals {
namespace {

const QString kSelect = QStringLiteral("select * from ZORVAN_OVT_TERMINALES");

// New terminals are always stored with ESTATUS 'L'; no bound value sets it.
const QString kInsert = QStringLiteral(
    "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
    "PANEL_FLDR_FILA, "
    "PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, NUM_COPIAS) values "
    "(:ZORVAN_OVT_TERMINAL_ID, :CAJA, :CAJERO, :PRECIO_EMPRESA, :PANEL_FLDR_FILA, :PANEL_FLDR_COLUMNA, "
    ":PANEL_PROD_FILA, :PANEL_PROD_COLUMNA, :IMPRESORA, 'L', :NUM_COPIAS)");

// The row is found by the id as it was read (OLD_), so an update can also change the id itself.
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

// A cell holding only blanks counts as empty, both for enBlanco and for a required column.
bool vacio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// Adds the group heading in parentheses when there is one: PANEL_FLDR_FILA gives "Filas (Folder)",
// CAJA just "Caja".
QString nombre(const ColumnaTerminal& c) {
    const QString t = QString::fromUtf8(c.titulo);
    return c.grupo ? QStringLiteral("%1 (%2)").arg(t, QString::fromUtf8(c.grupo)) : t;
}

} // namespace

Terminales::Terminales(db::Database& db, db::Transaction& tr) : db_(db), tr_(tr) {}

void Terminales::abrir() {
    db::Query q(db_, tr_);
    q.setSql(kSelect);
    filas_.load(q);
}

int Terminales::nuevaFila() {
    const int r = filas_.appendRow();
    asignarId(r);
    return r;
}

void Terminales::asignarId(int row) {
    filas_.setValue(row, kId, int(db_.genId(QStringLiteral("ZORVAN_OVT_ID"))));
}

// Only rows added since the read can be blank; a read row whose cells are all empty is still kept
// and validated.
bool Terminales::enBlanco(int row) const {
    if (filas_.state(row) != db::RowSet::State::Inserted)
        return false;
    for (const ColumnaTerminal& c : kColumnasTerminal)
        if (!vacio(filas_.value(row, QLatin1String(c.campo))))
            return false;
    return true;
}

// Columns are checked in the order of kColumnasTerminal and the first fault wins, so a missing
// CAJA is reported before a bad number.
QString Terminales::validar(int row) const {
    for (const ColumnaTerminal& c : kColumnasTerminal) {
        const QVariant v = filas_.value(row, QLatin1String(c.campo));
        if (vacio(v)) {
            if (c.requerido)
                return QStringLiteral("El campo %1 es requerido.").arg(nombre(c));
            continue;
        }
        if (c.tipo == ColumnaTerminal::Numero) {
            bool ok = false;
            // The text is trimmed before parsing, so " 3 " reads as 3 while "3.5" or "tres" fail.
            const int n = v.toString().trimmed().toInt(&ok);
            if (!ok)
                return QStringLiteral("El valor de %1 debe ser un número entero.").arg(nombre(c));
            // A range applies only when minimo <= maximo: PANEL_FLDR_FILA with 7 fails against
            // 1..5, while a column declared 0, -1 has no range.
            if (c.minimo <= c.maximo && (n < c.minimo || n > c.maximo))
                return QStringLiteral("El valor de %1 debe estar entre %2 y %3.")
                    .arg(nombre(c))
                    .arg(c.minimo)
                    .arg(c.maximo);
        } else if (v.toString().size() > c.largo) {
            // Length is counted on the untrimmed text; IMPRESORA accepts up to 400 characters.
            return QStringLiteral("El valor de %1 admite hasta %2 caracteres.").arg(nombre(c)).arg(c.largo);
        }
    }
    return {};
}

// Rows are scanned from 0, so the row returned is the lowest-numbered one that fails; mensaje may
// be null when only the row is wanted.
int Terminales::primeraInvalida(QString* mensaje) const {
    for (int r = 0; r < filas_.rowCount(); ++r) {
        const QString m = validar(r);
        if (!m.isEmpty()) {
            if (mensaje)
                *mensaje = m;
            return r;
        }
    }
    return -1;
}

// Every row is validated first, so no statement reaches the transaction when any row would be
// refused.
void Terminales::guardar() {
    QString mensaje;
    if (primeraInvalida(&mensaje) >= 0)
        throw db::Error(mensaje);
    filas_.applyUpdates(tr_, kInsert, kUpdate, kDelete);
}

void Terminales::confirmar() {
    filas_.commitUpdates();
}

db::RowSet::Refresh Terminales::recargar() {
    db::Query q(db_, tr_);
    q.setSql(kSelect);
    return filas_.refresh(q, kId);
}

namespace {
QStringList nombres(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(QStringLiteral("NOMBRE")).asString();
    return out;
}

// True when the query returns at least one row; the rows themselves are not read.
bool hayFilas(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    q.open();
    return !q.eof();
}
} // namespace

bool Terminales::hayCajas() {
    return hayFilas(db_, tr_, QStringLiteral("select CAJA_ID, NOMBRE from CAJAS ORDER BY NOMBRE"));
}

bool Terminales::hayCajeros() {
    return hayFilas(db_, tr_, QStringLiteral("select CAJERO_ID, NOMBRE from CAJEROS ORDER BY NOMBRE"));
}

QStringList Terminales::nombresCajas() {
    return nombres(db_, tr_, QStringLiteral("select CAJA_ID, NOMBRE from cajas  order by nombre"));
}

QStringList Terminales::nombresCajeros() {
    return nombres(db_, tr_, QStringLiteral("select CAJERO_ID, NOMBRE from cajeros order by nombre"));
}

QStringList Terminales::nombresListasPrecios() {
    return nombres(db_, tr_,
                   QStringLiteral("select PRECIO_EMPRESA_ID, NOMBRE from PRECIOS_EMPRESA order by nombre"));
}

QList<std::pair<QString, int>> Terminales::rolesClaves() {
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral("select ROL_CLAVE_ART_ID, NOMBRE  from ROLES_CLAVES_ARTICULOS order by nombre"));
    QList<std::pair<QString, int>> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(QStringLiteral("NOMBRE")).asString(),
                    q.field(QStringLiteral("ROL_CLAVE_ART_ID")).asInteger()});
    return out;
}

} // namespace terminals
