/*
 * Appends a file name to a data folder, converting only the name's separators to the folder's
 * style.
 */
#include "app/DataPath.h"

namespace app {

QString joinDataPath(const QString& folder, const QString& name) {
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    const int back = folder.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0 && back < 0)
        return folder + name;
    QString part = name;
    // The later separator wins: in "host:/a\b\" the backslash is last, so the name keeps
    // backslashes.
    if (slash > back)
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
    else
        part.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return folder + part;
}

} // namespace app
