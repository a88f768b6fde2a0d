#pragma once

#include <QString>

// Folio shaping: pure text work, shared by the generator and the ticket's script function.
namespace documents {

// A register's raw folio text: its series followed by the counter in plain decimal.
// A missing series is empty; a missing counter counts as 0.
QString FolioCrudo(const QString& serie, qint64 consecutivo);

// Pads a raw folio to nine characters: zeros go after the leading non-digits (at most
// three of them), and only the letters a to z are upper-cased. Nine characters or more
// are only upper-cased.
QString JustificarFolio(const QString& folio);

} // namespace documents
