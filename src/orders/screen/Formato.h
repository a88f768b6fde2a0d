#pragma once

#include "db/Decimal.h"

#include <QString>

// How the order screen writes amounts, whatever the machine's locale: in decimal, rounded half
// away from zero.
namespace orders {

// Currency: "$ 1,234.50".
QString moneda(const db::Decimal& valor);
// Shortest decimal form: 2, 1.5, 10.
QString numero(const db::Decimal& valor);

} // namespace orders
