#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/Home.h"
#include "login/ProfileFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The station's users are accounts of one group. What the first one's start made (CONFIG.INI,
// the profile file, the folders they live in) the next one writes too, whatever the umask of
// the first: here the first is root with umask 022, the next an account of root's group.
TEST(SharedFiles, TheNextAccountOfTheGroupWritesWhatTheFirstMade) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    const passwd* nadie = ::getpwnam("nobody");
    ASSERT_NE(nadie, nullptr);
    QTemporaryDir root;
    // The shared folders as the package makes them: the group writes, new entries keep it.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 02775), 0);
    const QDir r(root.path());
    const QString config = r.filePath(QStringLiteral("estacion/CONFIG.INI"));
    const QString perfiles = r.filePath(QStringLiteral("Microsip/ProgramData.xml"));
    const QString plantillas = r.filePath(QStringLiteral("otra"));

    const mode_t umask = ::umask(022);
    EXPECT_TRUE(base::ConfigIni(config).setUsuario(QStringLiteral("SYSDBA")));
    const login::ProfileFile profiles(perfiles);
    profiles.create();
    QTemporaryDir defaults;
    QDir(defaults.path()).mkpath(QStringLiteral("Reporte"));
    EXPECT_TRUE(base::Home::seed(defaults.path(), plantillas));
    ::umask(umask);

    for (const QString& p :
         {config, QFileInfo(config).absolutePath(), perfiles, QFileInfo(perfiles).absolutePath(), plantillas,
          plantillas + QStringLiteral("/Reporte")}) {
        SCOPED_TRACE(qPrintable(p));
        EXPECT_TRUE(QFileInfo(p).permissions().testFlags(QFile::ReadGroup | QFile::WriteGroup));
    }

    // The next cashier: another account, of the station's group.
    const pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(0) == 0 && ::setuid(nadie->pw_uid) == 0;
        try {
            ok = ok && base::ConfigIni(config).setUsuario(QStringLiteral("MARIA")) &&
                 base::ConfigIni(config).setConexion(1);
            profiles.append(QStringLiteral("Caja"),
                            {QStringLiteral("1"), QString(), QStringLiteral("0"), QStringLiteral("/datos/")});
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next account could not write";
    EXPECT_EQ(base::ConfigIni(config).usuario(), QStringLiteral("MARIA"));
    EXPECT_EQ(profiles.names(), QStringList{QStringLiteral("Caja")});
}

} // namespace
