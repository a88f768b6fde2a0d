/*
 * Forward prefix search over one column of a row set.
 */
#include "folders/core/Localizar.h"

#include "db/RowSet.h"

namespace folders {

int localizarSiguiente(const db::RowSet& rows, const QString& column, int current, const QString& texto) {
    const int c = rows.columnIndex(column);
    if (c < 0)
        return current;
    // With current at -1 (no current row) the scan starts at row 0; an unknown column returns
    // current unchanged.
    for (int r = qMax(current + 1, 0); r < rows.rowCount(); ++r)
        if (rows.value(r, c).toString().startsWith(texto, Qt::CaseInsensitive))
            return r;
    return current;
}

} // namespace folders
