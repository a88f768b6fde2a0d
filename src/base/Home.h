#pragma once

#include <QString>
#include <QStringList>

namespace base {

// The folder of the station's local files (CONFIG.INI, Logo.jpg, ticket templates): the
// executable's folder, unless "--home DIR" or the environment variable ZV_HOME points elsewhere
// (tests and the demo). An installed program (see defaultsFolder) uses the station folder
// instead, since it may not write beside itself. The single-instance lock does not depend on it
// (it lives in the station folder whatever the home).
// Whichever it is, the program fills it at start with the default files it lacks (seedDefaults).
class Home {
public:
    // Reads "--home DIR" / "--home=DIR" from the arguments, else ZV_HOME; else, when installed,
    // takes the station folder (made if missing).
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
    // Whether this executable is an installed program (it has such a defaults folder), as
    // opposed to a build tree's. Unlike installed(), a --home or ZV_HOME does not change it.
    static bool installedProgram();
    // The defaults this program copies into its home folder: the installed package's folder
    // beside an installed executable, else the copies built into the program.
    static QString defaults();
    // "zorvan-velquor" in the common application-data folder (/var/lib/zorvan-velquor).
    static QString stationFolder();
    // Copies into `folder` the files and folders of `defaults` that it lacks, writable by the
    // folder's group (the station's users); a file already there is never replaced. False when
    // something it lacked could not be put there.
    static bool seed(const QString& defaults, const QString& folder);
    // seed(defaults(), folder()).
    static bool seedDefaults();
};

} // namespace base
