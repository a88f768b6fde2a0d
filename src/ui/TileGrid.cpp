#include "ui/TileGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <algorithm>

namespace ui {

// Paints one tile. Mouse events pass on to the canvas, which tells a tap from a pan.
class TileGrid::Tile : public QWidget {
public:
    Tile(TileGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setFocusPolicy(Qt::NoFocus);
    }
    int index = -1;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->ignore(); }
    void paintEvent(QPaintEvent*) override;

private:
    TileGrid* grid_;
};

class TileGrid::Canvas : public QWidget {
public:
    explicit Canvas(TileGrid* grid) : grid_(grid) {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPoint toViewport(QMouseEvent* e) const { return mapTo(grid_->viewport(), e->position().toPoint()); }
    QScroller* scroller() const { return QScroller::scroller(grid_->viewport()); }

    TileGrid* grid_;
    QPoint pressPos_;
    bool tracking_ = false;
    bool wasFlicking_ = false;
    bool moved_ = false;
};

namespace {
// A finger wobbles more than a mouse; this much movement still counts as a tap.
int tapSlop() {
    return std::max(QApplication::startDragDistance(), 12);
}

QColor textColourOn(const QColor& bg) {
    const int luma = (bg.red() * 299 + bg.green() * 587 + bg.blue() * 114) / 1000;
    return luma > 150 ? QColor(0x1a, 0x1f, 0x29) : QColor(Qt::white);
}
} // namespace

void TileGrid::Tile::paintEvent(QPaintEvent*) {
    if (index < 0 || index >= grid_->count())
        return;
    const Item& item = grid_->items_[size_t(index)];
    const bool current = index == grid_->current_;
    const bool pressed = index == grid_->pressed_;
    const QPixmap& picture = item.picture.isNull() ? grid_->defaultPicture_ : item.picture;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);

    QColor textColour;
    if (!picture.isNull()) {
        p.save();
        p.setClipPath(shape);
        p.drawPixmap(r.toRect(), picture);
        if (current) {
            QColor veil = grid_->selection_;
            veil.setAlpha(150);
            p.fillPath(shape, veil);
        }
        if (pressed)
            p.fillPath(shape, QColor(0, 0, 0, 50));
        p.restore();
        textColour = Qt::white;
    } else {
        QColor bg = current ? grid_->selection_ : grid_->tileColor_;
        if (pressed)
            bg = bg.darker(120);
        p.fillPath(shape, bg);
        textColour = textColourOn(bg);
    }
    p.setPen(QPen(current ? grid_->selection_.darker(150) : QColor(0x8a, 0x97, 0xa8), current ? 3.0 : 1.5));
    p.drawPath(shape);

    if (item.text.isEmpty())
        return;
    // Long captions shrink until they fit the tile; a word still wider than a narrow tile is
    // then narrowed rather than cut off at both sides.
    const QRect textRect = r.adjusted(6, 4, -6, -4).toRect();
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont f = font();
    f.setBold(true);
    int px = f.pixelSize() > 0 ? f.pixelSize() : 17;
    QRect need;
    for (;; --px) {
        f.setPixelSize(px);
        need = QFontMetrics(f).boundingRect(textRect, flags, item.text);
        if ((need.height() <= textRect.height() && need.width() <= textRect.width()) || px <= 11)
            break;
    }
    p.setFont(f);
    p.setClipRect(textRect);
    QRect area = textRect;
    if (need.width() > textRect.width()) {
        const qreal sx = qreal(textRect.width()) / need.width();
        p.translate(textRect.left(), 0);
        p.scale(sx, 1.0);
        p.translate(-textRect.left(), 0);
        area.setWidth(need.width());
    }
    if (!picture.isNull()) { // a shadow keeps the caption readable on any picture
        p.setPen(QColor(0, 0, 0, 180));
        p.drawText(area.translated(1, 1), flags, item.text);
    }
    p.setPen(textColour);
    p.drawText(area, flags, item.text);
}

void TileGrid::Canvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    tracking_ = true;
    moved_ = false;
    pressPos_ = toViewport(e);
    wasFlicking_ = scroller()->state() == QScroller::Scrolling;
    scroller()->handleInput(QScroller::InputPress, pressPos_, e->timestamp());
    if (!wasFlicking_) {
        grid_->pressed_ = grid_->indexAt(pressPos_);
        grid_->repaintTile(grid_->pressed_);
    }
}

void TileGrid::Canvas::mouseMoveEvent(QMouseEvent* e) {
    if (!tracking_)
        return;
    const QPoint pos = toViewport(e);
    if (!moved_ && (pos - pressPos_).manhattanLength() > tapSlop()) {
        moved_ = true;
        const int was = grid_->pressed_;
        grid_->pressed_ = -1;
        grid_->repaintTile(was);
    }
    scroller()->handleInput(QScroller::InputMove, pos, e->timestamp());
}

void TileGrid::Canvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!tracking_ || e->button() != Qt::LeftButton)
        return;
    tracking_ = false;
    const QPoint pos = toViewport(e);
    if ((pos - pressPos_).manhattanLength() > tapSlop())
        moved_ = true;
    scroller()->handleInput(QScroller::InputRelease, pos, e->timestamp());
    const int was = grid_->pressed_;
    grid_->pressed_ = -1;
    grid_->repaintTile(was);
    // A touch that stops a flick, or a pan, is not a tap.
    if (!wasFlicking_ && !moved_)
        grid_->tap(pressPos_);
}

TileGrid::TileGrid(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(this)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(canvas_);

    QScroller* s = QScroller::scroller(viewport());
    QScrollerProperties props = s->scrollerProperties();
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.3);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    s->setScrollerProperties(props);
}

TileGrid::~TileGrid() = default;

