/*
 * Shows a RowSet as a flat Qt table model. Each column added by addColumn names a RowSet column
 * and a kind (plain text, masked text, or an S/N check box), and data() and setData() find that
 * RowSet cell by name at each call. The rows come straight from the RowSet, so changes made to it
 * outside the model are seen by views only after reset(). appendRow() and deleteRow() wrap the
 * RowSet calls in Qt's insert and remove notifications so views stay in step.
 */
#include "db/RowSetModel.h"

#include "db/RowSet.h"

namespace db {

RowSetModel::RowSetModel(RowSet& rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) {}

// The column count changes, so the whole model is reset; the returned index is the new model
// column.
int RowSetModel::addColumn(const QString& field, const QString& title, Kind kind, bool editable) {
    beginResetModel();
    cols_.push_back({field.toUpper(), title, kind, editable});
    endResetModel();
    return int(cols_.size()) - 1;
}

QString RowSetModel::fieldOf(int modelColumn) const {
    return cols_.at(size_t(modelColumn)).field;
}

void RowSetModel::reset() {
    beginResetModel();
    endResetModel();
}

int RowSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.rowCount();
}
int RowSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(cols_.size());
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Column& c = cols_.at(size_t(index.column()));
    // Looked up by name on every call; a column the RowSet does not have shows as empty.
    const int f = rows_.columnIndex(c.field);
    if (f < 0)
        return {};
    const QVariant v = rows_.value(index.row(), f);
    switch (c.kind) {
    case Kind::Check:
        // Only the text "S" is checked; any other value, NULL included, shows unchecked.
        if (role == Qt::CheckStateRole)
            return v.toString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return v;
        return {};
    case Kind::Masked:
        if (role == Qt::DisplayRole)
            return v.isNull() ? QString() : QString(v.toString().size(), QLatin1Char('*'));
        if (role == Qt::EditRole)
            return v;
        return {};
    case Kind::Text:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return v;
        return {};
    }
    return {};
}

bool RowSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const Column& c = cols_.at(size_t(index.column()));
    QVariant v = value;
    // A check toggle is stored as the text "S" or "N", the values data() reads back; other roles
    // than EditRole are refused.
    if (c.kind == Kind::Check && role == Qt::CheckStateRole)
        v = QString(value.toInt() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"));
    else if (role != Qt::EditRole)
        return false;
    rows_.setValue(index.row(), c.field, v);
    // One stored value feeds display, edit and check state, so all three roles are reported
    // changed.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
    return true;
}

QVariant RowSetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section < int(cols_.size()) ? QVariant(cols_.at(size_t(section)).title) : QVariant();
    // Vertical headers number the rows from 1.
    return section + 1;
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Column& c = cols_.at(size_t(index.column()));
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check column becomes user-checkable rather than editable, so toggles arrive through
    // CheckStateRole.
    if (c.editable)
        f |= (c.kind == Kind::Check) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

int RowSetModel::appendRow() {
    const int r = rows_.rowCount();
    beginInsertRows({}, r, r);
    rows_.appendRow();
    endInsertRows();
    return r;
}

void RowSetModel::deleteRow(int row) {
    beginRemoveRows({}, row, row);
    rows_.deleteRow(row);
    endRemoveRows();
}

} // namespace db
