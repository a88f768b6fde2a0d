#include "base/AppError.h"

#include "db/Error.h"

#include <typeinfo>

namespace base {
namespace {
bool gEnd = false;

// Server codes that mean the connection itself is gone (server stopped, network down, database
// shut down): nothing will work again on it, which the server's own text does not say.
bool conexionPerdida(long gds) {
    static constexpr long kCodigos[] = {
        335544528L, // isc_shutdown
        335544648L, // isc_conn_lost
        335544721L, // isc_network_error
        335544726L, // isc_net_read_err
        335544727L, // isc_net_write_err
        335544741L, // isc_lost_db_connection
        335544856L, // isc_att_shutdown
    };
    for (long c : kCodigos)
        if (c == gds)
            return true;
    return false;
}
} // namespace

bool endRequested() {
    return gEnd;
}
void setEndRequested() {
    gEnd = true;
}

QString errorText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& x) {
        if (conexionPerdida(x.gdsCode()))
            return QStringLiteral(
                       "Se perdió la conexión con la base de datos. Lo que no se había guardado se "
                       "perdió; cierre el programa y vuelva a entrar.\n\n") +
                   x.message();
        // The server's own text is English and technical: say first, in the user's words, what
        // failed. The data layer's own messages and the errors that word their own sentence
        // (subclasses) are already written for the user.
        const bool delServidor = x.gdsCode() != 0 || x.sqlCode() != 0;
        if (delServidor && typeid(x) == typeid(db::Error))
            return QStringLiteral(
                       "La base de datos no pudo completar la operación. El servidor respondió:\n\n") +
                   x.message();
        return x.message();
    } catch (const AppError& x) {
        return x.message();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

} // namespace base
