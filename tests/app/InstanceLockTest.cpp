#include "app/InstanceLock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

void ageFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    QTemporaryDir home;
    app::InstanceLock first(home.path());
    app::InstanceLock second(home.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_EQ(QFileInfo(first.fileName()).fileName(), QStringLiteral("Zorvan Velquor.lock"));
    ageFile(first.fileName()); // a long run does not make the lock stale
    EXPECT_FALSE(second.tryLock());
    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

// The real program holds the lock while it waits at its first screen; a crash (kill -9)
// leaves the lock file behind, and the next start is not blocked by it.
TEST(InstanceLock, RunningProgramHoldsItAndACrashDoesNotBlockTheNextStart) {
    QTemporaryDir home;
    QTemporaryDir programData;
    QProcess station;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZV_PROGRAMDATA"), programData.path());
    env.remove(QStringLiteral("ZV_HOME"));
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(ZV_STATION_EXE), {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(station.waitForStarted());

    app::InstanceLock probe(home.path());
    const QString lockFile = probe.fileName();
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(lockFile); })) << "the station never took its lock";
    ageFile(lockFile);
    EXPECT_FALSE(probe.tryLock());
    EXPECT_EQ(station.state(), QProcess::Running);

    station.kill();
    ASSERT_TRUE(station.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(lockFile)); // left behind by the crash
    EXPECT_TRUE(probe.tryLock());
}

} // namespace
