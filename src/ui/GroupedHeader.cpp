/*
 * A horizontal header that doubles the section height once any group exists. In each grouped
 * section it paints the group's heading in the top half and the section's own title in the bottom
 * half; ungrouped sections paint normally at full height.
 */
#include "ui/GroupedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace ui {

GroupedHeader::GroupedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A common heading spans sections left of the one resized: repaint it whole.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

void GroupedHeader::addGroup(int first, int last, const QString& title) {
    groups_.push_back({first, last, title});
    // Recomputes the header's height, which sectionSizeFromContents doubles now that a group
    // exists.
    updateGeometries();
    viewport()->update();
}

const GroupedHeader::Group* GroupedHeader::groupOf(int logicalIndex) const {
    // When groups overlap, the first group added that contains the index wins.
    for (const Group& g : groups_)
        if (logicalIndex >= g.first && logicalIndex <= g.last)
            return &g;
    return nullptr;
}

QSize GroupedHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!groups_.empty())
        s.setHeight(s.height() * 2);
    return s;
}

void GroupedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (groups_.empty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const Group* g = groupOf(logicalIndex);
    if (!g) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int half = rect.height() / 2;
    // The common heading is drawn once across the whole group; each section paints its part.
    const int left = sectionViewportPosition(g->first);
    const int right = sectionViewportPosition(g->last) + sectionSize(g->last);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    // The heading spans from the first section's left edge to the last section's right edge. For
    // example, sections at 100–150 and 150–250 give a heading 150 wide starting at 100. Clipped to
    // this section's top half, the pieces join into one centred title.
    opt.rect = QRect(left, rect.top(), right - left, half);
    opt.text = g->title;
    opt.textAlignment = Qt::AlignCenter;
    opt.section = logicalIndex;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    painter->setClipRect(rect.adjusted(0, 0, 0, -(rect.height() - half)));
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();

    QHeaderView::paintSection(
        painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), logicalIndex);
}

} // namespace ui
