#pragma once

#include "schema/Claves.h"

#include <QString>
#include <optional>

namespace db {
class Database;
class Transaction;
} // namespace db

// What users and sellers share about their secrets on the station's side.
namespace staff {

// The key the server compares for `texto`, derived with the stored salt of that user or seller;
// none when nothing is stored (such a one never passes).
std::optional<QString> derivarGuardada(db::Database& d, db::Transaction& t, schema::TipoClave tipo, int id,
                                       const QString& texto);

// "5 minutos", "1 minuto", "40 segundos": how long a locked user or seller still waits.
QString textoEspera(int segundos);

} // namespace staff
