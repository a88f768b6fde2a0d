/*
 * Exercises ConfigIni against a real CONFIG.INI in a temporary folder: each key's default and
 * round trip, edits that keep foreign lines, case-blind names, damaged or Latin-1 content, and
 * reads that go back to the file. The fixture builds a fresh ConfigIni for every read or write, so
 * only the file carries state between calls. A last test, run only as root, makes the shared files
 * under umask 022. A forked child that has become another account of root's group then checks that
 * it can still write them.
 */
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

// A missing or unreadable file yields an empty array, so comparisons against expected bytes fail
// rather than crash.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT in a void helper returns only from the helper, so a failed open leaves the file unwritten
// and the test carries on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ConfigIniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("CONFIG.INI")); }
    base::ConfigIni ini() const { return base::ConfigIni(path()); }
};

// Every key: its default with no file, and what a write leaves for the next reader.
struct KeyCase {
    const char* name;
    // Reads are wrapped in QVariant so string, integer and boolean keys compare through one
    // EXPECT_EQ against def and written.
    std::function<QVariant(const base::ConfigIni&)> read;
    std::function<void(const base::ConfigIni&)> write;
    QVariant def;
    QVariant written;
    const char* line; // how the written value stands in the file
    const char* section;
};

// The file names differ from the accessors: the terminal id is stored as ID under [TERMINAL], and
// the search flag as BUSQUEDA=1 under [CUALQUIER_POS].
const KeyCase kKeys[] = {
    {"Usuario", [](auto& c) { return QVariant(c.usuario()); },
     [](auto& c) { c.setUsuario(QStringLiteral("José Núñez")); }, QStringLiteral("SYSDBA"),
     QStringLiteral("José Núñez"), "Usuario=José Núñez", "[Conexion]"},
    {"Conexion", [](auto& c) { return QVariant(c.conexion()); }, [](auto& c) { c.setConexion(-1); }, 0, -1,
     "Conexion=-1", "[Conexion]"},
    {"Empresa", [](auto& c) { return QVariant(c.empresa()); }, [](auto& c) { c.setEmpresa(2); }, 0, 2,
     "Empresa=2", "[Conexion]"},
    {"TerminalId", [](auto& c) { return QVariant(c.terminalId()); }, [](auto& c) { c.setTerminalId(1234); },
     0, 1234, "ID=1234", "[TERMINAL]"},
    {"Busqueda", [](auto& c) { return QVariant(c.busquedaCualquierPos()); },
     [](auto& c) { c.setBusquedaCualquierPos(true); }, false, true, "BUSQUEDA=1", "[CUALQUIER_POS]"},
    {"Filtro", [](auto& c) { return QVariant(c.filtroCliente()); }, [](auto& c) { c.setFiltroCliente(1); }, 0,
     1, "Filtro=1", "[BuscarCliente]"},
};

TEST_F(ConfigIniTest, EachKeyDefaultsAndRoundTrips) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        // Removed first, so the default read meets no file and the write has to create it.
        QFile::remove(path());
        EXPECT_EQ(k.read(ini()), k.def);
        k.write(ini());
        EXPECT_EQ(k.read(ini()), k.written);
        const QString text = QString::fromUtf8(readAll(path()));
        EXPECT_TRUE(text.contains(QLatin1String(k.section))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.line))) << qPrintable(text);
    }
}

TEST_F(ConfigIniTest, WritesKeepOtherKeysAndSectionsAndReplaceInPlace) {
    // Expected: Usuario is replaced on its own line, Empresa is added at the end of [Conexion],
    // and the new section is appended, all with CRLF endings kept.
    writeAll(path(), "; comentario\r\n[Conexion]\r\nUsuario=ANA\r\n\r\n[Otra]\r\nClave=valor\r\n");
    ini().setEmpresa(3);
    ini().setUsuario(QStringLiteral("PEDRO"));
    ini().setBusquedaCualquierPos(false);
    EXPECT_EQ(readAll(path()), QByteArray("; comentario\r\n[Conexion]\r\nUsuario=PEDRO\r\nEmpresa=3\r\n\r\n"
                                          "[Otra]\r\nClave=valor\r\n\r\n[CUALQUIER_POS]\r\nBUSQUEDA=0\r\n"));
}

