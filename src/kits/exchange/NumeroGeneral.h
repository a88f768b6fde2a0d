#pragma once

#include <QString>

namespace kits {

// A number as the exchange texts show it: no thousands separator, no trailing zeros, the
// system's decimal separator ("2", "0,5" or "0.5").
QString numeroGeneral(double value);

// Units are stored with five decimals: two amounts that agree there are the same amount, and
// what a product of doubles adds beyond that is noise.
double aEscalaUnidades(double value);

} // namespace kits
