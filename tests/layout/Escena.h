#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QWidget;
namespace db {
class Database;
}

// The station's screens filled with the longest texts the ERP allows, shown at 1024 x 768: one
// scene per screen (or per state of one). The tests measure each screen a scene shows; the
// shots program takes its picture.
namespace layout {

// What a scene does with each screen once it is filled and on screen.
using Mirar = std::function<void(QWidget& pantalla, const QString& nombre)>;

struct Escena {
    QString nombre;
    std::function<void(const Mirar&)> correr;
    // Cuts the scene accepts, by the start of their description, each with its reason beside the
    // scene: a limit the screen's fixed layout sets, not a fault.
    QStringList aceptados = {};
};

// A text of exactly `n` characters made of upper-case Spanish words, as the ERP's captures
// usually hold them (the widest ordinary text); `semilla` starts it at another word, so that
// the texts of one screen differ.
QString largo(int n, int semilla = 0);
// A connection (SYSDBA) to a copy of the demo company with the module installed, made once per
// process: where the column sizes are read.
db::Database& erp();

// The declared length of a text column: the longest text the database takes in it.
int largoDe(db::Database& d, const QString& tabla, const QString& columna);
int largoDe(const QString& baseDatos, const QString& tabla, const QString& columna);
// The same text at a column's length.
QString largoDe(db::Database& d, const QString& tabla, const QString& columna, int semilla);

// Queues a responder for the next modal: looks at it under `nombre`, then `despues` (closing it
// unless it says otherwise; by default the dialog is rejected).
void alMostrar(const Mirar& mirar, const QString& nombre, std::function<void(QDialog&)> despues = {});

// What went wrong inside a responder (a control not found, a query that failed): the dialog was
// closed and the scene goes on; the test fails on it.
QStringList& fallos();

// Every group's scenes.
std::vector<Escena> escenasDialogos();
std::vector<Escena> escenasInicio();
std::vector<Escena> escenasTerminales();
std::vector<Escena> escenasPersonal();
std::vector<Escena> escenasFolders();
std::vector<Escena> escenasBusquedas();
std::vector<Escena> escenasJuegos();
std::vector<Escena> escenasDocumentos();

} // namespace layout
