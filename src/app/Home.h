#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The folder of the station's local files (CONFIG.INI, Logo.jpg, ticket templates): the
// executable's folder, unless "--home DIR" or the environment variable ZV_HOME points elsewhere
// (tests and the demo). The single-instance lock does not depend on it.
class Home {
public:
    // Reads "--home DIR" / "--home=DIR" from the arguments, else ZV_HOME.
    static void init(const QStringList& arguments);
    // Tests set it directly.
    static void set(const QString& folder);

    static QString folder();
    static bool overridden();
    // A file beside the executable (or in the home folder).
    static QString file(const QString& name);
    static QString configIni() { return file(QStringLiteral("CONFIG.INI")); }
};

} // namespace app
