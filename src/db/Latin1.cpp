/*
 * Converts text to Latin-1 bytes, one UTF-16 unit to one byte, stopping with db::Error at the
 * first unit above 0xFF.
 */
#include "db/Latin1.h"

#include "db/Error.h"

namespace db {

QByteArray toLatin1Checked(const QString& text, const QString& what) {
    QByteArray out;
    out.resize(text.size());
    char* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c > 0xFF) {
            // Latin-1 cannot hold it: refuse instead of storing a '?'.
            QString shown = text.at(i);
            // A character outside the basic plane takes two units, so both go into the message and
            // the character shows whole.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size())
                shown += text.at(i + 1);
            throw Error(QStringLiteral("El texto de %1 contiene un carácter que no se puede guardar: «%2».")
                            .arg(what, shown));
        }
        p[i] = char(c);
    }
    return out;
}

} // namespace db
