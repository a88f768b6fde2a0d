#pragma once

#include <QString>

// How the order screen writes amounts, whatever the machine's locale.
namespace orders {

// Currency: "$ 1,234.50".
QString moneda(double valor);
// Shortest decimal form: 2, 1.5, 10.
QString numero(double valor);

} // namespace orders
