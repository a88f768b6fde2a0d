#include "app/core/ConexionEmpresa.h"

#include "base/AppError.h"
#include "db/Error.h"

namespace app {

void ConexionEmpresa::abrir(const QString& path, const QString& usuario, const QString& pass,
                            const QString& empresa) {
    if (ibBd.connected()) {
        if (ibTrans.active())
            ibTrans.rollback();
        ibBd.close();
    }
    const QString user = usuario.toUpper();
    ibBd.setDatabaseName(path);
    ibBd.params().clear();
    ibBd.params() << QStringLiteral("user_name=") + user << QStringLiteral("password=") + pass
                  << QStringLiteral("lc_ctype=ISO8859_1");
    if (user != QLatin1String("SYSDBA"))
        ibBd.params() << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
    // A server that accepts the connection and then says nothing (a network gone silent) must not
    // keep "Reconectar" waiting for ever.
    ibBd.params() << QStringLiteral("connect_timeout=%1").arg(kEsperaConexion);
    ibBd.setSqlDialect(3);

    try {
        ibBd.open();
        ibTrans.start();
        // Ended whenever it holds nothing (no order open); whoever reads next starts it again.
        ibTrans.setAutoStart(true);
    } catch (const db::Error& e) {
        // The server could not open the file (missing, or a folder it cannot read): its English
        // "I/O error during open" tells the shop nothing; say which company and where.
        constexpr long kIoError = 335544344;   // isc_io_error
        constexpr long kIoOpenErr = 335544734; // isc_io_open_err: the failed call was open()
        if (e.has(kIoError) && e.has(kIoOpenErr))
            throw base::AppError(QStringLiteral("No se encontró la base de datos de la empresa «%1» en %2.")
                                     .arg(empresa, path),
                                 std::current_exception());
        throw;
    }
}

void ConexionEmpresa::reabrir() {
    ibBd.open();
}

bool ConexionEmpresa::hayTerminales() {
    ibVarios.clear();
    ibVarios.add(QStringLiteral("select first 1 1 from ZORVAN_OVT_TERMINALES"));
    ibVarios.open();
    const bool alguna = !ibVarios.eof();
    ibVarios.close();
    return alguna;
}

bool ConexionEmpresa::usaClaveVendedor() {
    ibVarios.clear();
    ibVarios.add(
        QStringLiteral("select VALOR_chr from ZORVAN_OVT_CONFIG  where CONFIGURACION='USA_CLAVE_VENDEDOR'"));
    ibVarios.open();
    const bool usa =
        !ibVarios.eof() && ibVarios.field(QStringLiteral("VALOR_chr")).asString() == QLatin1String("S");
    ibVarios.close();
    return usa;
}

void ConexionEmpresa::terminarOciosa() {
    if (!ocupada())
        return;
    try {
        for (db::Transaction* t : ibBd.activeTransactions())
            if (t != &ibTrans)
                t->rollback();
        if (ibTrans.active())
            ibTrans.commit();
    } catch (const db::Error& e) {
        if (e.connectionLost())
            throw;
        try {
            if (ibTrans.active())
                ibTrans.rollback();
        } catch (...) {
        }
    }
}

} // namespace app
