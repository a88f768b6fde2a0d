/*
 * Draws each cell with a check indicator that mirrors the row's selection, then frames the current
 * row in orange over the base painting.
 */
#include "folders/screens/MarcaSeleccion.h"

#include <QAbstractItemView>
#include <QPainter>

namespace folders {

MarcaSeleccion::MarcaSeleccion(QAbstractItemView* view) : ui::CeldaAjustada(view), view_(view) {}

void MarcaSeleccion::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    ui::CeldaAjustada::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    // The check reflects selection only; any check state from the model is overwritten.
    option->checkState = (option->state & QStyle::State_Selected) ? Qt::Checked : Qt::Unchecked;
}

void MarcaSeleccion::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    ui::CeldaAjustada::paint(painter, option, index);
    if (view_->currentIndex().row() != index.row())
        return;
    painter->save();
    painter->setPen(QPen(QColor(0xe6, 0x8a, 0x00), 4));
    painter->setBrush(Qt::NoBrush);
    // Inset by half the 4-pixel pen, so the whole stroke lands inside the cell.
    painter->drawRect(option.rect.adjusted(2, 2, -2, -2));
    painter->restore();
}

} // namespace folders
