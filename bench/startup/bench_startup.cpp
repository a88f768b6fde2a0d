// Start-up of the real station, login to a ready order screen, and its memory: every screen
// created in an offscreen QApplication, the login and company screens answered through the
// modal seam, the order screen's start-up sequence against the local server. At 1,000 and
// 100,000 articles; memory in a fresh process of its own at each size. Then the shown order
// screen: a synthesized tap on a product button until the lines grid has painted the new line,
// and on a folder until its buttons are painted, beside the order core's own time for the same.
// Last "Reconectar": the station's attachment ended on the server with an order of a few lines
// open, from the tap on "Reconectar" (the server answers) to the order back on the screen.
//   ZV_BENCH_ROOT=folder bench_startup [articles...]     (ZV_BENCH_ITERATIONS starts, default 10)
#include "StartupWorld.h"
#include "StationRun.h"
#include "support/BenchEnv.h"

#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/Sentencias.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/RegistroTerminal.h"
#include "ui/Espera.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

using namespace benchstartup;

namespace {

constexpr double kTargetMs = 1000;
constexpr double kTargetMb = 150;
constexpr int kOrderLines = 20;
constexpr double kTargetRatio = 1.2;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kReconnectLines = 5;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double maxOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// VmRSS or VmHWM of this process, in MB.
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray k = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void checkQuiet() {
    if (!StationRun::unexpected().isEmpty())
        throw std::runtime_error("unexpected dialogs: " + StationRun::unexpected().join(',').toStdString());
}

// Child process: one station from scratch, resident set at each point. Prints one line.
int memoryChild(int argc, char** argv) {
    QApplication a(argc, argv);
    const double empty = statusMb("VmRSS");
    if (argc < 4)
        return 2;
    ui::applyTheme(a);
    QApplication::setQuitOnLastWindowClosed(false);
    base::Home::set(QString::fromLocal8Bit(argv[2]));
    qputenv("ZV_PROGRAMDATA", argv[3]);
    try {
        StationRun s;
        const double screens = statusMb("VmRSS");
        s.start(false);
        const double started = statusMb("VmRSS");
        s.openEveryFolder();
        const double folders = statusMb("VmRSS");
        s.takeOrder(kOrderLines);
        const double order = statusMb("VmRSS");
        checkQuiet();
        const double peak = statusMb("VmHWM");
        // What the biggest folder's buttons cost: a second grid of as many tiles.
        const int tiles = s.screens()
                              .frmOrdenes()
                              .pantalla()
                              .findChild<ui::TileGrid*>(QStringLiteral("dbBotones"))
                              ->count();
        ui::TileGrid grid;
        grid.setGridSize(4, 5);
        grid.resize(600, 500);
        QStringList texts;
        for (int i = 0; i < tiles; ++i)
            texts << QStringLiteral("ARTICULO DE PRUEBA %1").arg(i);
        grid.setTexts(texts);
        (void)grid.grab();
        const double grid5000 = statusMb("VmRSS") - order;
        std::printf("MEM %.1f %.1f %.1f %.1f %.1f %.1f %d %.1f\n", empty, screens, started, folders, order,
                    peak, tiles, grid5000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup --memory: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Runs the event loop after `act` until `w` has painted; milliseconds from before `act`.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) : w_(w) { w_->installEventFilter(this); }
    ~PaintWatch() override { w_->removeEventFilter(this); }
    template <class F> double time(F&& act) {
        QApplication::processEvents();
        seen_ = false;
        const double t0 = nowMs();
        act();
        while (!seen_) {
            // The call that delivers the paint returns once it has run.
            QApplication::processEvents();
            if (nowMs() - t0 > 10000)
                throw std::runtime_error("the screen did not paint");
        }
        return nowMs() - t0;
    }
    // The same in two steps: from arm() on, a paint counts; wait() runs the event loop until one
    // came and returns milliseconds since `t0`.
    void arm() { seen_ = false; }
    double wait(double t0) {
        while (!seen_) {
            QApplication::processEvents();
            if (nowMs() - t0 > 10000)
                throw std::runtime_error("the screen did not paint");
        }
        return nowMs() - t0;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            seen_ = true;
        return false;
    }

private:
    QWidget* w_;
    bool seen_ = false;
};

// Keeps a window's show event from its own handler while it lives.
class ShowSwallow : public QObject {
public:
    explicit ShowSwallow(QWidget* w) : w_(w) { w_->installEventFilter(this); }
    ~ShowSwallow() override { w_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Show; }

private:
    QWidget* w_;
};

// A finger on tile `i` (scrolled into view first), as the platform delivers it.
void fingerOn(ui::TileGrid* g, int i) {
    QWidget* w = g->widget();
    const QPointF at = g->tileRect(i).center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

struct ScreenTimes {
    std::vector<double> productTap, productCore; // tap -> new line painted; the core's line alone
    std::vector<double> bigFolderTap, bigFolderCore, smallFolderTap, smallFolderCore;
};

// The started station's order screen, shown at 1024x768 with an order open.
ScreenTimes measureScreen(StationRun& s, int n) {
    ScreenTimes r;
    TfrmOrdenes& o = s.screens().frmOrdenes();
    PantallaOrden& p = o.pantalla();
    // Shown without a second start-up: its first showing would run the sequence again.
    ShowSwallow swallow(&o);
    o.resize(1024, 768);
    o.show();
    QApplication::processEvents();
    p.pbtnNuevoClick();
    if (!p.toma().orden().abierta())
        throw std::runtime_error("Nuevo opened no order");
    const auto& folders = p.toma().folders().filas();
    const QString big = folders.at(0).nombre, small = folders.at(1).nombre;
    auto* dbBotonFldr = p.findChild<ui::TileGrid*>(QStringLiteral("dbBotonFldr"));
    auto* dbBotones = p.findChild<ui::TileGrid*>(QStringLiteral("dbBotones"));
    PaintWatch lines(p.findChild<QTableView*>(QStringLiteral("dbPedidos"))->viewport());
    PaintWatch buttons(dbBotones->widget());
    for (int i = 0; i < n; ++i) {
        // Folders: the small one, then the big one, then the small one again.
        dbBotonFldr->ensureTileVisible(1);
        r.smallFolderTap.push_back(buttons.time([&] { fingerOn(dbBotonFldr, 1); }));
        dbBotonFldr->ensureTileVisible(0);
        r.bigFolderTap.push_back(buttons.time([&] { fingerOn(dbBotonFldr, 0); }));
        double t0 = nowMs();
        p.toma().productos().CargarArticulos(small);
        r.smallFolderCore.push_back(nowMs() - t0);
        t0 = nowMs();
        p.toma().productos().CargarArticulos(big);
        r.bigFolderCore.push_back(nowMs() - t0);
        // The screen shows the big folder again, as the core has it.
        p.CargarArticulos(big);
        // Products: a tap on the screen, then the same through the core alone.
        const int tile = i % std::min(20, dbBotones->count());
        dbBotones->ensureTileVisible(tile);
        const int before = p.toma().orden().numLineas();
        r.productTap.push_back(lines.time([&] { fingerOn(dbBotones, tile); }));
        if (p.toma().orden().numLineas() != before + 1)
            throw std::runtime_error("the tap added no line");
        t0 = nowMs();
        p.toma().TocarProducto(tile);
        r.productCore.push_back(nowMs() - t0);
        if (p.toma().orden().numLineas() != before + 2)
            throw std::runtime_error("the order core added no line");
    }
    o.hide();
    return r;
}

// --- "Reconectar"

struct ReconnectTimes {
    double first = 0;              // the first reconnection of the station, not in the medians
    std::vector<double> total;     // the tap on "Reconectar" -> Reconectar returned, the order back
    std::vector<double> question;  // of which: the journal's question shown until answered (scripted)
    std::vector<double> painted;   // then until the lines grid has painted
    std::vector<double> cpu;       // client CPU, tap to return
    std::vector<double> stagedSum; // the staged runs, their stages added up
    std::vector<std::pair<const char*, std::vector<double>>> stages;
};

// The station's attachment ended on the server, as a restart or a dropped link ends it: the
// station's next call finds its connection gone.
void cutConnection(db::Database& sysdba, qint64 attachment) {
    db::Transaction t(sysdba);
    t.start();
    db::Query q(sysdba, t);
    q.setSql(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"));
    q.setParam(QStringLiteral("ID"), attachment);
    q.exec();
    const int n = q.rowsAffected();
    t.commit();
    if (n != 1)
        throw std::runtime_error("the station's attachment was not found on the server");
}

// A product tap after the cut: it fails on the lost connection, as the cashier's next tap would.
std::exception_ptr failingTap(PantallaOrden& p) {
    try {
        p.dbCampoClick(0);
    } catch (const db::Error& e) {
        if (e.connectionLost())
            return std::current_exception();
        throw;
    }
    throw std::runtime_error("a tap after the cut did not fail");
}

TfrmMensaje& mensaje(QDialog& d, const QString& starts) {
    auto* m = qobject_cast<TfrmMensaje*>(&d);
    if (!m || !m->findChild<QLabel*>(QStringLiteral("lblMensaje"))->text().startsWith(starts))
        throw std::runtime_error("unexpected dialog instead of: " + starts.toStdString());
    return *m;
}

// "Si" on the journal's question; `shown`/`answered` get the times.
void answerRecovery(double& shown, double& answered) {
    ui::pushResponder([&shown, &answered](QDialog& d) {
        TfrmMensaje& m = mensaje(d, QStringLiteral("Quedó una orden sin terminar"));
        shown = nowMs();
        m.findChild<QPushButton*>(QStringLiteral("pbtnSi"))->click();
        answered = nowMs();
    });
}

void checkRestored(TfrmOrdenes& o) {
    if (!o.ibBd.connected() || !o.toma().orden().abierta() || o.toma().orden().numLineas() != kReconnectLines)
        throw std::runtime_error("the order did not come back after Reconectar");
    if (ui::pendingResponders() != 0 || !ui::unexpectedModals().isEmpty())
        throw std::runtime_error("Reconectar did not ask what was expected");
}

// The whole path: the failed tap goes to the general error handler, which says the connection
// was lost; "Reconectar" is tapped; the journal's question is answered.
void reconnectWhole(TfrmOrdenes& o, db::Database& sysdba, PaintWatch& lines, ReconnectTimes& r, bool first) {
    cutConnection(sysdba, o.ibBd.attachmentId());
    const std::exception_ptr lost = failingTap(o.pantalla());
    double t0 = 0, c0 = 0, shown = 0, answered = 0;
    ui::pushResponder([&t0, &c0](QDialog& d) {
        TfrmMensaje& m = mensaje(d, QStringLiteral("Se perdió la conexión"));
        c0 = cpuMs();
        t0 = nowMs();
        m.findChild<QPushButton*>(QStringLiteral("pbtnSi"))->click(); // "Reconectar"
    });
    answerRecovery(shown, answered);
    lines.arm();
    app::reportError(lost);
    const double t1 = nowMs(), c1 = cpuMs();
    checkRestored(o);
    const double painted = lines.wait(t1);
    if (first) {
        r.first = t1 - t0;
        return;
    }
    r.total.push_back(t1 - t0);
    r.cpu.push_back(c1 - c0);
    r.question.push_back(answered - shown);
    r.painted.push_back(painted);
}

// The same steps Reconectar takes, called one by one and timed, after what ConexionPerdida does
// before its message.
void reconnectStaged(TfrmOrdenes& o, db::Database& sysdba, ReconnectTimes& r) {
    const qint64 before = o.ibBd.attachmentId();
    cutConnection(sysdba, before);
    (void)failingTap(o.pantalla());
    o.ibBd.abandon();
    o.pantalla().OlvidaOrden();
    size_t k = 0;
    double sum = 0;
    auto stage = [&](const char* name, auto&& fn) {
        const double t0 = nowMs();
        fn();
        const double ms = nowMs() - t0;
        if (r.stages.size() <= k)
            r.stages.emplace_back(name, std::vector<double>{});
        r.stages[k++].second.push_back(ms);
        sum += ms;
    };
    stage("attach (ibBd.open under its notice)", [&] {
        const ui::Espera espera(&o, QStringLiteral("Reconectando…"));
        o.ibBd.open();
    });
    stage("terminal taken back (retomarTerminal)",
          [&] { terminals::retomarTerminal(o.ibVarios, o.puesto().idTerminal, before); });
    stage("CargaTerminal", [&] { o.CargaTerminal(o.puesto().idTerminal, true); });
    stage("CargarFolders (first folder)", [&] { o.CargarFolders(); });
    stage("CargarVendedores", [&] { o.CargarVendedores(); });
    stage("MostrarOrdenesSinDocumento", [&] { o.MostrarOrdenesSinDocumento(); });
    double shown = 0, answered = 0;
    answerRecovery(shown, answered);
    stage("RecuperarOrden (question answered, restored)", [&] { o.RecuperarOrden(); });
    checkRestored(o);
    r.stagedSum.push_back(sum);
}

// A started station shown at 1024x768 with an order of a few lines (one of two units, one with
// a note), then n reconnections of each kind, in turns.
ReconnectTimes measureReconnect(StationRun& s, const World& w, int n) {
    ReconnectTimes r;
    TfrmOrdenes& o = s.screens().frmOrdenes();
    PantallaOrden& p = o.pantalla();
    ShowSwallow swallow(&o);
    o.resize(1024, 768);
    o.show();
    QApplication::processEvents();
    p.pbtnNuevoClick();
    for (int i = 0; i < kReconnectLines; ++i)
        p.dbCampoClick(i % p.findChild<ui::TileGrid*>(QStringLiteral("dbBotones"))->count());
    o.findChild<QAction*>(QStringLiteral("Masuno2"))->trigger();
    o.toma().orden().setActual(0);
    o.toma().orden().Nota(QStringLiteral("sin hielo"));
    if (o.toma().orden().numLineas() != kReconnectLines)
        throw std::runtime_error("the order did not get its lines");
    const auto sysdba = bench::connect(w.database);
    PaintWatch lines(p.findChild<QTableView*>(QStringLiteral("dbPedidos"))->viewport());
    reconnectWhole(o, *sysdba, lines, r, true);
    for (int i = 0; i < n; ++i) {
        reconnectWhole(o, *sysdba, lines, r, false);
        reconnectStaged(o, *sysdba, r);
    }
    o.hide();
    return r;
}

struct SizeResult {
    World world;
    std::vector<double> total, afterLogin, afterCompany, cpu, paint, screens, loginScreen, loginCheck,
        companyScreen;
    double first = 0; // the first start of the run (cold caches), not in the medians
    std::vector<std::pair<const char*, std::vector<double>>> stages;
    double folderQuery = 0, folderShow = 0;   // the first folder's buttons: order core vs core + grid
    double folderStmt = 0, folderStmtCpu = 0; // its statement alone through the data layer
    ScreenTimes screen;
    ReconnectTimes reconnect;
};

void addStages(SizeResult& r, const StartTimes& t) {
    for (size_t i = 0; i < t.stages.size(); ++i) {
        if (r.stages.size() <= i)
            r.stages.emplace_back(t.stages[i].first, std::vector<double>{});
        r.stages[i].second.push_back(t.stages[i].second);
    }
}

SizeResult runSize(const QString& root, int articles, int n) {
    SizeResult r;
    r.world = prepareWorld(root, articles);
    QTemporaryDir station;
    const QString home = station.path() + QStringLiteral("/home");
    const QString programData = station.path() + QStringLiteral("/programdata");
    prepareStationFiles(r.world, home, programData);
    base::Home::set(home);
    qputenv("ZV_PROGRAMDATA", programData.toLocal8Bit());
    freeTerminal(r.world);

    {
        StationRun s;
        r.first = s.start(false).total;
    }
    for (int i = 0; i < n; ++i) {
        StationRun s;
        const StartTimes t = s.start(false);
        r.total.push_back(t.total);
        r.afterLogin.push_back(t.afterLogin);
        r.afterCompany.push_back(t.afterCompany);
        r.cpu.push_back(t.cpu);
        r.paint.push_back(t.paint);
        r.screens.push_back(t.screens);
        r.loginScreen.push_back(t.loginScreen);
        r.loginCheck.push_back(t.loginCheck);
        r.companyScreen.push_back(t.companyScreen);
    }
    std::vector<double> query, show, stmt, stmtCpu;
    for (int i = 0; i < std::max(3, n / 3); ++i) {
        StationRun s;
        addStages(r, s.start(true));
        // The first folder again: the order core's read alone, then read + buttons laid out.
        PantallaOrden& p = s.screens().frmOrdenes().pantalla();
        const QString folder = p.toma().folders().filas().front().nombre;
        double t0 = nowMs();
        p.toma().productos().CargarArticulos(folder);
        query.push_back(nowMs() - t0);
        t0 = nowMs();
        p.CargarArticulos(folder);
        show.push_back(nowMs() - t0);
        TfrmOrdenes& o = s.screens().frmOrdenes();
        db::Query q(o.ibBd, o.ibTrans);
        q.setSql(orders::sql::kSelBotonesNombre);
        q.setParam(QStringLiteral("c_folder"), folder);
        q.setParam(QStringLiteral("PRECIO_EMPRESA"), o.puesto().idListaPrecios);
        const double c0 = cpuMs();
        t0 = nowMs();
        for (q.open(); !q.eof(); q.next()) {
        }
        stmt.push_back(nowMs() - t0);
        stmtCpu.push_back(cpuMs() - c0);
    }
    {
        StationRun s;
        s.start(false);
        r.screen = measureScreen(s, n);
    }
    // The order left open above stays in the journal; this station starts without it.
    orders::DiarioOrden(home).borrar(QStringLiteral("DEMO"), r.world.terminalId);
    {
        StationRun s;
        s.start(false);
        r.reconnect = measureReconnect(s, r.world, n);
    }
    orders::DiarioOrden(home).borrar(QStringLiteral("DEMO"), r.world.terminalId);
    r.folderStmt = median(stmt);
    r.folderStmtCpu = median(stmtCpu);
    r.folderQuery = median(query);
    r.folderShow = median(show);
    checkQuiet();
    freeTerminal(r.world);
    return r;
}

struct Memory {
    double empty = 0, screens = 0, started = 0, folders = 0, order = 0, peak = 0;
    int tiles = 0;
    double grid = 0;
};

Memory runMemory(const World& w) {
    QTemporaryDir station;
    const QString home = station.path() + QStringLiteral("/home");
    const QString programData = station.path() + QStringLiteral("/programdata");
    prepareStationFiles(w, home, programData);
    freeTerminal(w);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), home, programData});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw std::runtime_error("the memory run failed");
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 9 || f[0] != "MEM")
        throw std::runtime_error("the memory run printed: " + f.join(" ").toStdString());
    freeTerminal(w);
    return {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
            f[5].toDouble(), f[6].toDouble(), f[7].toInt(),    f[8].toDouble()};
}

