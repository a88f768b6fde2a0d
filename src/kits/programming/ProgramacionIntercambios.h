#pragma once

#include "db/Query.h"
#include "db/Transaction.h"

#include <QString>
#include <functional>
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

// The kit list of "Artículos Tipo Juego/Kit": active non-stock kit articles whose name holds a
// filter, read in a transaction of its own that lives while the list is open.
class ListaJuegos {
public:
    explicit ListaJuegos(db::Database& db);
    ListaJuegos(const ListaJuegos&) = delete;
    ListaJuegos& operator=(const ListaJuegos&) = delete;

    // The list opens on what is stored now: its transaction starts anew.
    void abrir();
    // The kits whose name holds `filtro` in any letter case, read in the list's transaction
    // (started again when it had ended).
    const std::vector<FilaArticulo>& Consulta(const QString& filtro);
    const std::vector<FilaArticulo>& juegos() const { return juegos_; }
    // Forgets the rows and ends the transaction, which only read.
    void cerrar();

private:
    db::Transaction tr_;
    db::Query sel_;
    std::vector<FilaArticulo> juegos_;
};

// The editor of "Programar Intercambios": one kit's components, the current component and its
// substitutes, in a transaction of its own. Each change is saved when it is made (a substitute
// removed, the copy to every kit) and the kit read again, as the search saves each substitute it
// adds; the editor never holds unsaved work, so closing the screen only ends the transaction.
class ProgramacionIntercambios {
public:
    explicit ProgramacionIntercambios(db::Database& db);
    ProgramacionIntercambios(const ProgramacionIntercambios&) = delete;
    ProgramacionIntercambios& operator=(const ProgramacionIntercambios&) = delete;

    // Starts the transaction anew, reads the kit's components and makes the first one current
    // (or `componenteId` when the kit still lists it).
    void Cargar(int articuloId, int componenteId = 0);
    // Reads the kit again in a new transaction, keeping the current component: what another
    // screen saved meanwhile shows.
    void Actualiza() { Cargar(articulo_, componente_); }
    // Makes a component current and reads its substitutes.
    void SeleccionaComponente(int componenteId);

    int articulo() const { return articulo_; }
    int componente() const { return componente_; }
    const std::vector<FilaComponente>& componentes() const { return componentes_; }
    const std::vector<FilaArticulo>& intercambios() const { return intercambios_; }

    // Removes one substitute of the current component, saves and reads the kit again keeping
    // the current component.
    void EliminaIntercambio(int intercambioId);
    // Copies the current component's substitutes to every other kit holding the component,
    // keeping what those kits have; saves and reads again. Returns the rows added.
    int CopiarATodos();

    // Ends the transaction (rolled back: every change was saved when it was made).
    void descartar();

private:
    // Runs `cambio` in the transaction and commits it, then reads the kit again. A change that
    // fails leaves nothing of it behind: the transaction is rolled back and started again.
    void guarda(const std::function<void()>& cambio);
    void leeIntercambios();

    db::Transaction tr_;
    db::Query selComponentes_;
    db::Query selIntercambios_;
    db::Query delIntercambio_;
    db::Query selOtros_;
    db::Query insIntercambio_;
    int articulo_ = 0;
    int componente_ = 0;
    std::vector<FilaComponente> componentes_;
    std::vector<FilaArticulo> intercambios_;
};

// The article search that adds substitutes to one component of one kit. Searches read in a
// transaction of their own, started anew for each search; each added substitute is saved at
// once in the write transaction.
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
