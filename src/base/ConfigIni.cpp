#include "base/ConfigIni.h"

#include "base/Home.h"

namespace base {
namespace {
const QString kConexion = QStringLiteral("Conexion");
const QString kTerminal = QStringLiteral("TERMINAL");
const QString kCualquierPos = QStringLiteral("CUALQUIER_POS");
const QString kBuscarCliente = QStringLiteral("BuscarCliente");
} // namespace

ConfigIni::ConfigIni() : ini_(Home::configIni()) {}

QString ConfigIni::usuario() const {
    return ini_.readString(kConexion, QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
}
void ConfigIni::setUsuario(const QString& v) const {
    ini_.writeString(kConexion, QStringLiteral("Usuario"), v);
}

int ConfigIni::conexion() const {
    return ini_.readInteger(kConexion, QStringLiteral("Conexion"), 0);
}
void ConfigIni::setConexion(int v) const {
    ini_.writeInteger(kConexion, QStringLiteral("Conexion"), v);
}

int ConfigIni::esperaBloqueo() const {
    const int v = ini_.readInteger(kConexion, QStringLiteral("EsperaBloqueo"), 10);
    return v > 0 ? v : 10;
}

int ConfigIni::empresa() const {
    return ini_.readInteger(kConexion, QStringLiteral("Empresa"), 0);
}
void ConfigIni::setEmpresa(int v) const {
    ini_.writeInteger(kConexion, QStringLiteral("Empresa"), v);
}

QString ConfigIni::empresaNombre() const {
    return ini_.readString(kConexion, QStringLiteral("EmpresaNombre"), QString());
}
void ConfigIni::setEmpresaNombre(const QString& v) const {
    ini_.writeString(kConexion, QStringLiteral("EmpresaNombre"), v);
}

int ConfigIni::terminalId() const {
    return ini_.readInteger(kTerminal, QStringLiteral("ID"), 0);
}
void ConfigIni::setTerminalId(int v) const {
    ini_.writeInteger(kTerminal, QStringLiteral("ID"), v);
}

bool ConfigIni::busquedaCualquierPos() const {
    return ini_.readBool(kCualquierPos, QStringLiteral("BUSQUEDA"), false);
}
void ConfigIni::setBusquedaCualquierPos(bool v) const {
    ini_.writeBool(kCualquierPos, QStringLiteral("BUSQUEDA"), v);
}

int ConfigIni::filtroCliente() const {
    return ini_.readInteger(kBuscarCliente, QStringLiteral("Filtro"), 0);
}
void ConfigIni::setFiltroCliente(int v) const {
    ini_.writeInteger(kBuscarCliente, QStringLiteral("Filtro"), v);
}

} // namespace base
