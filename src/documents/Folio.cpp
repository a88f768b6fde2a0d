/*
 * Turns a register's series and counter into a nine-character folio. It joins the two, then pads
 * with zeros after up to three leading non-digits and upper-cases only the ASCII letters.
 */
#include "documents/Folio.h"

namespace documents {

namespace {
// Only ASCII letters change: accented letters keep their case, as tickets always showed them.
QString upperAscii(QString s) {
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString FolioCrudo(const QString& serie, qint64 consecutivo) {
    return serie + QString::number(consecutivo);
}

QString JustificarFolio(const QString& folio) {
    constexpr qsizetype kLargo = 9;
    if (folio.size() >= kLargo)
        return upperAscii(folio);
    qsizetype prefijo = 0;
    while (prefijo < 3 && prefijo < folio.size() && !isDigit(folio.at(prefijo)))
        ++prefijo;
    const QString ceros(kLargo - folio.size(), QLatin1Char('0'));
    // Example: series A with counter 123 gives A123. The prefix is A and five zeros are added,
    // which gives A00000123.
    return upperAscii(folio.left(prefijo) + ceros + folio.mid(prefijo));
}

} // namespace documents
