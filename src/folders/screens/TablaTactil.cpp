#include "folders/screens/TablaTactil.h"

#include "ui/Theme.h"

#include <QHeaderView>
#include <QScroller>
#include <QScrollerProperties>
#include <QTableView>

namespace folders {

void hacerTactil(QTableView* view) {
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(ui::kButtonHeight);
    view->horizontalHeader()->setMinimumHeight(ui::kRowHeight);
    view->horizontalHeader()->setHighlightSections(false);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A drag would otherwise select a run of rows instead of moving the list.
    view->setDragEnabled(false);

    QScroller::grabGesture(view->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* s = QScroller::scroller(view->viewport());
    QScrollerProperties p = s->scrollerProperties();
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    // A tap reaches the grid at once; a finger that moves becomes a pan.
    p.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    p.setScrollMetric(QScrollerProperties::DragStartDistance, 0.004);
    s->setScrollerProperties(p);
}

} // namespace folders
