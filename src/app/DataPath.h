#pragma once

#include <QString>

namespace app {

// Appends a file name written with backslashes ("System\Config.fdb") to a data folder, which
// is a prefix the server interprets and is passed through untouched. The appended part takes
// the folder's own separator style: after "C:\Microsip datos\" it stays "System\Config.fdb",
// after "localhost:/srv/datos/" it becomes "System/Config.fdb". A folder without any separator
// (empty, or a bare server name) gets the name as written.
QString joinDataPath(const QString& folder, const QString& name);

} // namespace app
