#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Does a screen show every text whole, and can a finger hit every control? Measured on the
// widgets as they are laid out, with each widget's own font (the theme's) and the style's
// margins: what the cashier would see.
namespace zvtest {

// Every text under `raiz` (itself included; visible widgets only) that its widget does not show
// whole: labels (wrapped ones by height at their width), buttons (icon and padding counted),
// check boxes and radio buttons, line edits, combo boxes (the current text and every entry of
// the list), group box titles, tabs, the cells of item views that are in view and their header
// sections, the captions of tile grids; also a widget that reaches past its parent (outside
// scroll areas), widgets a squeezed layout lays over each other, and a window that reaches past
// its screen. One line per fault:
//   name «text»: needs WxH, has WxH
QStringList recortes(QWidget& raiz);

// Every visible, enabled control under `raiz` smaller than the theme's touch sizes: buttons
// below ui::kButtonHeight high (or ui::kRowHeight wide), check boxes, radio buttons, text
// fields, combo boxes and rows of item views below ui::kRowHeight high, tiles of tile grids
// below ui::kButtonHeight either way, the calendar arrow of a date box narrower than
// ui::kRowHeight. One line per control: "name: WxH, minimum WxH".
QStringList dedosChicos(QWidget& raiz);

// The same faults joined one per line, for a test's failure message.
QString enLineas(const QStringList& faltas);

} // namespace zvtest
