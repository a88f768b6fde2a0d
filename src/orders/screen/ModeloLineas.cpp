/*
 * A read-only table model that fetches each cell from the order's row set on demand, using the
 * field name kColumnas gives for that column. It holds only a reference, so the row set must
 * outlive the model. refresca must be called after rows change so the views drop what they have
 * cached.
 */
#include "orders/screen/ModeloLineas.h"

#include "db/Query.h"
#include "db/RowSet.h"
#include "orders/screen/Formato.h"

#include <cstring>

namespace orders {

// The order of these entries fixes the column indexes: 2 to 4 are numeric and right-aligned, and 5
// and up are one-character marks shown centred.
const ModeloLineas::Columna ModeloLineas::kColumnas[8] = {
    {"CLAVE_ARTICULO", "Clave", 15},
    {"NARTICULO", "Artículo", 35},
    {"UNIDADES", "Cantidad", 9},
    {"PRECIO_UNITARIO_IMPTO", "Precio", 10},
    {"PCTJE_DSCTO", "Dscto.", 4},
    {"TJUEGO", "J", 1},
    {"TNOTA", "N", 1},
    {"TINTERCAMBIO", "I", 1},
};

ModeloLineas::ModeloLineas(const db::RowSet& lineas, QObject* parent)
    : QAbstractTableModel(parent), lineas_(lineas) {}

void ModeloLineas::refresca() {
    // An empty reset is enough because data() reads the row set live.
    beginResetModel();
    endResetModel();
}

int ModeloLineas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lineas_.rowCount();
}

int ModeloLineas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant ModeloLineas::data(const QModelIndex& index, int role) const {
    // The row check guards against a row set that shrank before refresca was called.
    if (!index.isValid() || index.row() >= lineas_.rowCount())
        return {};
    const char* campo = kColumnas[index.column()].campo;
    const bool numerica = index.column() >= 2 && index.column() <= 4;
    if (role == Qt::TextAlignmentRole) {
        if (numerica)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() >= 5)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = lineas_.value(index.row(), QString::fromLatin1(campo));
    // The edit role and null values give the raw field value, and text columns need no formatting.
    if (role == Qt::EditRole || !numerica || v.isNull())
        return v;
    const db::Decimal d = db::Field(QString::fromLatin1(campo), v).asDecimal();
    // Only the price becomes currency. For example, quantity and discount values of 2 and 1.5 are
    // shown as "2" and "1.5".
    if (std::strcmp(campo, "PRECIO_UNITARIO_IMPTO") == 0)
        return orders::moneda(d);
    return orders::numero(d);
}

QVariant ModeloLineas::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 8)
        return QString::fromUtf8(kColumnas[section].titulo);
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace orders
