#pragma once

#include <QString>
#include <optional>

namespace db {
class Query;
}

namespace terminals {

// The terminal this station bound in a company, kept in the station folder whatever
// "Recordar" says, with the server's id of the attachment that bound it. A run that ends in
// order removes it; one that finds it at start knows the terminal was left in use by this
// station's own earlier run (a crash, a lost connection, a power cut), not by another station.
class RegistroTerminal {
public:
    struct Registro {
        int terminalId = 0;
        qint64 conexion = 0; // CURRENT_CONNECTION of the run that bound it
    };

    RegistroTerminal(const QString& carpeta, const QString& empresa);

    std::optional<Registro> leer() const;
    void escribir(const Registro& r) const; // written whole or not at all
    void borrar() const;
    const QString& archivo() const { return archivo_; }

private:
    QString archivo_;
};

// At start, before the terminal is bound: a terminal left in use by this station's earlier run
// is set free again (only that one; other stations' terminals are not touched), and what is
// left of that run's attachment on the server is ended so that nothing it held stays locked.
// Returns the terminal freed (0 for none). Commits in the main transaction.
int recuperarTerminalPropia(db::Query& ibVarios, const RegistroTerminal& registro);

// After a reconnection: the terminal is this station's again ('U'), also when the server (or
// another station's recovery) set it free meanwhile; the earlier attachment is ended.
void retomarTerminal(db::Query& ibVarios, int terminalId, qint64 conexionAnterior);

} // namespace terminals
