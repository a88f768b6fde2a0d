#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace ui {

// Cells whose wrapped text asks for the room the grid really draws it in: the style lays a
// cell's text out inside its margins twice over (and the grid keeps its line), its size hint
// only once.
class CeldaAjustada : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Long names wrap: each row as tall as its text, never below a finger's height. Rows are sized
// as they come into view, so a list of 100,000 articles is never measured at once. Call once
// the view has its model; a view without a delegate of its own gets a CeldaAjustada.
void filasAlContenido(QTableView* view);

} // namespace ui
