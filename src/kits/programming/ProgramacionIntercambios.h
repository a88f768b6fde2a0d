#pragma once

#include "db/Query.h"
#include "db/Transaction.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace kits {

// An article as the programming lists show it.
struct FilaArticulo {
    QString clave; // empty when it has none
    QString nombre;
    int articuloId = 0;
};

// One component row of a kit (JUEGOS_DET).
struct FilaComponente {
    QString clave; // the key the kit definition names
    double unidades = 0;
    QString nombre;
    int componenteId = 0;
};

// Adds (kit, component, substitute) unless it is programmed already, in `q`'s transaction,
// and says whether it added it. A row that another station adds at the same moment is taken as
// programmed: the unique index refuses the second one, and that is no error for the user.
bool insertaIntercambio(db::Query& q, int articuloId, int componenteId, int intercambioId);

// Kits that can be programmed: active non-stock kit articles whose name holds `filtro`.
std::vector<FilaArticulo> Juegos(db::Database& db, db::Transaction& tr, const QString& filtro);

// The programming of one kit: its components, the current component and its substitutes, in the
// screen's own transaction. Removing and copying commit at once.
class ProgramaJuego {
public:
    explicit ProgramaJuego(db::Database& db);
    ProgramaJuego(const ProgramaJuego&) = delete;
    ProgramaJuego& operator=(const ProgramaJuego&) = delete;

    // Rolls the transaction back and starts it again, reads the kit's components and makes the
    // first one current (or `componenteId` when the kit still lists it).
    void Cargar(int articuloId, int componenteId = 0);
    // Makes a component current and reads its substitutes.
    void SeleccionaComponente(int componenteId);

    int articulo() const { return articulo_; }
    int componente() const { return componente_; }
    const std::vector<FilaComponente>& componentes() const { return componentes_; }
    const std::vector<FilaArticulo>& intercambios() const { return intercambios_; }

    // Removes one substitute of the current component, commits and reloads the kit keeping the
    // current component.
    void EliminaIntercambio(int intercambioId);
    // Copies the current component's substitutes to every other kit holding the component,
    // keeping what those kits have; commits and reloads. Returns the rows added.
    int CopiarATodos();

    db::Transaction& transaccion() { return tr_; }

private:
    void leeIntercambios();

    db::Database& db_;
    db::Transaction tr_;
    int articulo_ = 0;
    int componente_ = 0;
    std::vector<FilaComponente> componentes_;
    std::vector<FilaArticulo> intercambios_;
};

// The article search that adds substitutes to one component of one kit. Searches read in a
// transaction of their own, started anew for each search; each added substitute is committed
// in the write transaction.
class BusquedaCatalogo {
public:
    enum class Modo { Clave, Nombre };

    explicit BusquedaCatalogo(db::Database& db);

    void Cargar(int articuloId, int componenteId);
    int articulo() const { return articulo_; }
    int componente() const { return componente_; }

    // The text followed by "%"; anywhere: "%" + text + "%".
    static QString Patron(const QString& texto, bool cualquierPos);
    std::vector<FilaArticulo> Buscar(Modo modo, const QString& texto, bool cualquierPos);
    // The last search's text was longer than the column it searches: nothing can match it.
    bool demasiadoLarga() const { return demasiadoLarga_; }
    // Adds the article as a substitute unless it is programmed already; neither the kit nor the
    // component itself is ever added. Returns whether a row was added.
    bool AgregarIntercambio(int intercambioId);

private:
    db::Database& db_;
    db::Transaction lectura_;
    db::Transaction escritura_;
    int articulo_ = 0;
    int componente_ = 0;
    bool demasiadoLarga_ = false;
};

} // namespace kits
