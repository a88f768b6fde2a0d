#include "base/DataPath.h"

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
    for (const auto& c : cases)
        EXPECT_EQ(base::joinDataPath(QString::fromUtf8(c.folder), QStringLiteral("System\\Config.fdb")),
                  QString::fromUtf8(c.expected))
            << c.folder;
}

// A folder that names no server would be opened by the embedded engine, which checks no
// password: outside the demo it goes through this machine's server.
TEST(DataPath, LocalFolderGoesThroughTheLocalServer) {
    const struct {
        const char* folder;
        bool namesServer;
    } cases[] = {
        {"/srv/datos/", false},
        {"/srv/da:tos/", false}, // a colon further on is part of the path
        {"C:\\Microsip datos\\", false},
        {"c:/datos/", false},
        {"datos/", false},
        {"", false},
        {"SRV:C:\\Microsip datos\\", true},
        {"localhost:/srv/datos/", true},
        {"SRV/3051:/srv/datos/", true},
        {"[::1]:/srv/datos/", true},
        {"[::1]/3051:/srv/datos/", true},
        {"inet://SRV/srv/datos/", true},
        {"INET6://[::1]/srv/datos/", true},
        {":/srv/datos/", false}, // an empty server name is none
    };
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        EXPECT_EQ(base::namesServer(folder), c.namesServer) << c.folder;
        EXPECT_EQ(base::reachableFolder(folder),
                  c.namesServer ? folder : QStringLiteral("localhost:") + folder)
            << c.folder;
    }
    base::setEmbeddedEngine(true);
    EXPECT_EQ(base::reachableFolder(QStringLiteral("/srv/datos/")), QStringLiteral("/srv/datos/"));
    EXPECT_EQ(base::reachableFolder(QStringLiteral("SRV:/srv/datos/")), QStringLiteral("SRV:/srv/datos/"));
    base::setEmbeddedEngine(false);
    // What the login then opens.
    EXPECT_EQ(base::joinDataPath(base::reachableFolder(QStringLiteral("C:\\Microsip datos\\")),
                                 QStringLiteral("System\\Config.fdb")),
              QStringLiteral("localhost:C:\\Microsip datos\\System\\Config.fdb"));
}
