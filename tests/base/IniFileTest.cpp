/*
 * Tests base::ConfigIni against a real file in a temporary folder. It checks each key's default
 * and written form, rewrites that keep other content in place, case-blind lookup, damaged or
 * unreadable files, Latin-1 input and the absence of caching. Every ConfigIni is built fresh from
 * the same path, so each check sees only what the file holds at that moment.
 */
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/Home.h"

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

// A file that cannot be opened reads as an empty array, so a missing file compares as empty
// instead of failing the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT_TRUE here returns only from this helper; the calling test still goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ConfigIniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("CONFIG.INI")); }
    // A new object on each call, so no state is carried between reads and writes.
    base::ConfigIni ini() const { return base::ConfigIni(path()); }
};

// Every key: its default with no file, and what a write leaves for the next reader.
struct KeyCase {
    const char* name;
    std::function<QVariant(const base::ConfigIni&)> read;
    std::function<void(const base::ConfigIni&)> write;
    QVariant def;
    QVariant written;
    // The test checks only that the text contains this line and the section header, not that the
    // line sits under that header.
    const char* line; // how the written value stands in the file
    const char* section;
};

// Each entry pairs a getter and a setter with the default read when no file exists and the value
// the setter leaves for the next reader.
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
        // Removing the file before each key keeps the default read independent of the keys written
        // before it.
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
    // The expected bytes show three rules: Usuario is replaced on its own line, Empresa is
    // appended inside the existing [Conexion] before its blank line, and a missing section is
    // added at the end after a blank line, with CRLF kept throughout.
    writeAll(path(), "; comentario\r\n[Conexion]\r\nUsuario=ANA\r\n\r\n[Otra]\r\nClave=valor\r\n");
    ini().setEmpresa(3);
    ini().setUsuario(QStringLiteral("PEDRO"));
    ini().setBusquedaCualquierPos(false);
    EXPECT_EQ(readAll(path()), QByteArray("; comentario\r\n[Conexion]\r\nUsuario=PEDRO\r\nEmpresa=3\r\n\r\n"
                                          "[Otra]\r\nClave=valor\r\n\r\n[CUALQUIER_POS]\r\nBUSQUEDA=0\r\n"));
}

TEST_F(ConfigIniTest, NamesMatchWithoutCaseAndTheFirstSectionWins) {
    // The second [CONEXION] has Empresa=9, but 7 is expected, so the first matching section wins;
    // the spaces around " maria " are trimmed.
    writeAll(path(), "[conexion]\nusuario = maria \nempresa=7\n[CONEXION]\nEmpresa=9\n");
    EXPECT_EQ(ini().usuario(), QStringLiteral("maria"));
    EXPECT_EQ(ini().empresa(), 7);
}

TEST_F(ConfigIniTest, DamagedOrForeignContentReadsAsDefaults) {
    // sizeof minus one drops only the closing NUL; the embedded NUL stays because the length is
    // passed explicitly.
    static const char binary[] = "\x00\x01\xff\xfe garbage \n[Conexion\nEmpresa\n=5\n";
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
    // A directory at the file's path makes both the open for reading and the write fail.
    QDir().mkpath(path());
    EXPECT_EQ(ini().usuario(), QStringLiteral("SYSDBA"));
    // The low-level write throws AppError, while the setters below catch that failure and return
    // false.
    EXPECT_THROW(
        ini().file().writeString(QStringLiteral("Conexion"), QStringLiteral("Usuario"), QStringLiteral("X")),
        base::AppError);
    // A value that cannot be remembered is only said: the station goes on.
    EXPECT_FALSE(ini().setUsuario(QStringLiteral("X")));
    EXPECT_FALSE(ini().setTerminalId(3));
}

TEST_F(ConfigIniTest, Latin1FileFromAnOlderToolIsReadAndRewrittenAsUtf8) {
    // Byte 0xe9 is é in Latin-1; after a write it must come back as the UTF-8 pair c3 a9.
    writeAll(path(), QByteArray("[Conexion]\nUsuario=Jos\xe9\n"));
    EXPECT_EQ(ini().usuario(), QStringLiteral("José"));
    ini().setEmpresa(1);
    EXPECT_EQ(readAll(path()), QByteArray("[Conexion]\nUsuario=Jos\xc3\xa9\nEmpresa=1\n"));
}

TEST_F(ConfigIniTest, NothingIsCachedBetweenCalls) {
    const base::ConfigIni c = ini();
    c.setEmpresa(1);
    writeAll(path(), "[Conexion]\nEmpresa=4\n");
    EXPECT_EQ(c.empresa(), 4);
}

TEST_F(ConfigIniTest, BooleanIsAnyNonZeroInteger) {
    // "-3" reads as true and "" as false, so any non-zero integer counts as set.
    for (auto [text, expected] : {std::pair{"1", true}, {"0", false}, {"-3", true}, {"", false}}) {
        writeAll(path(), QByteArray("[CUALQUIER_POS]\nBUSQUEDA=") + text + "\n");
        EXPECT_EQ(ini().busquedaCualquierPos(), expected) << text;
    }
}

} // namespace
