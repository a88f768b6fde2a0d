/*
 * Keeps the rows of a select in memory, each as current values, the values as read and a state, so
 * edits, inserts and deletions can be held and written back later by statements the caller
 * supplies. load() fills rows_ and snapshot_; setValue, insertRow and deleteRow change rows_ and
 * deleted_; applyUpdates() binds each pending row to a Query by parameter name and runs it.
 * commitUpdates() adopts the edits once the transaction has committed, and cancelUpdates() returns
 * to snapshot_. refresh() reads the rows again and merges the held edits by a key column, while
 * changedByOther() and changedByOtherNotice() classify a failed write and word the message shown
 * after it.
 */
#include "db/RowSet.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSet>

namespace db {

// Reads from the query's current row on: an open query the caller already advanced contributes
// only the rows left.
void RowSet::load(Query& q) {
    if (!q.isOpen())
        q.open();
    columns_.clear();
    for (int i = 0; i < q.fieldCount(); ++i)
        columns_ << q.fieldName(i).toUpper();
    rows_.clear();
    deleted_.clear();
    while (!q.eof()) {
        Row r;
        r.values.reserve(size_t(columns_.size()));
        for (int i = 0; i < columns_.size(); ++i)
            r.values.push_back(q.field(i).value());
        // The copy becomes what OLD_ parameters and refresh() compare against.
        r.original = r.values;
        rows_.push_back(std::move(r));
        q.next();
    }
    snapshot_ = rows_;
}

void RowSet::setColumns(const QStringList& columns) {
    columns_.clear();
    for (const QString& c : columns)
        columns_ << c.toUpper();
    rows_.clear();
    deleted_.clear();
    snapshot_.clear();
}

void RowSet::clear() {
    rows_.clear();
    deleted_.clear();
    snapshot_.clear();
}

int RowSet::columnIndex(const QString& name) const {
    return int(columns_.indexOf(name.toUpper()));
}

int RowSet::col(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0)
        throw Error(QStringLiteral("Campo no encontrado: %1").arg(name));
    return c;
}

QVariant RowSet::value(int row, int column) const {
    return rows_.at(size_t(row)).values.at(size_t(column));
}
QVariant RowSet::value(int row, const QString& column) const {
    return value(row, col(column));
}
QVariant RowSet::originalValue(int row, int column) const {
    return rows_.at(size_t(row)).original.at(size_t(column));
}

// Writing an equal value keeps the state, so a grid edit that changes nothing does not mark the
// row; comparing isNull keeps a switch between NULL and an equal-comparing value from being
// skipped. An Inserted row stays Inserted, so the insert statement writes its latest values.
void RowSet::setValue(int row, int column, const QVariant& v) {
    Row& r = rows_.at(size_t(row));
    QVariant& cell = r.values.at(size_t(column));
    if (cell == v && cell.isNull() == v.isNull())
        return;
    cell = v;
    if (r.state == State::Unchanged)
        r.state = State::Modified;
}
void RowSet::setValue(int row, const QString& column, const QVariant& v) {
    setValue(row, col(column), v);
}

int RowSet::appendRow() {
    return insertRow(rowCount());
}

int RowSet::insertRow(int before) {
    Row r;
    r.values.assign(size_t(columns_.size()), QVariant());
    r.original = r.values;
    r.state = State::Inserted;
    // Positions are clamped: insertRow(-3) inserts at 0, insertRow(rowCount() + 5) at the end.
    before = qBound(0, before, rowCount());
    rows_.insert(rows_.begin() + before, std::move(r));
    return before;
}

void RowSet::deleteRow(int row) {
    // A Modified row goes to deleted_ with its read values intact, so OLD_ parameters of the
    // delete match the stored row.
    Row r = std::move(rows_.at(size_t(row)));
    rows_.erase(rows_.begin() + row);
    if (r.state != State::Inserted) // a row never stored needs no delete
        deleted_.push_back(std::move(r));
}

