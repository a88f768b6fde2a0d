#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The formats a ticket template writes: numbers as "$#,0.00;-$#,0.00" (sections for positive,
// negative and zero values; '0' a digit always written, '#' a digit written when needed, ','
// thousands, '.' decimals, other characters as they stand) and dates as "d/mmm/yyyy h:nn"
// (d dd m mm mmm mmmm yy yyyy h hh n nn s ss; months in Spanish; text in quotes as it stands).
namespace tickets {

QString formatoNumero(double valor, const QString& formato);
QString formatoFecha(const QDateTime& valor, const QString& formato);

// A field or expression value as the ticket prints it: numbers and dates with `formato` when
// one is given; blank when zero if `vacioSiCero`. Null prints as nothing.
QString formatoValor(const QVariant& valor, const QString& formato, bool vacioSiCero);

} // namespace tickets
