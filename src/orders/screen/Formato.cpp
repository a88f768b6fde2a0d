/*
 * Formats amounts through db::Decimal: currency with a "$ " prefix and two grouped decimals, and
 * plain numbers in shortest form.
 */
#include "orders/screen/Formato.h"

namespace orders {

QString moneda(const db::Decimal& valor) {
    return QStringLiteral("$ ") + valor.toGroupedString(2);
}

QString numero(const db::Decimal& valor) {
    return valor.toShortString();
}

} // namespace orders
