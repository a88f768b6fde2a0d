/*
 * A minimal INI reader and writer that reloads the whole file on every call. load drops a BOM,
 * decodes the file as UTF-8 (Latin-1 if that fails), notes whether it uses CRLF and splits it into
 * lines. find locates a section and key case-insensitively in those lines. Reads return the key's
 * trimmed value or the default; writes edit the line list and replace the file through QSaveFile,
 * throwing AppError on failure.
 */
#include "base/IniFile.h"

#include "base/AppError.h"
#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace base {
namespace {

struct Lines {
    QStringList lines;
    QString eol;
};

Lines load(const QString& path) {
    Lines r;
#ifdef Q_OS_WIN
    r.eol = QStringLiteral("\r\n");
#else
    r.eol = QStringLiteral("\n");
#endif
    QFile f(path);
    // A missing or unreadable file reads as empty, so every read returns its default and a write
    // creates the file.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Any CRLF in the file makes CRLF the line ending on rewrite; otherwise the platform's ending
    // is kept.
    if (text.contains(QLatin1String("\r\n")))
        r.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.lines = text.split(QLatin1Char('\n'));
    // Splitting after a final newline leaves one empty string, removed so a rewrite adds no blank
    // line.
    if (!r.lines.isEmpty() && r.lines.last().isEmpty())
        r.lines.removeLast();
    return r;
}

// "[name]" -> name
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool isKeyLine(const QString& line, const QString& key, QString* value) {
    const int eq = line.indexOf(QLatin1Char('='));
    // A bracketed line that contains '=' is a section header, never a key.
    if (eq < 0 || sectionOf(line))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

struct Found {
    int section = -1;  // line of the section header
    int key = -1;      // line of the key
    int lastLine = -1; // last non-empty line of the section
};

Found find(const QStringList& lines, const QString& section, const QString& key, QString* value) {
    Found f;
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (const auto s = sectionOf(lines.at(i))) {
            if (inside)
                return f; // only the first section of the name counts
            inside = s->compare(section, Qt::CaseInsensitive) == 0;
            if (inside) {
                f.section = i;
                f.lastLine = i;
            }
            continue;
        }
        if (!inside)
            continue;
        // The last non-blank line is tracked so a new key goes after the section's content, not
        // after trailing blank lines.
        if (!lines.at(i).trimmed().isEmpty())
            f.lastLine = i;
        if (f.key < 0 && isKeyLine(lines.at(i), key, value)) {
            f.key = i;
            return f;
        }
    }
    return f;
}

} // namespace

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    QString value;
    const Found f = find(load(path_).lines, section, key, &value);
    return f.key >= 0 ? value : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    const int v = readString(section, key, QString()).toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const {
    Lines l = load(path_);
    const Found f = find(l.lines, section, key, nullptr);
    const QString line = key + QLatin1Char('=') + value;
    if (f.key >= 0) {
        l.lines[f.key] = line;
    } else if (f.section >= 0) {
        // With the section at 0, keys at 1 and 2 and a blank at 3, lastLine is 2, so the new key
        // is inserted at 3, before the blank.
        l.lines.insert(f.lastLine + 1, line);
    } else {
        if (!l.lines.isEmpty() && !l.lines.last().trimmed().isEmpty())
            l.lines << QString();
        l.lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }

    const QString folder = QFileInfo(path_).absolutePath();
    // Only a folder this call creates is shared with the group; an existing folder is left as it
    // is.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        platform::shareWithGroup(folder);
    QSaveFile out(path_);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        // The added final eol makes the file always end with a newline; it is written as UTF-8
        // without a BOM.
        const QByteArray bytes = (l.lines.join(l.eol) + l.eol).toUtf8();
        ok = out.write(bytes) == bytes.size() && out.commit();
    }
    if (!ok)
        throw AppError(QStringLiteral("No se pudo escribir el archivo de configuración %1: %2")
                           .arg(QDir::toNativeSeparators(path_), out.errorString()));
    // The station's next user, another account of its group, writes it too.
    platform::shareWithGroup(path_);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) const {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) const {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace base
