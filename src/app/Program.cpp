#include "app/Program.h"

#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/DataPath.h"
#include "base/Home.h"
#include "base/InstanceLock.h"
#include "base/Platform.h"
#include "base/ProgramEnd.h"
#include "db/Cancel.h"
#include "db/Transaction.h"
#include "documents/Ticket.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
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
std::atomic<bool> gCierreEmpezado{false};

void endFromOutside(TfrmOrdenes& o) {
    base::setEndRequested();
    gCierreEmpezado = true;
    try {
        o.SecuenciaCierre();
    } catch (...) {
        quietly(std::current_exception());
    }
    QCoreApplication::exit(0);
}

// On the watcher's thread, while the interface's thread has not ended the program: a call that
// waits for a row is cancelled (the close sequence then gives the terminal back); one that waits
// for a server that no longer answers is cut; a station that still does not end is ended.
void unblockForEnd(TfrmOrdenes& o, int seconds) {
    base::setEndRequested();
    if (seconds < 6) {
        // Only while the request waits for the event loop: a close sequence under way is left alone.
        if (!gCierreEmpezado)
            db::cancelOperation(o.ibBd);
    } else if (seconds < 9) {
        db::abortConnection(o.ibBd);
    } else {
        std::fputs("Zorvan Velquor: la estación no terminó a tiempo; se termina sin cerrar.\n", stderr);
        std::_Exit(3);
    }
}

// The interface's thread beats every second; a beat missing for longer than any call may
// honestly take (every wait for a row ends at the lock time-out) means a call waits for a server
// that does not answer (a pulled cable): the connection is cut on this side, the call fails as a
// lost connection and the station offers to reconnect.
class Latido {
public:
    Latido(TfrmOrdenes& o, int limiteSegundos) : o_(o), limite_(limiteSegundos) {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, [this] { ultimo_ = ahora(); });
        ultimo_ = ahora();
        timer_.start();
        hilo_ = std::thread([this] { vigilar(); });
    }
    ~Latido() {
        {
            const std::lock_guard lock(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
    }
    Latido(const Latido&) = delete;
    Latido& operator=(const Latido&) = delete;

private:
    static qint64 ahora() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void vigilar() {
        std::unique_lock lock(m_);
        qint64 cortado = -1;
        while (!cv_.wait_for(lock, std::chrono::seconds(1), [this] { return fin_; })) {
            const qint64 u = ultimo_;
            if (ahora() - u > limite_ && cortado != u) {
                cortado = u; // once per stall
                std::fputs("Zorvan Velquor: el servidor no responde; se corta la conexión.\n", stderr);
                db::abortConnection(o_.ibBd);
            }
        }
    }
    TfrmOrdenes& o_;
    const int limite_;
    QTimer timer_;
    std::atomic<qint64> ultimo_{0};
    std::thread hilo_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
};

// A station folder the user may not write (or that cannot be made): the program could keep
// nothing, not even its lock.
void sinCarpeta(const QString& carpeta) {
    ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                   QStringLiteral("No se puede escribir en la carpeta de la estación %1.\n"
                                  "Su usuario debe pertenecer al grupo zorvan-velquor.")
                       .arg(QDir::toNativeSeparators(carpeta)));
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
    loadQtTranslations(a);

    // An installed program whose user may not write the station folder could keep nothing.
    if (base::Home::installed() && !QFileInfo(base::Home::folder()).isWritable()) {
        sinCarpeta(base::Home::folder());
        return 1;
    }

    base::InstanceLock lock;
    if (!lock.tryLock()) {
        if (lock.held())
            ui::messageBox(QMessageBox::NoIcon, QStringLiteral("Zorvan Velquor"),
                           QStringLiteral("LA APLICACION YA ESTA ABIERTA"));
        else
            sinCarpeta(lock.folder());
        return 1;
    }

    // The embedded engine checks no password: only the demo and a build tree may use it.
    if (args.contains(QStringLiteral("--embedded"))) {
        if (base::Home::installedProgram())
            ui::messageBox(
                QMessageBox::Warning, QStringLiteral("Zorvan Velquor"),
                QStringLiteral("El programa instalado no acepta la opción --embedded: las bases de "
                               "datos se abren a través del servidor de Firebird, que comprueba "
                               "el usuario y la contraseña."));
        else
            base::setEmbeddedEngine(true);
    }

    // Whatever the home, the defaults it lacks; after the lock, so that a refused start touches nothing.
    if (!base::Home::seedDefaults()) {
        ui::messageBox(QMessageBox::Warning, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("No se pudieron copiar los archivos predeterminados (plantillas del "
                                      "ticket) a la carpeta de la estación %1.")
                           .arg(QDir::toNativeSeparators(base::Home::folder())));
    }

    db::Transaction::setLockTimeout(base::ConfigIni().esperaBloqueo());
    ui::applyTheme(a);
    // The ticket templates' own functions, for every report the program runs.
    documents::registrarFuncionesTicket();
    struct QuitarFunciones {
        ~QuitarFunciones() { documents::quitarFuncionesTicket(); }
    } quitarFunciones;

    try {
        Screens screens;
        TfrmOrdenes& ordenes = screens.frmOrdenes();
        base::platform::watchEndRequests(
            &ordenes, [&ordenes] { endFromOutside(ordenes); },
            [&ordenes](int seconds) { unblockForEnd(ordenes, seconds); });
        const ExitGuard guard(ordenes);
        // Longest honest call: a wait for a row (the lock time-out) and the answer after it.
        const Latido latido(ordenes, db::Transaction::lockTimeout() + 15);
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
