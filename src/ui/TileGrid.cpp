#include "ui/TileGrid.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <algorithm>
#include <memory>

namespace ui {

// A stand-in over one tile, made only when something asks for the tile as a widget. It paints
// the tile as the canvas does; mouse events pass on to the canvas, which tells a tap from a pan.
class TileGrid::Tile : public QWidget {
public:
    Tile(TileGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) { setFocusPolicy(Qt::NoFocus); }
    int index = -1;

protected:
    // Ignored events go on to the parent canvas, whose handlers do the tap and pan work for this
    // tile too.
    void mousePressEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->ignore(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        grid_->paintTile(p, rect(), index);
    }

private:
    TileGrid* grid_;
};

// The whole content: paints the tiles that the exposed area touches, and no other.
class TileGrid::Canvas : public QWidget {
public:
    // Made without a parent; setWidget in TileGrid's constructor reparents it into the viewport.
    explicit Canvas(TileGrid* grid) : grid_(grid) {}

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Scroller input, indexAt and tap all work in viewport coordinates, which stay put while the
    // canvas moves.
    QPoint toViewport(QMouseEvent* e) const { return mapTo(grid_->viewport(), e->position().toPoint()); }
    QScroller* scroller() const { return QScroller::scroller(grid_->viewport()); }

    TileGrid* grid_;
    QPoint pressPos_;
    // True from a left press to its release, so stray moves and releases are ignored.
    bool tracking_ = false;
    // Whether the press caught the scroller still moving.
    bool wasFlicking_ = false;
    bool moved_ = false;
};

namespace {
// A finger wobbles more than a mouse; this much movement still counts as a tap.
int tapSlop() {
    // At least 12 pixels even where the platform's drag distance is smaller.
    return std::max(QApplication::startDragDistance(), 12);
}

constexpr int kSmallestCaption = 11;
constexpr int kLargestCaption = 17;

QColor textColourOn(const QColor& bg) {
    // Weighted brightness from 0 to 255: white gives 255 and dark text; (31, 95, 168) gives (9269
    // + 55765 + 19152) / 1000 = 84 and white text.
    const int luma = (bg.red() * 299 + bg.green() * 587 + bg.blue() * 114) / 1000;
    return luma > 150 ? QColor(0x1a, 0x1f, 0x29) : QColor(Qt::white);
}

QRect tileFace(const QRect& tile) {
    // Three pixels in on each side, leaving six between neighbouring faces.
    return tile.adjusted(3, 3, -3, -3);
}

QRect captionArea(const QRect& tile) {
    // Captions sit a further 6 pixels in at the sides and 4 at top and bottom.
    return tileFace(tile).adjusted(6, 4, -6, -4);
}

// Word widths at one caption size; captions of a folder share most of their words.
class Words {
public:
    explicit Words(const QFont& f) : fm_(f), space_(fm_.horizontalAdvance(QLatin1Char(' '))) {}
    const QFontMetrics& metrics() const { return fm_; }
    int space() const { return space_; }
    // The view must outlive this object (it keys the cache).
    int width(QStringView word) {
        // Keyed by content through views into the caption strings, so equal words in different
        // captions share one entry.
        const auto it = cache_.constFind(word);
        if (it != cache_.constEnd())
            return *it;
        const int w = fm_.horizontalAdvance(word.toString());
        cache_.insert(word, w);
        return w;
    }
    // Negative line counts give zero height.
    int height(int lines) const { return std::max(0, lines) * fm_.lineSpacing(); }

private:
    QFontMetrics fm_;
    int space_;
    QHash<QStringView, int> cache_;
};

struct Wrapped {
    int lines = 0;
    int widest = 0;
};

// Breaks a caption into lines no wider than `width` at word boundaries (a line break in the
// caption starts a new line); a word wider than `width` gets a line of its own.
Wrapped wrap(QStringView text, int width, Words& words, QStringList* out = nullptr) {
    Wrapped r;
    // Each paragraph counts at least one line, even an empty one.
    for (const QStringView para : text.split(u'\n')) {
        // -1 marks a line with no word yet, so the first word always starts it whatever its width.
        int lineW = -1;
        QString line;
        // Runs of spaces count as one join.
        for (const QStringView word : para.split(u' ', Qt::SkipEmptyParts)) {
            const int w = words.width(word);
            // A pixel per join for the rounding of each word's own width.
            if (lineW >= 0 && lineW + words.space() + w + 1 <= width) {
                // Example: width 100 and space 5: words of 40 and 50 join, since 40 + 5 + 50 + 1 =
                // 96 fits; a third word of 10 would need 96 + 16 = 112 and starts a new line.
                lineW += words.space() + w + 1;
                if (out) {
                    line += QLatin1Char(' ');
                    line += word;
                }
                continue;
            }
            // A word that does not fit closes the current line, counted and recorded, and starts
            // the next one.
            if (lineW >= 0) {
                ++r.lines;
                r.widest = std::max(r.widest, lineW);
                if (out)
                    out->append(line);
            }
            lineW = w;
            if (out)
                line = word.toString();
        }
        // The paragraph's last line; an empty paragraph adds an empty line and leaves widest
        // unchanged, its width being -1.
        ++r.lines;
        if (out)
            out->append(line);
        r.widest = std::max(r.widest, lineW);
    }
    return r;
}

// Two pixels to spare: a glyph may reach beyond its advance.
constexpr int kSpare = 2;

bool fits(const Wrapped& w, const QSize& area, const Words& words) {
    // Height counts whole line spacings, as paintTile lays the lines out.
    return w.widest <= area.width() - kSpare && words.height(w.lines) <= area.height();
}

QFont captionFontAt(QFont f, int px) {
    f.setBold(true);
    f.setPixelSize(px);
    return f;
}
} // namespace

int TileGrid::captionPixelSize() const {
    const QSize area = captionArea(QRect(QPoint(), tileSize())).size();
    // captionsChanged sets captionPx_ to 0; a new tile area, from a resize or a new grid size,
    // also misses the cache, so either recomputes.
    if (captionPx_ > 0 && captionFor_ == area)
        return captionPx_;
    const QFont base = canvas_->font();
    // The canvas font's pixel size, raised to the smallest caption size, when the font is set in
    // pixels; otherwise 17.
    int px = base.pixelSize() > 0 ? std::max(base.pixelSize(), kSmallestCaption) : kLargestCaption;
    // Going down one size at the first caption that does not fit; the ones before it fit at
    // the larger size and so at this one too.
    auto words = std::make_unique<Words>(captionFontAt(base, px));
    // Stops at the smallest size even if some captions still do not fit; paintTile narrows those.
    for (size_t i = 0; i < items_.size() && px > kSmallestCaption;) {
        if (fits(wrap(items_[i].text, area.width() - kSpare, *words), area, *words)) {
            ++i;
            continue;
        }
        // i stays put, so the same caption is tried again one pixel smaller. Example: starting at
        // 17, a second caption failing at 17 and 16 but fitting at 15 gives 15, and the third is
        // checked from 15.
        --px;
        words = std::make_unique<Words>(captionFontAt(base, px));
    }
    captionPx_ = px;
    captionFor_ = area;
    return px;
}

QFont TileGrid::captionFont() const {
    return captionFontAt(canvas_->font(), captionPixelSize());
}

QStringList TileGrid::captionLines(int index) const {
    QStringList lines;
    // An empty list for a bad index or an empty caption.
    if (index < 0 || index >= count() || items_[size_t(index)].text.isEmpty())
        return lines;
    Words words(captionFont());
    // The same width and font paintTile wraps with, so the lines match what is drawn.
    wrap(items_[size_t(index)].text, captionRect(index).width() - kSpare, words, &lines);
    return lines;
}

QRect TileGrid::captionRect(int index) const {
    return captionArea(tileRect(index));
}

void TileGrid::paintTile(QPainter& p, const QRect& rect, int index) const {
    if (index < 0 || index >= count())
        return;
    const Item& item = items_[size_t(index)];
    const bool current = index == current_;
    const bool pressed = index == pressed_;
    // A tile without its own picture shows the default one; with neither it is a plain coloured
    // face.
    const QPixmap& picture = item.picture.isNull() ? defaultPicture_ : item.picture;

    // Saved and restored around everything, since the canvas paints many tiles with one painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(tileFace(rect));
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);

