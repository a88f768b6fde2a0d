// An installed program (<prefix>/bin beside <prefix>/share/zorvan-velquor) may not write beside
// itself: it keeps CONFIG.INI, the templates and its lock in the station folder, seeded from
// the defaults. Every other home (--home, ZV_HOME, the build tree) is seeded the same way, from
// the defaults built into the program.
#include "base/Home.h"
#include "base/IniFile.h"
#include "base/InstanceLock.h"
#include "login/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 60000);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The default templates as the source tree has them.
QByteArray sourceTemplate(const char* name) {
    const QDir here = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
    return readFile(here.filePath(QStringLiteral("../../src/tickets/Reporte/") + QLatin1String(name)));
}

TEST(HomeInstalled, DefaultsFolderOnlyBesideAnInstalledProgram) {
    QTemporaryDir root;
    const QDir r(root.path());
    r.mkpath(QStringLiteral("usr/bin"));
    r.mkpath(QStringLiteral("usr/share/zorvan-velquor"));
    r.mkpath(QStringLiteral("opt/bin"));
    r.mkpath(QStringLiteral("build/src/app"));
    r.mkpath(QStringLiteral("build/src/share/zorvan-velquor"));
    const struct {
        const char* executableFolder;
        const char* expected;
    } cases[] = {
        {"usr/bin", "usr/share/zorvan-velquor"},
        {"opt/bin", ""},       // a prefix without the program's files
        {"build/src/app", ""}, // a build tree, even with the folder name nearby
    };
    for (const auto& c : cases) {
        const QString expected = *c.expected ? r.filePath(QString::fromUtf8(c.expected)) : QString();
        EXPECT_EQ(base::Home::defaultsFolder(r.filePath(QString::fromUtf8(c.executableFolder))), expected)
            << c.executableFolder;
    }
}

