#pragma once

#include <QAbstractTableModel>

namespace db {
class RowSet;
}

// The lines grid's eight columns over the working order's lines, read-only.
namespace orders {

class ModeloLineas : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Columna {
        const char* campo;
        const char* titulo; // UTF-8
        int caracteres;     // width in characters
    };
    static const Columna kColumnas[8];

    explicit ModeloLineas(const db::RowSet& lineas, QObject* parent = nullptr);

    // The lines were read again or changed in place.
    void refresca();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    const db::RowSet& lineas_;
};

} // namespace orders
