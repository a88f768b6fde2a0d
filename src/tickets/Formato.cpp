/*
 * Writes numbers, dates and row values in ticket formats. formatoNumero splits the format at ';'
 * into positive, negative and zero sections and hands the absolute value to seccion, which finds
 * the run of digit placeholders, reads from it the thousands flag and the minimum integer and
 * decimal digits, and rebuilds the number between the literal text before and after. formatoFecha
 * scans its format once, turning each run of one letter into a date or time part. formatoValor
 * chooses a path by the QVariant's type, sending exact decimals and finite doubles through
 * formatoDecimal.
 */
#include "tickets/Formato.h"

#include <QStringList>
#include <cmath>

namespace tickets {

namespace {

bool esMarcador(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// One section without ';': the value is already its absolute value.
QString seccion(const db::Decimal& valor, const QString& f) {
    // The placeholder run starts at the first '0' or '#'; a section with none is printed
    // literally, whatever the value.
    int primero = 0;
    while (primero < f.size() && !esMarcador(f[primero]))
        ++primero;
    if (primero == f.size())
        return f; // only literal text
    int ultimo = primero;
    // The run extends over placeholders, ',' and '.', then backs up to its last placeholder so a
    // trailing ',' or '.' stays in the suffix.
    while (ultimo + 1 < f.size() && (esMarcador(f[ultimo + 1]) || f[ultimo + 1] == QLatin1Char(',') ||
                                     f[ultimo + 1] == QLatin1Char('.')))
        ++ultimo;
    while (ultimo > primero && !esMarcador(f[ultimo]))
        --ultimo;
    // For "$#,0.00" this gives prefix "$", suffix empty, integer part "#,0" and decimal part "00".
    const QString prefijo = f.left(primero);
    const QString sufijo = f.mid(ultimo + 1);
    const QString num = f.mid(primero, ultimo - primero + 1);
    const int punto = num.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? num : num.left(punto);
    const QString decimal = punto < 0 ? QString() : num.mid(punto + 1);
    const bool miles = entera.contains(QLatin1Char(','));
    // Each '0' in the integer part is one digit always written: "00.0" pads 5 to "05".
    const int minEnteros = static_cast<int>(entera.count(QLatin1Char('0')));
    int maxDecimales = 0, minDecimales = 0;
    // maxDecimales counts every decimal placeholder and minDecimales stops at the last '0': "0.0#"
    // gives 2 and 1, so 2.50 prints as "2.5" and 2.00 as "2.0".
    for (QChar c : decimal)
        if (esMarcador(c)) {
            ++maxDecimales;
            if (c == QLatin1Char('0'))
                minDecimales = maxDecimales;
        }

    QString texto = valor.toString(qMin(maxDecimales, db::Decimal::kMaxScale));
    QString ent = texto, dec;
    const int p = texto.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        ent = texto.left(p);
        dec = texto.mid(p + 1);
    }
    while (dec.size() > minDecimales && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    // With no '0' before the point a zero integer part disappears: 0.5 in "#.00" prints as ".50".
    if (ent == QLatin1String("0") && minEnteros == 0)
        ent.clear();
    while (ent.size() < minEnteros)
        ent.prepend(QLatin1Char('0'));
    // Commas go in every three digits from the right: "1234567" becomes "1234,567" and then
    // "1,234,567".
    if (miles)
        for (int i = static_cast<int>(ent.size()) - 3; i > 0; i -= 3)
            ent.insert(i, QLatin1Char(','));
    QString r = ent;
    if (!dec.isEmpty())
        r += QLatin1Char('.') + dec;
    return prefijo + r + sufijo;
}

const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                              "jul", "ago", "sep", "oct", "nov", "dic"};
const char* const kMesesLargos[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

} // namespace

QString formatoNumero(const db::Decimal& valor, const QString& formato) {
    // An empty format prints two decimals.
    if (formato.isEmpty())
        return valor.toString(2);
    const QStringList s = formato.split(QLatin1Char(';'));
    const db::Decimal cero;
    const db::Decimal absoluto = valor.sign() < 0 ? -valor : valor;
    const QString positivo = seccion(absoluto, s[0]);
    // A value that shows as zero is zero: no sign, and the zero section when there is one.
    if (valor.isZero() || positivo == seccion(cero, s[0]))
        return s.size() >= 3 ? seccion(cero, s[2]) : seccion(cero, s[0]);
    if (valor.sign() < 0)
        return s.size() >= 2 ? seccion(absoluto, s[1]) : QLatin1Char('-') + positivo;
    return positivo;
}

QString formatoNumero(double valor, const QString& formato) {
    // Infinity and NaN have no decimal form and print as QString::number writes them.
    if (!std::isfinite(valor))
        return QString::number(valor);
    try {
        return formatoNumero(db::Decimal::fromDouble(valor), formato);
    } catch (const db::Error&) {
        // Beyond what a decimal of 64 bits holds: no amount of a ticket, printed as it comes.
        return QString::number(valor, 'f', 2);
    }
}

QString formatoFecha(const QDateTime& valor, const QString& f) {
    const QDate d = valor.date();
    const QTime t = valor.time();
    QString r;
    int i = 0;
    // Counts how many times the letter at i repeats, ignoring case; the chosen branch then skips
    // that many characters.
    auto corrida = [&f, &i](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    auto dos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        int n = 1;
        if (c == QLatin1Char('d')) {
            n = corrida(c);
            r += n >= 2 ? dos(d.day()) : QString::number(d.day());
        } else if (c == QLatin1Char('m')) {
            n = corrida(c);
            if (n >= 4)
                r += QLatin1String(kMesesLargos[d.month() - 1]);
            else if (n == 3)
                r += QLatin1String(kMeses[d.month() - 1]);
            else
                r += n == 2 ? dos(d.month()) : QString::number(d.month());
        } else if (c == QLatin1Char('y')) {
            n = corrida(c);
            // Two letters give the year modulo 100 with two digits; three or more give the full
            // year.
            r += n >= 3 ? QString::number(d.year()) : dos(d.year() % 100);
        } else if (c == QLatin1Char('h')) {
            n = corrida(c);
            r += n >= 2 ? dos(t.hour()) : QString::number(t.hour());
        } else if (c == QLatin1Char('n')) {
            n = corrida(c);
            r += n >= 2 ? dos(t.minute()) : QString::number(t.minute());
        } else if (c == QLatin1Char('s')) {
            n = corrida(c);
            r += n >= 2 ? dos(t.second()) : QString::number(t.second());
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const auto fin = f.indexOf(f[i], i + 1);
            n = static_cast<int>((fin < 0 ? f.size() : fin + 1) - i);
            r += f.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
        } else {
            r += f[i];
        }
        i += n;
    }
    return r;
}

namespace {
// A decimal as a ticket prints it: blank when it is zero to six places and that is asked for;
// without a format, up to six decimals with no trailing zeros.
QString formatoDecimal(const db::Decimal& d, const QString& formato, bool vacioSiCero) {
    // The zero test looks at six decimal places only, so a value that is zero at six places counts
    // as zero.
    const db::Decimal seis = d.rescaled(qMin(d.scale(), 6));
    if (vacioSiCero && seis.isZero())
        return {};
    if (formato.isEmpty())
        return seis.toShortString();
    return formatoNumero(d, formato);
}
} // namespace

QString formatoValor(const QVariant& valor, const QString& formato, bool vacioSiCero) {
    if (!valor.isValid() || valor.isNull())
        return {};
    // An exact decimal skips the double conversion and keeps its digits.
    if (valor.metaType() == QMetaType::fromType<db::Decimal>())
        return formatoDecimal(valor.value<db::Decimal>(), formato, vacioSiCero);
    if ((valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) &&
        std::isfinite(valor.toDouble())) {
        try {
            // A finite double is formatted as a decimal so it rounds the way decimals do; one too
            // large for a decimal falls through to the switch.
            return formatoDecimal(db::Decimal::fromDouble(valor.toDouble()), formato, vacioSiCero);
        } catch (const db::Error&) {
            // Too large for a decimal: the double's own printing below.
        }
    }
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double v = valor.toDouble();
        // Zero means zero to six places: anything under 0.0000005 in absolute value prints blank
        // when asked.
        if (vacioSiCero && std::round(v * 1e6) == 0)
            return {};
        // Integers without a format print their plain digits.
        if (formato.isEmpty() && valor.typeId() != QMetaType::Double && valor.typeId() != QMetaType::Float)
            return valor.toString();
        if (formato.isEmpty()) {
            // A double without a format gets six decimals and then loses trailing zeros and the
            // point: 2.5 gives "2.5", 3.0 gives "3".
            QString s = QString::number(v, 'f', 6);
            while (s.contains(QLatin1Char('.')) &&
                   (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
                s.chop(1);
            return s;
        }
        return formatoNumero(v, formato);
    }
    case QMetaType::QDate:
        return formato.isEmpty()
                   ? formatoFecha(QDateTime(valor.toDate(), QTime(0, 0)), QStringLiteral("d/mmm/yyyy"))
                   : formatoFecha(QDateTime(valor.toDate(), QTime(0, 0)), formato);
    case QMetaType::QTime:
        return formatoFecha(QDateTime(QDate(2000, 1, 1), valor.toTime()),
                            formato.isEmpty() ? QStringLiteral("h:nn") : formato);
    case QMetaType::QDateTime:
        return formatoFecha(valor.toDateTime(),
                            formato.isEmpty() ? QStringLiteral("d/mmm/yyyy h:nn") : formato);
    default:
        break;
    }
    // Other types print as text; with vacioSiCero a text that reads as zero, such as "0.00",
    // prints blank.
    const QString s = valor.toString();
    if (vacioSiCero) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (ok && std::round(v * 1e6) == 0)
            return {};
    }
    return s;
}

} // namespace tickets
