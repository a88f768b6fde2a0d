#pragma once

#include <QString>

// The few places where the station asks the operating system for a folder.
namespace app::platform {

// The machine's common application-data folder (application data for all users):
//   Windows: %PROGRAMDATA% (C:\ProgramData)
//   elsewhere: ZV_PROGRAMDATA when set, else /var/lib
QString commonAppDataFolder();

// Folder of the machine-wide single-instance lock: the home folder when it was overridden
// (tests, demo), else the common application-data folder on Windows and /tmp elsewhere
// (shared by every user of the machine).
QString lockFolder();

} // namespace app::platform
