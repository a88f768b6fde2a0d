#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QString>

namespace app {

// The station's one connection to the company database, its main transaction and the
// general-purpose query. The main window holds it and every screen borrows them; only this
// class starts, ends or abandons them.
class ConexionEmpresa {
public:
    ConexionEmpresa() = default;
    ConexionEmpresa(const ConexionEmpresa&) = delete;
    ConexionEmpresa& operator=(const ConexionEmpresa&) = delete;

    db::Database ibBd;
    db::Transaction ibTrans{ibBd};
    db::Query ibVarios{ibBd, ibTrans};

    // Seconds an attach waits for a server that does not answer.
    static constexpr int kEsperaConexion = 15;

    // Attaches to `path` as `usuario` (upper case, the ERP's role unless SYSDBA) and starts the
    // main transaction, which is ended whenever it holds nothing. An open connection is closed
    // first. Throws db::Error; a company file the server cannot open throws base::AppError that
    // names the company and the path.
    void abrir(const QString& path, const QString& usuario, const QString& pass, const QString& empresa);
    // Attaches again with the same parameters (after a lost connection).
    void reabrir();

    // The database's part of the close: with a bound terminal, `liberar` gives it back (it runs
    // in the main transaction and commits it); otherwise the main transaction is rolled back.
    // Then it detaches. Without a server it only lets go of its side. Throws what is not a lost
    // connection, after letting go.
    template <class Liberar> void cerrar(bool terminalLigada, Liberar&& liberar) {
        if (!ibBd.connected())
            return;
        try {
            if (terminalLigada)
                liberar();
            else if (ibTrans.active())
                ibTrans.rollback();
            ibBd.close();
        } catch (const db::Error& e) {
            ibBd.abandon();
            if (!e.connectionLost())
                throw;
        } catch (...) {
            ibBd.abandon();
            throw;
        }
    }

    // Between sales: a screen's transaction left open is rolled back (nothing anyone still wants)
    // and the main one committed; the next read starts it again. A failure that is not a lost
    // connection rolls the main one back; a lost connection is thrown.
    void terminarOciosa();
    // Whether the module has any terminal at all (none: the station cannot be bound).
    bool hayTerminales();
    // The module's setting USA_CLAVE_VENDEDOR: sellers choose with their password.
    bool usaClaveVendedor();

    // Whether any transaction is active on the connection.
    bool ocupada() const { return ibBd.connected() && !ibBd.activeTransactions().empty(); }
};

} // namespace app
