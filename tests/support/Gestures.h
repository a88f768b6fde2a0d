#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QPushButton;
class QTableView;
class QWidget;

namespace ui {
class TileGrid;
}

// The touches a user makes on the station's screens, and the answers to its message dialog:
// the one vocabulary every widget test speaks.
namespace zvtest {

// A tap on a widget, at its centre unless `at` says where; the widget must be on screen.
void tap(QWidget* w, QPoint at = QPoint(-1, -1));
// A tap on a button, which must be on screen and enabled.
void tap(QAbstractButton* button);
// A tap on tile `i` of a tile grid, scrolled into view first.
void tapTile(ui::TileGrid* grid, int i);
// The same for the first tile with this caption.
void tapTile(ui::TileGrid* grid, const QString& caption);
// A tap on a cell of a grid, scrolled into view first.
void tapCell(QTableView* view, int row, int column = 0);

// Key by key, as a hardware keyboard sends them; characters without a key code of their own
// (accents, signs beyond Latin-1) go as text.
void typeText(QWidget* w, const QString& text);
// Taps the keys of an on-screen keypad whose captions are the characters of `keys`, typing into
// the field that has the focus in the keypad's window.
void typeOnKeypad(QWidget* keypad, const QString& keys);
// A key of an on-screen keyboard by object name or caption (a test failure when absent).
QPushButton* keyOf(QWidget* keyboard, const QString& nameOrCaption);
// Taps the named keys one after another.
void press(QWidget* keyboard, const QStringList& keys);

// Queues the answer to the next message dialog (TfrmMensaje): presses the button with that
// caption, after adding its text to `texts` and the captions it showed ("Si|No") to `buttons`.
void answerMessage(const QString& caption, QStringList* texts = nullptr, QStringList* buttons = nullptr);
// The same by position: 0 for its first button, 1 for the second; its text goes to `text`.
void answerMessage(int button, QString* text = nullptr);

} // namespace zvtest
