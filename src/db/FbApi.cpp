/*
 * Hands out process-wide client-library interfaces, each created on first use, and turns a failed
 * status into db::Error. util and provider both ask master, so the first call of either also
 * fetches the master interface.
 */
#include "db/FbApi.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider() {
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

Error toError(const Firebird::IStatus* st, const QString& statement) {
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, const_cast<Firebird::IStatus*>(st));
    const ISC_STATUS* v = const_cast<Firebird::IStatus*>(st)->getErrors();
    const int sqlCode = int(isc_sqlcode(v));
    // A primary code is taken only when the vector opens with a GDS argument; any other start
    // leaves it 0.
    const long gds = (v && v[0] == isc_arg_gds) ? long(v[1]) : 0;
    // The server speaks Latin-1 on our connections; keep accents readable.
    return Error(QString::fromLatin1(buf).trimmed(), sqlCode, gds, statement);
}

void rethrow(const Firebird::FbException& e, const QString& statement) {
    throw toError(e.getStatus(), statement);
}

} // namespace db::fb
