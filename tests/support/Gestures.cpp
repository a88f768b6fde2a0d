/*
 * Implements the test gestures: synthetic QTest mouse clicks, hand-built key events, and scripted
 * answers to the message dialog. Each gesture first asserts what it needs (a non-null target that
 * is visible, enabled or in range), so a bad precondition fails the test instead of clicking
 * nothing. The message answers are queued through responder() and run when the next dialog opens,
 * finding its label and buttons by object name.
 */
#include "support/Gestures.h"

#include "support/Scripted.h"
#include "ui/TileGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace zvtest {

// The default point (-1, -1) has a negative x, which selects the widget's centre. An ASSERT here
// ends only this helper, not the calling test.
void tap(QWidget* w, QPoint at) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
}

void tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void tapTile(ui::TileGrid* grid, int i) {
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(i, 0);
    ASSERT_LT(i, grid->count());
    // The tile is scrolled into view first. Its centre, given in the content widget's coordinates,
    // is then mapped to the viewport's and must fall inside it, so the tap lands on a visible
    // tile.
    grid->ensureTileVisible(i);
    // The tiles are painted on the grid's content widget; the finger lands on the tile's centre.
    QWidget* content = grid->widget();
    const QPoint at = grid->tileRect(i).center();
    ASSERT_TRUE(grid->viewport()->rect().contains(content->mapTo(grid->viewport(), at))) << "tile " << i;
    tap(content, at);
}

void tapTile(ui::TileGrid* grid, const QString& caption) {
    ASSERT_NE(grid, nullptr);
    const int i = grid->indexOfText(caption);
    ASSERT_GE(i, 0) << "no tile " << caption.toStdString();
    tapTile(grid, i);
}

void tapCell(QTableView* view, int row, int column) {
    ASSERT_NE(view, nullptr);
    const QModelIndex i = view->model()->index(row, column);
    ASSERT_TRUE(i.isValid()) << "row " << row << " column " << column;
    view->scrollTo(i);
    // Events are processed after scrolling so visualRect reflects the new position, and again
    // after the click so its effects run before the caller checks.
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
    QApplication::processEvents();
}

// An ASCII character is sent with its upper-cased key code plus its own text, so 'a' goes as
// Qt::Key_A with text "a". Any character at 128 or above goes as Qt::Key_unknown carrying only its
// text.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress,
                        ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void typeOnKeypad(QWidget* keypad, const QString& keys) {
    // The keys type into the focused field of the active window, which the offscreen platform
    // does not switch to a new dialog by itself.
    QApplication::setActiveWindow(keypad->window());
    for (const QChar c : keys) {
        QPushButton* key = nullptr;
        // If several keys share a caption, the last one found is tapped. The widget overload of
        // tap() is chosen on purpose: it checks visibility but not whether the key is enabled.
        for (QPushButton* b : keypad->findChildren<QPushButton*>())
            if (b->text() == QString(c))
                key = b;
        ASSERT_NE(key, nullptr) << "no key " << QString(c).toStdString();
        tap(static_cast<QWidget*>(key));
    }
}

// Returns the first match. A missing key is a non-fatal failure returning null, which press()
// skips.
QPushButton* keyOf(QWidget* keyboard, const QString& nameOrCaption) {
    for (QPushButton* b : keyboard->findChildren<QPushButton*>())
        if (b->objectName() == nameOrCaption || b->text() == nameOrCaption)
            return b;
    ADD_FAILURE() << "no key " << nameOrCaption.toStdString();
    return nullptr;
}

void press(QWidget* keyboard, const QStringList& keys) {
    for (const QString& k : keys)
        if (QPushButton* b = keyOf(keyboard, k))
            QTest::mouseClick(b, Qt::LeftButton);
}

// Throws unless the dialog is TfrmMensaje. A hidden button is recorded as an empty caption on its
// side of the "|". Only a visible button with the exact caption is clicked, otherwise it throws.
void answerMessage(const QString& caption, QStringList* texts, QStringList* buttons) {
    responder([caption, texts, buttons](QDialog& d) {
        if (d.objectName() != QLatin1String("TfrmMensaje"))
            throw std::runtime_error("expected the message dialog, got " + d.objectName().toStdString());
        auto* si = hijo<QPushButton>(d, "pbtnSi");
        auto* no = hijo<QPushButton>(d, "pbtnNo");
        if (texts)
            *texts << hijo<QLabel>(d, "lblMensaje")->text();
        if (buttons)
            *buttons << (si->isVisibleTo(&d) ? si->text() : QString()) + QLatin1Char('|') +
                            (no->isVisibleTo(&d) ? no->text() : QString());
        for (QPushButton* b : {si, no})
            if (b->isVisibleTo(&d) && b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        throw std::runtime_error("no button " + caption.toStdString());
    });
}

void answerMessage(int button, QString* text) {
    responder([button, text](QDialog& d) {
        if (d.objectName() != QLatin1String("TfrmMensaje"))
            throw std::runtime_error("expected the message dialog, got " + d.objectName().toStdString());
        if (text)
            *text = hijo<QLabel>(d, "lblMensaje")->text();
        // Position 0 is pbtnSi, and any other number is pbtnNo.
        tap(static_cast<QWidget*>(hijo<QPushButton>(d, button == 0 ? "pbtnSi" : "pbtnNo")));
    });
}

} // namespace zvtest
