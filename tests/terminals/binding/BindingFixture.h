#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "terminals/binding/Vinculacion.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The demo company with the module installed, three terminals of its own on registers made for
// them, and one station (connection, main transaction, general-purpose query, the message and
// selection screens and the binding) as the order screen holds them. A second connection looks
// at the database the way another station would.
namespace bindtest {

inline const QString kCajaA = QStringLiteral("PRUEBA CAJA A");
inline const QString kCajaB = QStringLiteral("PRUEBA CAJA B");
inline const QString kCajaC = QStringLiteral("PRUEBA CAJA C");

struct Sitio {
    QTemporaryDir home; // CONFIG.INI and Logo.jpg
    QString ruta;
    std::unique_ptr<db::Database> otra; // the other station
    int idA = 0, idB = 0, idC = 0;
    QString cajero, lista;

    // Builds everything; `grupo` names the database copy.
    explicit Sitio(const QString& grupo);

    QVariant valor(const QString& sql) const;
    void exec(const QString& sql) const;
    QString estatus(int id) const;
    int idCaja(const QString& nombre) const;
};

struct Estacion {
    std::unique_ptr<db::Database> ibBd;
    std::unique_ptr<db::Transaction> ibTrans;
    std::unique_ptr<db::Query> ibVarios;
    std::unique_ptr<TfrmMensaje> frmMensaje;
    std::unique_ptr<TfrmSelCaja> frmSelCaja;
    std::unique_ptr<terminals::Vinculacion> vinculo;

    explicit Estacion(const QString& ruta);
};

// Responders for the selection screen.
struct Eleccion {
    QString caja;                    // the register to choose
    bool tocarRecordar = false;      // tap the "Recordar" label once
    QStringList* lista = nullptr;    // records the list as shown
    bool* recordarAlAbrir = nullptr; // records the box as shown
    std::function<void()> antes;     // runs before "Aceptar" is tapped
};
void responderSelCaja(const Eleccion& e);
QStringList listaDe(TfrmSelCaja& f);
void elegir(TfrmSelCaja& f, const QString& caja);

} // namespace bindtest
