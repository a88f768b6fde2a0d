#include "ui/TileGrid.h"

#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {

class Tiles : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(500, 300);
        grid.setGridSize(3, 5);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QStringList names(int n) {
        QStringList t;
        for (int i = 0; i < n; ++i)
            t << QStringLiteral("Producto %1").arg(i);
        return t;
    }
    // The widget a finger at this point of the viewport lands on, and the point in it.
    std::pair<QWidget*, QPoint> hit(QPoint p) {
        QWidget* w = grid.viewport()->childAt(p);
        if (!w)
            w = grid.viewport();
        return {w, w->mapFrom(grid.viewport(), p)};
    }
    // A tap at a point of the viewport: press and release in place.
    void tapAt(QPoint p) {
        auto [w, at] = hit(p);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    // Taps on the tile widget itself, the way a test or a real click would hit it.
    void tapTile(int i, QPoint offset = {}) {
        QWidget* t = grid.tile(i);
        ASSERT_NE(t, nullptr);
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center() + offset);
    }
    ui::TileGrid grid;
};

TEST_F(Tiles, PageShowsRowsTimesColumnsAndATapReportsItsTile) {
    grid.setTexts(names(40));
    EXPECT_EQ(grid.tile(0)->size(), QSize(100, 100));
    EXPECT_EQ(grid.tile(6)->geometry().topLeft(), QPoint(100, 100)); // row 1, column 1
    EXPECT_EQ(grid.indexAt({250, 150}), 7);

    QSignalSpy clicked(&grid, &ui::TileGrid::tileClicked);
    QSignalSpy current(&grid, &ui::TileGrid::currentChanged);
    tapTile(7);
    tapAt({50, 250}); // row 2, column 0
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[0][0].toInt(), 7);
    EXPECT_EQ(clicked[1][0].toInt(), 10);
    EXPECT_EQ(grid.currentIndex(), 10);
    EXPECT_EQ(current.count(), 2);
}

TEST_F(Tiles, HorizontalFlowRunsDownTheColumns) {
    grid.setFlow(ui::TileGrid::Flow::Horizontal);
    grid.setTexts(names(20));
    EXPECT_EQ(grid.tile(1)->geometry().topLeft(), QPoint(0, 100));
    EXPECT_EQ(grid.tile(3)->geometry().topLeft(), QPoint(100, 0));
    grid.setCurrentIndex(19); // column 6, beyond the first page
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(grid.viewport()->rect().contains(
        grid.tile(19)->geometry().translated(grid.widget()->pos()).center()));
}

TEST_F(Tiles, ATapInTheMarginOnlySelects) {
    grid.setTexts(names(10));
    grid.setCaptionMargin(10);
    QSignalSpy clicked(&grid, &ui::TileGrid::tileClicked);
    tapTile(2, QPoint(-45, 0)); // 5 px from the left edge
    EXPECT_EQ(grid.currentIndex(), 2);
    EXPECT_EQ(clicked.count(), 0);
    tapTile(2, QPoint(-35, 0)); // 15 px in
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Tiles, DraggingPansAndATapDuringTheFlickOnlyStopsIt) {
    grid.setTexts(names(60)); // 12 rows, four pages
    QSignalSpy clicked(&grid, &ui::TileGrid::tileClicked);
    QScroller* scroller = QScroller::scroller(grid.viewport());
    // The pressed widget keeps every later event of the gesture, with points relative to where
    // it is now (it moves with the content), as a real pointer grab delivers them.
    const auto drag = [&](int fromY, int toY) {
        auto [w, at] = hit({250, fromY});
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        const int step = fromY > toY ? -10 : 10;
        for (int y = fromY + step; y != toY + step; y += step) {
            const int before = grid.verticalScrollBar()->value();
            // The events carry their own times (10 ms apart), so the flick's speed is the same
            // on any machine; the content moves on the scroller's ticks, waited for as an event.
            QTest::mouseMove(w, w->mapFrom(grid.viewport(), QPoint(250, y)), 10);
            if (scroller->state() == QScroller::Dragging)
                (void)QTest::qWaitFor([&] { return grid.verticalScrollBar()->value() != before; }, 5000);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFrom(grid.viewport(), QPoint(250, toY)), 10);
    };
    const auto settle = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->state() == QScroller::Inactive; }, 10000));
    };

    drag(250, 50);
    EXPECT_EQ(scroller->state(), QScroller::Scrolling); // the flick goes on after the finger lifts
    tapAt({250, 150});
    settle();
    const int stoppedAt = grid.verticalScrollBar()->value();
    EXPECT_GT(stoppedAt, 0);
    EXPECT_EQ(stoppedAt % 100, 0) << "rests on a row";
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(grid.currentIndex(), -1);

    // Once at rest, a tap is a tap again, on the tile now under the finger.
    tapAt({250, 50});
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), (stoppedAt / 100) * 5 + 2);
}

