#pragma once

#include "catalogue/BuscadorCatalogo.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace catalogue {

// The result list of the catalogue search: CLAVE, ARTICULO and, for a row the key lookup
// would refuse, why. It shows only the newest search's rows and asks for the next page when
// the view reaches the end of what it has.
class ModeloCatalogo : public QAbstractTableModel {
public:
    enum Columna { Clave, Articulo, Estado, NumColumnas };

    explicit ModeloCatalogo(BuscadorCatalogo& buscador, QObject* parent = nullptr);

    // Empties the list and searches for `texto`.
    void Buscar(const QString& texto);
    // Empties the list; a search still running is stopped.
    void Vaciar();

    bool buscando() const { return buscando_; }
    // The text of the list's search (empty after Vaciar).
    const QString& texto() const { return texto_; }
    bool hayBusqueda() const { return busqueda_ != 0; }
    const QString& error() const { return error_; }
    const FilaCatalogo& fila(int row) const { return filas_.at(size_t(row)); }

    // After the first page (or the failure) of a search arrived.
    void alLlegar(std::function<void()> f) { alLlegar_ = std::move(f); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void pagina(quint64 busqueda, std::vector<FilaCatalogo> filas, bool fin);
    void fallo(quint64 busqueda, const QString& mensaje);
    void limpia(quint64 busqueda, const QString& texto);

    BuscadorCatalogo& buscador_;
    std::vector<FilaCatalogo> filas_;
    quint64 busqueda_ = 0;
    QString texto_;
    bool buscando_ = false; // waiting for a page
    bool fin_ = true;
    QString error_;
    std::function<void()> alLlegar_;
};

} // namespace catalogue
