#pragma once

#include "support/Gestures.h"

#include <QString>
#include <QStringList>

class QAbstractButton;
class QDialog;
class QTableView;
class QWidget;

// What a user does on the folder screens, through their real controls.
namespace fldtest {

using namespace zvtest;

// The row whose text in `column` of the grid's model is `text`; -1 when none.
int rowOf(QTableView* view, const QString& text, int column = 0);
// Text of every row of a grid's column, as shown.
QStringList shown(QTableView* view, int column = 0);
// Types into the grid's open editor and confirms with Enter.
void typeInOpenEditor(QTableView* view, const QString& text);
// Taps the cell, types into the editor that opens, and confirms with Enter.
void typeInto(QTableView* view, int row, int column, const QString& text);

} // namespace fldtest