TEST(HomeInstalled, SeedFillsWhatIsMissingAndKeepsTheShopsFiles) {
    QTemporaryDir defaults;
    QTemporaryDir station;
    const QDir d(defaults.path());
    const QDir s(station.path());
    writeFile(d.filePath(QStringLiteral("Reporte/Ticket.rtm")), "default ticket");
    writeFile(d.filePath(QStringLiteral("Reporte/TicketComponentes.rtm")), "default kits ticket");
    d.mkpath(QStringLiteral("Vacia"));
    // The installed defaults are read-only for the station's users.
    for (const char* f : {"Reporte/Ticket.rtm", "Reporte/TicketComponentes.rtm"})
        QFile::setPermissions(d.filePath(QString::fromUtf8(f)),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    writeFile(s.filePath(QStringLiteral("Reporte/Ticket.rtm")), "the shop's ticket");

    base::Home::seed(defaults.path(), station.path());

    EXPECT_EQ(readFile(s.filePath(QStringLiteral("Reporte/Ticket.rtm"))), QByteArray("the shop's ticket"));
    const QString copied = s.filePath(QStringLiteral("Reporte/TicketComponentes.rtm"));
    EXPECT_EQ(readFile(copied), QByteArray("default kits ticket"));
    EXPECT_TRUE(QFileInfo(copied).permissions().testFlags(QFile::WriteOwner | QFile::WriteGroup))
        << "a seeded template must stay editable by the station's users";
    EXPECT_TRUE(QFileInfo(s.filePath(QStringLiteral("Vacia"))).isDir());

    // A default removed from the station comes back at the next start; edits stay.
    ASSERT_TRUE(QFile::remove(copied));
    writeFile(s.filePath(QStringLiteral("Reporte/Ticket.rtm")), "edited again");
    base::Home::seed(defaults.path(), station.path());
    EXPECT_EQ(readFile(copied), QByteArray("default kits ticket"));
    EXPECT_EQ(readFile(s.filePath(QStringLiteral("Reporte/Ticket.rtm"))), QByteArray("edited again"));
}

TEST(HomeInstalled, SeedSaysWhenTheFolderCannotTakeTheDefaults) {
    QTemporaryDir defaults;
    QTemporaryDir root;
    writeFile(QDir(defaults.path()).filePath(QStringLiteral("Reporte/Ticket.xml")), "default ticket");
    // A file where the folder should be: nothing can be made there, whoever runs the test.
    const QString blocked = QDir(root.path()).filePath(QStringLiteral("archivo"));
    writeFile(blocked, "not a folder");
    EXPECT_FALSE(base::Home::seed(defaults.path(), blocked + QStringLiteral("/estacion")));
    // The same for a subfolder only.
    const QString station = QDir(root.path()).filePath(QStringLiteral("estacion"));
    writeFile(QDir(station).filePath(QStringLiteral("Reporte")), "not a folder");
    EXPECT_FALSE(base::Home::seed(defaults.path(), station));
    EXPECT_TRUE(base::Home::seed(defaults.path(), QDir(root.path()).filePath(QStringLiteral("otra"))));
}

// A home given by --home or ZV_HOME to a program that is not installed: the templates built
// into the program fill what it lacks; the shop's own template stays.
TEST(HomeInstalled, AnyHomeGetsTheBuiltInTemplates) {
    ASSERT_FALSE(sourceTemplate("Ticket.xml").isEmpty());
    const QByteArray previousEnv = qgetenv("ZV_HOME");
    const struct {
        const char* name;
        std::function<QStringList(const QString&)> arguments; // for the home folder
        bool environment;                                     // the folder through ZV_HOME
    } cases[] = {
        {"--home DIR",
         [](const QString& h) {
             return QStringList{QStringLiteral("prog"), QStringLiteral("--home"), h};
         },
         false},
        {"--home=DIR",
         [](const QString& h) {
             return QStringList{QStringLiteral("prog"), QStringLiteral("--home=") + h};
         },
         false},
        {"ZV_HOME", [](const QString&) { return QStringList{QStringLiteral("prog")}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool shopTemplate : {false, true}) {
            SCOPED_TRACE(shopTemplate ? "with the shop's own template" : "empty folder");
            QTemporaryDir root;
            // Not there yet: the start makes it.
            const QString home = QDir(root.path()).filePath(QStringLiteral("estacion"));
            const QDir h(home);
            if (shopTemplate)
                writeFile(h.filePath(QStringLiteral("Reporte/Ticket.xml")), "the shop's ticket");
            if (c.environment)
                qputenv("ZV_HOME", QFile::encodeName(home));
            else
                qunsetenv("ZV_HOME");
            base::Home::init(c.arguments(home));
            EXPECT_EQ(base::Home::folder(), home);
            EXPECT_FALSE(base::Home::installed());
            EXPECT_TRUE(base::Home::seedDefaults());
            EXPECT_EQ(readFile(h.filePath(QStringLiteral("Reporte/Ticket.xml"))),
                      shopTemplate ? QByteArray("the shop's ticket") : sourceTemplate("Ticket.xml"));
            const QString copied = h.filePath(QStringLiteral("Reporte/TicketComponentes.xml"));
            EXPECT_EQ(readFile(copied), sourceTemplate("TicketComponentes.xml"));
            EXPECT_TRUE(QFileInfo(copied).permissions().testFlag(QFile::WriteOwner))
                << "a seeded template must stay editable in the designer";
        }
    }
    if (previousEnv.isNull())
        qunsetenv("ZV_HOME");
    else
        qputenv("ZV_HOME", previousEnv);
}

// The real program, placed in an installed layout, started the way the desktop entry does.
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Beside the built program, so that a hard link spares copying it.
        prefix_ = std::make_unique<QTemporaryDir>(QFileInfo(QStringLiteral(ZV_STATION_EXE)).absolutePath() +
                                                  QStringLiteral("/installed-XXXXXX"));
        ASSERT_TRUE(prefix_->isValid());
        const QDir p(prefix_->path());
        p.mkpath(QStringLiteral("bin"));
        exe_ = p.filePath(QStringLiteral("bin/ZorvanVelquor"));
        if (::link(ZV_STATION_EXE, QFile::encodeName(exe_).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_STATION_EXE), exe_));
        }
        writeFile(p.filePath(QStringLiteral("share/zorvan-velquor/Reporte/Ticket.rtm")), "default ticket");

        // One connection profile, so that the program goes on to its login screen.
        const login::ProfileFile profiles(
            QDir(programData_.path()).filePath(QStringLiteral("Microsip/ProgramData.xml")));
        profiles.create();
        profiles.append(QStringLiteral("Local"), {QStringLiteral("1"), QString(), QStringLiteral("0"),
                                                  programData_.path() + QLatin1Char('/')});
        station_ = QDir(programData_.path()).filePath(QStringLiteral("zorvan-velquor"));
    }

    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // The installed program; `home` through ZV_HOME.
    void start(const QString& home = {}) { start(exe_, {}, home); }

    void start(const QString& exe, const QStringList& arguments, const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZV_PROGRAMDATA"), programData_.path());
        env.remove(QStringLiteral("ZV_HOME"));
        if (!home.isEmpty())
            env.insert(QStringLiteral("ZV_HOME"), home);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(exe, arguments);
        ASSERT_TRUE(process_.waitForStarted());
    }

    std::unique_ptr<QTemporaryDir> prefix_;
    QTemporaryDir programData_;
    QString exe_;
    QString station_;
    QProcess process_;
};

