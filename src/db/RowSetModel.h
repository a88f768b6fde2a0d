#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

namespace db {

class RowSet;

// A Qt table model over a RowSet for the maintenance grids. Edits go to the RowSet and stay
// held there until the screen applies them.
//   - visible columns with their titles are chosen with addColumn()
//   - a "check" column stores "S"/"N" and shows a check box
//   - a "masked" column shows asterisks instead of its text (passwords)
class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Check, Masked };

    explicit RowSetModel(RowSet& rows, QObject* parent = nullptr);

    // Returns the model column index.
    int addColumn(const QString& field, const QString& title, Kind kind = Kind::Text, bool editable = true);
    QString fieldOf(int modelColumn) const;
    RowSet& rowSet() const { return rows_; }

    // Call after the RowSet was (re)loaded or changed outside the model.
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int appendRow();
    void deleteRow(int row);

private:
    struct Column {
        QString field;
        QString title;
        Kind kind;
        bool editable;
    };
    RowSet& rows_;
    std::vector<Column> cols_;
};

} // namespace db
