#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace terminals {

// One column of the terminal grid and what it accepts.
struct ColumnaTerminal {
    const char* campo;  // column of ZORVAN_OVT_TERMINALES
    const char* titulo; // grid title
    const char* grupo;  // common heading over several columns, or nullptr
    enum Tipo { Caja, Cajero, ListaPrecios, Numero, Impresora } tipo;
    bool requerido;
    int minimo; // numbers only; minimo > maximo means no range
    int maximo;
    int largo; // texts only
};

inline constexpr std::array<ColumnaTerminal, 9> kColumnasTerminal{{
    {"CAJA", "Caja", nullptr, ColumnaTerminal::Caja, true, 0, -1, 50},
    {"CAJERO", "Cajero", nullptr, ColumnaTerminal::Cajero, false, 0, -1, 50},
    {"PRECIO_EMPRESA", "Lista de precios", nullptr, ColumnaTerminal::ListaPrecios, false, 0, -1, 50},
    {"PANEL_FLDR_FILA", "Filas", "Folder", ColumnaTerminal::Numero, true, 1, 5, 0},
    {"PANEL_FLDR_COLUMNA", "Col.", "Folder", ColumnaTerminal::Numero, true, 1, 9, 0},
    {"PANEL_PROD_FILA", "Fila", "Productos", ColumnaTerminal::Numero, true, 1, 9, 0},
    {"PANEL_PROD_COLUMNA", "Columnas", "Productos", ColumnaTerminal::Numero, true, 1, 9, 0},
    {"IMPRESORA", "Impresora", nullptr, ColumnaTerminal::Impresora, false, 0, -1, 400},
    // 0 prints no ticket; more than 9 copies of a ticket is a slip of the finger.
    {"NUM_COPIAS", "No.Copias", nullptr, ColumnaTerminal::Numero, false, 0, 9, 0},
}};

// The terminals of the company as the preferences screen edits them: every row of
// ZORVAN_OVT_TERMINALES, held in memory until guardar().
class Terminales {
public:
    Terminales(db::Database& db, db::Transaction& tr);

    // Reads every terminal in the screen's transaction; held edits are dropped.
    void abrir();
    db::RowSet& filas() { return filas_; }
    const db::RowSet& filas() const { return filas_; }

    // A new row at the end with its id from ZORVAN_OVT_ID.
    int nuevaFila();
    // Gives a row just appended (through a model) its id from ZORVAN_OVT_ID.
    void asignarId(int row);

    // A new row nothing was put into yet. Like a data-bound grid, it is dropped instead of
    // stored when the user leaves it.
    bool enBlanco(int row) const;

    // Empty when the row may be stored; otherwise the message that says which value is wrong.
    QString validar(int row) const;
    // First row that may not be stored (-1 when all may), with its message.
    int primeraInvalida(QString* mensaje) const;

    // Writes the held edits in the screen's transaction (the caller commits, then calls
    // confirmar()). A row that may not be stored stops it with db::Error, before anything is
    // written. The status is not written: it belongs to the stations that bind terminals.
    void guardar();
    // The screen's transaction committed what guardar() wrote.
    void confirmar();
    // After another station changed or held the rows: reads them again in the screen's
    // (fresh) transaction, keeping the held edits that do not collide with that change.
    db::RowSet::Refresh recargar();

    // What the grid's lookups and the general settings offer, read in the screen's transaction.
    // Without registers or cashiers no terminal can be stored.
    bool hayCajas();
    bool hayCajeros();
    QStringList nombresCajas();
    QStringList nombresCajeros();
    QStringList nombresListasPrecios();
    // The key roles by name: (name, ROL_CLAVE_ART_ID).
    QList<std::pair<QString, int>> rolesClaves();

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::RowSet filas_;
};

} // namespace terminals
