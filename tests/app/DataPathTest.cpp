/*
 * Checks that joinDataPath adds a backslash-separated name to a data folder in the folder's own
 * style. The folder's last separator picks backslashes or slashes, and an empty folder gives back
 * the name unchanged.
 */
#include "app/DataPath.h"

#include <gtest/gtest.h>

TEST(DataPath, AppendedNameFollowsTheFolderStyle) {
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"C:\\Microsip datos\\", "C:\\Microsip datos\\System\\Config.fdb"},
        {"SRV:C:\\Microsip datos\\", "SRV:C:\\Microsip datos\\System\\Config.fdb"},
        {"localhost:/srv/datos/", "localhost:/srv/datos/System/Config.fdb"},
        {"/home/demo/datos/", "/home/demo/datos/System/Config.fdb"},
        // The last separator decides: a POSIX folder on a server reached by a Windows path.
        {"SRV:C:\\datos/", "SRV:C:\\datos/System/Config.fdb"},
        {"", "System\\Config.fdb"},
    };
    // Each folder is streamed into the failure message, so a mismatch names its case.
    for (const auto& c : cases)
        EXPECT_EQ(app::joinDataPath(QString::fromUtf8(c.folder), QStringLiteral("System\\Config.fdb")),
                  QString::fromUtf8(c.expected))
            << c.folder;
}
