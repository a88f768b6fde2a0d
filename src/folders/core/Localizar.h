#pragma once

#include <QString>

namespace db {
class RowSet;
}

namespace folders {

// The row after `current` whose `column` begins with `texto`, letter case aside. The search
// runs towards the end and does not wrap; without a match the answer is `current`.
int localizarSiguiente(const db::RowSet& rows, const QString& column, int current, const QString& texto);

} // namespace folders
