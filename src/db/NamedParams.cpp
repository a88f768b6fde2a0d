/*
 * Rewrites SQL text in one left-to-right pass. At each position it first copies a q'...' literal,
 * a quoted string or identifier, a line comment or a block comment whole. Because of that, a colon
 * inside any of them is never taken as a marker.
 */
#include "db/Query.h"

// Named parameters: ":NAME" becomes "?" outside string literals, quoted identifiers and
// comments; the names are kept, upper-cased, in the order of the markers.
namespace db {

namespace {
bool identStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool identChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
QChar closingOf(QChar c) {
    switch (c.unicode()) {
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '<':
        return QLatin1Char('>');
    default:
        return c;
    }
}
} // namespace

Query::Translated Query::translate(const QString& sql) {
    Translated t;
    t.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        // q'<...>' string literal
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') && i + 2 < n &&
            (i == 0 || !identChar(sql.at(i - 1)))) {
            // The character after the quote sets the closing pair: q'{it's}' ends at "}'" and
            // q'!x!' ends at "!'".
            const QChar close = closingOf(sql.at(i + 2));
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql.at(j) == close && sql.at(j + 1) == QLatin1Char('\'')))
                ++j;
            // An unterminated literal runs to the end of the text.
            j = qMin(n, j + 2);
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) { // doubled quote inside
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(n, j + 1);
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The comment stops before the newline, which the main loop then copies.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            t.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        // The colon must be followed by a letter or underscore, so a lone colon or ':1' is copied
        // as text.
        if (c == QLatin1Char(':') && i + 1 < n && identStart(next)) {
            qsizetype j = i + 1;
            while (j < n && identChar(sql.at(j)))
                ++j;
            // :nombre and :NOMBRE give the same name. A name used twice adds two entries, one for
            // each '?'.
            t.names << sql.mid(i + 1, j - i - 1).toUpper();
            t.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        t.sql += c;
        ++i;
    }
    return t;
}

} // namespace db
