#pragma once

#include "db/Query.h"
#include "db/RowSet.h"

#include <QString>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace kits {

// A substitute button of the selection dialog.
struct Sustituto {
    QString boton; // the button's text: the article's name, or a key of the button key role
    int idArt = 0;
};

// The selection dialog's data for one component of one kit line: the substitutes, the rows
// already chosen (held edits applied at once after every action) and the units they hold.
// Everything runs in the main transaction.
class SeleccionIntercambio {
public:
    enum class Cierre { Faltan, Excede, Completo };

    SeleccionIntercambio(db::Database& db, db::Transaction& tr);
    SeleccionIntercambio(const SeleccionIntercambio&) = delete;
    SeleccionIntercambio& operator=(const SeleccionIntercambio&) = delete;

    // Button mode of the terminal (BOTONES): "C" shows keys of the given key role.
    void setBotones(const QString& modo, int rolClave);

    // Remembers component and line, required units = Unidades x UniPrincipal, reads the
    // substitutes and the chosen rows.
    void Carga(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades, double UniPrincipal);

    int componente() const { return componente_; }
    int detalle() const { return detalle_; }
    double requeridas() const { return requeridas_; }
    const std::vector<Sustituto>& sustitutos() const { return sustitutos_; }

    // The chosen rows: NARTICULO, the table's columns, TNOTA.
    db::RowSet& renglones() { return renglones_; }
    int numRenglones() const { return renglones_.rowCount(); }
    int renglonDe(int artId) const; // -1 when the article has no row
    int articulo(int row) const;
    double unidades(int row) const;

    // Units held by the component's rows, leaving out article IgnoraID's row unless it is 0.
    double UnidadesSeleccionada(int IgnoraID);
    // Required units less all chosen units.
    double pendientes();

    // Adds units of an article: to its row when listed, otherwise a new row without a note.
    // Units that five decimals would store as 0 throw orders::CantidadInvalida (so does
    // FijaUnidades).
    void Agrega(double unidades, int artId);
    // One unit less; a row at 1 or less goes.
    void MenosUno(int row);
    void FijaUnidades(int row, double unidades);
    void QuitarNota(int row);
    // Stores what was edited in place (the note editor) and reopens the list.
    void Aplica();
    // Removes every row of the component, the base row too.
    void Inicializar();

    // How the chosen units compare with the required ones, at the stored scale.
    Cierre ReglaCierre();
    // The shortfall goes to the base row (added when listed, inserted otherwise).
    void CompletaBase();

    // Reopens the chosen rows.
    void ActualizaListado();

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::Query selRenglones_;
    db::Query selUnidades_;
    QString modo_;
    int rolClave_ = 0;
    int componente_ = 0;
    int detalle_ = 0;
    double requeridas_ = 0;
    std::vector<Sustituto> sustitutos_;
    db::RowSet renglones_;
};

} // namespace kits
