#pragma once

#include <QString>
#include <QStringList>

namespace base {

// The folder of the station's local files (CONFIG.INI, Logo.jpg, ticket templates): the
// executable's folder, unless "--home DIR" or the environment variable ZV_HOME points elsewhere
// (tests and the demo). An installed program (see defaultsFolder) uses the station folder
// instead, since it may not write beside itself. The single-instance lock does not depend on it.
class Home {
public:
    // Reads "--home DIR" / "--home=DIR" from the arguments, else ZV_HOME; else, when installed,
    // takes the station folder and fills in the default files it lacks.
    static void init(const QStringList& arguments);
    // Tests set it directly.
    static void set(const QString& folder);

    static QString folder();
    static bool overridden();
    static bool installed();
    // A file beside the executable (or in the home folder).
    static QString file(const QString& name);
    static QString configIni() { return file(QStringLiteral("CONFIG.INI")); }

    // "<prefix>/share/zorvan-velquor" for an executable in "<prefix>/bin": the installed
    // program's default files. Empty when the executable does not sit in such a layout.
    static QString defaultsFolder(const QString& executableFolder);
    // "zorvan-velquor" in the common application-data folder (/var/lib/zorvan-velquor).
    static QString stationFolder();
    // Copies into `folder` the files and folders of `defaults` that it lacks, writable by the
    // folder's group (the station's users); a file already there is never replaced.
    static void seed(const QString& defaults, const QString& folder);
};

} // namespace base
