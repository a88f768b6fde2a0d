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

    // A press reaches the grid only once the finger has not started to pan (or at its
    // release), so a pan neither chooses rows nor opens editors.
    QScroller::grabGesture(view->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* s = QScroller::scroller(view->viewport());
    QScrollerProperties p = s->scrollerProperties();
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    s->setScrollerProperties(p);
}

} // namespace folders
