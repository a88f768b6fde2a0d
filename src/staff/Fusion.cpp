/*
 * Lays a maintenance grid's held edits over rows read again after a save conflict. fusionar first
 * snapshots every row's state, key, current values and original values, then reloads the grid from
 * the fresh query, which discards all edits. It then replays each snapshot. Added rows are
 * appended unless their key now exists. Each edited column group of a modified row is reapplied
 * unless the other station changed that group's compared columns. Held deletions are redone only
 * on rows still as they were read. The counts of changed and yielded rows become the notice built
 * by avisoFusion.
 */
#include "staff/Fusion.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/RowSet.h"

#include <algorithm>

namespace staff {
namespace {

constexpr long kGdsUniqueKey = 335544665; // violation of PRIMARY or UNIQUE KEY constraint
constexpr long kGdsNoDup = 335544349;     // attempt to store duplicate value

// NULL is its own value: a cleared cell differs from an empty one.
bool igual(const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid() || a.isNull();
    const bool nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb;
    return a == b;
}

struct Retenida {
    db::RowSet::State estado;
    QVariant llave;
    QHash<QString, QVariant> valores, originales;
};

} // namespace

bool esConflicto(const db::Error& e) {
    return db::changedByOther(e) || e.has(kGdsUniqueKey) || e.has(kGdsNoDup);
}

FilaBorrada filaBorrada(const db::RowSet& filas, int row, const QString& llave) {
    FilaBorrada b;
    for (int c = 0; c < filas.columnCount(); ++c)
        b.original.insert(filas.columns().at(c), filas.originalValue(row, c));
    b.llave = b.original.value(llave.toUpper());
    return b;
}

Fusion fusionar(db::RowSet& filas, std::vector<FilaBorrada>& borrados, db::Query& fresco,
                const QString& llave, const std::vector<GrupoFusion>& grupos) {
    const QString kLlave = llave.toUpper();
    std::vector<Retenida> retenidas;
    for (int r = 0; r < filas.rowCount(); ++r) {
        Retenida h;
        h.estado = filas.state(r);
        for (int c = 0; c < filas.columnCount(); ++c) {
            h.valores.insert(filas.columns().at(c), filas.value(r, c));
            h.originales.insert(filas.columns().at(c), filas.originalValue(r, c));
        }
        // An inserted row has no stored key, so its typed key is used. Other rows use the key as
        // read, so a row whose key the user edited is still found under the key the database
        // holds.
        h.llave =
            h.estado == db::RowSet::State::Inserted ? h.valores.value(kLlave) : h.originales.value(kLlave);
        retenidas.push_back(std::move(h));
    }

    // From here on, filas holds only what the other station left: every row state and original
    // value now reflects the fresh read.
    filas.load(fresco);
    const QStringList columnas = filas.columns();
    // Linear search by key, giving the first match or -1. Because of igual, a null key matches
    // only a null key.
    auto filaDe = [&filas, &kLlave](const QVariant& k) {
        for (int r = 0; r < filas.rowCount(); ++r)
            if (igual(filas.value(r, kLlave), k))
                return r;
        return -1;
    };
    // True when any of `cols` still read by the select differs from the given originals; columns
    // the fresh select lacks are ignored.
    auto cambio = [&](int r, const QHash<QString, QVariant>& original, const QStringList& cols) {
        for (const QString& c : cols)
            if (columnas.contains(c) && !igual(filas.value(r, c), original.value(c)))
                return true;
        return false;
    };

    Fusion f;
    for (const Retenida& h : retenidas) {
        const int r = filaDe(h.llave);
        if (h.estado == db::RowSet::State::Inserted) {
            if (r >= 0) { // the other station added it first: its row stands
                ++f.cedidas;
                continue;
            }
            const int n = filas.appendRow();
            for (auto it = h.valores.cbegin(); it != h.valores.cend(); ++it)
                if (columnas.contains(it.key()))
                    filas.setValue(n, it.key(), it.value());
            continue;
        }
        if (r < 0) { // deleted by the other station
            ++f.cambiadas;
            // A modified row the other station deleted loses its edits, so it counts as yielded;
            // an unmodified one only counts as changed.
            if (h.estado == db::RowSet::State::Modified)
                ++f.cedidas;
            continue;
        }
        // Counted for modified and unmodified rows alike, before any of this screen's edits are
        // laid back over the fresh values.
        if (cambio(r, h.originales, columnas))
            ++f.cambiadas;
        if (h.estado != db::RowSet::State::Modified)
            continue;
        // Each group is reapplied only if the user changed at least one of its editadas and the
        // other station changed none of its comparadas. For example, a PIN typed here yields if
        // the other station meanwhile set a password, seen in a changed TIENE_CLAVE or
        // CLAVE_CAMBIO.
        for (const GrupoFusion& g : grupos) {
            bool mio = false;
            for (const QString& c : g.editadas)
                mio = mio || !igual(h.valores.value(c), h.originales.value(c));
            if (!mio)
                continue;
            if (cambio(r, h.originales, g.comparadas)) {
                ++f.cedidas;
                continue;
            }
            for (const QString& c : g.editadas)
                if (columnas.contains(c))
                    filas.setValue(r, c, h.valores.value(c));
        }
    }

    // Deleted again only where the other station left the row as this screen read it.
    std::vector<FilaBorrada> siguen;
    std::vector<int> quitar;
    for (const FilaBorrada& b : borrados) {
        const int r = filaDe(b.llave);
        // The other station deleted it too: there is nothing left to delete, and it is no longer
        // held.
        if (r < 0)
            continue;
        // Changed since it was read: the deletion is dropped and the row stays, with the other
        // station's values.
        if (cambio(r, b.original, columnas)) {
            ++f.cambiadas;
            ++f.cedidas;
            continue;
        }
        // Taken from the fresh row, so a later conflict compares against what was just read.
        siguen.push_back(filaBorrada(filas, r, kLlave));
        quitar.push_back(r);
    }
    // Deleting from the highest index down keeps the lower indices collected in `quitar` valid.
    std::sort(quitar.begin(), quitar.end(), std::greater<int>());
    for (const int r : quitar)
        filas.deleteRow(r);
    borrados = std::move(siguen);
    return f;
}

QString avisoFusion(const Fusion& f, bool esperaAgotada) {
    // Nothing stored meanwhile: the other station still holds the rows.
    return db::changedByOtherNotice(esperaAgotada || f.cambiadas == 0, f.cedidas);
}

} // namespace staff
