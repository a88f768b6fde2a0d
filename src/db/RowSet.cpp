#include "db/RowSet.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace db {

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
    before = qBound(0, before, rowCount());
    rows_.insert(rows_.begin() + before, std::move(r));
    return before;
}

void RowSet::deleteRow(int row) {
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
    // Applied: what is held now is what the database holds (once tr commits).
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

} // namespace db
