#pragma once

#include "db/Database.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/core/TomaOrdenes.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A copy of the demo company with the module installed and a small catalogue of its own
// (ids from 900000 on), shared by the group; every test opens its own stations on it.
namespace ordtest {

// Price list of the terminal, and a second one a customer buys at.
inline constexpr int kLista = 900001;
inline constexpr int kListaCliente = 900002;
// Key roles: the button key role and another one.
inline constexpr int kRolBoton = 900001;
inline constexpr int kRolOtro = 900002;

// Articles (price without tax; every one carries 16 % tax).
inline constexpr int kCafe = 900101;    // 100.00 -> 116.00; keys CAF, CAFG (button role), 750CAF (other)
inline constexpr int kPan = 900102;     // 43.10 -> 50.00; key PAN
inline constexpr int kBaja = 900103;    // status 'B'; key BAJA
inline constexpr int kGratis = 900104;  // price 0; key GRATIS
inline constexpr int kSinRol = 900105;  // key SINROL of the other role only
inline constexpr int kGemeloA = 900106; // key GEMELO, shared with kGemeloB
inline constexpr int kGemeloB = 900107;
inline constexpr int kDoble = 900108;   // key DOBLE under both roles
inline constexpr int kPaquete = 900109; // a kit, 150.00 -> 174.00; key PAQ
inline constexpr int kGalleta = 900110; // 10.00 -> 11.60; key GAL; 5 % from 2 units, 10 % from 3

// A kit in no folder, 120.00 -> 139.20 (100.00 in kListaCliente); key COMBO: one kCafe and two kPan, kPan
// exchangeable for kGalleta or kGemeloA.
inline constexpr int kCombo = 900701;

inline const QString kFolderTodo = QStringLiteral("OV Todo"); // every article above; first folder
inline const QString kFolderPan = QStringLiteral("OV Pan");   // kPan only

// The walk-in customer (10 % off kCafe's line of articles) and one with prices of its own
// (kCafe at 80.00, the rest from kListaCliente; 5 % off everything).
inline constexpr int kMostrador = 900301;
inline constexpr int kPreferente = 900302;
inline const QString kNombreMostrador = QStringLiteral("OV Mostrador");

inline constexpr int kVendedor = 900401;         // active for the module, password 1234
inline constexpr int kVendedorInactivo = 900402; // registered, not active
inline constexpr int kVendedorSinClave = 900403; // active, no password set
inline constexpr int kTerminal = 77;
// A line whose NOTAS is this refuses any new PRECIO_UNITARIO (a trigger of the test company).
inline const QString kNotaPrecioFijo = QStringLiteral("precio fijo");

// The group's database, made once.
const zvtest::DataFolder& company();

// How a test's station is set up.
struct AjustesEstacion {
    bool botonesConClave = false; // product buttons by key ("C") instead of by name ("N")
    bool calculaDscto = true;     // the terminal's CalculaDscto
};

// One station: its own connection, main transaction and order core, bound like a terminal.
struct Station {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> trans;
    std::unique_ptr<orders::TomaOrdenes> core;

    explicit Station(AjustesEstacion a = {});
    orders::OrdenTrabajo& orden() { return core->orden(); }
    orders::Estacion& est() { return core->estacion(); }
};

// Reads through a connection and transaction of their own: what another station sees.
QVariantList column(const QString& sql);
QVariant scalar(const QString& sql);
// Reads inside a station's own transaction.
QVariant scalar(Station& s, const QString& sql);

// A line's stored column, inside the station's transaction.
QVariant lineColumn(Station& s, int lineId, const QString& column);

// A decimal written as text: dec("104.40").
inline db::Decimal dec(const char* texto) {
    return db::Decimal::parse(QString::fromLatin1(texto)).value();
}

} // namespace ordtest
