#pragma once

#include <QString>

namespace base {

// Appends a file name written with backslashes ("System\Config.fdb") to a data folder, which
// is a prefix the server interprets and is passed through untouched. The appended part takes
// the folder's own separator style: after "C:\Microsip datos\" it stays "System\Config.fdb",
// after "localhost:/srv/datos/" it becomes "System/Config.fdb". A folder without any separator
// (empty, or a bare server name) gets the name as written.
QString joinDataPath(const QString& folder, const QString& name);

// Whether a data folder names the server that opens it, the way the database client reads a
// database name: "SRV:C:\datos\", "localhost:/srv/datos/", "SRV/3051:/datos/", "[::1]:/datos/",
// "inet://SRV/datos/" (on Windows also "\\SRV\datos\", "wnet://", "xnet://"). A drive letter
// ("C:\datos\") and a folder that starts with "/" name no server.
bool namesServer(const QString& folder);

// The host of this machine's own server, as a "Local" profile reaches it.
inline constexpr const char* kLocalServer = "localhost";

// The data folder the station opens. A folder that names no server would be opened by the
// embedded engine, which checks no password; it goes through this machine's server instead
// ("localhost:" + folder), so that the server checks the user and the password. Only a run
// that chose the embedded engine (the demo, with --embedded) keeps the folder as it is.
QString reachableFolder(const QString& folder);

// The embedded engine for local folders: off unless the program was started with --embedded.
void setEmbeddedEngine(bool on);
bool embeddedEngine();

} // namespace base
