#pragma once

#include <QHeaderView>
#include <vector>

namespace ui {

// A horizontal grid header whose neighbouring columns may share a common heading drawn above
// their own titles ("Folder" over "Filas" and "Col.").
class GroupedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GroupedHeader(QWidget* parent = nullptr);

    // Logical sections first..last (in visual order, side by side) share `title`.
    void addGroup(int first, int last, const QString& title);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct Group {
        int first;
        int last;
        QString title;
    };
    const Group* groupOf(int logicalIndex) const;
    std::vector<Group> groups_;
};

} // namespace ui
