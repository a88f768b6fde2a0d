/*
 * Checks at start-up that the terminals table, and then the folders table, each hold at least one
 * row, and turns the first empty one into a ConfigCheck for the caller to act on. SYSDBA is sent
 * to the matching screen. Any other user also gets a notice to log in as SYSDBA and is stopped.
 */
#include "schema/ValidarConfiguracion.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace schema {
namespace {

// Reuses one query for each check. Closing it before returning lets the next call reopen it.
bool hasRows(db::Query& q, const QString& sql) {
    q.clear();
    q.add(sql);
    q.open();
    const bool any = !q.eof();
    q.close();
    return any;
}

// Tells a missing piece and decides who may fix it.
ConfigCheck missing(const QString& what, bool sysdba, ConfigCheck::Outcome sysdbaOutcome) {
    ConfigCheck r;
    r.notices.push_back({what, QStringLiteral("Aceptar"), messages::MessageIcon::Information});
    if (sysdba) {
        r.outcome = sysdbaOutcome;
    } else {
        r.notices.push_back({QStringLiteral("Acceda con el usuario sysdba."), QStringLiteral("Aceptar"),
                             messages::MessageIcon::Error});
        r.outcome = ConfigCheck::Outcome::Stopped;
    }
    return r;
}

} // namespace

ConfigCheck ValidarConfiguracion(db::Database& ibBd, db::Transaction& ibTrans, const QString& user) {
    // A disconnected database yields the default ConfigCheck: no notices, outcome Stopped.
    if (!ibBd.connected())
        return {};
    ibTrans.restart();

    const bool sysdba = user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
    db::Query q(ibBd, ibTrans);
    // Terminals are checked first, so with both tables empty only the terminal notice appears.
    if (!hasRows(q, QStringLiteral("select * from zorvan_ovt_terminales")))
        return missing(QStringLiteral("Por favor configure al menos una terminal."), sysdba,
                       ConfigCheck::Outcome::ShowPreferences);
    if (!hasRows(q, QStringLiteral("select * from ZORVAN_OVT_FOLDERS")))
        return missing(QStringLiteral("Por favor configure al menos una Folder."), sysdba,
                       ConfigCheck::Outcome::ShowFolders);
    ConfigCheck r;
    r.outcome = ConfigCheck::Outcome::Ready;
    return r;
}

} // namespace schema