    QColor textColour;
    if (!picture.isNull()) {
        p.save();
        p.setClipPath(shape);
        p.drawPixmap(r.toRect(), picture);
        if (current) {
            QColor veil = selection_;
            // The current tile's picture lies under a translucent veil of the selection colour.
            veil.setAlpha(150);
            p.fillPath(shape, veil);
        }
        if (pressed)
            p.fillPath(shape, QColor(0, 0, 0, 50));
        p.restore();
        textColour = Qt::white;
    } else {
        QColor bg = current ? selection_ : tileColor_;
        if (pressed)
            bg = bg.darker(120);
        p.fillPath(shape, bg);
        // On a plain face the caption colour follows the face's brightness, pressed and current
        // shades included.
        textColour = textColourOn(bg);
    }
    p.setPen(QPen(current ? selection_.darker(150) : QColor(0x8a, 0x97, 0xa8), current ? 3.0 : 1.5));
    p.drawPath(shape);

    if (!item.text.isEmpty()) {
        const QRect area = captionArea(rect);
        const QFont f = captionFont();
        Words words(f);
        QStringList lines;
        const Wrapped w = wrap(item.text, area.width() - kSpare, words, &lines);
        const int lineH = words.metrics().lineSpacing();
        p.setFont(f);
        // Caption text never spills out of the caption area.
        p.setClipRect(area, Qt::IntersectClip);
        // Only at the smallest size can a word be wider than the tile: narrowed, not cut off.
        QRect box = area;
        if (w.widest > area.width()) {
            // Example: an area 100 wide and a widest line of 125 give sx = 0.8; the box is laid
            // out 125 wide and scaled back into 100.
            const qreal sx = qreal(area.width()) / w.widest;
            p.translate(area.left(), 0);
            p.scale(sx, 1.0);
            p.translate(-area.left(), 0);
            box.setWidth(w.widest);
        }
        // The lines are centred as a block; a block taller than the area starts above it and is
        // clipped.
        int y = area.top() + (area.height() - words.height(w.lines)) / 2;
        for (const QString& line : lines) {
            const QRect lr(box.left(), y, box.width(), words.metrics().height());
            if (!picture.isNull()) { // a shadow keeps the caption readable on any picture
                p.setPen(QColor(0, 0, 0, 180));
                p.drawText(lr.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, line);
            }
            p.setPen(textColour);
            p.drawText(lr, Qt::AlignHCenter | Qt::AlignTop, line);
            y += lineH;
        }
    }
    p.restore();
}

