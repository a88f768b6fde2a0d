/*
 * Reads and rewrites the connection-profile XML file through the DOM. Each public operation calls
 * load to parse the whole file, then conexiones to walk the fixed element path down to the element
 * that holds the profiles. An operation that changes something hands the whole document to save,
 * which writes it through QSaveFile. Login-side reads pass Repair::Declaration, so one known
 * malformed declaration line is rewritten in memory before parsing; editor-side operations parse
 * the bytes as they are. Each profile is a child element named by the profile. Lookups take the
 * first match, while remove takes every match.
 */
#include "login/ProfileFile.h"

#include "base/Platform.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace login {
namespace {

// Element path from the root down to the element whose children are the profiles; conexiones and
// create both walk it in this order.
const QStringList kPath = {QStringLiteral("ProgramData"), QStringLiteral("LocalMachine"),
                           QStringLiteral("Software"), QStringLiteral("Microsip"),
                           QStringLiteral("Conexiones")};
// Names of the four children of one profile, in the order fillProfile writes them when a new
// profile is appended.
const QString kTipo = QStringLiteral("Tipo_de_acceso");
const QString kServidor = QStringLiteral("Nombre_del_servidor");
const QString kProtocolo = QStringLiteral("Protocolo");
const QString kDirectorio = QStringLiteral("Directorio_de_datos");

// Compared byte for byte with the file's first line; any other spelling, even one differing only
// in case or spacing, is left alone.
const QByteArray kBadDeclaration = R"(<?xml version="1.0" standalone="no" encoding="utf-8"?>)";
// Declaration that save puts at the top of every file it writes.
const QByteArray kCreatedDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";
// Replacement for kBadDeclaration: the same attributes, with encoding moved before standalone, the
// order the parser accepts.
const QByteArray kGoodDeclaration = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>)";

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The one declaration with standalone before encoding, written by an older tool.
void repairDeclaration(QByteArray& bytes) {
    // A UTF-8 byte-order mark is skipped so the comparison starts at the declaration itself, and
    // the mark stays in front of it.
    const int start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Only the first line is examined; a file with no newline is treated as one line.
    int end = bytes.indexOf('\n', start);
    if (end < 0)
        end = int(bytes.size());
    int lineEnd = end;
    // A CRLF ending drops the CR from the compared text, so files with Windows line endings still
    // match; the CR itself stays after the replacement.
    if (lineEnd > start && bytes.at(lineEnd - 1) == '\r')
        --lineEnd;
    if (bytes.mid(start, lineEnd - start) == kBadDeclaration)
        bytes.replace(start, lineEnd - start, kGoodDeclaration);
}

// A missing child gives a null element whose text is empty, so absent values read as empty strings
// instead of failing.
QString textOf(const QDomElement& profile, const QString& child) {
    return profile.firstChildElement(child).text();
}

// Creates the child when absent and replaces all its content with one text node, so old text,
// nested elements or comments inside it are dropped.
void setTextOf(QDomDocument& doc, QDomElement& profile, const QString& child, const QString& text) {
    QDomElement e = profile.firstChildElement(child);
    if (e.isNull())
        e = profile.appendChild(doc.createElement(child)).toElement();
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(doc.createTextNode(text));
}

void fillProfile(QDomDocument& doc, QDomElement& profile, const ProfileTexts& v) {
    setTextOf(doc, profile, kTipo, v.tipoDeAcceso);
    setTextOf(doc, profile, kServidor, v.nombreDelServidor);
    setTextOf(doc, profile, kProtocolo, v.protocolo);
    setTextOf(doc, profile, kDirectorio, v.directorioDeDatos);
}

// XML element names hold no spaces and may not start with a digit, among other rules; a name
// that is not one would make the saved file unreadable for every station.
bool isElementName(const QString& name) {
    if (name.isEmpty())
        return false;
    // The DOM parser reads "<name/>": the parse must succeed and the root's tag must equal the
    // name, which also rejects text that parses into some other tag.
    QDomDocument probe;
    return probe.setContent(QLatin1Char('<') + name + QStringLiteral("/>")) &&
           probe.documentElement().tagName() == name;
}

} // namespace

QString ProfileFile::defaultDataFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Microsip datos\\");
#else
    return QStringLiteral("/var/lib/firebird/3.0/data/");
