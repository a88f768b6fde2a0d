#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colour text of COLOR_SELECCION: "$00BBGGRR" (blue, green, red in hexadecimal) or a
// colour name of the toolkit's standard table ("clRed"). Other stations may have written
// either form, so the reader takes both.
namespace schema {

// Names are matched without regard to case; "$" takes up to eight hexadecimal digits whose
// top byte must be 00 (other top bytes are system or palette colours, not plain RGB).
// Anything else: nullopt.
std::optional<QColor> colourFromText(const QString& text);

// A colour of the name table is written by its name, any other as "$00BBGGRR" in upper
// case. Alpha is ignored; an invalid colour gives an empty text.
QString colourToText(const QColor& colour);

} // namespace schema
