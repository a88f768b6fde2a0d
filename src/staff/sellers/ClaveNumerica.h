#pragma once

#include <QString>

// A seller's password as typed on the numeric keypad: digits only, read as a 32-bit integer.
namespace staff {

struct ClaveLeida {
    enum class Estado { Vacia, Valida, FueraDeRango, NoNumerica };
    Estado estado = Estado::Vacia;
    int valor = -1;
};

// "007" reads as 7; more than 2147483647 is out of range (it could never be a stored password).
ClaveLeida leeClave(const QString& texto);

// The refusal shown for a number beyond the integer range.
inline const QString kClaveFueraDeRango =
    QStringLiteral("La clave no puede ser mayor que 2147483647. Escriba una clave más corta.");

} // namespace staff
