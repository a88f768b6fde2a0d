#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

class Error;
class Query;
class Transaction;

// Rows read by a select, changed in memory and applied later ("held edits").
// applyUpdates() runs the given statements; their parameters take the row's current value
// by column name, and "OLD_<column>" takes the value as it was read.
//
// Saving is two steps, as the transaction is: applyUpdates() in the transaction, then, once
// that transaction has committed, commitUpdates(). Until then every edit stays held, so a save
// whose commit failed (a lost connection, a conflict at commit) is written whole by the next try.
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
    // An empty statement skips that kind. The edits stay held either way: they are only
    // written for good when tr commits (then call commitUpdates()); on a failure the error is
    // passed on and the next applyUpdates, in a fresh transaction, writes them all again.
    void applyUpdates(Transaction& tr, const QString& insertSql, const QString& updateSql,
                      const QString& deleteSql);
    // The transaction that applied the edits has committed: they become the rows as read.
    void commitUpdates();
    // Forget every held edit and go back to the rows as read.
    void cancelUpdates();

    // What refresh() found.
    struct Refresh {
        int changedByOthers = 0; // rows another transaction changed, added or deleted
        int editsGivenUp = 0;    // held values (or deletions) that collided with such a change
    };
    // Reads the rows again with q (a select of the same columns, in a fresh transaction) and
    // keeps the held edits that do not collide with what was stored meanwhile: a row is matched
    // by keyColumn; a column the user changed keeps the user's value while the stored one is
    // still the value read before, and takes the stored one when both changed it. A changed row
    // that was deleted meanwhile is dropped; a row the user deleted but another changed comes
    // back as stored. New rows of this set are kept; rows others added are appended.
    Refresh refresh(Query& q, const QString& keyColumn);

private:
    struct Row {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
        State state = State::Unchanged;
    };
    int col(const QString& name) const;
    void bind(Query& q, const Row& r) const;
    static bool same(const QVariant& a, const QVariant& b);

    QStringList columns_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    std::vector<Row> snapshot_; // rows as last read or applied, for cancelUpdates
};

// The error says another transaction holds or changed the rows being written (an update
// conflict, a lock conflict or a lock wait that ran out; the server reports a wait for a
// snapshot's row that ran out as an update conflict too): the held edits would have been
// written over what another station did, or is doing.
bool changedByOther(const Error& e);
// What a maintenance screen says after such an error, once it has read the rows again
// (Spanish, for the user): `held` when nothing stored meanwhile was found (the other station
// still holds the rows).
QString changedByOtherNotice(bool held, int editsGivenUp);

} // namespace db
