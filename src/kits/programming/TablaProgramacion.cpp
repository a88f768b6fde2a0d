/*
 * Builds the read-only tables of the programming screens and fills them from article and component
 * rows. Each table owns a QStandardItemModel created with it, and the helpers below cast the
 * view's model back to that type, so they hold only for tables made by tablaProgramacion. A fill
 * first empties the model and then appends one row per entry, in vector order, keeping the id
 * under Qt::UserRole of column 0. It then sizes every row to its wrapped text. A column resize
 * reruns that sizing.
 */
#include "kits/programming/TablaProgramacion.h"

#include "ui/Theme.h"

#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

namespace kits {
namespace {

// Each cell refuses edits in the model itself, on top of the view's NoEditTriggers.
QStandardItem* celda(const QString& texto) {
    auto* i = new QStandardItem(texto);
    i->setEditable(false);
    return i;
}

// The cast assumes the model is the QStandardItemModel set by tablaProgramacion; a table given any
// other model would be misread here.
QStandardItemModel* modelo(const QTableView* t) {
    return static_cast<QStandardItemModel*>(t->model());
}

// Only rows go; the column titles stay. On an empty model removeRows(0, 0) does nothing.
void vacia(QTableView* t) {
    QStandardItemModel* m = modelo(t);
    m->removeRows(0, m->rowCount());
}

} // namespace

// The model is parented to the view, so it lives and dies with it; it starts with no rows and one
// column per title.
QTableView* tablaProgramacion(const QString& nombre, const QStringList& titulos, QWidget* parent) {
    auto* t = new QTableView(parent);
    t->setObjectName(nombre);
    auto* m = new QStandardItemModel(0, int(titulos.size()), t);
    m->setHorizontalHeaderLabels(titulos);
    t->setModel(m);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows start a finger tall, and ajustaFilas only ever raises a row from there.
    t->verticalHeader()->setDefaultSectionSize(ui::kButtonHeight);
    t->horizontalHeader()->setMinimumHeight(ui::kRowHeight);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAlternatingRowColors(true);
    // An article's name is read whole: wrapped, on a row as tall as it needs.
    t->setWordWrap(true);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The scroll bar keeps its place: rows sized to their names are never narrowed afterwards by a
    // scroll bar that the filled list brings.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A change in a column's width changes how names wrap, so after every column resize all rows
    // are sized again.
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, t, [t] { ajustaFilas(t); });
    return t;
}

// sizeHintForRow is called through a QAbstractItemView pointer, where it is public, and still
// reaches QTableView's override. A one-line row whose hint is below ui::kButtonHeight keeps that
// height; a name wrapped to three lines whose hint is above it gets the hint.
void ajustaFilas(QTableView* t) {
    const QAbstractItemView* vista = t;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        t->setRowHeight(r, std::max(ui::kButtonHeight, vista->sizeHintForRow(r)));
}

// Row i of the table is filas[i], so a caller can index its own vector with filaActual.
void llenaArticulos(QTableView* t, const std::vector<FilaArticulo>& filas) {
    vacia(t);
    QStandardItemModel* m = modelo(t);
    for (const FilaArticulo& f : filas) {
        QList<QStandardItem*> fila{celda(f.clave), celda(f.nombre)};
        fila.front()->setData(f.articuloId, Qt::UserRole);
        m->appendRow(fila);
    }
    ajustaFilas(t);
}

void llenaComponentes(QTableView* t, const std::vector<FilaComponente>& filas) {
    vacia(t);
    QStandardItemModel* m = modelo(t);
    for (const FilaComponente& f : filas) {
        // The locale's format with up to 15 significant digits and no trailing zeros: 2.0 shows as
        // 2, and 0.5 as 0,5 in a comma locale.
        auto* unidades = celda(QLocale().toString(f.unidades, 'g', 15));
        unidades->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QList<QStandardItem*> fila{celda(f.clave), celda(f.nombre), unidades};
        fila.front()->setData(f.componenteId, Qt::UserRole);
        m->appendRow(fila);
    }
    ajustaFilas(t);
}

// Reads the current index, not the selection, so a row can be current without being selected.
int filaActual(const QTableView* t) {
    const QModelIndex i = t->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace kits
