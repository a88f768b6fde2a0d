#pragma once

#include "base/IniFile.h"

#include <QString>

namespace base {

// The station's CONFIG.INI (in the home folder), with every key it holds and its default.
// Each call opens the file and closes it again; nothing is remembered between calls.
// Every key is a choice remembered for the next time: a write that fails (a file another user
// made and this one may not replace) is said on the error output and returns false, and the
// station goes on; it never stops a start.
class ConfigIni {
public:
    // The file in the home folder (Home::configIni()).
    ConfigIni();
    explicit ConfigIni(const QString& path) : ini_(path) {}

    const QString& path() const { return ini_.path(); }
    const IniFile& file() const { return ini_; }

    // [Conexion] Usuario: the last user name typed at login.
    QString usuario() const;
    bool setUsuario(const QString& v) const;
    // [Conexion] Conexion: position of the last used profile in the login's list (0 = first).
    int conexion() const;
    bool setConexion(int v) const;
    // [Conexion] Empresa: position of the last chosen company in the sorted list.
    int empresa() const;
    bool setEmpresa(int v) const;
    // [Conexion] EmpresaNombre: short name of the last chosen company, written beside Empresa.
    // The list differs from user to user, so the name is what preselects; empty when none was
    // stored yet (an older file), and then Empresa's position is used.
    QString empresaNombre() const;
    bool setEmpresaNombre(const QString& v) const;
    // Seconds a statement waits for a row another station holds (Conexion/EsperaBloqueo, 10).
    int esperaBloqueo() const;
    // [TERMINAL] ID: the remembered terminal, 0 = none.
    int terminalId() const;
    bool setTerminalId(int v) const;
    // [CUALQUIER_POS] BUSQUEDA: "Palabra en cualquier posición" of the exchange article search.
    bool busquedaCualquierPos() const;
    bool setBusquedaCualquierPos(bool v) const;
    // [BuscarCliente] Filtro: customer search by key (0) or by name (1).
    int filtroCliente() const;
    bool setFiltroCliente(int v) const;

private:
    IniFile ini_;
};

} // namespace base
