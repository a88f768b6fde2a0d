#pragma once

#include "kits/programming/ProgramacionIntercambios.h"

#include <QStringList>
#include <vector>

class QTableView;
class QWidget;

// The read-only, finger-sized lists of the programming screens.
namespace kits {

// A list with its column titles; rows are chosen whole.
QTableView* tablaProgramacion(const QString& nombre, const QStringList& titulos, QWidget* parent);
// Key and name of each article; the article id goes with the row (Qt::UserRole of column 0).
void llenaArticulos(QTableView* t, const std::vector<FilaArticulo>& filas);
// Key, name and units of each component.
void llenaComponentes(QTableView* t, const std::vector<FilaComponente>& filas);
// Each row as tall as its wrapped texts need at the columns' widths (at least a finger's height).
void ajustaFilas(QTableView* t);
// The current row, -1 when there is none.
int filaActual(const QTableView* t);

} // namespace kits
