#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

class Query;
class Transaction;

// Rows read by a select, changed in memory and applied later ("held edits").
// applyUpdates() runs the given statements; their parameters take the row's current value
// by column name, and "OLD_<column>" takes the value as it was read.
class RowSet {
public:
    enum class State { Unchanged, Modified, Inserted };

    RowSet() = default;

    // Replaces the content with the rows of the query (opened here when it is not open).
    void load(Query& q);
    // Columns without reading anything (for screens that start empty).
    void setColumns(const QStringList& columns);
    void clear();

    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& name) const; // -1 when absent; case-insensitive

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    QVariant originalValue(int row, int column) const;
    void setValue(int row, int column, const QVariant& v);
    void setValue(int row, const QString& column, const QVariant& v);

    int appendRow();           // returns its index; all values NULL
    int insertRow(int before); // likewise, at a position
    void deleteRow(int row);   // held until applyUpdates
    State state(int row) const { return rows_.at(size_t(row)).state; }
    bool hasPendingChanges() const;

    // Runs, in this order, deletes, updates and inserts in tr (which must be active).
    // An empty statement skips that kind. On success the held edits become the new
    // original values; on failure the error is passed on and the edits stay held.
    void applyUpdates(Transaction& tr, const QString& insertSql, const QString& updateSql,
                      const QString& deleteSql);
    // Forget every held edit and go back to the rows as read.
    void cancelUpdates();

private:
    struct Row {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
        State state = State::Unchanged;
    };
    int col(const QString& name) const;
    void bind(Query& q, const Row& r) const;

    QStringList columns_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    std::vector<Row> snapshot_; // rows as last read or applied, for cancelUpdates
};

} // namespace db