void TileGrid::Canvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect dirty = e->rect();
    const QSize ts = grid_->tileSize();
    const int n = grid_->count();
    const bool vertical = grid_->flow_ == Flow::Vertical;
    // Whole lines (rows, or columns when the grid runs sideways) that the dirty area touches.
    const int per = vertical ? grid_->columns_ : grid_->rows_;
    // Example: vertical flow with tiles 100 high and a dirty area from y 150 to 320 gives rows 1
    // to 3.
    const int first = vertical ? dirty.top() / ts.height() : dirty.left() / ts.width();
    const int last = vertical ? dirty.bottom() / ts.height() : dirty.right() / ts.width();
    int painted = 0;
    for (int line = std::max(0, first); line <= last; ++line)
        for (int k = 0; k < per; ++k) {
            const int i = line * per + k;
            // Indices only grow, so no later tile on this line exists.
            if (i >= n)
                break;
            const QRect r = grid_->tileRect(i);
            // A stand-in paints its own tile.
            if (!r.intersects(dirty) || grid_->standIns_.count(i))
                continue;
            grid_->paintTile(p, r, i);
            ++painted;
        }
    // Stores on the grid how many tiles this pass drew.
    grid_->painted_ = painted;
}

void TileGrid::Canvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        // Other buttons go on to the parent.
        e->ignore();
        return;
    }
    tracking_ = true;
    moved_ = false;
    pressPos_ = toViewport(e);
    // Read before the scroller sees the press, which would change its state.
    wasFlicking_ = scroller()->state() == QScroller::Scrolling;
    scroller()->handleInput(QScroller::InputPress, pressPos_, e->timestamp());
    if (!wasFlicking_) {
        // Only a press on a still grid highlights the tile under it; an empty cell gives -1 and
        // nothing is highlighted.
        grid_->pressed_ = grid_->indexAt(pressPos_);
        grid_->repaintTile(grid_->pressed_);
    }
}

void TileGrid::Canvas::mouseMoveEvent(QMouseEvent* e) {
    if (!tracking_)
        return;
    const QPoint pos = toViewport(e);
    // Once the finger leaves the slop the press is a pan, and its highlight is dropped, once.
    if (!moved_ && (pos - pressPos_).manhattanLength() > tapSlop()) {
        moved_ = true;
        const int was = grid_->pressed_;
        grid_->pressed_ = -1;
        grid_->repaintTile(was);
    }
    // The scroller sees every move, so panning follows the finger from the start.
    scroller()->handleInput(QScroller::InputMove, pos, e->timestamp());
}

