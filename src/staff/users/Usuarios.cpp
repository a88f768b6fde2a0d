/*
 * The editor behind the user maintenance screen, built on Visita with the query kSelect. It holds
 * the rows that were read, gives new rows ids from a generator, remembers deleted stored rows and
 * writes everything back in one save. guardar drops inserted rows left blank and hands aplicar to
 * guardarVisita together with the column list from grupos(). aplicar runs the deletions first,
 * then saves modified rows and then inserted ones through stored procedures. A new salted key is
 * derived only where a password was typed. PASS is always read empty, so no stored password
 * reaches the grid.
 */
#include "staff/users/Usuarios.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/Claves.h"
#include "staff/users/Permisos.h"

namespace staff {
namespace {

// The columns of the grid, PASS empty (a password typed here), and what tells whether one is
// stored and since when.
const QString kSelect = QStringLiteral(
    "select L.ZORVAN_OVT_US_ID, L.USUARIO, cast(null as varchar(8)) as PASS, L.CONFIG, L.MOD_FORMAS, "
    "L.CONFIG_INTER, L.REIMPRIMIR, L.USUARIOS, L.FOLDERS, L.VENDEDORES, L.TIENE_CLAVE, L.CLAVE_CAMBIO from "
    "ZORVAN_OVT_USUARIOS_LEER L order by L.USUARIO");

const QString kId = QStringLiteral("ZORVAN_OVT_US_ID");
const QString kPass = QStringLiteral("PASS");
const QString kTieneClave = QStringLiteral("TIENE_CLAVE");

// Builds one entry per column of kColumnasUsuario, in order. The password column pairs PASS with
// TIENE_CLAVE and CLAVE_CAMBIO; every other column is paired with itself.
std::vector<GrupoFusion> grupos() {
    std::vector<GrupoFusion> g;
    for (const ColumnaUsuario& c : kColumnasUsuario) {
        if (c.tipo == ColumnaUsuario::Clave)
            g.push_back({{kPass}, {kTieneClave, QStringLiteral("CLAVE_CAMBIO")}});
        else
            g.push_back({{QLatin1String(c.campo)}, {QLatin1String(c.campo)}});
    }
    return g;
}

} // namespace

Usuarios::Usuarios(db::Database& db) : Visita(db, kSelect) {}

void Usuarios::asignarId(int row) {
    // The id is taken from the ZORVAN_OVT_ID generator as soon as the row is added, so the new row
    // has its key before any save.
    filas_.setValue(row, kId, int(db_.genId(QStringLiteral("ZORVAN_OVT_ID"))));
}

bool Usuarios::enBlanco(int row) const {
    // Only inserted rows can count as blank; a row that was read is never dropped this way.
    if (filas_.state(row) != db::RowSet::State::Inserted)
        return false;
    for (const ColumnaUsuario& c : kColumnasUsuario) {
        const QVariant v = filas_.value(row, QLatin1String(c.campo));
        // A flag counts as filled only when it is "S"; any other column counts when its text is
        // not empty. A new row with only VENDEDORES ticked is kept, while one with no name, no
        // password and no "S" flag is dropped.
        if (c.tipo == ColumnaUsuario::Bandera ? v.toString() == QLatin1String("S") : !v.toString().isEmpty())
            return false;
    }
    return true;
}

bool Usuarios::tieneClave(int row) const {
    // True when a password was typed during this visit or when the server reports one stored.
    return !filas_.value(row, kPass).toString().isEmpty() ||
           filas_.value(row, kTieneClave).toString() == QLatin1String("S");
}

void Usuarios::recordarBorrado(int row) {
    // An inserted row was never stored, so removing it needs nothing on the server. A row that was
    // read keeps its id for the deletion in aplicar.
    if (filas_.state(row) != db::RowSet::State::Inserted)
        borrados_.push_back(filaBorrada(filas_, row, kId));
}

ResultadoGuardar Usuarios::guardar() {
    // Walking backwards keeps the rows still to be checked at their indexes after each deletion.
    for (int r = filas_.rowCount() - 1; r >= 0; --r)
        if (enBlanco(r))
            filas_.deleteRow(r);
    return guardarVisita([this] { aplicar(); }, kId, grupos());
}

void Usuarios::aplicar() {
    for (const FilaBorrada& b : borrados_) {
        db::Procedure p(db_, tr_, QStringLiteral("ZORVAN_OVT_USUARIO_BORRAR"));
        p.setParam(QStringLiteral("V_ID"), b.llave);
        p.exec();
    }
    // Changed rows first, then new ones, as the grid shows them.
    for (const db::RowSet::State estado : {db::RowSet::State::Modified, db::RowSet::State::Inserted}) {
        // There is one procedure per state. Its parameters are cleared for each row, so a password
        // set on an earlier row is not sent again.
        db::Procedure p(db_, tr_, QStringLiteral("ZORVAN_OVT_USUARIO_GUARDAR"));
        for (int r = 0; r < filas_.rowCount(); ++r) {
            if (filas_.state(r) != estado)
                continue;
            p.clearParams();
            if (estado == db::RowSet::State::Modified)
                p.setParam(QStringLiteral("V_OLD_ID"), filas_.originalValue(r, filas_.columnIndex(kId)));
            for (const ColumnaUsuario& c : kColumnasUsuario)
                if (c.tipo != ColumnaUsuario::Clave)
                    p.setParam(QStringLiteral("V_") + QLatin1String(c.campo),
                               filas_.value(r, QLatin1String(c.campo)));
            p.setParam(QStringLiteral("V_ID"), filas_.value(r, kId));
            const QString clave = filas_.value(r, kPass).toString();
            // An empty PASS sets no key parameters at all; a typed one gets a fresh salt, key and
            // iteration count from nuevaClave.
            if (!clave.isEmpty()) {
                const schema::ClaveDerivada d = schema::nuevaClave(clave);
                p.setParam(QStringLiteral("V_SAL"), d.sal);
                p.setParam(QStringLiteral("V_CLAVE"), d.clave);
                p.setParam(QStringLiteral("V_ITERACIONES"), d.iteraciones);
            }
            p.exec();
        }
    }
}

} // namespace staff
