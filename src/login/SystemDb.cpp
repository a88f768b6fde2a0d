/*
 * Configures and opens short connections to the system database and lists the companies a user may
 * open. CompanyList::load closes any earlier connection, sets it up, opens it, reads through
 * companiesOf inside a read-only transaction and commits, closing the connection again if any step
 * throws. companiesOf runs two queries in turn on one query object: first the user's access flag
 * and id, then either every company or only the user's linked ones. It then sorts the names
 * through sortCompanies.
 */
#include "login/SystemDb.h"

#include "base/DataPath.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QCollator>
#include <algorithm>

namespace login {

void setupSystemDatabase(db::Database& db, const QString& dataFolder, const QString& user,
                         const QString& password) {
    db.setDatabaseName(base::joinDataPath(dataFolder, QStringLiteral("System\\Config.fdb")));
    db.params().clear();
    db.params() << QStringLiteral("user_name=") + user << QStringLiteral("password=") + password;
    db.setSqlDialect(3);
}

QStringList companiesOf(db::Database& db, db::Transaction& tr, const QString& user) {
    tr.ensureStarted();
    db::Query q(db, tr);
    // The name as a whole, not as a pattern: "_" and "%" are ordinary characters of a user name,
    // and a pattern could hand another user's rights over. Case is ignored, as the server does for
    // a user name typed without quotes.
    q.setSql(QStringLiteral(
        "select ACCESO_EMPRESAS,USUARIO_ID from USUARIOS  where upper(nombre) = upper(:C_Usuario)"));
    q.setParam(QStringLiteral("C_Usuario"), user);
    q.open();
    QString acceso;
    int usuarioId = 0;
    // When no user row matches, acceso stays empty and usuarioId stays 0, so a user other than
    // SYSDBA falls to the linked-companies query with id 0.
    if (!q.eof()) {
        acceso = q.field(QStringLiteral("ACCESO_EMPRESAS")).asString();
        usuarioId = q.field(QStringLiteral("USUARIO_ID")).asInteger();
    }
    q.close();

    q.clear();
    // SYSDBA is matched regardless of case and sees every company even without a USUARIOS row.
    if (acceso == QLatin1String("T") || user.toUpper() == QLatin1String("SYSDBA")) {
        q.setSql(QStringLiteral("select nombre_corto from empresas"));
    } else {
        q.setSql(QStringLiteral("select e.nombre_corto from empresas_usuarios eu left join empresas e "
                                "on(e.empresa_id =eu.empresa_id) where eu.usuario_id = :N_UsuarioID"));
        q.setParam(QStringLiteral("N_UsuarioID"), usuarioId);
    }
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.field(QStringLiteral("nombre_corto")).asString();
    q.close();
    sortCompanies(names);
    return names;
}

QStringList CompanyList::load(const Sesion& sesion) {
    // Closing first makes each load reconnect with the new session's credentials.
    close();
    try {
        setupSystemDatabase(db_, sesion.Ruta, sesion.Usuario, sesion.Pass);
        db_.open();
        db::Transaction tr(db_, db::Transaction::Isolation::ReadOnly);
        db::TransactionGuard reading(tr);
        QStringList names = companiesOf(db_, tr, sesion.Usuario);
        reading.commit();
        return names;
    } catch (...) {
        close();
        throw;
    }
}

void CompanyList::close() {
    db_.close();
}

void sortCompanies(QStringList& names) {
    // Spanish (Mexico) collation places accented letters and ñ where Spanish readers expect them.
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Mexico));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        // Names the collator finds equal, such as ones differing only in case, fall back to a
        // code-unit comparison, so "ABC" always sorts before "abc" whatever order the query
        // returned.
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace login
