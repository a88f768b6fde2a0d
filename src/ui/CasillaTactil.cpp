/*
 * Draws and toggles a check-box cell so that the box fills a finger-sized square in the middle of
 * the cell and a tap anywhere inside the cell flips it. pintaCasilla paints the delegate's cell
 * without its own indicator or text, then paints the indicator alone. alternaCasilla decides which
 * events flip the model's check state and which are swallowed.
 */
#include "ui/CasillaTactil.h"

#include "ui/Theme.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace ui {

void pintaCasilla(QPainter* painter, QStyleOptionViewItem celda, const QStyleOptionViewItem& option,
                  const QModelIndex& index) {
    const QWidget* w = celda.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    // The cell's background and selection, then the check box alone, centred.
    celda.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    celda.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &celda, painter, w);

    QStyleOptionViewItem check = option;
    // The box is never smaller than kCheckSize, and it takes the style's own indicator width when
    // that is larger; it is then centred on the cell rectangle the view gave.
    const int side = std::max(kCheckSize, style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w));
    check.rect = QRect(0, 0, side, side);
    check.rect.moveCenter(option.rect.center());
    // Only Qt::Checked counts as on, so a partially checked value is drawn as unchecked.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Focus is taken out of the indicator's state so that no focus frame is drawn around the box.
    check.state = (option.state & ~QStyle::State_HasFocus) | (on ? QStyle::State_On : QStyle::State_Off);
    check.features |= QStyleOptionViewItem::HasCheckIndicator;
    check.checkState = on ? Qt::Checked : Qt::Unchecked;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
}

bool alternaCasilla(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                    const QModelIndex& index) {
    bool cambia = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        // Only a left-button release that ends inside the cell counts; presses fall to the default
        // case and stay with the view.
        cambia = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        cambia = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (!cambia)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The model's answer is the result, so a read-only index reports the event as not taken. A
    // partially checked value becomes Checked.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace ui
