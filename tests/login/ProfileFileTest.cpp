/*
 * Tests the profile store against files in a temporary folder. Each test either lets create()
 * write the fixed tree or writes raw bytes built with fileWith and profile, then checks names,
 * dataFolder, read, append, modify and remove, along with the static helpers for names and
 * indexes. file() builds a fresh ProfileFile on every call, so no object state carries from one
 * step to the next. Several tests compare the file's bytes before and after an operation to show
 * that a throwing operation leaves the file exactly as it was.
 */
#include "login/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using login::ProfileError;
using login::ProfileFile;
using login::ProfileTexts;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file. The test that
// needs to tell them apart also checks QFile::exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed open records a fatal
// failure while the calling test keeps running.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Wraps the given profile elements in the fixed
// ProgramData/LocalMachine/Software/Microsip/Conexiones tree, with "\n" after the declaration and
// at the end. One test later swaps these for "\r\n".
QByteArray fileWith(const QByteArray& declaration, const QByteArray& profiles) {
    return declaration + "\n<ProgramData><LocalMachine><Software><Microsip><Conexiones>" + profiles +
           "</Conexiones></Microsip></Software></LocalMachine></ProgramData>\n";
}

// The two declarations differ in attribute order and in the case of the encoding. Files with the
// old one are still listed and searched, but read and remove refuse them.
const QByteArray kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";
const QByteArray kOldDeclaration = R"(<?xml version="1.0" standalone="no" encoding="utf-8"?>)";

// Protocolo is always written as 0. Only the access type, server and folder vary per profile.
QByteArray profile(const char* name, const char* tipo, const char* servidor, const char* carpeta) {
    return QByteArray("<") + name + "><Tipo_de_acceso>" + tipo + "</Tipo_de_acceso><Nombre_del_servidor>" +
           servidor + "</Nombre_del_servidor><Protocolo>0</Protocolo><Directorio_de_datos>" + carpeta +
           "</Directorio_de_datos></" + name + ">";
}

class ProfileFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, which is removed with the fixture. Its Microsip subfolder
    // does not exist until create() or an explicit mkpath makes it.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Microsip/ProgramData.xml")); }
    ProfileFile file() const { return ProfileFile(path()); }
};

TEST_F(ProfileFileTest, CreatedFileHasTheFixedTreeAndDeclaration) {
    file().create();
    const QByteArray bytes = readAll(path());
    EXPECT_TRUE(bytes.startsWith(kDeclaration)) << bytes.constData();
    EXPECT_TRUE(file().names().isEmpty());
    file().append(QStringLiteral("Local"), {QStringLiteral("-1"), QString(), QStringLiteral("-1"),
                                            QStringLiteral("C:\\Microsip datos\\")});
    // simplified() collapses whitespace and remove(' ') then drops every space, so indentation no
    // longer matters. This also removes the space inside "Microsip datos", which is why the
    // expected text below reads "C:\\Microsipdatos\\".
    const QString text = QString::fromUtf8(readAll(path())).simplified().remove(QLatin1Char(' '));
    EXPECT_TRUE(readAll(path()).startsWith(kDeclaration));
    EXPECT_TRUE(text.contains(QStringLiteral("<ProgramData><LocalMachine><Software><Microsip><Conexiones><"
                                             "Local><Tipo_de_acceso>-1</Tipo_de_acceso>"
                                             "<Nombre_del_servidor></Nombre_del_servidor><Protocolo>-1</"
                                             "Protocolo><Directorio_de_datos>C:\\Microsip"
                                             "datos\\</Directorio_de_datos></Local></Conexiones>")))
        << qPrintable(text);
}