void TileGrid::Canvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!tracking_ || e->button() != Qt::LeftButton)
        return;
    tracking_ = false;
    const QPoint pos = toViewport(e);
    // Checked again at release, for a finger that got beyond the slop without a move event showing
    // it.
    if ((pos - pressPos_).manhattanLength() > tapSlop())
        moved_ = true;
    scroller()->handleInput(QScroller::InputRelease, pos, e->timestamp());
    // The highlight goes whatever the gesture was.
    const int was = grid_->pressed_;
    grid_->pressed_ = -1;
    grid_->repaintTile(was);
    // A touch that stops a flick, or a pan, is not a tap.
    if (!wasFlicking_ && !moved_)
        grid_->tap(pressPos_);
}

TileGrid::TileGrid(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(this)) {
    // No scroll bars: scrolling comes from the scroller and ensureTileVisible.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The canvas keeps the size relayout gives it instead of the viewport's.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(canvas_);

    QScroller* s = QScroller::scroller(viewport());
    QScrollerProperties props = s->scrollerProperties();
    // A soft overshoot past either end, only along an axis that can scroll.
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
    // At least one row and one column, since tileSize, tileRect and indexAt divide by them.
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
    // Stops any flick before the items change under it.
    QScroller::scroller(viewport())->stop();
    dropStandIns();
    items_.assign(size_t(count), Item{});
    pressed_ = -1;
    const bool changed = current_ != -1;
    current_ = -1;
    captionsChanged();
    relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // currentChanged(-1) is emitted only when a tile was current before.
    if (changed)
        emit currentChanged(-1);
}

void TileGrid::setTexts(const QStringList& texts) {
    // setCount clears everything and resets the caption size, which is worked out only when next
    // asked, after the texts are in.
    setCount(int(texts.size()));
    for (int i = 0; i < int(texts.size()); ++i)
        items_[size_t(i)].text = texts[i];
}

void TileGrid::setTileText(int index, const QString& text) {
    items_.at(size_t(index)).text = text;
    // One caption may change the size of them all.
    captionsChanged();
}

QString TileGrid::tileText(int index) const {
    return items_.at(size_t(index)).text;
}

void TileGrid::setTilePicture(int index, const QPixmap& picture) {
    items_.at(size_t(index)).picture = picture;
    // Pictures do not change the caption size, so only this tile repaints.
    repaintTile(index);
}

void TileGrid::setTileData(int index, const QVariant& data) {
    items_.at(size_t(index)).data = data;
}

QVariant TileGrid::tileData(int index) const {
    return items_.at(size_t(index)).data;
}

void TileGrid::setTileName(int index, const QString& objectName) {
    items_.at(size_t(index)).name = objectName;
    const auto it = standIns_.find(index);
    if (it != standIns_.end())
        it->second->setObjectName(objectName);
}

QString TileGrid::tileName(int index) const {
    return items_.at(size_t(index)).name;
}

QWidget* TileGrid::tile(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    const auto it = standIns_.find(index);
    if (it != standIns_.end())
        return it->second;
    // Made on first request, parented to the canvas and kept in standIns_ until dropStandIns;
    // const_cast because the lookup itself is const.
    auto* t = new Tile(const_cast<TileGrid*>(this), canvas_);
    t->index = index;
    t->setObjectName(items_[size_t(index)].name);
    t->setGeometry(tileRect(index));
    t->show();
    standIns_.emplace(index, t);
    return t;
}

int TileGrid::indexOfText(const QString& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == text)
            return int(i);
    return -1;
}

int TileGrid::indexOfName(const QString& objectName) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].name == objectName)
            return int(i);
    return -1;
}

void TileGrid::dropStandIns() {
    // Later: one of them may be the widget whose event is being delivered.
    for (auto& [index, t] : standIns_) {
        t->hide();
        // The cleared name keeps searches by object name from finding it while it waits for
        // deletion.
        t->setObjectName(QString());
        t->deleteLater();
    }
    standIns_.clear();
}

void TileGrid::captionsChanged() {
    // Zero makes captionPixelSize recompute on its next call.
    captionPx_ = 0;
    canvas_->update();
    for (auto& [index, t] : standIns_)
        t->update();
}

