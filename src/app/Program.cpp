#include "app/Program.h"

#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/DataPath.h"
#include "base/Home.h"
#include "base/InstanceLock.h"
#include "base/Platform.h"
#include "documents/Ticket.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

// The order screen while the program runs, for the end that comes through exit().
TfrmOrdenes* gOrdenes = nullptr;

void quietly(const std::exception_ptr& e) {
    std::fprintf(stderr, "Zorvan Velquor: %s\n", base::errorText(e).toLocal8Bit().constData());
}

// The toolkit calls exit() when the display connection is lost: the event loop never returns,
// so the close sequence runs here, ahead of the database client's and the embedded engine's
// own clean-up (see reclaimEndHandling).
void closeAtExit() {
    TfrmOrdenes* o = std::exchange(gOrdenes, nullptr);
    if (!o)
        return;
    try {
        o->SecuenciaCierre();
    } catch (...) {
        quietly(std::current_exception());
    }
}

class ExitGuard {
public:
    explicit ExitGuard(TfrmOrdenes& o) {
        gOrdenes = &o;
        std::atexit(closeAtExit);
    }
    ~ExitGuard() { gOrdenes = nullptr; }
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};

// Shutdown, end of the session, Ctrl+C: the close sequence, then every event loop ends, the
// modal ones included. Nobody may be there to answer a message box, so a failure of the
// sequence goes to the standard error only.
void endFromOutside(TfrmOrdenes& o) {
    base::setEndRequested();
    try {
        o.SecuenciaCierre();
    } catch (...) {
        quietly(std::current_exception());
    }
    QCoreApplication::exit(0);
}

} // namespace

void reclaimEndHandling() {
    if (!gOrdenes)
        return;
    base::platform::reclaimEndSignals();
    // Exit-time handlers run last registered first: the engine's, registered when it loaded,
    // would otherwise shut the connection down before the close sequence could use it.
    std::atexit(closeAtExit);
}

bool loadQtTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

int runProgram(GuardedApplication& a) {
    QCoreApplication::setApplicationName(QStringLiteral("Zorvan Velquor"));
    const QStringList args = QCoreApplication::arguments();
    base::Home::init(args);
    base::setEmbeddedEngine(args.contains(QStringLiteral("--embedded")));
    loadQtTranslations(a);

    // An installed program whose user may not write the station folder could keep nothing.
    if (base::Home::installed() && !QFileInfo(base::Home::folder()).isWritable()) {
        ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("No se puede escribir en la carpeta de la estación %1.\n"
                                      "Su usuario debe pertenecer al grupo zorvan-velquor.")
                           .arg(QDir::toNativeSeparators(base::Home::folder())));
        return 1;
    }

    base::InstanceLock lock;
    if (!lock.tryLock()) {
        ui::messageBox(QMessageBox::NoIcon, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("LA APLICACION YA ESTA ABIERTA"));
        return 1;
    }

    ui::applyTheme(a);
    // The ticket templates' own functions, for every report the program runs.
    documents::registrarFuncionesTicket();
    struct QuitarFunciones {
        ~QuitarFunciones() { documents::quitarFuncionesTicket(); }
    } quitarFunciones;

    try {
        Screens screens;
        TfrmOrdenes& ordenes = screens.frmOrdenes();
        base::platform::watchEndRequests(&ordenes, [&ordenes] { endFromOutside(ordenes); });
        const ExitGuard guard(ordenes);
        ordenes.showMaximized();
        const int rc = a.exec();
        // An orderly end from inside a command leaves the window open: the terminal still goes back.
        try {
            ordenes.SecuenciaCierre();
        } catch (...) {
            reportError(std::current_exception());
        }
        return rc;
    } catch (...) {
        reportError(std::current_exception());
        return 1;
    }
}

} // namespace app