bool RowSet::hasPendingChanges() const {
    if (!deleted_.empty())
        return true;
    for (const Row& r : rows_)
        if (r.state != State::Unchanged)
            return true;
    return false;
}

// For example "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID" binds NAME from the current values
// and OLD_ID from the values as read. An OLD_ name with no such column is tried as a column name
// itself, and any name that matches no column throws.
void RowSet::bind(Query& q, const Row& r) const {
    for (const QString& p : q.paramNames()) {
        if (p.startsWith(QLatin1String("OLD_"))) {
            const int c = columnIndex(p.mid(4));
            if (c >= 0) {
                q.setParam(p, r.original.at(size_t(c)));
                continue;
            }
        }
        const int c = columnIndex(p);
        if (c < 0)
            throw Error(QStringLiteral("El parámetro %1 no corresponde a ningún campo.").arg(p), 0, 0,
                        q.sql());
        q.setParam(p, r.values.at(size_t(c)));
    }
}

void RowSet::applyUpdates(Transaction& tr, const QString& insertSql, const QString& updateSql,
                          const QString& deleteSql) {
    // One Query per kind, so its statement is prepared once and reused for every row; all is true
    // only for deleted_, whose rows are deleted whatever their state.
    auto run = [&](const QString& sqlText, auto&& rows, State want, bool all) {
        if (sqlText.isEmpty())
            return;
        Query q(tr.database(), tr);
        q.setSql(sqlText);
        for (const Row& r : rows) {
            if (!all && r.state != want)
                continue;
            bind(q, r);
            q.exec();
        }
    };
    run(deleteSql, deleted_, State::Unchanged, true);
    run(updateSql, rows_, State::Modified, false);
    run(insertSql, rows_, State::Inserted, false);
    // Still held: what tr wrote is not stored before it commits.
}

void RowSet::commitUpdates() {
    deleted_.clear();
    for (Row& r : rows_) {
        r.original = r.values;
        r.state = State::Unchanged;
    }
    snapshot_ = rows_;
}

void RowSet::cancelUpdates() {
    rows_ = snapshot_;
    deleted_.clear();
}

// Two NULLs are the same and NULL never matches a value; otherwise equal values or equal text, so
// the text "5" and the integer 5 count as the same.
bool RowSet::same(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // A grid may hold a number typed as text, or an INTEGER read as a wider type.
    return a == b || a.toString() == b.toString();
}