TEST_F(Tiles, ARefillForgetsTheTilesAndTheirStandIns) {
    grid.setTexts(names(300));
    grid.setTileName(299, QStringLiteral("ultimo"));
    grid.setTileData(299, 4242);
    EXPECT_EQ(grid.indexOfName(QStringLiteral("ultimo")), 299);
    EXPECT_EQ(grid.indexOfText(QStringLiteral("Producto 42")), 42);
    EXPECT_EQ(grid.widget()->findChild<QWidget*>(QStringLiteral("ultimo")), grid.tile(299));
    EXPECT_EQ(grid.tileData(299).toInt(), 4242);

    grid.setTexts(names(12));
    grid.setCurrentIndex(3);
    grid.setTexts(names(250));
    EXPECT_EQ(grid.currentIndex(), -1); // a refill forgets it
    EXPECT_EQ(grid.indexOfName(QStringLiteral("ultimo")), -1);
    EXPECT_EQ(grid.widget()->findChild<QWidget*>(QStringLiteral("ultimo")), nullptr); // and names
    EXPECT_FALSE(grid.tileData(5).isValid());
    EXPECT_EQ(grid.tile(250), nullptr);
    EXPECT_EQ(grid.tileText(249), QStringLiteral("Producto 249"));
}

// A folder of thousands costs what one page costs: no widget per tile, and a paint draws the
// tiles on screen only, the right ones wherever the grid stands.
TEST_F(Tiles, ThousandsOfTilesPaintOnlyThoseOnScreen) {
    grid.setTexts(names(5000));
    const QColor tileColour(0x2f, 0x6d, 0xb5);
    grid.setTileColor(tileColour);
    grid.setSelectionColor(QColor(255, 128, 0));
    EXPECT_TRUE(grid.widget()->findChildren<QWidget*>().isEmpty());

    (void)grid.grab();
    EXPECT_EQ(grid.tilesPainted(), 15); // 3 rows of 5

    grid.setCurrentIndex(2502); // row 500, column 2
    EXPECT_GT(grid.verticalScrollBar()->value(), 40000);
    // Half a row below the top: parts of four rows show.
    grid.verticalScrollBar()->setValue(grid.tileRect(2502).top() - 50);
    const QImage shown = grid.grab().toImage();
    EXPECT_LE(grid.tilesPainted(), 20);
    EXPECT_GE(grid.tilesPainted(), 15);
    const QPoint selected = grid.widget()->mapTo(grid.viewport(), grid.tileRect(2502).topLeft());
    EXPECT_EQ(shown.pixelColor(selected + QPoint(10, 50)), QColor(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(selected + QPoint(110, 50)), tileColour); // its neighbour
    EXPECT_EQ(grid.indexAt(selected + QPoint(10, 50)), 2502);
    EXPECT_TRUE(grid.widget()->findChildren<QWidget*>().isEmpty());
}

// Every caption of a grid is drawn in one size: the largest that lets each of them fit its tile
// when wrapped by words, measured here with Qt's own word wrap.
TEST_F(Tiles, OneCaptionSizeTheLargestThatFitsEveryCaption) {
    struct Case {
        const char* what;
        QStringList captions;
        bool smallerThanTheFont;
    };
    const QList<Case> cases = {
        {"short captions keep the font's size", {"Tienda", "Bebidas", "Pan"}, false},
        {"one long word sets the size of all", {"Tienda", "Desayunos", "Pan"}, true},
        {"many words wrap and shrink together", {"Té", "Café americano con leche y canela"}, true},
    };
    const QRect area = QRect(0, 0, 100, 100).adjusted(9, 7, -9, -7); // a 100 x 100 tile's caption area
    const auto fitsAt = [&](const QString& text, int px) {
        QFont f = grid.widget()->font();
        f.setBold(true);
        f.setPixelSize(px);
        const QRect need = QFontMetrics(f).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        return need.width() <= area.width() && need.height() <= area.height();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.setTexts(c.captions);
        const int px = grid.captionPixelSize();
        for (const QString& text : c.captions)
            EXPECT_TRUE(fitsAt(text, px)) << text.toStdString() << " at " << px;
        if (c.smallerThanTheFont) {
            bool oneFailsLarger = false;
            for (const QString& text : c.captions)
                oneFailsLarger = oneFailsLarger || !fitsAt(text, px + 1);
            EXPECT_TRUE(oneFailsLarger) << "a larger size fits too: " << px + 1;
            EXPECT_LT(px, 17);
        } else {
            EXPECT_EQ(px, 17);
        }
    }
    // The tiles' size counts too: wider tiles, larger captions.
    grid.setTexts(cases[1].captions);
    const int narrow = grid.captionPixelSize();
    grid.setGridSize(3, 4);
    EXPECT_GT(grid.captionPixelSize(), narrow);
}

TEST_F(Tiles, CurrentTileIsPaintedInTheSelectionColour) {
    grid.setTexts(names(6));
    grid.setSelectionColor(QColor(255, 128, 0));
    grid.setCurrentIndex(4);
    const QImage sel = grid.tile(4)->grab().toImage();
    const QImage other = grid.tile(3)->grab().toImage();
    EXPECT_EQ(sel.pixelColor(10, 50), QColor(255, 128, 0));
    EXPECT_NE(other.pixelColor(10, 50), QColor(255, 128, 0));
}

} // namespace
