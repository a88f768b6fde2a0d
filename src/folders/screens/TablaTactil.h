#pragma once

class QTableView;

namespace folders {

// Grids of these screens are worked with a finger: tall rows, wide scroll bars from the
// theme, and one-finger panning that still lets a tap choose or edit a row.
void hacerTactil(QTableView* view);

} // namespace folders