TEST_F(InstalledProgram, KeepsItsFilesInTheStationFolder) {
    start();
    // The login screen remembers the user name in CONFIG.INI as soon as it shows.
    const QString ini = QDir(station_).filePath(QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(ini); }))
        << "no CONFIG.INI in " << station_.toStdString();
    EXPECT_NE(base::IniFile(ini).readString(QStringLiteral("Conexion"), QStringLiteral("Usuario"),
                                            QStringLiteral("<none>")),
              QStringLiteral("<none>"));
    EXPECT_EQ(readFile(QDir(station_).filePath(QStringLiteral("Reporte/Ticket.rtm"))),
              QByteArray("default ticket"));
    // The single-instance lock: a file of the station folder, held by the running program.
    base::InstanceLock probe(station_);
    EXPECT_FALSE(probe.tryLock());
    EXPECT_TRUE(probe.held());
    EXPECT_EQ(probe.file(), QDir(station_).filePath(QStringLiteral("Zorvan Velquor.lock")));
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(QDir(prefix_->path()).filePath(QStringLiteral("bin/CONFIG.INI"))));
}

TEST_F(InstalledProgram, AnExplicitHomeStillWins) {
    QTemporaryDir home;
    start(home.path());
    const QString ini = QDir(home.path()).filePath(QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(ini); }))
        << "no CONFIG.INI in " << home.path().toStdString();
    // The station folder holds the machine's lock, nothing of the home.
    EXPECT_EQ(QDir(station_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Zorvan Velquor.lock")});
    // The home gets the installed defaults like the station folder would.
    EXPECT_EQ(readFile(QDir(home.path()).filePath(QStringLiteral("Reporte/Ticket.rtm"))),
              QByteArray("default ticket"));
}

// The program as built, with --home: the home gets the built-in templates at start, the shop's
// own template stays, and nothing is written beside the program.
TEST_F(InstalledProgram, TheBuiltProgramFillsItsHome) {
    QTemporaryDir home;
    const QDir h(home.path());
    writeFile(h.filePath(QStringLiteral("Reporte/TicketComponentes.xml")), "the shop's kits ticket");
    start(QStringLiteral(ZV_STATION_EXE), {QStringLiteral("--home"), home.path()}, {});
    const QString ini = h.filePath(QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(ini); }))
        << "no CONFIG.INI in " << home.path().toStdString();
    EXPECT_EQ(readFile(h.filePath(QStringLiteral("Reporte/Ticket.xml"))), sourceTemplate("Ticket.xml"));
    EXPECT_EQ(readFile(h.filePath(QStringLiteral("Reporte/TicketComponentes.xml"))),
              QByteArray("the shop's kits ticket"));
    EXPECT_EQ(QDir(station_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Zorvan Velquor.lock")});
    EXPECT_EQ(process_.state(), QProcess::Running);
}

} // namespace
