#pragma once

#include <QString>

namespace login {

// What the login screen hands to the order screen.
struct Sesion {
    bool Conecto = false;
    QString Ruta; // data folder as the station opens it
    QString Usuario;
    QString Pass;
};

// What the company screen hands to the order screen.
struct EleccionEmpresa {
    bool SeleccionoEmpresa = false;
    QString Empresa;
};

} // namespace login
