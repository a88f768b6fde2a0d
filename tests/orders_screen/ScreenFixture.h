#pragma once

#include "db/Database.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "orders/screen/PantallaOrden.h"
#include "staff/sellers/TfrmPassVendedor.h"
#include "staff/sellers/TfrmVendedores.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// A copy of the demo company with the module installed, one terminal, a small catalogue in
// two folders and thirty sellers (ids from 910000 on), shared by the group.
namespace scrtest {

inline constexpr int kTerminal = 910001;
inline constexpr int kLista = 910001;
inline constexpr int kRolBoton = 910001;
inline constexpr int kIva = 910001;        // 16 %
inline constexpr int kLineaCafes = 910001; // the walk-in customer's 10 % line
inline constexpr int kLineaPan = 910002;

// Articles; every one carries 16 % tax.
inline constexpr int kCafe = 910101;    // 100.00 -> 116.00, 10 % off for the walk-in customer; key CAFE
inline constexpr int kConcha = 910102;  // 43.10 -> 50.00; key CONCHA
inline constexpr int kJugo = 910103;    // 30.00 -> 34.80; key JUGO
inline constexpr int kPaquete = 910106; // a kit, 150.00 -> 174.00; key PAQ
// GEMELO is the key of two articles; BAJA is an article of status 'B'.

inline const QString kFolderBebidas = QStringLiteral("Bebidas"); // café, jugo, paquete (first)
inline constexpr int kFolderBebidasId = 910201;
inline const QString kFolderPan = QStringLiteral("Panadería"); // concha

inline constexpr int kMostrador = 910301; // the walk-in customer
inline const QString kNombreMostrador = QStringLiteral("Mostrador pantalla");

// Thirty sellers, all active for the module with password 1000 + n (n = 1..30); the
// first by name is kAdriana.
inline constexpr int kPrimerVendedor = 910401;
inline constexpr int kNumVendedores = 30;
inline constexpr int kAdriana = 910401; // password 1001

const zvtest::DataFolder& company();

struct Opciones {
    bool usaClaveVendedor = false;
    bool calculaDscto = true;
    bool botonesConClave = false;
};

// One station: its connection, main transaction, order core, dialogs and the order screen in
// a window of its own, bound to the terminal and started up as the main window does it.
struct Estacion {
    explicit Estacion(Opciones o = {}, QSize ventana = QSize(1024, 768));
    ~Estacion();

    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> trans;
    std::unique_ptr<orders::TomaOrdenes> toma;
    TfrmMensaje frmMensaje;
    TfrmUnidades frmUnidades;
    TfrmNota frmNota;
    TfrmReferencia frmReferencia;
    TfrmVendedores frmVendedores;
    TfrmPassVendedor frmPassVendedor{frmMensaje};
    bool ordenesActivas = true;
    std::vector<OrdenGuardada> guardadas; // what "Guardar" handed to the document generator
    // What "Asignar Cliente" calls for the search dialog (left empty: the command does nothing).
    std::function<int(QString& nombre)> seleccionaCliente;
    // What "Buscar en catalogo" calls for the search dialog (left empty: the command does nothing).
    std::function<QString()> buscarCatalogo;
    std::unique_ptr<QWidget> ventana;
    PantallaOrden* p = nullptr;

    orders::OrdenTrabajo& orden() { return toma->orden(); }
};

// Reads through a connection and transaction of their own: what another station sees.
QVariantList column(const QString& sql);
QVariant scalar(const QString& sql);
// Reads inside a station's own transaction.
QVariant scalar(Estacion& s, const QString& sql);

} // namespace scrtest
