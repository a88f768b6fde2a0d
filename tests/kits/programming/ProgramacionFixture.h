#pragma once

#include "db/Database.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>
#include <memory>

// A company with the module installed and kits of its own (ids from 930000 on). Every call of
// empresa() gives a new copy: the screens commit what they change.
namespace progtest {

// K1: C x1, D x1; C has the substitute X programmed.
inline constexpr int kK1 = 930001;
// K2: C x2; nothing programmed.
inline constexpr int kK2 = 930002;
// K3: C listed twice, and D; D has the substitute X programmed.
inline constexpr int kK3 = 930003;
// Kits the kit list never shows: given low, and a stock article.
inline constexpr int kKitBaja = 930004;
inline constexpr int kKitAlmacenable = 930005;

inline constexpr int kC = 930011;      // "ZQ Refresco", key ZQC (role 17)
inline constexpr int kClaveC = 930011; // the key ZQC, which K1 and K2 show for C
inline constexpr int kD = 930012;      // "ZQ Papas", no key
inline constexpr int kX = 930021;      // "ZQ Qzagua", keys ZQX1 (role 17) and AZQX (another role)
inline constexpr int kY = 930022;      // "ZQ Jugo", key ZQY (role 17)
inline constexpr int kW = 930023;      // "ZQ Té", key ZQW of another role only
inline constexpr int kB = 930024;      // "ZQ Qzagua baja", given low, key ZQB (role 17)

// A new copy of the company; returns its server path.
QString empresa();
std::unique_ptr<db::Database> conecta(const QString& database);

// "kit,component,substitute" of every programmed exchange of the fixture's kits, sorted
// (repeats kept).
QStringList programados(db::Database& d);
QString triple(int kit, int componente, int sustituto);

} // namespace progtest
