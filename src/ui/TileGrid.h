#pragma once

#include <QColor>
#include <QPixmap>
#include <QScrollArea>
#include <QVariant>
#include <vector>

namespace ui {

// A grid of touch tiles (caption over an optional picture), a set number of rows and columns
// per page, one-finger panning, and a highlighted current tile. Tile widgets are kept and
// reused when the grid is refilled.
class TileGrid : public QScrollArea {
    Q_OBJECT
public:
    // Vertical: tiles run left to right, then down; the grid pans up and down.
    // Horizontal: tiles run top to bottom, then right; the grid pans sideways.
    enum class Flow { Vertical, Horizontal };

    explicit TileGrid(QWidget* parent = nullptr);
    ~TileGrid() override;

    void setGridSize(int rows, int columns);
    int pageRows() const { return rows_; }
    int pageColumns() const { return columns_; }
    void setFlow(Flow flow);
    Flow flow() const { return flow_; }

    // Number of tiles. Texts, pictures, names and data of kept tiles are cleared.
    void setCount(int count);
    int count() const { return int(items_.size()); }
    void setTexts(const QStringList& texts); // setCount + one caption per tile
    void clear() { setCount(0); }

    void setTileText(int index, const QString& text);
    QString tileText(int index) const;
    void setTilePicture(int index, const QPixmap& picture);
    void setTileData(int index, const QVariant& data);
    QVariant tileData(int index) const;
    void setTileName(int index, const QString& objectName);
    QWidget* tile(int index) const;

    // Shown on every tile that has no picture of its own (stretched over the tile).
    void setDefaultPicture(const QPixmap& picture);
    void setSelectionColor(const QColor& color);
    QColor selectionColor() const { return selection_; }
    void setTileColor(const QColor& color);
    QColor tileColor() const { return tileColor_; }

    // A tap within this many pixels of a tile's edge only makes it current; 0 = the whole
    // tile is its caption area.
    void setCaptionMargin(int pixels);
    int captionMargin() const { return captionMargin_; }

    int currentIndex() const { return current_; }
    // -1 for none. Scrolls the tile into view; emits currentChanged when it changes.
    void setCurrentIndex(int index);
    void ensureTileVisible(int index);
    // Tile under a point of the viewport, -1 for none.
    int indexAt(const QPoint& viewportPos) const;
    QRect tileRect(int index) const; // in the content's coordinates

signals:
    void currentChanged(int index);
    // A tap on the caption area of a tile (it is current by then).
    void tileClicked(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Tile;
    class Canvas;
    friend class Tile;
    friend class Canvas;

    struct Item {
        QString text;
        QPixmap picture;
        QVariant data;
    };

    void relayout();
    QSize tileSize() const;
    void tap(const QPoint& viewportPos);
    void repaintTile(int index);

    Canvas* canvas_;
    std::vector<Item> items_;
    std::vector<Tile*> tiles_; // tiles_.size() >= items_.size(); extra ones hidden for reuse
    int rows_ = 1;
    int columns_ = 1;
    Flow flow_ = Flow::Vertical;
    int current_ = -1;
    int pressed_ = -1;
    int captionMargin_ = 0;
    QPixmap defaultPicture_;
    QColor selection_ = QColor(0xff, 0x80, 0x00);
    QColor tileColor_ = QColor(0xff, 0xff, 0xff);
};

} // namespace ui
