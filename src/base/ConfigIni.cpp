/*
 * Reads and writes the station's CONFIG.INI keys through IniFile, and each getter supplies its
 * default when the key is missing or unreadable. Every setter sends its write through recordar,
 * which turns an AppError from IniFile into a line on the error output and a false return, so a
 * failed save never propagates. Section names are shared constants, so a getter and its setter
 * address the same section.
 */
#include "base/ConfigIni.h"

#include "base/AppError.h"
#include "base/Home.h"

#include <cstdio>

namespace base {
namespace {
const QString kConexion = QStringLiteral("Conexion");
const QString kTerminal = QStringLiteral("TERMINAL");
const QString kCualquierPos = QStringLiteral("CUALQUIER_POS");
const QString kBuscarCliente = QStringLiteral("BuscarCliente");

// Runs one write; only AppError is caught, so any other exception still reaches the caller.
template <class Escribir> bool recordar(Escribir escribir) {
    try {
        escribir();
        return true;
    } catch (const AppError& e) {
        std::fprintf(stderr, "Zorvan Velquor: %s\n", e.message().toLocal8Bit().constData());
        return false;
    }
}
} // namespace

ConfigIni::ConfigIni() : ini_(Home::configIni()) {}

QString ConfigIni::usuario() const {
    return ini_.readString(kConexion, QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
}
bool ConfigIni::setUsuario(const QString& v) const {
    return recordar([&] { ini_.writeString(kConexion, QStringLiteral("Usuario"), v); });
}

int ConfigIni::conexion() const {
    return ini_.readInteger(kConexion, QStringLiteral("Conexion"), 0);
}
bool ConfigIni::setConexion(int v) const {
    return recordar([&] { ini_.writeInteger(kConexion, QStringLiteral("Conexion"), v); });
}

int ConfigIni::esperaBloqueo() const {
    // A zero or negative value falls back to 10, and so does a non-number, since readInteger then
    // returns the default 10; EsperaBloqueo=-5 gives 10.
    const int v = ini_.readInteger(kConexion, QStringLiteral("EsperaBloqueo"), 10);
    return v > 0 ? v : 10;
}

int ConfigIni::empresa() const {
    return ini_.readInteger(kConexion, QStringLiteral("Empresa"), 0);
}
bool ConfigIni::setEmpresa(int v) const {
    return recordar([&] { ini_.writeInteger(kConexion, QStringLiteral("Empresa"), v); });
}

QString ConfigIni::empresaNombre() const {
    return ini_.readString(kConexion, QStringLiteral("EmpresaNombre"), QString());
}
bool ConfigIni::setEmpresaNombre(const QString& v) const {
    return recordar([&] { ini_.writeString(kConexion, QStringLiteral("EmpresaNombre"), v); });
}

// 0 doubles as "no terminal", so a missing key or a non-numeric ID reads as none.
int ConfigIni::terminalId() const {
    return ini_.readInteger(kTerminal, QStringLiteral("ID"), 0);
}
bool ConfigIni::setTerminalId(int v) const {
    return recordar([&] { ini_.writeInteger(kTerminal, QStringLiteral("ID"), v); });
}

bool ConfigIni::busquedaCualquierPos() const {
    return ini_.readBool(kCualquierPos, QStringLiteral("BUSQUEDA"), false);
}
bool ConfigIni::setBusquedaCualquierPos(bool v) const {
    return recordar([&] { ini_.writeBool(kCualquierPos, QStringLiteral("BUSQUEDA"), v); });
}

int ConfigIni::filtroCliente() const {
    return ini_.readInteger(kBuscarCliente, QStringLiteral("Filtro"), 0);
}
bool ConfigIni::setFiltroCliente(int v) const {
    return recordar([&] { ini_.writeInteger(kBuscarCliente, QStringLiteral("Filtro"), v); });
}

} // namespace base
