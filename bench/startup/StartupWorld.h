#pragma once

#include <QString>

// The databases and local files a station needs to start: devdb's ERP at a catalogue size,
// the module installed, one terminal on the ERP's own register, cashier and price list names,
// a big folder first (a twentieth of the catalogue, up to 5,000 buttons: 50 at 1,000 articles,
// 5,000 at 100,000) and a few small ones after it.
namespace benchstartup {

struct World {
    int articles = 0;
    QString dataDir;  // "/abs/startup-N/" as the server sees it (trailing separator)
    QString database; // "localhost:/abs/startup-N/DEMO.fdb"
    int terminalId = 0;
    int folders = 0;
    int bigFolder = 0; // articles in the first folder
};

// Builds (or, with ZV_BENCH_REUSE set, reuses) the databases under `root`.
World prepareWorld(const QString& root, int articles);

// A station's own files: CONFIG.INI remembering the terminal in `home` (becomes base::Home)
// and the profile file "Servidor" under `programData` (becomes ZV_PROGRAMDATA).
void prepareStationFiles(const World& w, const QString& home, const QString& programData);

// Sets the terminal free again (a run that died leaves it in use).
void freeTerminal(const World& w);

} // namespace benchstartup
