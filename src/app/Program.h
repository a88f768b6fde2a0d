#pragma once

class QCoreApplication;

namespace app {

class GuardedApplication;

// Qt's own texts in Spanish: the buttons of the system message boxes ("Aceptar", not "OK"),
// the print and colour dialogs. False when the translation files are not installed; the
// program then runs with Qt's English texts.
bool loadQtTranslations(QCoreApplication& app);

// The database client, and the embedded engine when it is used, install signal handlers and an
// exit-time clean-up of their own when they first attach. Called after attaching, this puts the
// station's end handling ahead of theirs again. Does nothing outside runProgram (tests).
void reclaimEndHandling();

// The whole program, from the single-instance lock to the close sequence; main() runs it.
// Command line: --home DIR (local files, see base::Home), --embedded (local data folders through the
// embedded engine, without a server: the demo; an installed program refuses it).
int runProgram(GuardedApplication& app);

} // namespace app