RowSet::Refresh RowSet::refresh(Query& q, const QString& keyColumn) {
    if (!q.isOpen())
        q.open();
    // Maps by name, so q may return the columns in any order or add others; a missing column
    // throws before anything is read.
    std::vector<int> from; // our column -> the query's field
    for (const QString& c : columns_) {
        int f = -1;
        for (int i = 0; i < q.fieldCount() && f < 0; ++i)
            if (q.fieldName(i).toUpper() == c)
                f = i;
        if (f < 0)
            throw Error(QStringLiteral("Campo no encontrado: %1").arg(c));
        from.push_back(f);
    }
    const size_t k = size_t(col(keyColumn));
    // A NULL key and an empty text key fall together.
    auto keyOf = [k](const std::vector<QVariant>& values) {
        const QVariant& v = values.at(k);
        return v.isNull() ? QString() : v.toString();
    };

    std::vector<std::vector<QVariant>> stored;
    QHash<QString, size_t> byKey;
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> v;
        v.reserve(from.size());
        for (int f : from)
            v.push_back(q.field(f).value());
        // A later stored row with the same key replaces the earlier one here.
        byKey.insert(keyOf(v), stored.size());
        stored.push_back(std::move(v));
    }

    Refresh out;
    QSet<QString> seen;
    std::vector<Row> rows;
    rows.reserve(rows_.size() + stored.size());
    for (Row& r : rows_) {
        if (r.state == State::Inserted) {
            rows.push_back(std::move(r));
            continue;
        }
        const QString key = keyOf(r.original);
        seen.insert(key);
        const auto it = byKey.constFind(key);
        if (it == byKey.cend()) { // deleted meanwhile: its edits have nothing left to change
            ++out.changedByOthers;
            if (r.state == State::Modified)
                ++out.editsGivenUp;
            continue;
        }
        const std::vector<QVariant>& now = stored.at(*it);
        bool changed = false;
        bool edited = false;
        // Per column, with 10 as read: user 12, stored 10 keeps 12; user 10, stored 15 takes 15;
        // user 12, stored 15 takes 15 and counts one edit given up; user 12, stored 12 keeps 12
        // and the column no longer counts as edited.
        for (size_t c = 0; c < now.size(); ++c) {
            const bool mine = !same(r.values[c], r.original[c]);
            const bool theirs = !same(now[c], r.original[c]);
            changed = changed || theirs;
            if (!mine) {
                r.values[c] = now[c];
            } else if (theirs && !same(r.values[c], now[c])) {
                r.values[c] = now[c];
                ++out.editsGivenUp;
            }
            edited = edited || !same(r.values[c], now[c]);
        }
        if (changed)
            ++out.changedByOthers;
        // The stored values become the read ones, so OLD_ parameters and a later refresh compare
        // with what is stored now.
        r.original = now;
        r.state = edited ? State::Modified : State::Unchanged;
        rows.push_back(std::move(r));
    }

    std::vector<Row> deleted;
    // A deletion is kept only when the stored row still equals what was read; its originals are
    // updated to the stored values.
    for (Row& r : deleted_) {
        const QString key = keyOf(r.original);
        seen.insert(key);
        const auto it = byKey.constFind(key);
        if (it == byKey.cend())
            continue; // deleted by the other as well
        const std::vector<QVariant>& now = stored.at(*it);
        bool changed = false;
        for (size_t c = 0; c < now.size() && !changed; ++c)
            changed = !same(now[c], r.original[c]);
        if (!changed) {
            r.original = now;
            deleted.push_back(std::move(r));
            continue;
        }
        // The deletion was decided on a row that no longer stands as it was seen.
        ++out.changedByOthers;
        ++out.editsGivenUp;
        rows.push_back(Row{now, now, State::Unchanged});
    }

    // Rebuilt from the stored rows, so cancelUpdates() now returns to what was just read.
    snapshot_.clear();
    for (const std::vector<QVariant>& now : stored) {
        snapshot_.push_back(Row{now, now, State::Unchanged});
        // Keys none of our rows or deletions had are rows others added; they are appended after
        // ours.
        if (!seen.contains(keyOf(now))) {
            ++out.changedByOthers;
            rows.push_back(Row{now, now, State::Unchanged});
        }
    }
    rows_ = std::move(rows);
    deleted_ = std::move(deleted);
    return out;
}

bool changedByOther(const Error& e) {
    return e.has(335544336L)    // isc_deadlock: update conflicts with a concurrent update
           || e.has(335544451L) // isc_update_conflict
           || e.has(335544345L) // isc_lock_conflict
           || e.lockTimedOut();
}

// held gives the first message alone; otherwise 0 edits adds nothing, 1 the singular sentence, and
// more the count, so 3 reads "3 cambios suyos quedaron...".
QString changedByOtherNotice(bool held, int editsGivenUp) {
    if (held)
        return QStringLiteral("Otra estación está guardando estos mismos datos en este momento; no se guardó "
                              "nada. Sus cambios siguen en pantalla: vuelva a guardar en un momento.");
    QString s =
        QStringLiteral("Otra estación guardó cambios en estos datos mientras usted los editaba; no se "
                       "guardó nada. Se leyeron de nuevo y se conservan sus cambios que no chocan con "
                       "los de la otra estación.");
    if (editsGivenUp == 1)
        s += QStringLiteral(" Un cambio suyo quedó con el valor de la otra estación.");
    else if (editsGivenUp > 1)
        s += QStringLiteral(" %1 cambios suyos quedaron con el valor de la otra estación.").arg(editsGivenUp);
    return s + QStringLiteral(" Revise y vuelva a guardar.");
}

} // namespace db