TEST_F(ConfigIniTest, NamesMatchWithoutCaseAndTheFirstSectionWins) {
    // The spaces around " maria " are trimmed, and Empresa=9 in the later [CONEXION] is never seen
    // because the first matching section answers.
    writeAll(path(), "[conexion]\nusuario = maria \nempresa=7\n[CONEXION]\nEmpresa=9\n");
    EXPECT_EQ(ini().usuario(), QStringLiteral("maria"));
    EXPECT_EQ(ini().empresa(), 7);
}

TEST_F(ConfigIniTest, DamagedOrForeignContentReadsAsDefaults) {
    // The literal holds NUL bytes; the explicit length minus the terminator keeps them all in the
    // QByteArray.
    static const char binary[] = "\x00\x01\xff\xfe garbage \n[Conexion\nEmpresa\n=5\n";
    // Non-numeric values (dos, empty, 12abc, si) read as 0 or false, not as a leading number.
    const QByteArray damaged[] = {
        QByteArray(binary, int(sizeof(binary) - 1)),
        "[Conexion]\nEmpresa=dos\nConexion=\n[TERMINAL]\nID=12abc\n[CUALQUIER_POS]\nBUSQUEDA=si\n",
    };
    for (const QByteArray& bytes : damaged) {
        writeAll(path(), bytes);
        EXPECT_EQ(ini().usuario(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(ini().empresa(), 0);
        EXPECT_EQ(ini().conexion(), 0);
        EXPECT_EQ(ini().terminalId(), 0);
        EXPECT_FALSE(ini().busquedaCualquierPos());
    }
    // A folder where the file should be cannot be read: defaults, no crash.
    QFile::remove(path());
    // Makes a directory at the file's own path, so opening it for reading or writing fails.
    QDir().mkpath(path());
    EXPECT_EQ(ini().usuario(), QStringLiteral("SYSDBA"));
    // The raw IniFile write throws AppError, while the ConfigIni setters below report the same
    // case by returning false.
    EXPECT_THROW(
        ini().file().writeString(QStringLiteral("Conexion"), QStringLiteral("Usuario"), QStringLiteral("X")),
        base::AppError);
    // A value that cannot be remembered is only said: the station goes on.
    EXPECT_FALSE(ini().setUsuario(QStringLiteral("X")));
    EXPECT_FALSE(ini().setTerminalId(3));
}

TEST_F(ConfigIniTest, Latin1FileFromAnOlderToolIsReadAndRewrittenAsUtf8) {
    // \xe9 is not valid UTF-8, so it is read as Latin-1 é; the rewrite below stores it as the two
    // UTF-8 bytes.
    writeAll(path(), QByteArray("[Conexion]\nUsuario=Jos\xe9\n"));
    EXPECT_EQ(ini().usuario(), QStringLiteral("José"));
    ini().setEmpresa(1);
    EXPECT_EQ(readAll(path()), QByteArray("[Conexion]\nUsuario=Jos\xc3\xa9\nEmpresa=1\n"));
}

TEST_F(ConfigIniTest, NothingIsCachedBetweenCalls) {
    const base::ConfigIni c = ini();
    // One ConfigIni object across an outside write: its next read sees 4, not the 1 it wrote.
    c.setEmpresa(1);
    writeAll(path(), "[Conexion]\nEmpresa=4\n");
    EXPECT_EQ(c.empresa(), 4);
}

TEST_F(ConfigIniTest, BooleanIsAnyNonZeroInteger) {
    for (auto [text, expected] : {std::pair{"1", true}, {"0", false}, {"-3", true}, {"", false}}) {
        writeAll(path(), QByteArray("[CUALQUIER_POS]\nBUSQUEDA=") + text + "\n");
        EXPECT_EQ(ini().busquedaCualquierPos(), expected) << text;
    }
}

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

    // Umask 022 clears group write on new entries, so the group-write checks below pass only if
    // the code sets those bits itself.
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
        // Order matters: supplementary groups and the group are changed while still root, since
        // after setuid the child may no longer change them.
        bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(0) == 0 && ::setuid(nadie->pw_uid) == 0;
        // Any exception from the writes becomes a failing exit status instead of escaping the
        // forked child.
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