TEST_F(ProfileFileTest, DataFolderFromTheAccessType) {
    QDir().mkpath(dir.filePath(QStringLiteral("Microsip")));
    // The second "Remota" has type 1 and server OTRO. The expected "SRV:C:\\..." below shows that
    // lookups take the first match, while names() still lists both entries.
    writeAll(path(), fileWith(kDeclaration, profile("Remota", "0", "SRV", "C:\\Microsip datos\\") +
                                                profile("Local", "1", "SRV", "C:\\Microsip datos\\") +
                                                profile("Ninguno", "-1", "SRV", "D:\\datos\\") +
                                                profile("Vacio", "", "SRV", "/srv/datos/") +
                                                profile("Texto", "x", "SRV", "/srv/datos/") +
                                                // a repeated name: readers take the first
                                                profile("Remota", "1", "OTRO", "E:\\")));
    // Only access type "0" puts the server in front, as "SRV:" + folder. Types 1, -1, empty and
    // "x" all give the folder alone, without any error. An unknown or empty name gives an empty
    // string.
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {{"Remota", "SRV:C:\\Microsip datos\\"},
                 {"Local", "C:\\Microsip datos\\"},
                 {"Ninguno", "D:\\datos\\"},
                 {"Vacio", "/srv/datos/"},
                 {"Texto", "/srv/datos/"},
                 {"NoExiste", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(file().dataFolder(QString::fromUtf8(c.name)), QString::fromUtf8(c.folder)) << c.name;
    EXPECT_EQ(file().names(), (QStringList{"Remota", "Local", "Ninguno", "Vacio", "Texto", "Remota"}));
}

TEST_F(ProfileFileTest, OldDeclarationIsAcceptedByTheLoginOnlyAndNeverRewritten) {
    QDir().mkpath(dir.filePath(QStringLiteral("Microsip")));
    // Runs once with each line ending, so the old declaration is recognised either way.
    for (const QByteArray& eol : {QByteArray("\n"), QByteArray("\r\n")}) {
        QByteArray bytes = fileWith(kOldDeclaration, profile("Caja_1", "0", "SRV", "C:\\datos\\"));
        bytes.replace("\n", eol);
        writeAll(path(), bytes);
        EXPECT_EQ(file().names(), QStringList{QStringLiteral("Caja_1")});
        EXPECT_EQ(file().dataFolder(QStringLiteral("Caja_1")), QStringLiteral("SRV:C:\\datos\\"));
        EXPECT_THROW(file().read(QStringLiteral("Caja_1")), ProfileError);
        EXPECT_THROW(file().remove(QStringLiteral("Caja_1")), ProfileError);
        // The file is unchanged even though read and remove threw.
        EXPECT_EQ(readAll(path()), bytes);
    }
}

// A broken file is reported by every operation and stays exactly as it was.
TEST_F(ProfileFileTest, MalformedOrMissingFileIsReportedAndLeftUntouched) {
    QDir().mkpath(dir.filePath(QStringLiteral("Microsip")));
    const ProfileTexts v{QStringLiteral("1"), QString(), QStringLiteral("0"), QStringLiteral("C:\\")};
    // Wrapping each operation in a lambda lets one loop run all six against every broken file.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"names", [&] { file().names(); }},
        {"dataFolder", [&] { file().dataFolder(QStringLiteral("Local")); }},
        {"read", [&] { file().read(QStringLiteral("Local")); }},
        {"append", [&] { file().append(QStringLiteral("Nueva"), v); }},
        {"modify", [&] { file().modify(QStringLiteral("Local"), v); }},
        {"remove", [&] { file().remove(QStringLiteral("Local")); }},
    };
    // Three broken contents: a closing tag that does not match its opening one, a tree missing its
    // inner levels, and an empty file.
    const QByteArray broken[] = {
        fileWith(kDeclaration, profile("Local", "1", "", "C:\\")).replace("</Local>", "</Loca>"),
        kDeclaration + "\n<ProgramData><LocalMachine/></ProgramData>\n", // tree cut short
        "", // emptied by an earlier crash of another tool
    };
    for (const QByteArray& bytes : broken) {
        writeAll(path(), bytes);
        for (const auto& [name, op] : operations) {
            EXPECT_THROW(op(), ProfileError) << name << " on " << bytes.constData();
            EXPECT_EQ(readAll(path()), bytes) << name;
        }
    }
    QFile::remove(path());
    for (const auto& [name, op] : operations)
        EXPECT_THROW(op(), ProfileError) << name << " without a file";
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ProfileFileTest, NamesWithSpacesBecomeElementNames) {
    file().create();
    // Every space becomes "_", so "Caja 1 Norte" becomes "Caja_1_Norte".
    const QString element = ProfileFile::elementName(QStringLiteral("Caja 1 Norte"));
    EXPECT_EQ(element, QStringLiteral("Caja_1_Norte"));
    file().append(element, {QStringLiteral("0"), QStringLiteral("SRV"), QStringLiteral("0"),
                            QStringLiteral("C:\\Microsip datos\\")});
    EXPECT_EQ(file().names(), QStringList{element});
    // The editor shows it with its first "_" as a space and addresses it with every space as "_".
    EXPECT_EQ(ProfileFile::displayName(element), QStringLiteral("Caja 1_Norte"));
    EXPECT_EQ(ProfileFile::elementName(ProfileFile::displayName(element)), element);
    // modify returns true when it found the profile. remove returns how many entries it removed,
    // here 1.
    EXPECT_TRUE(file().modify(
        element, {QStringLiteral("1"), QString(), QStringLiteral("-1"), QStringLiteral("D:\\")}));
    EXPECT_EQ(file().dataFolder(element), QStringLiteral("D:\\"));
    EXPECT_EQ(file().remove(element), 1);
    EXPECT_TRUE(file().names().isEmpty());
}

TEST_F(ProfileFileTest, NameThatIsNoElementNameIsRefusedBeforeWriting) {
    file().create();
    const QByteArray before = readAll(path());
    // These names start with a digit, are empty, or hold <, >, & or /, none of which an XML
    // element name allows. Whatever elementName makes of them, append must throw before writing.
    for (const char* bad : {"1 Caja", "", "Caja<1>", "a&b", "Caja/Norte"}) {
        EXPECT_THROW(file().append(ProfileFile::elementName(QString::fromUtf8(bad)), {}), ProfileError)
            << bad;
        EXPECT_EQ(readAll(path()), before);
    }
    // Accents are fine in element names and survive the round trip.
    file().append(QStringLiteral("Cocina_Señor"), {QStringLiteral("1"), {}, {}, QStringLiteral("C:\\")});
    EXPECT_EQ(file().names(), QStringList{QStringLiteral("Cocina_Señor")});
}

// toIndex accepts only whole numbers, e.g. "-1" → -1 and "1" → 1. The last two arguments are used
// only to name the field and the profile in the error message.
TEST_F(ProfileFileTest, NonNumericIndexIsAnError) {
    EXPECT_EQ(
        ProfileFile::toIndex(QStringLiteral("-1"), QStringLiteral("Tipo_de_acceso"), QStringLiteral("X")),
        -1);
    EXPECT_EQ(
        ProfileFile::toIndex(QStringLiteral("1"), QStringLiteral("Tipo_de_acceso"), QStringLiteral("X")), 1);
    for (const char* bad : {"", "Local", "1.5"}) {
        try {
            ProfileFile::toIndex(QString::fromUtf8(bad), QStringLiteral("Tipo_de_acceso"),
                                 QStringLiteral("Caja_1"));
            // Reached only when toIndex did not throw for a bad value.
            ADD_FAILURE() << bad;
        } catch (const ProfileError& e) {
            // The message must name both the field and the profile, so a user can find the bad
            // entry.
            EXPECT_TRUE(e.message().contains(QStringLiteral("Tipo_de_acceso"))) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QStringLiteral("Caja_1")));
        }
    }
}

} // namespace
