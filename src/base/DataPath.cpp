/*
 * Builds and classifies the data-folder strings the station hands to the database client.
 * joinDataPath gives an appended name the separator style of the last separator in the folder.
 * namesServer decides whether a folder carries a server prefix, and reachableFolder uses it, with
 * the process-wide flag set by setEmbeddedEngine, to prefix local folders with the local server.
 */
#include "base/DataPath.h"

namespace base {
namespace {
bool gEmbedded = false;
}

QString joinDataPath(const QString& folder, const QString& name) {
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    const int back = folder.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0 && back < 0)
        return folder + name;
    QString part = name;
    // The later separator wins: in "srv:/a\b\" the backslash comes last, so the name keeps
    // backslashes.
    if (slash > back)
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
    else
        part.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return folder + part;
}

bool namesServer(const QString& folder) {
    for (const char* scheme : {"inet://", "inet4://", "inet6://"})
        if (folder.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
#ifdef Q_OS_WIN
    // Named pipes and the local shared-memory protocol reach a server too; elsewhere these are
    // just odd file names.
    for (const char* scheme : {"wnet://", "xnet://", "\\\\"})
        if (folder.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
#endif
    if (folder.startsWith(QLatin1Char('/'))) // a POSIX path, whatever follows
        return false;
    int from = 0;
    if (folder.startsWith(QLatin1Char('['))) { // a numeric IPv6 address
        from = int(folder.indexOf(QLatin1Char(']')));
        if (from < 0)
            return false;
    }
    const int colon = int(folder.indexOf(QLatin1Char(':'), from));
    if (colon <= 0)
        return false;
    // A colon at index 1 after a letter is a drive ("C:\datos\"), not a server; in "SRV:C:\datos\"
    // the first colon is at 3.
    return !(colon == 1 && folder.at(0).isLetter());
}

QString reachableFolder(const QString& folder) {
    if (gEmbedded || namesServer(folder))
        return folder;
    return QLatin1String(kLocalServer) + QLatin1Char(':') + folder;
}

void setEmbeddedEngine(bool on) {
    gEmbedded = on;
}

bool embeddedEngine() {
    return gEmbedded;
}

} // namespace base