// The offscreen platform warns on every dialog it cannot size as a window manager would.
void quietOffscreen(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, ctx, msg)));
}

const char* verdict(bool ok) {
    return ok ? "met" : "MISSED";
}

void printLine(const char* what, const std::vector<double>& v) {
    std::printf("  %-44s %9.1f %9.1f\n", what, median(v), maxOf(v));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    if (argc > 1 && QByteArray(argv[1]) == "--memory")
        return memoryChild(argc, argv);

    QApplication a(argc, argv);
    ui::applyTheme(a);
    QApplication::setQuitOnLastWindowClosed(false);
    const bench::Run run = bench::runFromArguments(argc, argv, 10);
    const QString& root = run.root;
    const std::vector<int>& sizes = run.sizes;
    const int n = run.iterations;

    std::vector<SizeResult> all;
    std::vector<Memory> mems;
    try {
        for (const int size : sizes) {
            all.push_back(runSize(root, size, n));
            const SizeResult& r = all.back();
            std::printf(
                "\n%d articles (%d folders, the first with %d buttons), %d starts after one cold start\n",
                size, r.world.folders, r.world.bigFolder, n);
            std::printf("  %-44s %9s %9s\n", "", "median ms", "max ms");
            printLine("start-up: SecuenciaInicio, login to ready", r.total);
            printLine("  login accepted -> ready", r.afterLogin);
            printLine("  company chosen -> ready", r.afterCompany);
            printLine("  client CPU during the start-up", r.cpu);
            printLine("  login screen ready for typing", r.loginScreen);
            printLine("  login Aceptar (system database check)", r.loginCheck);
            printLine("  company list on screen", r.companyScreen);
            printLine("creating every screen (before the sequence)", r.screens);
            printLine("first paint of the ready window (1024x768)", r.paint);
            std::printf("  %-44s %9.1f\n", "first (cold) start-up", r.first);
            std::printf("  stages, timed one by one:\n");
            for (const auto& [name, v] : r.stages)
                printLine((QByteArray("    ") + name).constData(), v);
            std::printf("  %-44s %9.1f\n", "    first folder: order core read", r.folderQuery);
            std::printf("  %-44s %9.1f\n", "    first folder: read + buttons laid out", r.folderShow);
            std::printf("  %-44s %9.1f   (client CPU %.1f)\n",
                        "    first folder: its statement, fetched bare", r.folderStmt, r.folderStmtCpu);
            std::printf("  the order screen shown (1024x768), %d taps each:\n", n);
            printLine("    product tap -> new line painted", r.screen.productTap);
            printLine("      the order core's line alone", r.screen.productCore);
            printLine(
                qPrintable(
                    QStringLiteral("    tap on the %1-button folder -> painted").arg(r.world.bigFolder)),
                r.screen.bigFolderTap);
            printLine("      the order core's read alone", r.screen.bigFolderCore);
            printLine("    tap on a 30-button folder -> painted", r.screen.smallFolderTap);
            printLine("      the order core's read alone", r.screen.smallFolderCore);
            const ReconnectTimes& rc = r.reconnect;
            std::printf(
                "  Reconectar with a %d-line order open, the attachment ended on the server, %d times:\n",
                kReconnectLines, int(rc.total.size()));
            printLine("    tap on \"Reconectar\" -> the order back", rc.total);
            printLine("      of which the journal's question (scripted)", rc.question);
            printLine("      client CPU", rc.cpu);
            printLine("    then the lines grid painted", rc.painted);
            std::printf("  %-44s %9.1f\n", "    first reconnection of the station", rc.first);
            std::printf("    its steps, timed one by one (as many times):\n");
            for (const auto& [name, v] : rc.stages)
                printLine((QByteArray("      ") + name).constData(), v);
            printLine("      the steps added up", rc.stagedSum);
            mems.push_back(runMemory(r.world));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }

    for (size_t k = 0; k < all.size(); ++k) {
        const Memory& mem = mems[k];
        std::printf("\nmemory, resident set (MB), a fresh station at %d articles (first folder %d buttons)\n",
                    all[k].world.articles, all[k].world.bigFolder);
        std::printf("  %-44s %9.1f\n", "empty QApplication", mem.empty);
        std::printf("  %-44s %9.1f\n", "every screen created", mem.screens);
        std::printf("  %-44s %9.1f\n", "after start-up", mem.started);
        std::printf("  %-44s %9.1f\n", "after opening every folder", mem.folders);
        std::printf("  %-44s %9.1f\n", "after a 20-line order saved", mem.order);
        std::printf("  %-44s %9.1f\n", "peak (VmHWM)", mem.peak);
        std::printf("  %-44s %9.1f\n",
                    qPrintable(QStringLiteral("a second grid of %1 tiles, on top").arg(mem.tiles)), mem.grid);
    }

    std::printf("\ntargets\n");
    for (const SizeResult& r : all)
        std::printf("  start-up at %6d articles: median %.0f ms, max %.0f ms (target 1000 ms): %s\n",
                    r.world.articles, median(r.total), maxOf(r.total), verdict(median(r.total) <= kTargetMs));
    const Memory& last = mems.back();
    const double worst = std::max({last.started, last.folders, last.order, last.peak});
    std::printf("  memory at %d articles: up to %.1f MB (target 150 MB): %s\n", sizes.back(), worst,
                verdict(worst <= kTargetMb));
    if (all.size() > 1) {
        // A big first folder in a big catalogue against a small one in a small catalogue.
        const SizeResult &lo = all.front(), &hi = all.back();
        const Memory &mlo = mems.front(), &mhi = mems.back();
        const double tRatio = median(hi.total) / std::max(1e-9, median(lo.total));
        const double rssRatio = mhi.started / std::max(1e-9, mlo.started);
        const double hwmRatio = mhi.peak / std::max(1e-9, mlo.peak);
        std::printf("  %d-button folder at %d articles against %d at %d (target 1.2):\n", hi.world.bigFolder,
                    hi.world.articles, lo.world.bigFolder, lo.world.articles);
        std::printf("    start-up %.2f: %s; VmRSS after start-up %.2f: %s; VmHWM %.2f: %s\n", tRatio,
                    verdict(tRatio <= kTargetRatio), rssRatio, verdict(rssRatio <= kTargetRatio), hwmRatio,
                    verdict(hwmRatio <= kTargetRatio));
    }
    for (const SizeResult& r : all)
        std::printf(
            "  Reconectar at %6d articles, tap -> a %d-line order back on screen: median %.0f ms, max %.0f "
            "ms\n",
            r.world.articles, kReconnectLines, median(r.reconnect.total), maxOf(r.reconnect.total));
    for (const SizeResult& r : all) {
        const ScreenTimes& st = r.screen;
        const double line = median(st.productTap) - median(st.productCore);
        const double folder = median(st.bigFolderTap) - median(st.bigFolderCore);
        std::printf(
            "  at %6d articles, beyond the order core: a line on screen %+.1f ms, the %d-button folder "
            "%+.1f ms (target %.0f ms): %s\n",
            r.world.articles, line, r.world.bigFolder, folder, kFrameMs,
            verdict(line <= kFrameMs && folder <= kFrameMs));
    }
    return 0;
}