#endif
}

QString ProfileFile::defaultPath() {
    return QDir(base::platform::commonAppDataFolder()).filePath(QStringLiteral("Microsip/ProgramData.xml"));
}

bool ProfileFile::exists() const {
    return QFileInfo::exists(path_);
}

// Throws ProfileError, with the native path, for a missing file, an unreadable file or a parse
// failure; the last also reports the parser's line, column and message.
QDomDocument ProfileFile::load(Repair repair) const {
    QFile f(path_);
    if (!f.exists())
        throw ProfileError(QStringLiteral("No se encontró el archivo de conexiones %1.").arg(native(path_)));
    if (!f.open(QIODevice::ReadOnly))
        throw ProfileError(QStringLiteral("No se pudo leer el archivo de conexiones %1: %2")
                               .arg(native(path_), f.errorString()));
    // The whole file is read into memory; the repair works on these raw bytes before the parser
    // sees the declaration.
    QByteArray bytes = f.readAll();
    if (repair == Repair::Declaration)
        repairDeclaration(bytes);
    QDomDocument doc;
    QString msg;
    int line = 0;
    int column = 0;
    if (!doc.setContent(bytes, &msg, &line, &column))
        throw ProfileError(
            QStringLiteral("El archivo de conexiones %1 no es válido (línea %2, columna %3): %4")
                .arg(native(path_))
                .arg(line)
                .arg(column)
                .arg(msg));
    return doc;
}

void ProfileFile::save(const QDomDocument& doc) const {
    // The DOM writer drops standalone="no" from the declaration: write it ourselves.
    QByteArray bytes = doc.toByteArray(2);
    // Everything up to and including the first "?>" is cut, along with the line breaks after it,
    // so the new declaration is not followed by a blank line.
    if (bytes.startsWith("<?xml")) {
        const int end = bytes.indexOf("?>");
        bytes.remove(0, end + 2);
        while (bytes.startsWith('\n') || bytes.startsWith('\r'))
            bytes.remove(0, 1);
    }
    bytes.prepend(kCreatedDeclaration + '\n');

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write or commit leaves the previous file in place.
    QSaveFile out(path_);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        // A short write counts as failure even when commit would succeed.
        ok = out.write(bytes) == bytes.size() && out.commit();
    }
    if (!ok)
        throw ProfileError(QStringLiteral("No se pudo guardar el archivo de conexiones %1: %2")
                               .arg(native(path_), out.errorString()));
    // Every account that works the station edits the profiles too.
    base::platform::shareWithGroup(path_);
}

namespace {
// The root must carry the first name of kPath, and each later step takes the first child of the
// next name. The first missing step throws, naming that element: a root with any other tag reports
// kPath.first().
QDomElement conexiones(const QDomDocument& doc, const QString& path) {
    QDomElement e = doc.documentElement();
    if (e.tagName() != kPath.first())
        e = QDomElement();
    for (int i = 0; i < kPath.size(); ++i) {
        if (i > 0 && !e.isNull())
            e = e.firstChildElement(kPath.at(i));
        if (e.isNull())
            throw ProfileError(QStringLiteral("El archivo de conexiones %1 no tiene el elemento %2.")
                                   .arg(native(path), kPath.at(i)));
    }
    return e;
}
} // namespace