void TileGrid::setGridSize(int rows, int columns) {
    rows_ = std::max(1, rows);
    columns_ = std::max(1, columns);
    relayout();
}

void TileGrid::setFlow(Flow flow) {
    flow_ = flow;
    relayout();
}

void TileGrid::setCount(int count) {
    count = std::max(0, count);
    QScroller::scroller(viewport())->stop();
    items_.assign(size_t(count), Item{});
    while (int(tiles_.size()) < count)
        tiles_.push_back(new Tile(this, canvas_));
    for (size_t i = 0; i < tiles_.size(); ++i) {
        Tile* t = tiles_[i];
        t->index = int(i);
        t->setObjectName(QString());
        t->setVisible(int(i) < count);
    }
    pressed_ = -1;
    const bool changed = current_ != -1;
    current_ = -1;
    relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    for (int i = 0; i < count; ++i)
        tiles_[size_t(i)]->update();
    if (changed)
        emit currentChanged(-1);
}

void TileGrid::setTexts(const QStringList& texts) {
    setCount(int(texts.size()));
    for (int i = 0; i < int(texts.size()); ++i)
        items_[size_t(i)].text = texts[i];
}

void TileGrid::setTileText(int index, const QString& text) {
    items_.at(size_t(index)).text = text;
    repaintTile(index);
}

QString TileGrid::tileText(int index) const {
    return items_.at(size_t(index)).text;
}

void TileGrid::setTilePicture(int index, const QPixmap& picture) {
    items_.at(size_t(index)).picture = picture;
    repaintTile(index);
}

void TileGrid::setTileData(int index, const QVariant& data) {
    items_.at(size_t(index)).data = data;
}

QVariant TileGrid::tileData(int index) const {
    return items_.at(size_t(index)).data;
}

void TileGrid::setTileName(int index, const QString& objectName) {
    (void)items_.at(size_t(index));
    tiles_[size_t(index)]->setObjectName(objectName);
}

QWidget* TileGrid::tile(int index) const {
    return index >= 0 && index < count() ? tiles_[size_t(index)] : nullptr;
}

void TileGrid::setDefaultPicture(const QPixmap& picture) {
    defaultPicture_ = picture;
    canvas_->update();
}

void TileGrid::setSelectionColor(const QColor& color) {
    selection_ = color;
    repaintTile(current_);
}

void TileGrid::setTileColor(const QColor& color) {
    tileColor_ = color;
    canvas_->update();
}

void TileGrid::setCaptionMargin(int pixels) {
    captionMargin_ = std::max(0, pixels);
}

void TileGrid::setCurrentIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index >= 0)
        ensureTileVisible(index);
    if (index == current_)
        return;
    const int was = current_;
    current_ = index;
    repaintTile(was);
    repaintTile(index);
    emit currentChanged(index);
}

void TileGrid::ensureTileVisible(int index) {
    if (index < 0 || index >= count())
        return;
    QScroller::scroller(viewport())->stop();
    const QRect r = tileRect(index);
    ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
}

QSize TileGrid::tileSize() const {
    const QSize vp = viewport()->size();
    return {std::max(1, vp.width() / columns_), std::max(1, vp.height() / rows_)};
}

QRect TileGrid::tileRect(int index) const {
    const QSize ts = tileSize();
    int row, column;
    if (flow_ == Flow::Vertical) {
        row = index / columns_;
        column = index % columns_;
    } else {
        column = index / rows_;
        row = index % rows_;
    }
    return {QPoint(column * ts.width(), row * ts.height()), ts};
}

int TileGrid::indexAt(const QPoint& viewportPos) const {
    const QPoint p = canvas_->mapFrom(viewport(), viewportPos);
    const QSize ts = tileSize();
    if (p.x() < 0 || p.y() < 0)
        return -1;
    const int column = p.x() / ts.width();
    const int row = p.y() / ts.height();
    int index;
    if (flow_ == Flow::Vertical) {
        if (column >= columns_)
            return -1;
        index = row * columns_ + column;
    } else {
        if (row >= rows_)
            return -1;
        index = column * rows_ + row;
    }
    return index < count() ? index : -1;
}

void TileGrid::relayout() {
    const QSize vp = viewport()->size();
    const QSize ts = tileSize();
    const int n = count();
    QScroller* s = QScroller::scroller(viewport());
    if (flow_ == Flow::Vertical) {
        const int lines = (n + columns_ - 1) / columns_;
        canvas_->resize(vp.width(), std::max(vp.height(), lines * ts.height()));
        s->setSnapPositionsY(0, ts.height());
        s->setSnapPositionsX(QList<qreal>());
    } else {
        const int lines = (n + rows_ - 1) / rows_;
        canvas_->resize(std::max(vp.width(), lines * ts.width()), vp.height());
        s->setSnapPositionsX(0, ts.width());
        s->setSnapPositionsY(QList<qreal>());
    }
    for (int i = 0; i < n; ++i)
        tiles_[size_t(i)]->setGeometry(tileRect(i));
}

void TileGrid::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    relayout();
    if (current_ >= 0)
        ensureTileVisible(current_);
}

void TileGrid::repaintTile(int index) {
    if (index >= 0 && index < count())
        tiles_[size_t(index)]->update();
}

void TileGrid::tap(const QPoint& viewportPos) {
    const int index = indexAt(viewportPos);
    if (index < 0)
        return;
    if (index != current_) {
        const int was = current_;
        current_ = index;
        repaintTile(was);
        repaintTile(index);
        emit currentChanged(index);
    }
    const QRect caption =
        tileRect(index).adjusted(captionMargin_, captionMargin_, -captionMargin_, -captionMargin_);
    if (caption.contains(canvas_->mapFrom(viewport(), viewportPos)))
        emit tileClicked(index);
}

} // namespace ui
