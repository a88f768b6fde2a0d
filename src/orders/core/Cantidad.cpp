/*
 * Turns the text typed on the units keypad into quantities and back. leeCantidad checks the text's
 * shape with a pattern, then its value against kCantidadMaxima, then that five decimals keep it
 * above 0. escribeCantidad gives the shortest plain decimal form, and masUno and menosUno step by
 * one unit.
 */
#include "orders/core/Cantidad.h"

#include <QRegularExpression>
#include <cmath>

namespace orders {

CantidadInvalida::CantidadInvalida()
    : base::AppError(QStringLiteral("La cantidad escrita no es un número válido.")) {}

double leeCantidad(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch())
        throw CantidadInvalida();
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > kCantidadMaxima)
        throw CantidadInvalida();
    exigeCantidadGuardable(v);
    return v;
}

void exigeCantidadGuardable(double value) {
    // escala is 10^5: 0.000001 gives round(0.1) = 0 and is refused, 0.00001 gives 1 and passes; 0
    // itself is never refused.
    const double escala = std::pow(10.0, kDecimalesUnidades);
    if (value > 0 && std::round(value * escala) == 0)
        throw CantidadInvalida();
}

QString escribeCantidad(double value) {
    // 15 significant digits hide the binary noise of sums such as 0.1 + 1.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(value, 'f', 15);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A negative zero would otherwise show as "-0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

double masUno(double value) {
    return value + 1;
}

std::optional<double> menosUno(double value) {
    if (value < 1)
        return std::nullopt;
    return value - 1;
}

} // namespace orders
