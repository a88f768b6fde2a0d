/*
 * Reads the command line into Options and builds database names from it. parseOptions() walks the
 * arguments after the program name: two flags take no value, every other option takes the next
 * argument, and the first error or a help request ends the walk. After the walk it requires --dir,
 * requires an absolute folder when a host is given, turns the folder absolute and fills in the
 * password when none was given. databaseName() prefixes localPath() with "HOST:" only when a host
 * is set.
 */
#include "devdb/Options.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace devdb {

QString Options::localPath(const QString& relative) const {
    // Example: dir "/data" and "System/Config.fdb" give "/data/System/Config.fdb"; cleanPath also
    // removes doubled slashes and ".." parts.
    return QDir::cleanPath(dir + QLatin1Char('/') + relative);
}

QString Options::databaseName(const QString& relative) const {
    const QString path = localPath(relative);
    // Example: host "srv" gives "srv:/data/System/Config.fdb"; without a host the plain path is
    // returned.
    return host.isEmpty() ? path : host + QLatin1Char(':') + path;
}

QString usage() {
    return QStringLiteral(
        "Uso: devdb --dir CARPETA [--host SERVIDOR] [--user SYSDBA] [--password CLAVE]\n"
        "             [--articles N] [--customers N] [--sellers N] [--ready-norte]\n"
        "             [--erp-shape standard|reordered|strict[,...]]\n"
        "       devdb --dir CARPETA --host SERVIDOR --drop-erp-users\n"
        "Crea CARPETA/System/Config.fdb y las empresas DEMO, NORTE y SUR (bases de desarrollo).\n"
        "Sin --host usa el motor incrustado; con --host la carpeta debe ser absoluta y se crean\n"
        "los usuarios MARIA y JUAN en el servidor. --articles, --customers y --sellers fijan el\n"
        "tamaño de la empresa DEMO. --ready-norte deja NORTE lista para tomar pedidos: módulo\n"
        "instalado, terminales, folders, intercambios, usuario del módulo y claves de vendedores.\n"
        "--erp-shape reordered declara los procedimientos del ERP que la estación llama por nombre\n"
        "con sus parámetros en otro orden y una salida más cada uno; --erp-shape strict exige en\n"
        "cada cliente moneda, condición de pago, cobrador, zona y límite de crédito, y en su\n"
        "dirección estado, país y vía de embarque. Se combinan con comas: reordered,strict.\n"
        "Bases ya existentes se reemplazan.\n");
}

namespace {
// On a non-number or a negative value out is left as it was and false is returned.
bool takeCount(const QString& text, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0)
        return false;
    out = v;
    return true;
}
} // namespace

ParsedOptions parseOptions(const QStringList& arguments) {
    ParsedOptions r;
    Options& o = r.options;
    bool passwordGiven = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        // Help ends the walk at once, so later arguments are not checked and any error they hold
        // goes unreported.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            r.help = true;
            return r;
        }
        if (a == QLatin1String("--ready-norte")) {
            o.readyNorte = true;
            continue;
        }
        if (a == QLatin1String("--drop-erp-users")) {
            o.dropErpUsers = true;
            continue;
        }
        // An unknown option that is also the last argument is reported as missing its value, not
        // as unknown.
        if (i + 1 >= arguments.size()) {
            r.error = QStringLiteral("Falta el valor de %1").arg(a);
            return r;
        }
        const QString v = arguments.at(++i);
        bool ok = true;
        if (a == QLatin1String("--dir"))
            o.dir = v;
        else if (a == QLatin1String("--host"))
            o.host = v;
        else if (a == QLatin1String("--user"))
            o.user = v.toUpper();
        else if (a == QLatin1String("--password")) {
            o.password = v;
            passwordGiven = true;
        } else if (a == QLatin1String("--articles"))
            ok = takeCount(v, o.articles);
        else if (a == QLatin1String("--customers"))
            ok = takeCount(v, o.customers);
        else if (a == QLatin1String("--sellers"))
            ok = takeCount(v, o.sellers);
        else if (a == QLatin1String("--erp-shape")) {
            // Each --erp-shape resets both flags, so a later --erp-shape replaces an earlier one;
            // "standard" alone leaves both off, and an empty piece such as the one in "reordered,"
            // is refused.
            o.reorderedProcedures = false;
            o.requiredCustomerColumns = false;
            for (const QString& shape : v.split(QLatin1Char(','))) {
                if (shape == QLatin1String("reordered"))
                    o.reorderedProcedures = true;
                else if (shape == QLatin1String("strict"))
                    o.requiredCustomerColumns = true;
                else if (shape != QLatin1String("standard")) {
                    r.error = QStringLiteral("--erp-shape espera standard, reordered o strict: %1").arg(v);
                    return r;
                }
            }
        } else {
            r.error = QStringLiteral("Opción desconocida: %1").arg(a);
            return r;
        }
        // Only the count options can set ok to false.
        if (!ok) {
            r.error = QStringLiteral("%1 espera un número entero no negativo: %2").arg(a, v);
            return r;
        }
    }
    if (o.dir.isEmpty()) {
        r.error = QStringLiteral("Falta --dir");
        return r;
    }
    // Checked before the folder is made absolute, since a relative folder would be resolved
    // against the working directory of this machine.
    if (!o.host.isEmpty() && !QDir::isAbsolutePath(o.dir)) {
        r.error = QStringLiteral("Con --host la carpeta debe ser absoluta: %1").arg(o.dir);
        return r;
    }
    o.dir = QDir::cleanPath(QDir(o.dir).absolutePath());
    // An explicit --password is kept even when it is empty.
    if (!passwordGiven)
        o.password = sysdbaPasswordFromEnvironment();
    return r;
}

QString sysdbaPasswordFromEnvironment() {
    // An empty variable counts as unset.
    const QString env = qEnvironmentVariable("ZV_SYSDBA_PASSWORD");
    if (!env.isEmpty())
        return env;
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (f.open(QIODevice::ReadOnly)) {
        // Takes the value after ISC_PASSWORD=, with or without quotes, up to a quote or a blank;
        // the first matching line wins.
        static const QRegularExpression re(QStringLiteral("^ISC_PASSWORD=\"?([^\"\\s]*)\"?"));
        QTextStream in(&f);
        while (!in.atEnd()) {
            const auto m = re.match(in.readLine().trimmed());
            if (m.hasMatch())
                return m.captured(1);
        }
    }
    // Reached when the variable is empty and the file cannot be opened or has no matching line.
    return QStringLiteral("masterkey");
}

} // namespace devdb
