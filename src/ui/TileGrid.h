#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QScrollArea>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

class QPainter;

namespace ui {

// A grid of touch tiles (caption over an optional picture), a set number of rows and columns
// per page, one-finger panning, and a highlighted current tile. The tiles are rows of a list
// painted by one canvas, which draws only those on screen, so a grid of thousands costs what a
// page costs. Every caption of a grid is drawn in one size: the largest (up to the grid's font
// size) at which each caption fits its tile, wrapped by words.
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
    QString tileName(int index) const;
    // A stand-in widget over tile `index` (its geometry, object name and looks, for automation
    // and pictures); made on request and dropped when the grid is refilled. Mouse events on it
    // reach the grid as taps on the tile. nullptr for an index out of range.
    QWidget* tile(int index) const;
    // The first tile with this caption or object name, -1 for none.
    int indexOfText(const QString& text) const;
    int indexOfName(const QString& objectName) const;

    // The caption size every tile of the grid uses (pixels), for the current tiles and size.
    int captionPixelSize() const;
    // What a tile's caption is drawn with: the font, the lines it is broken into and the area
    // (content coordinates) they must fit in.
    QFont captionFont() const;
    QStringList captionLines(int index) const;
    QRect captionRect(int index) const;
    // How many tiles the last paint of the grid drew.
    int tilesPainted() const { return painted_; }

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
        QString name;
    };

    void relayout();
    QSize tileSize() const;
    void tap(const QPoint& viewportPos);
    void repaintTile(int index);
    void paintTile(QPainter& p, const QRect& rect, int index) const;
    void dropStandIns();
    void captionsChanged();

    Canvas* canvas_;
    std::vector<Item> items_;
    mutable std::map<int, Tile*> standIns_;
    mutable int captionPx_ = 0; // 0: to be worked out again
    mutable QSize captionFor_;
    int painted_ = 0;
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
