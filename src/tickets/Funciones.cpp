/*
 * Keeps the process-wide list of script functions in a function-local static vector that is
 * created on first use.
 */
#include "tickets/Funciones.h"

#include "db/Decimal.h"

#include <algorithm>

namespace tickets {

namespace {
std::vector<FuncionScript>& registro() {
    static std::vector<FuncionScript> r;
    return r;
}
} // namespace

void registrarFuncion(FuncionScript f) {
    // Removing by name first keeps names unique, so a second registration replaces the first.
    quitarFuncion(f.nombre);
    registro().push_back(std::move(f));
}

void quitarFuncion(const QString& nombre) {
    auto& r = registro();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const FuncionScript& f) { return f.nombre == nombre; }),
            r.end());
}

const std::vector<FuncionScript>& funciones() {
    return registro();
}

QVariant valorScript(const QVariant& valor) {
    // Exact decimals become doubles, the number type the script engine works with.
    if (valor.metaType() == QMetaType::fromType<db::Decimal>())
        return valor.value<db::Decimal>().toDouble();
    return valor;
}

} // namespace tickets
