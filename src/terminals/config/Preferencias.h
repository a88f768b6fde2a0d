#pragma once

#include "db/RowSet.h"
#include "db/Transaction.h"
#include "terminals/config/Generales.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace db {
class Database;
}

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

// The preferences screen's editor: every terminal of the company (ZORVAN_OVT_TERMINALES) and
// the module's general settings, in a transaction of its own on the shared connection. Edits
// are held in memory until guardar(); what was not saved is rolled back by descartar() or when
// the editor goes.
class Preferencias {
public:
    explicit Preferencias(db::Database& db);

    // What abrir() found: without registers or cashiers no terminal can be stored.
    enum class Apertura { Lista, SinCajas, SinCajeros };
    // Reads everything in a fresh transaction, dropping the held edits: the names the grid's
    // lists offer, the terminals (a company without any starts with one new row) and the
    // general settings.
    Apertura abrir();
    // Rolls back and forgets what was not saved.
    void descartar();
    // From abrir() until descartar(); a save whose transaction could not start again ends it too.
    bool abierta() const { return tr_.active(); }
    // The program ends: what was not saved is rolled back and the shared connection closed.
    void cerrarConexion();

    // --- what the grid's lists offer, as abrir() read them
    const QStringList& cajas() const { return cajas_; }
    const QStringList& cajeros() const { return cajeros_; }
    const QStringList& listasPrecios() const { return listas_; }
    // The key roles by name: (name, ROL_CLAVE_ART_ID), read now.
    QList<std::pair<QString, int>> rolesClaves();

    // --- the terminals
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

    // --- the general settings as the user leaves them
    const Generales& generales() const { return generales_; }
    void setGenerales(const Generales& g) { generales_ = g; }

    // What guardar() did.
    struct Resultado {
        enum class Tipo { Guardado, Invalida, Conflicto };
        Tipo tipo = Tipo::Guardado;
        int fila = -1;   // Invalida: the first row that may not be stored
        QString mensaje; // Invalida: which value is wrong; Conflicto: the notice for the user
    };
    // "ASIGNAR GENERALES": drops the blank new rows, checks the others, writes the settings and
    // the terminals and commits. Guardado: stored (abrir() shows it as stored). Invalida: nothing
    // written. Conflicto: another station changed or held what was being written; nothing was
    // stored, and the rows and settings are read again keeping the edits that do not collide.
    // Any other failure is passed on with every edit still held, for a later try.
    // The status is never written: it belongs to the stations that bind terminals.
    Resultado guardar();

private:
    Resultado recargarTrasConflicto(bool esperaAgotada);

    db::Database& db_;
    db::Transaction tr_;
    db::RowSet filas_;
    QStringList cajas_, cajeros_, listas_;
    Generales leidos_; // the settings as last read, to tell the user's changes
    Generales generales_;
};

} // namespace terminals
