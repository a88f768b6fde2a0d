#include "base/InstanceLock.h"
#include "base/Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A station folder of the test's own, so as not to meet a station running on the machine. The
// real program and its lock across processes: StationProcessTest.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    QString folder() const { return QDir(root_.path()).filePath(QStringLiteral("zorvan-velquor")); }
    QTemporaryDir root_;
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    base::InstanceLock first(folder());
    base::InstanceLock second(folder());
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock()) << "asking again keeps it";
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(second.held());
    EXPECT_FALSE(second.isLocked());
    first.unlock();
    EXPECT_FALSE(first.isLocked());
    EXPECT_TRUE(second.tryLock());
    {
        base::InstanceLock third(folder());
        EXPECT_FALSE(third.tryLock());
    }
    EXPECT_TRUE(second.isLocked()) << "a refused holder's end took the lock with it";
}

// The lock is the station folder's whatever home the program was pointed at, and its file is
// for the station's group only, whatever the umask of the user who made it.
TEST_F(InstanceLockTest, LivesInTheStationFolderForItsGroupOnly) {
    const QByteArray previous = qgetenv("ZV_PROGRAMDATA");
    qputenv("ZV_PROGRAMDATA", QFile::encodeName(root_.path()));
    EXPECT_EQ(base::InstanceLock().folder(), folder());
    EXPECT_EQ(base::InstanceLock().folder(), base::Home::stationFolder());
    if (previous.isNull())
        qunsetenv("ZV_PROGRAMDATA");
    else
        qputenv("ZV_PROGRAMDATA", previous);

    const mode_t umask = ::umask(022);
    base::InstanceLock lock(folder());
    ASSERT_TRUE(lock.tryLock());
    ::umask(umask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lock.file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
}

// A folder that cannot be made is not "already open".
TEST_F(InstanceLockTest, AFolderThatCannotBeMadeIsNotAnotherHolder) {
    const QString blocked = QDir(root_.path()).filePath(QStringLiteral("archivo"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    base::InstanceLock lock(blocked + QStringLiteral("/zorvan-velquor"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.held());
}

// Another account of the machine, in a process of its own, works against the station's lock
// with everything it has: the program's own lock, and the lock file itself (made, opened for
// reading or writing, locked). Whatever it manages, it holds until told to go; the station must
// still get in.
class Intruso {
public:
    Intruso(const QString& folder, uid_t uid, gid_t gid) {
        int salida[2], fin[2];
        if (::pipe(salida) != 0 || ::pipe(fin) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(salida[0]);
            ::close(fin[1]);
            const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
            QString hecho;
            if (!ok) {
                hecho = QStringLiteral("sin-cuenta");
            } else {
                base::InstanceLock lock(folder);
                if (lock.tryLock())
                    hecho += QStringLiteral("tomado ");
                const QByteArray archivo = QFile::encodeName(lock.file());
                for (const int modo : {O_RDWR | O_CREAT, O_RDONLY}) {
                    const int fd = ::open(archivo.constData(), modo | O_CLOEXEC, 0666);
                    if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
                        hecho += QStringLiteral("bloqueado ");
                    struct flock fl {};
                    fl.l_type = modo == O_RDONLY ? F_RDLCK : F_WRLCK;
                    fl.l_whence = SEEK_SET;
                    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0)
                        hecho += QStringLiteral("bloqueado-fcntl ");
                }
                hecho = hecho.trimmed();
                if (hecho.isEmpty())
                    hecho = QStringLiteral("nada");
            }
            const QByteArray linea = hecho.toLatin1() + '\n';
            [[maybe_unused]] const ssize_t n = ::write(salida[1], linea.constData(), size_t(linea.size()));
            char c;
            while (::read(fin[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(salida[1]);
        ::close(fin[0]);
        fin_ = fin[1];
        QByteArray linea;
        char c;
        while (::read(salida[0], &c, 1) == 1 && c != '\n')
            linea += c;
        ::close(salida[0]);
        hecho_ = QString::fromLatin1(linea);
    }
    ~Intruso() {
        if (fin_ >= 0)
            ::close(fin_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    Intruso(const Intruso&) = delete;
    Intruso& operator=(const Intruso&) = delete;
    // What it managed while it runs: "nada" when nothing.
    const QString& hecho() const { return hecho_; }

private:
    pid_t pid_ = -1;
    int fin_ = -1;
    QString hecho_;
};

TEST_F(InstanceLockTest, AnotherAccountCanNeitherTakeNorBlockIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    const passwd* nadie = ::getpwnam("nobody");
    ASSERT_NE(nadie, nullptr);
    // The machine's data folder, readable by everyone; the station folder as the package makes
    // it: written by its group only (root's group stands for zorvan-velquor here).
    ASSERT_EQ(::chmod(QFile::encodeName(root_.path()).constData(), 0755), 0);
    const QString station = folder();
    const struct {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"the station folder not made yet", [] {}},
        {"the folder as installed, no lock file yet",
         [&] {
             ASSERT_TRUE(QDir().mkpath(station));
             ASSERT_EQ(::chmod(QFile::encodeName(station).constData(), 02775), 0);
         }},
        {"the lock file of an earlier start",
         [&] {
             base::InstanceLock earlier(station);
             ASSERT_TRUE(earlier.tryLock());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Intruso intruso(station, nadie->pw_uid, nadie->pw_gid);
        EXPECT_EQ(intruso.hecho(), QStringLiteral("nada"));
        base::InstanceLock lock(station);
        EXPECT_TRUE(lock.tryLock()) << "another account keeps the station from starting";
    }
    // While the station runs, the other account gets nothing either.
    base::InstanceLock lock(station);
    ASSERT_TRUE(lock.tryLock());
    Intruso intruso(station, nadie->pw_uid, nadie->pw_gid);
    EXPECT_EQ(intruso.hecho(), QStringLiteral("nada"));
}

} // namespace