// Uses the repairing load because it serves the login screen; every child of the container is
// listed, duplicates included.
QStringList ProfileFile::names() const {
    const QDomDocument doc = load(Repair::Declaration);
    QStringList r;
    for (QDomElement e = conexiones(doc, path_).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        r << e.tagName();
    return r;
}

QString ProfileFile::dataFolder(const QString& name) const {
    const QDomDocument doc = load(Repair::Declaration);
    const QDomElement p = conexiones(doc, path_).firstChildElement(name);
    // The empty-name check matters because firstChildElement with an empty name returns the first
    // child of any name.
    if (p.isNull() || name.isEmpty())
        return {};
    const QString folder = textOf(p, kDirectorio);
    // Only the exact text "0" prefixes the server: server "srv" with folder "D:\datos\" gives
    // "srv:D:\datos\", while "1", " 0" or empty text give the folder alone.
    if (textOf(p, kTipo) == QLatin1String("0"))
        return textOf(p, kServidor) + QLatin1Char(':') + folder;
    return folder;
}

std::optional<ProfileTexts> ProfileFile::read(const QString& name) const {
    // No repair here, so the known malformed declaration makes this throw instead of being
    // accepted.
    const QDomDocument doc = load(Repair::No);
    const QDomElement p = conexiones(doc, path_).firstChildElement(name);
    if (p.isNull() || name.isEmpty())
        return std::nullopt;
    return ProfileTexts{textOf(p, kTipo), textOf(p, kServidor), textOf(p, kProtocolo),
                        textOf(p, kDirectorio)};
}

// Builds the empty element path in memory, makes sure the folder exists (sharing a newly made one
// with the group), then writes through save, replacing any file already at the path.
void ProfileFile::create() const {
    QDomDocument doc;
    QDomNode parent = doc.appendChild(doc.createElement(kPath.first()));
    for (int i = 1; i < kPath.size(); ++i)
        parent = parent.appendChild(doc.createElement(kPath.at(i)));
    const QString dir = QFileInfo(path_).absolutePath();
    if (!QFileInfo(dir).isDir()) {
        if (!QDir().mkpath(dir))
            throw ProfileError(QStringLiteral("No se pudo crear la carpeta %1.").arg(native(dir)));
        base::platform::shareWithGroup(dir);
    }
    save(doc);
}

void ProfileFile::append(const QString& name, const ProfileTexts& values) const {
    // The name is checked before anything is loaded, so a bad name throws without the file being
    // read or written.
    if (!isElementName(name))
        throw ProfileError(QStringLiteral("\"%1\" no sirve como nombre de conexión: use letras, números, "
                                          "espacios, guiones o puntos, y empiece con una letra.")
                               .arg(name));
    QDomDocument doc = load(Repair::No);
    QDomElement parent = conexiones(doc, path_);
    // Appended after the last child, with no check for an existing profile of the same name.
    QDomElement p = parent.appendChild(doc.createElement(name)).toElement();
    fillProfile(doc, p, values);
    save(doc);
}

bool ProfileFile::modify(const QString& name, const ProfileTexts& values) const {
    QDomDocument doc = load(Repair::No);
    QDomElement p = conexiones(doc, path_).firstChildElement(name);
    if (p.isNull() || name.isEmpty())
        return false;
    // Only the four known children are rewritten; any other children of the profile stay as they
    // were.
    fillProfile(doc, p, values);
    save(doc);
    return true;
}

// Saves even when nothing matched, so the file is always rewritten with kCreatedDeclaration; an
// empty name removes nothing and returns 0.
int ProfileFile::remove(const QString& name) const {
    QDomDocument doc = load(Repair::No);
    QDomElement parent = conexiones(doc, path_);
    int n = 0;
    if (!name.isEmpty()) {
        for (QDomElement e = parent.firstChildElement(name); !e.isNull();) {
            // The next match is taken before e is removed, because a detached element has no
            // siblings to continue from.
            QDomElement next = e.nextSiblingElement(name);
            parent.removeChild(e);
            e = next;
            ++n;
        }
    }
    save(doc);
    return n;
}

QString ProfileFile::elementName(const QString& typed) {
    QString r = typed;
    // For example, "Caja 1" becomes "Caja_1". No other character changes, so the result can still
    // fail isElementName in append.
    r.replace(QLatin1Char(' '), QLatin1Char('_'));
    return r;
}

QString ProfileFile::displayName(const QString& element) {
    QString r = element;
    const int i = r.indexOf(QLatin1Char('_'));
    // Only the first underscore turns back: "Caja_1_B" shows as "Caja 1_B".
    if (i >= 0)
        r[i] = QLatin1Char(' ');
    return r;
}

int ProfileFile::toIndex(const QString& text, const QString& what, const QString& profile) {
    bool ok = false;
    // Surrounding whitespace is ignored: " -1 " gives -1, while "" or "1.0" throw ProfileError
    // naming the element and the profile.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw ProfileError(QStringLiteral("El valor \"%1\" de %2 en la conexión %3 no es un número entero.")
                               .arg(text, what, profile));
    return v;
}

} // namespace login
