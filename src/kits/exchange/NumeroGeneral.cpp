#include "kits/exchange/NumeroGeneral.h"

#include <QLocale>
#include <cmath>

namespace kits {

QString numeroGeneral(double value) {
    // Ten decimals hold every product of two five-decimal amounts and drop the float noise.
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

double aEscalaUnidades(double value) {
    const double r = std::round(value * 100000.0) / 100000.0;
    return r == 0 ? 0.0 : r; // no negative zero
}

} // namespace kits
