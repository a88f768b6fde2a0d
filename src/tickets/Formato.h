#pragma once

#include "db/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// The formats a ticket template writes: numbers as "$#,0.00;-$#,0.00" (sections for positive,
// negative and zero values; '0' a digit always written, '#' a digit written when needed, ','
// thousands, '.' decimals, other characters as they stand) and dates as "d/mmm/yyyy h:nn"
// (d dd m mm mmm mmmm yy yyyy h hh n nn s ss; months in Spanish; text in quotes as it stands).
// Numbers are rounded in decimal, half away from zero: 2.675 in "0.00" is 2.68, -0.125 in "0.00"
// is -0.13. A double (an expression's result) counts as the shortest decimal text that reads
// back as it.
namespace tickets {

QString formatoNumero(const db::Decimal& valor, const QString& formato);
QString formatoNumero(double valor, const QString& formato);
QString formatoFecha(const QDateTime& valor, const QString& formato);

// A field or expression value as the ticket prints it: numbers and dates with `formato` when
// one is given; blank when zero if `vacioSiCero`. Null prints as nothing.
QString formatoValor(const QVariant& valor, const QString& formato, bool vacioSiCero);

} // namespace tickets