void TileGrid::setDefaultPicture(const QPixmap& picture) {
    defaultPicture_ = picture;
    // Whether a tile shows a picture decides its caption colours, so every tile repaints.
    captionsChanged();
}

void TileGrid::setSelectionColor(const QColor& color) {
    selection_ = color;
    repaintTile(current_);
}

void TileGrid::setTileColor(const QColor& color) {
    tileColor_ = color;
    captionsChanged();
}

void TileGrid::setCaptionMargin(int pixels) {
    // Read only by tap; nothing repaints.
    captionMargin_ = std::max(0, pixels);
}

void TileGrid::setCurrentIndex(int index) {
    // Anything out of range means no current tile.
    if (index < -1 || index >= count())
        index = -1;
    // Scrolled into view even when the tile is already current.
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
    // Half the tile as margin around its centre, so the whole tile comes into view.
    ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
}

QSize TileGrid::tileSize() const {
    const QSize vp = viewport()->size();
    // Example: an 800 by 600 viewport with 3 rows and 4 columns gives 200 by 200 tiles; pixels
    // left over by the division go unused.
    return {std::max(1, vp.width() / columns_), std::max(1, vp.height() / rows_)};
}

QRect TileGrid::tileRect(int index) const {
    const QSize ts = tileSize();
    int row, column;
    // Example with 4 columns: index 6 is row 1, column 2, at (400, 200) for 200-pixel tiles;
    // sideways with 3 rows it is column 2, row 0.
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
    // Canvas coordinates include the scroll offset.
    const QPoint p = canvas_->mapFrom(viewport(), viewportPos);
    const QSize ts = tileSize();
    if (p.x() < 0 || p.y() < 0)
        return -1;
    const int column = p.x() / ts.width();
    const int row = p.y() / ts.height();
    int index;
    if (flow_ == Flow::Vertical) {
        // Past the last column, where no tile lies.
        if (column >= columns_)
            return -1;
        index = row * columns_ + column;
    } else {
        if (row >= rows_)
            return -1;
        index = column * rows_ + row;
    }
    // The unfilled cells of the last line give -1.
    return index < count() ? index : -1;
}

void TileGrid::relayout() {
    const QSize vp = viewport()->size();
    const QSize ts = tileSize();
    const int n = count();
    QScroller* s = QScroller::scroller(viewport());
    if (flow_ == Flow::Vertical) {
        // Lines are rounded up: 10 tiles in 4 columns need 3 rows.
        const int lines = (n + columns_ - 1) / columns_;
        // Never smaller than the viewport, so a short or empty grid still fills it.
        canvas_->resize(vp.width(), std::max(vp.height(), lines * ts.height()));
        // Snap points at each tile boundary, so flicks stop on whole rows; the other axis gets
        // none.
        s->setSnapPositionsY(0, ts.height());
        s->setSnapPositionsX(QList<qreal>());
    } else {
        const int lines = (n + rows_ - 1) / rows_;
        canvas_->resize(std::max(vp.width(), lines * ts.width()), vp.height());
        s->setSnapPositionsX(0, ts.width());
        s->setSnapPositionsY(QList<qreal>());
    }
    for (auto& [index, t] : standIns_)
        t->setGeometry(tileRect(index));
    canvas_->update();
}

void TileGrid::resizeEvent(QResizeEvent* e) {
    // Base first, so the viewport has its new size before tiles are measured.
    QScrollArea::resizeEvent(e);
    relayout();
    // Keeps the current tile in view at the new tile size.
    if (current_ >= 0)
        ensureTileVisible(current_);
}

void TileGrid::repaintTile(int index) {
    if (index < 0 || index >= count())
        return;
    canvas_->update(tileRect(index));
    const auto it = standIns_.find(index);
    if (it != standIns_.end())
        it->second->update();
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
    // Example: a margin of 10 on a 200-pixel tile leaves the inner 180 by 180 clickable; a tap in
    // the margin only makes the tile current.
    const QRect caption =
        tileRect(index).adjusted(captionMargin_, captionMargin_, -captionMargin_, -captionMargin_);
    // tap gets viewport coordinates while tileRect gives canvas ones, so the point is mapped
    // first.
    if (caption.contains(canvas_->mapFrom(viewport(), viewportPos)))
        emit tileClicked(index);
}

} // namespace ui
