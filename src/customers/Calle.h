#pragma once

#include <QString>

namespace customers {

// The composed street text of an address (DIRS_CLIENTES.CALLE): the street, then " " and the
// exterior number, "-" and the interior number, " " and the colony, each only when given.
QString Calle(const QString& nombreCalle, const QString& exterior, const QString& interior,
              const QString& colonia);

} // namespace customers
