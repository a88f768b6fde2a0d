#pragma once

#include "base/AppError.h"
#include <QString>
#include <optional>
#include <stdexcept>

// Quantities typed on the units keypad: plain decimal text with a point, as the keypad types it.
namespace orders {

inline constexpr double kCantidadMaxima = 1e9;
// Units are stored with five decimals (NUMERIC(18,5)).
inline constexpr int kDecimalesUnidades = 5;

// Refusal of a quantity that is not a number or is out of range; the general error handler
// shows its text and the command that asked stops without changing anything.
class CantidadInvalida : public base::AppError {
public:
    CantidadInvalida();
    QString mensaje() const { return message(); }
};

// Digits with at most one decimal point ("3", "2.5", ".5", "4."), up to kCantidadMaxima.
// Anything else (empty, ".", two points, signs, exponents, letters) throws CantidadInvalida,
// and so does a quantity above 0 that five decimals would store as 0 ("0.000001").
double leeCantidad(const QString& text);

// A quantity above 0 that the units columns would store as 0 throws CantidadInvalida: it would
// turn into a line or an exchange row of no units.
void exigeCantidadGuardable(double value);

// Shortest plain decimal form: 2, 1.5, 0.25.
QString escribeCantidad(double value);

// One unit more / one unit less; less gives nothing when the value is below 1.
double masUno(double value);
std::optional<double> menosUno(double value);

} // namespace orders
