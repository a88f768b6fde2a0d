/*
 * Keeps the rows of the newest catalogue search as a Qt table model, fed a page at a time by a
 * BuscadorCatalogo through the two callbacks set up in the constructor. Each search is known by
 * the number the searcher's Buscar returns. limpia resets the model to that number, and pagina and
 * fallo drop any callback carrying another number, so pages of a replaced search never mix in.
 * buscando_ marks a request still waiting: Buscar and fetchMore set it, and a page or a failure
 * clears it. While it is set, canFetchMore keeps the view from asking for a second page.
 */
#include "catalogue/ModeloCatalogo.h"

#include <QBrush>
#include <QColor>

namespace catalogue {

ModeloCatalogo::ModeloCatalogo(BuscadorCatalogo& buscador, QObject* parent)
    : QAbstractTableModel(parent), buscador_(buscador) {
    // Both callbacks carry the search number, so pagina and fallo can tell the current search from
    // older ones.
    buscador_.alPagina(
        [this](quint64 b, std::vector<FilaCatalogo> filas, bool fin) { pagina(b, std::move(filas), fin); });
    buscador_.alFallar([this](quint64 b, const QString& m) { fallo(b, m); });
}

void ModeloCatalogo::limpia(quint64 busqueda, const QString& texto) {
    // A reset, not a row removal: the view drops every index and its selection at once. fin_ set
    // to true keeps canFetchMore false until a caller says otherwise.
    beginResetModel();
    filas_.clear();
    busqueda_ = busqueda;
    texto_ = texto;
    fin_ = true;
    error_.clear();
    endResetModel();
}

void ModeloCatalogo::Buscar(const QString& texto) {
    // limpia runs before buscando_ and fin_ are set, so canFetchMore is false during the reset and
    // the view cannot ask for more while the first page is already requested.
    limpia(buscador_.Buscar(texto), texto);
    buscando_ = true;
    fin_ = false;
}

void ModeloCatalogo::Vaciar() {
    buscador_.Cancelar();
    // Number 0 means no search: pagina and fallo ignore it, and canFetchMore stays false.
    limpia(0, QString());
    buscando_ = false;
}

void ModeloCatalogo::pagina(quint64 busqueda, std::vector<FilaCatalogo> filas, bool fin) {
    if (busqueda != busqueda_ || busqueda == 0)
        return; // an older search: its rows are no longer wanted
    // Measured before the insert. It is true when this page lands on an empty list, including
    // after an earlier page that brought no rows.
    const bool primera = filas_.empty();
    if (!filas.empty()) {
        // Example: with 50 rows held and 25 arriving, the call is beginInsertRows({}, 50, 74).
        const int desde = int(filas_.size());
        beginInsertRows({}, desde, desde + int(filas.size()) - 1);
        filas_.insert(filas_.end(), std::make_move_iterator(filas.begin()),
                      std::make_move_iterator(filas.end()));
        endInsertRows();
    }
    fin_ = fin;
    // A later page also clears buscando_, which lets canFetchMore allow the next request.
    const bool avisa = buscando_ && primera;
    buscando_ = false;
    if (avisa && alLlegar_)
        alLlegar_();
}

void ModeloCatalogo::fallo(quint64 busqueda, const QString& mensaje) {
    if (busqueda != busqueda_ || busqueda == 0)
        return;
    error_ = mensaje;
    fin_ = true;
    // A failure notifies whenever a request was waiting, even after rows arrived. fin_ set to true
    // stops any further fetching.
    const bool avisa = buscando_;
    buscando_ = false;
    if (avisa && alLlegar_)
        alLlegar_();
}

int ModeloCatalogo::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(filas_.size());
}

int ModeloCatalogo::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NumColumnas;
}

QVariant ModeloCatalogo::data(const QModelIndex& index, int role) const {
    // rowCount() with no argument uses the invalid parent, so this also keeps fila(), which uses
    // at(), within range.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FilaCatalogo& f = fila(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Clave:
            return f.clave;
        case Articulo:
            return f.articulo;
        case Estado:
            return motivo(f.estado);
        default:
            return {};
        }
    }
    // Only unavailable rows get this fixed foreground; available rows use the view's default.
    if (role == Qt::ForegroundRole && !f.disponible())
        return QBrush(QColor(0x8a, 0x8a, 0x8a));
    return {};
}

QVariant ModeloCatalogo::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Clave:
        return QStringLiteral("Clave");
    case Articulo:
        return QStringLiteral("Artículo");
    case Estado:
        return QStringLiteral("No disponible");
    default:
        return {};
    }
}

// A row the key lookup would refuse cannot be chosen.
Qt::ItemFlags ModeloCatalogo::flags(const QModelIndex& index) const {
    // An unavailable row is neither enabled nor selectable, so a click cannot make it current.
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    return fila(index.row()).disponible() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ModeloCatalogo::canFetchMore(const QModelIndex& parent) const {
    // Only the top level has rows. No search, the last page reached, or a page already requested
    // each stop the view from asking.
    return !parent.isValid() && busqueda_ != 0 && !fin_ && !buscando_;
}

void ModeloCatalogo::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // Set before MasFilas, so a page delivered during the call is still taken as the answer to
    // this request.
    buscando_ = true;
    buscador_.MasFilas(busqueda_);
}

} // namespace catalogue
