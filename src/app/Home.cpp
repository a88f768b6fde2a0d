/*
 * Holds the home folder in one process-wide string: init takes the first --home argument, else
 * ZV_HOME, and set stores it made absolute; while empty, folder falls back to the executable's
 * directory and overridden is false.
 */
#include "app/Home.h"

#include <QCoreApplication>
#include <QDir>

namespace app {
namespace {
QString gFolder;
}

void Home::init(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A final "--home" with no value after it is ignored, and the search goes on.
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            set(arguments.at(i + 1));
            return;
        }
        if (a.startsWith(QLatin1String("--home="))) {
            set(a.mid(7));
            return;
        }
    }
    const QString env = qEnvironmentVariable("ZV_HOME");
    if (!env.isEmpty())
        set(env);
}

void Home::set(const QString& folder) {
    gFolder = QDir(folder).absolutePath();
}

QString Home::folder() {
    if (!gFolder.isEmpty())
        return gFolder;
    return QCoreApplication::applicationDirPath();
}

bool Home::overridden() {
    return !gFolder.isEmpty();
}

QString Home::file(const QString& name) {
    return QDir(folder()).filePath(name);
}

} // namespace app
