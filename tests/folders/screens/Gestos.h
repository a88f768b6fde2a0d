#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QDialog;
class QTableView;
class QWidget;

// What a user does on the folder screens, through their real controls.
namespace fldtest {

// Taps a cell (scrolled into view first).
void tap(QTableView* view, int row, int column = 0);
void tap(QAbstractButton* button);
// The row whose text in `column` of the grid's model is `text`; -1 when none.
int rowOf(QTableView* view, const QString& text, int column = 0);
// Text of every row of a grid's column, as shown.
QStringList shown(QTableView* view, int column = 0);
// Types text into a widget key by key.
void typeText(QWidget* w, const QString& text);
// Types into the grid's open editor and confirms with Enter.
void typeInOpenEditor(QTableView* view, const QString& text);
// Taps the cell, types into the editor that opens, and confirms with Enter.
void typeInto(QTableView* view, int row, int column, const QString& text);

// Queues an answer to the next message: the texts of the messages shown are appended to
// `seen`; the button with caption `caption` is pressed.
void answerMensaje(QStringList& seen, const QString& caption);

} // namespace fldtest
