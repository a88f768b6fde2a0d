#pragma once

#include "db/Database.h"
#include "db/Transaction.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

// A copy of the demo company with the module installed and kits of its own (ids from 910000
// on), shared by the group; every test works in its own main transaction and rolls it back.
namespace kittest {

// K: A x1 (no substitutes), B x2 (substitutes X and Y in K only).
inline constexpr int kKit = 910001;
// K2: B x1, nothing programmed in this kit.
inline constexpr int kKit2 = 910002;
// K3: C1 x1 (substitute Z), C2 x1 (none), C3 x1 (substitute X).
inline constexpr int kKit3 = 910003;
// K4: D x1 with 30 substitutes, more than one page of buttons.
inline constexpr int kKitMuchos = 910004;
// K5: no component rows at all.
inline constexpr int kKitVacio = 910005;

inline constexpr int kA = 910011, kB = 910012, kC1 = 910013, kC2 = 910014, kC3 = 910015, kD = 910016;
inline constexpr int kX = 910021, kY = 910022, kZ = 910023;
inline constexpr int kPrimerSustitutoD = 910100; // 910100 .. 910129
inline constexpr int kNoJuego = 910030;          // a plain article

// X has the keys XA1 and XB2 of the button key role, Y only a key of the other role.
inline constexpr int kRolBoton = 910001;
inline constexpr int kRolOtro = 910002;

// The database refuses a line of 7 units or with the key kClaveRechazada.
inline constexpr double kUnidadesRechazadas = 7;
inline const QString kClaveRechazada = QStringLiteral("KTFALLA");

const zvtest::DataFolder& company();

// The station's connection and main transaction (started; rolled back when it ends).
struct Conexion {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> tr;
    Conexion();
};

// A kit line of a working order, stored as AgregarPartida stores one; returns its id.
int lineaKit(Conexion& c, int kit, double unidades);
// One exchange row, written as the dialog writes it.
void ponRenglon(Conexion& c, int detalle, int componente, int articulo, double unidades,
                const QVariant& nota = QVariant());

using Renglones = std::map<std::pair<int, int>, double>; // (component, delivered article) -> units
// The line's exchange rows as stored, inside the station's transaction.
Renglones renglones(Conexion& c, int detalle);
QVariant nota(Conexion& c, int detalle, int componente, int articulo);
int cuentaRenglones(Conexion& c, int detalle);

// Components of a kit in the order the server gives them.
std::vector<int> componentes(Conexion& c, int kit);

} // namespace kittest

inline std::ostream& operator<<(std::ostream& os, const kittest::Renglones& r) {
    os << '{';
    for (const auto& [k, v] : r)
        os << " (" << k.first << ',' << k.second << ")=" << v;
    return os << " }";
}
