#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace folders {

// Adds ERP articles to one folder: chosen one by one, or all the articles of chosen lines or
// line groups. Works in a transaction of its own on the shared connection, started by abrir()
// and rolled back by descartar() or when it ends; nothing is written before agregar(), and what
// it writes is committed together.
class AgregarArticulos {
public:
    enum class Tipo { Grupo, Linea, Articulo };

    explicit AgregarArticulos(db::Database& db);
    AgregarArticulos(const AgregarArticulos&) = delete;
    AgregarArticulos& operator=(const AgregarArticulos&) = delete;

    // Starts over for the folder `folderId`: finds which kinds the ERP has and answers the first
    // of them (articles are always offered). Loads no list.
    Tipo abrir(int folderId);
    bool abierto() const { return tr_.active(); }
    bool hayGrupos() const { return hayGrupos_; }
    bool hayLineas() const { return hayLineas_; }
    int folder() const { return folder_; }

    // Loads the list of a kind: line groups, lines, or the articles the folder does not hold yet.
    // Its ID is a group, line or article id, its DATO the name.
    void cargar(Tipo t);
    Tipo tipo() const { return tipo_; }
    db::RowSet& lista() { return lista_; }
    // The list row after `actual` whose name begins with `texto` (see localizarSiguiente).
    int localizar(int actual, const QString& texto) const;

    // Adds to the folder what the list rows `filas` stand for, in list order, and commits.
    // Answers what to tell the user: "SE AGREGARON n ARTICULOS" for each group or line. Half of a
    // choice is never kept: on a failure nothing is written, the list is read again and the
    // error is passed on.
    QStringList agregar(QList<int> filas);
    // Rolls back and forgets the list.
    void descartar();

    // What agregar() does for one group, one line (returning how many articles it added) or one
    // article, in the open transaction.
    int GrabarGrupos(int Identificador);
    int GrabarLineas(int Identificador);
    void GrabarArticulos(int Identificador);

private:
    bool hayFilas(const QString& sentencia);
    int grabarDe(const QString& sentencia, int id);

    db::Database& db_;
    db::Transaction tr_;
    db::RowSet lista_;
    Tipo tipo_ = Tipo::Grupo;
    int folder_ = 0;
    bool hayGrupos_ = false;
    bool hayLineas_ = false;
};

} // namespace folders
