#pragma once

#include <QStyleOptionViewItem>

class QAbstractItemModel;
class QEvent;
class QModelIndex;
class QPainter;

// Check-box cells of the grids, sized for a finger: the box is drawn large and centred, and a
// tap anywhere in the cell ticks or clears it.
namespace ui {

// `celda` is the option the delegate's initStyleOption filled for the cell; `option` the one
// the view gave.
void pintaCasilla(QPainter* painter, QStyleOptionViewItem celda, const QStyleOptionViewItem& option,
                  const QModelIndex& index);

// Toggles the cell on a tap, Space or Select; true when the event is taken (a double tap is
// swallowed, so a quick second tap is a second toggle and never opens an editor).
bool alternaCasilla(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                    const QModelIndex& index);

} // namespace ui
