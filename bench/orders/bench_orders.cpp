// Order entry against the bare client: each operation of the order core beside the same
// statements run bare through the Firebird OO API, in one run, at 1,000 and 100,000 articles.
// Prints medians (microseconds) and the ratio core / bare. Then adding a line with the open
// order's journal against the same without it, and what the journal's write is made of.
//   ZV_BENCH_ROOT=folder bench_orders [articles...]
#include "BenchSetup.h"
#include "RawClient.h"
#include "support/BenchEnv.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/Sentencias.h"
#include "orders/core/TomaOrdenes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace benchorders;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double cpuNow() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

struct Times {
    std::vector<double> wall, cpu; // microseconds; cpu: this process only
    void add(const Times& o) {
        wall.insert(wall.end(), o.wall.begin(), o.wall.end());
        cpu.insert(cpu.end(), o.cpu.begin(), o.cpu.end());
    }
};

// Times `op` only; `between` runs untimed before each call.
Times measure(int n, const std::function<void(int)>& op, const std::function<void(int)>& between = {}) {
    Times out;
    for (int i = 0; i < n; ++i) {
        if (between)
            between(i);
        const double c0 = cpuNow();
        const auto t0 = Clock::now();
        op(i);
        out.wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        out.cpu.push_back(cpuNow() - c0);
    }
    return out;
}

struct Pair {
    Times bare, core;
};

// Warm both, then alternate call by call so that drift (the tables grow, other load on the
// machine) hits both alike.
Pair compare(int n, const std::function<void(int)>& bare, const std::function<void(int)>& core,
             const std::function<void(int)>& bareBetween = {},
             const std::function<void(int)>& coreBetween = {}) {
    measure(10, bare, bareBetween);
    measure(10, core, coreBetween);
    Pair p;
    for (int i = 0; i < n; ++i) {
        p.bare.add(measure(
            1, [&](int) { bare(i); },
            bareBetween ? std::function<void(int)>([&](int) { bareBetween(i); })
                        : std::function<void(int)>()));
        p.core.add(measure(
            1, [&](int) { core(i); },
            coreBetween ? std::function<void(int)>([&](int) { coreBetween(i); })
                        : std::function<void(int)>()));
    }
    return p;
}

struct Result {
    const char* op;
    double bare, core;       // wall-clock medians
    double bareCpu, coreCpu; // client CPU medians
};

// The bare side of one station: every statement the operations run, prepared once.
struct Bare {
    rawfb::Db db;
    const Company& c;
    rawfb::Stmt folderN, folderC, filtro, gen, primeraClave, dscto, ins, upd, lineas, totales, insEnc;
    int header = 0;
    int lines = 0; // lines the open order holds
    struct Line {
        int id;
        int articulo;
        QByteArray clave;
        double precio, precioImpto, unidades;
        int posicion;
    };
    std::vector<Line> order;

    explicit Bare(const Company& co)
        : db(co.database, QStringLiteral("SYSDBA"), co.password), c(co),
          folderN(start(), orders::sql::kSelBotonesNombre), folderC(db, orders::sql::kSelBotonesClave),
          filtro(db, orders::sql::kSelFiltroClaveNombre),
          gen(db, QStringLiteral("SELECT GEN_ID(ZORVAN_OVT_ID, 1) FROM RDB$DATABASE")),
          primeraClave(db, orders::sql::kSelPrimeraClave),
          dscto(db, QStringLiteral("EXECUTE PROCEDURE ZORVAN_OVT_GET_DSCTO_ART(:V_CLIENTE_ID, "
                                   ":V_ARTICULO_ID, :V_FECHA, :V_HORA, :V_UNIDADES)")),
          ins(db, orders::sql::kInsPartida), upd(db, orders::sql::kUpdPartida),
          lineas(db, orders::sql::kSelPartidas), totales(db, orders::sql::kSelTotales),
          insEnc(db, orders::sql::kInsEncabezado) {}

    rawfb::Db& start() {
        db.start();
        return db;
    }

    int nextId() {
        gen.query();
        return int(gen.rawInt(0));
    }

    void newOrder() {
        if (!db.active())
            db.start();
        header = nextId();
        lines = 0;
        order.clear();
    }
    void cancel() {
        db.rollback();
        newOrder();
    }

    int openFolder(rawfb::Stmt& s, const QString& folder) {
        s.setText("c_folder", folder.toLatin1());
        s.setInt("PRECIO_EMPRESA", c.precioEmpresaId);
        if (&s == &folderC)
            s.setInt("ROL_CLAVE_ID", c.rolClave);
        return s.query();
    }

    double discount(int articulo, double unidades) {
        dscto.setInt("V_CLIENTE_ID", c.clienteEventual);
        dscto.setInt("V_ARTICULO_ID", articulo);
        dscto.setDate("V_FECHA", QDate::currentDate());
        dscto.setTime("V_HORA", QTime::currentTime());
        dscto.setDouble("V_UNIDADES", unidades);
        dscto.exec();
        return dscto.number(2);
    }

    void reload() {
        lineas.setInt("ZORVAN_OVT_TEMP_ID", header);
        lines = lineas.query();
        totales.setInt("ZORVAN_OVT_TEMP_ID", header);
        totales.query();
    }

    // AgregarPartida of a walk-in line with discounts on, outside button mode "C".
    void addLine(int articulo, double precioS, double precioC) {
        Line l{nextId(), articulo, {}, precioS, precioC, 1, lines + 1};
        primeraClave.setInt("n_id", articulo);
        if (primeraClave.query() > 0)
            l.clave = primeraClave.text(0);
        const double d = discount(articulo, 1);
        ins.setInt("ZORVAN_OVT_TEMP_DET_ID", l.id);
        ins.setInt("ARTICULO_ID", articulo);
        if (l.clave.isNull())
            ins.setNull("CLAVE_ARTICULO");
        else
            ins.setText("CLAVE_ARTICULO", l.clave);
        ins.setInt("ZORVAN_OVT_TEMP_ID", header);
        ins.setInt("POSICION", l.posicion);
        ins.setDouble("PCTJE_COMIS", 0);
        ins.setDouble("PRECIO_UNITARIO", precioS);
        ins.setDouble("PRECIO_UNITARIO_IMPTO", precioC);
        ins.setText("ROL", "N");
        ins.setDouble("UNIDADES", 1);
        ins.setDouble("PCTJE_DSCTO", d);
        ins.setDouble("PRECIO_TOTAL_NETO", precioC - precioC * (d / 100));
        ins.setNull("NOTAS");
        ins.setNull("VENDEDOR_ID");
        ins.exec();
        order.push_back(l);
        reload();
    }

    void addByKey(const QString& key) {
        filtro.setText("c_Clave", key.toLatin1());
        filtro.setInt("PRECIO_EMPRESA", c.precioEmpresaId);
        if (filtro.query() != 1)
            throw std::runtime_error("key not found");
        const int articulo = int(filtro.rawInt(0));
        const double precioC = filtro.number(4);
        addLine(articulo, filtro.number(5), precioC);
        discount(articulo, 1); // the information panel's text
    }

    void masUno(Line& l) {
        l.unidades += 1;
        const double d = discount(l.articulo, l.unidades);
        upd.setInt("ARTICULO_ID", l.articulo);
        upd.setText("CLAVE_ARTICULO", l.clave);
        upd.setNull("NOTAS");
        upd.setDouble("PCTJE_COMIS", 0);
        upd.setDouble("PCTJE_DSCTO", d);
        upd.setInt("POSICION", l.posicion);
        upd.setDouble("PRECIO_TOTAL_NETO", (l.precioImpto - l.precioImpto * d / 100) * l.unidades);
        upd.setDouble("PRECIO_UNITARIO", l.precio);
        upd.setDouble("PRECIO_UNITARIO_IMPTO", l.precioImpto);
        upd.setText("ROL", "N");
        upd.setInt("ZORVAN_OVT_TEMP_DET_ID", l.id);
        upd.setInt("ZORVAN_OVT_TEMP_ID", header);
        upd.setDouble("UNIDADES", l.unidades);
        upd.setNull("VENDEDOR_ID");
        upd.setInt("OLD_ZORVAN_OVT_TEMP_DET_ID", l.id);
        upd.exec();
        reload();
    }

    void guardar(double neto, double impuestos) {
        insEnc.setNull("FOLIO");
        insEnc.setDouble("IMPORTE_NETO", neto);
        insEnc.setInt("ZORVAN_OVT_TEMP_ID", header);
        insEnc.setInt("ZORVAN_OVT_TERMINAL_ID", 1);
        insEnc.setDouble("TOTAL_IMPUESTOS", impuestos);
        insEnc.setInt("VENDEDOR_ID", c.vendedorId);
        insEnc.setNull("CLIENTE_ID");
        insEnc.exec();
        db.commit();
    }
};

// The station values of every order core of the benchmark: a walk-in customer, discounts on.
void station(orders::Estacion& e, const Company& c) {
    e.terminalId = 1;
    e.precioEmpresaId = c.precioEmpresaId;
    e.modoBotones = QStringLiteral("N");
    e.rolClaveBoton = c.rolClave;
    e.calculaDscto = true;
    e.clienteEventual = e.cliente = c.clienteEventual;
}

std::vector<Result> run(const Company& c, int n) {
    db::Database d;
    bench::asSysdba(d, c.database);
    d.open();
    db::Transaction t(d);
    t.start();
    orders::TomaOrdenes core(d, t);
    orders::Estacion& e = core.estacion();
    station(e, c);
    orders::OrdenTrabajo& o = core.orden();

    Bare bare(c);
    std::vector<Result> out;
    auto add = [&](const char* op, const Pair& p) {
        out.push_back({op, median(p.bare.wall), median(p.core.wall), median(p.bare.cpu), median(p.core.cpu)});
    };

    // --- opening a folder's buttons, both button modes
    add("opening a folder (names)", compare(
                                        n / 2, [&](int) { bare.openFolder(bare.folderN, c.folder); },
                                        [&](int) { core.productos().CargarArticulos(c.folder); }));
    e.modoBotones = QStringLiteral("C");
    add("opening a folder (keys)", compare(
                                       n / 2, [&](int) { bare.openFolder(bare.folderC, c.folder); },
                                       [&](int) { core.productos().CargarArticulos(c.folder); }));
    e.modoBotones = QStringLiteral("N");

    // The folder's buttons as the screen holds them; orders are cancelled every 10 lines.
    core.productos().CargarArticulos(c.folder);
    const std::vector<orders::Producto> buttons = core.productos().filas();
    const int nb = int(buttons.size());
    bare.newOrder();
    o.Nuevo();
    auto bareEvery10 = [&](int i) {
        if (i % 10 == 0)
            bare.cancel();
    };
    auto coreEvery10 = [&](int i) {
        if (i % 10 == 0) {
            o.Cancelar();
            o.Nuevo();
        }
    };
    add("adding a line by button", compare(
                                       n,
                                       [&](int i) {
                                           const orders::Producto& p = buttons[size_t(i % nb)];
                                           bare.addLine(p.articuloId, p.precioSImpto, p.precioCImpto);
                                       },
                                       [&](int i) { core.TocarProducto(i % nb); }, bareEvery10, coreEvery10));

    const int nk = int(c.keys.size());
    add("adding a line by key",
        compare(
            n, [&](int i) { bare.addByKey(c.keys[i % nk]); },
            [&](int i) { core.BuscarClave(c.keys[i % nk]); }, bareEvery10, coreEvery10));

    // --- "Mas Uno" on the first of three lines
    bare.cancel();
    o.Cancelar();
    o.Nuevo();
    core.productos().CargarArticulos(c.folder);
    for (int i = 0; i < 3; ++i) {
        const orders::Producto& p = buttons[size_t(i)];
        bare.addLine(p.articuloId, p.precioSImpto, p.precioCImpto);
        core.TocarProducto(i);
    }
    o.setActual(0);
    add("Mas Uno", compare(
                       n, [&](int) { bare.masUno(bare.order[0]); },
                       [&](int) {
                           o.setActual(0);
                           o.MasUno();
                       }));

    // --- "Guardar" up to the commit, orders of three lines
    bare.cancel();
    o.Cancelar();
    auto bareOrder = [&](int) {
        bare.newOrder();
        for (int i = 0; i < 3; ++i) {
            const orders::Producto& p = buttons[size_t(i)];
            bare.addLine(p.articuloId, p.precioSImpto, p.precioCImpto);
        }
    };
    auto coreOrder = [&](int) {
        o.Reiniciar();
        o.Nuevo();
        for (int i = 0; i < 3; ++i)
            core.TocarProducto(i);
    };
    add("Guardar up to the commit", compare(
                                        n / 2, [&](int) { bare.guardar(100, 16); },
                                        [&](int) {
                                            if (!o.Guardar(c.vendedorId).guardado())
                                                throw std::runtime_error("not saved");
                                        },
                                        bareOrder, coreOrder));
    o.Reiniciar();
    return out;
}

void ddl(const Company& c, const QString& sql) {
    db::Database d;
    d.setDatabaseName(c.database);
    d.params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + c.password;
    d.open();
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setParamCheck(false); // PSQL blocks use ":var" themselves
    q.setSql(sql);
    q.exec();
    t.commit();
}

// What a statement costs as installed and with an index the module's tables lack. Plans are
// fixed when a statement is prepared, so each figure uses a station prepared afresh.
double bareMedian(const Company& c, int n, const std::function<void(Bare&, int)>& op,
                  const std::function<void(Bare&)>& setup = {}) {
    Bare bare(c);
    if (setup)
        setup(bare);
    measure(5, [&](int i) { op(bare, i); });
    return median(measure(n, [&](int i) { op(bare, i); }).wall);
}

void indexFigures(const Company& c, int n) {
    auto folderN = [&](Bare& b, int) { b.openFolder(b.folderN, c.folder); };
    auto folderC = [&](Bare& b, int) { b.openFolder(b.folderC, c.folder); };
    // The schema installs both indexes; each is switched off for the figure without it.
    ddl(c, QStringLiteral("ALTER INDEX IX_ZORVAN_OVT_FOLDERS_DET_FLDR INACTIVE"));
    const double nWithout = bareMedian(c, n, folderN);
    const double cWithout = bareMedian(c, n, folderC);
    ddl(c, QStringLiteral("ALTER INDEX IX_ZORVAN_OVT_FOLDERS_DET_FLDR ACTIVE"));
    const double nWith = bareMedian(c, n, folderN);
    const double cWith = bareMedian(c, n, folderC);
    std::printf("  folder statements, bare, without -> with the index on "
                "ZORVAN_OVT_FOLDERS_DET(ZORVAN_OVT_FOLDERS_ID):\n"
                "    names %.1f -> %.1f us, keys %.1f -> %.1f us\n",
                nWithout, nWith, cWithout, cWith);

    // A year of saved orders: the lines reload and the totals read every line ever saved.
    ddl(c,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
            "INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, ARTICULO_ID, "
            "UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, PRECIO_TOTAL_NETO, ROL, "
            "POSICION) VALUES (-1 - :I, -1 - :I / 3, 0, 1, 10, 11.6, 0, 11.6, 'N', 1); I = I + 1; END END"));
    auto masUno = [&](Bare& b, int) { b.masUno(b.order[0]); };
    auto oneLine = [&](Bare& b) {
        b.newOrder();
        b.openFolder(b.folderN, c.folder);
        b.addLine(int(b.folderN.rawInt(0)), b.folderN.number(5), b.folderN.number(4));
    };
    ddl(c, QStringLiteral("ALTER INDEX IX_ZORVAN_OVT_TEMP_DET_TEMP INACTIVE"));
    const double linesWithout = bareMedian(c, n, masUno, oneLine);
    ddl(c, QStringLiteral("ALTER INDEX IX_ZORVAN_OVT_TEMP_DET_TEMP ACTIVE"));
    const double linesWith = bareMedian(c, n, masUno, oneLine);
    ddl(c, QStringLiteral("DELETE FROM ZORVAN_OVT_TEMP_DET WHERE ZORVAN_OVT_TEMP_DET_ID < 0"));
    // Collect the deleted rows now rather than in the middle of the next measurements.
    ddl(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM "
                          "ZORVAN_OVT_TEMP_DET INTO :N; END"));
    std::printf("  Mas Uno, bare, beside 100,000 saved lines: %.1f us without, %.1f us with the index on "
                "ZORVAN_OVT_TEMP_DET(ZORVAN_OVT_TEMP_ID)\n",
                linesWithout, linesWith);
}

// --- the open order's journal

const QString kEmpresa = QStringLiteral("DEMO");

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// Not the program's: a sketch of a journal whose writes leave the tap's thread, for its figure.
// The snapshot is taken on the tap's thread (it may read the exchange rows through the main
// transaction); a thread of its own writes the latest one with DiarioOrden, a newer snapshot
// replacing one not yet written.
class WriterThread {
public:
    explicit WriterThread(const QString& folder) : diario_(folder), thread_([this] { loop(); }) {}
    ~WriterThread() {
        {
            const std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void write(orders::FotoOrden f) {
        {
            const std::lock_guard l(m_);
            next_ = std::move(f);
        }
        cv_.notify_all();
    }
    // Waits until what was handed over is on disk.
    void drain() {
        std::unique_lock l(m_);
        cv_.wait(l, [this] { return !next_ && !busy_; });
    }

private:
    void loop() {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [this] { return stop_ || next_; });
            if (!next_)
                return;
            const orders::FotoOrden f = std::move(*next_);
            next_.reset();
            busy_ = true;
            l.unlock();
            try {
                diario_.escribir(f);
            } catch (...) {
            }
            l.lock();
            busy_ = false;
            cv_.notify_all();
        }
    }

    orders::DiarioOrden diario_;
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<orders::FotoOrden> next_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// One station on an attachment of its own with the middle folder's buttons loaded. Given a
// folder, its open order is journaled as the program does it (TfrmOrdenes::escribirDiario): after
// each change the order's snapshot is written, synced, to "<folder>/Ordenes/DEMO-1.json"; or,
// with Journal::Thread, handed to a WriterThread.
class Station {
public:
    enum class Journal { None, Program, Thread };
    Station(const Company& c, const QString& journalFolder, Journal mode = Journal::Program) {
        bench::asSysdba(d_, c.database);
        d_.open();
        t_ = std::make_unique<db::Transaction>(d_);
        t_->start();
        core_ = std::make_unique<orders::TomaOrdenes>(d_, *t_);
        station(core_->estacion(), c);
        core_->productos().CargarArticulos(c.folder);
        buttons_ = core_->productos().count();
        if (buttons_ == 0)
            throw std::runtime_error("the folder has no buttons");
        if (journalFolder.isEmpty())
            mode = Journal::None;
        if (mode != Journal::None)
            diario_ = std::make_unique<orders::DiarioOrden>(journalFolder);
        if (mode == Journal::Thread)
            writer_ = std::make_unique<WriterThread>(journalFolder);
        if (mode != Journal::None)
            core_->orden().setAlCambiar([this] { journal(); });
        core_->orden().Nuevo();
    }

    orders::OrdenTrabajo& order() { return core_->orden(); }
    orders::DiarioOrden* diario() { return diario_.get(); }
    int writes() const { return writes_; }
    // The journal on disk, once every write handed over is done.
    std::optional<orders::FotoOrden> journaled() {
        if (!diario_)
            return std::nullopt;
        if (writer_)
            writer_->drain();
        return diario_->leer(kEmpresa, core_->estacion().terminalId);
    }
    // Time in the journal hook during each tap.
    const std::vector<double>& hook() const { return hook_; }

    // A tap on button i: it must add a line.
    void tap(int i) {
        lastHook_ = 0;
        if (core_->TocarProducto(i % buttons_).tipo != orders::ResultadoProducto::Tipo::Agregado)
            throw std::runtime_error("the tap added no line");
        hook_.push_back(lastHook_);
    }
    // Orders of ten lines: "Cancelar" (the screen then journals that no order is open), "Nuevo".
    void every10(int i) {
        if (i % 10 != 0)
            return;
        order().Cancelar();
        if (diario_)
            journal();
        order().Nuevo();
    }
    void addArticle(int articuloId) {
        const std::optional<orders::Producto> p = core_->productos().Articulo(articuloId);
        if (!p || !order().AgregarPartida(*p))
            throw std::runtime_error("the article could not be added");
    }
    void newOrder(int lines) {
        every10(0);
        for (int i = 0; i < lines; ++i)
            tap(i);
    }

private:
    void journal() {
        const auto t0 = Clock::now();
        orders::OrdenTrabajo& o = core_->orden();
        if (writer_ && o.abierta()) {
            writer_->write(o.foto(kEmpresa));
        } else if (o.abierta()) {
            diario_->escribir(o.foto(kEmpresa));
        } else {
            if (writer_)
                writer_->drain();
            diario_->borrar(kEmpresa, core_->estacion().terminalId);
        }
        ++writes_;
        lastHook_ = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }

    db::Database d_;
    std::unique_ptr<db::Transaction> t_;
    std::unique_ptr<orders::TomaOrdenes> core_;
    std::unique_ptr<orders::DiarioOrden> diario_;
    std::unique_ptr<WriterThread> writer_;
    int buttons_ = 0;
    int writes_ = 0;
    double lastHook_ = 0;
    std::vector<double> hook_;
};

// Warms each, then runs them in turn one order (ten calls) at a time, so that drift hits all
// alike while what one leaves behind (the disk still writing back a journal) reaches the others
// only at the turns; each round starts with another one.
std::vector<Times> alternate(int n, const std::vector<std::function<void(int)>>& ops,
                             const std::vector<std::function<void(int)>>& between) {
    constexpr int kBlock = 10;
    const size_t m = ops.size();
    for (size_t k = 0; k < m; ++k)
        measure(kBlock, ops[k], between[k]);
    std::vector<Times> out(m);
    for (int b = 0; b * kBlock < n; ++b)
        for (size_t j = 0; j < m; ++j) {
            const size_t k = (size_t(b) + j) % m;
            for (int i = b * kBlock; i < std::min(n, (b + 1) * kBlock); ++i)
                out[k].add(measure(
                    1, [&](int) { ops[k](i); }, [&](int) { between[k](i); }));
        }
    return out;
}

// Adding a line by button on one station, and the time its journal hook took in each tap.
struct Row {
    const char* what;
    Times taps;
    std::vector<double> hook;
};

struct JournalResult {
    QString diskFolder, memFolder;
    // The program's case, beside a station without a journal, in turns.
    Row plainA, disk;
    // Then, in turns of their own (no synced write in the tap's thread to slow the others): no
    // journal; the journal in tmpfs; on disk from a writer thread (the sketch).
    Row plainB, mem, thread;
    double writesPerLine = 0;
    int lines = 0;        // the order of the breakdown
    qint64 bytes = 0;     // its journal file
    double foto = 0;      // OrdenTrabajo::foto
    double fotoKit = -1;  // the same with a kit line among them (its exchange rows are read)
    double writeDisk = 0; // DiarioOrden::escribir into the disk folder
    double writeMem = 0;  // the same into tmpfs, where a sync waits for no device
    // The same bytes written other ways, for what the sync costs: a new file renamed over the
    // old one without a sync; rewritten over one file in place with fdatasync and with fsync.
    double renameNoSync = 0, inPlaceFdatasync = 0, inPlaceFsync = 0;
};

// A kit of the price list; 0 when there is none.
int kitArticle(const Company& c) {
    const auto d = bench::connect(c.database);
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(
        QStringLiteral("select first 1 a.articulo_id from articulos a where a.es_juego = 'S' and "
                       "a.estatus <> 'B' and exists (select 1 from precios_articulos p where p.articulo_id "
                       "= a.articulo_id and p.precio_empresa_id = :L and p.precio > 0) order by 1"));
    q.setParam(QStringLiteral("L"), c.precioEmpresaId);
    q.open();
    const int id = q.eof() ? 0 : q.field(0).asInteger();
    q.close();
    t.commit();
    return id;
}

// A folder for journals: ZV_BENCH_JOURNAL_DIR, else the system's temporary folder (the disk the
// station folder /var/lib/zorvan-velquor is on, on a one-disk machine); and one in /dev/shm.
JournalResult journalFigures(const Company& c, int n) {
    JournalResult r;
    const QString diskBase = qEnvironmentVariable("ZV_BENCH_JOURNAL_DIR", QDir::tempPath());
    QTemporaryDir diskDir(diskBase + QStringLiteral("/zv-bench-journal-XXXXXX"));
    QTemporaryDir memDir(QStringLiteral("/dev/shm/zv-bench-journal-XXXXXX"));
    if (!diskDir.isValid() || !memDir.isValid())
        throw std::runtime_error("no folder for the journal");
    r.diskFolder = diskDir.path();
    r.memFolder = memDir.path();

    QTemporaryDir threadDir(diskBase + QStringLiteral("/zv-bench-journal-XXXXXX"));
    Station plain(c, {}), disk(c, diskDir.path()), mem(c, memDir.path()),
        thread(c, threadDir.path(), Station::Journal::Thread);
    const auto tap = [](Station& st) { return [p = &st](int i) { p->tap(i); }; };
    const auto every10 = [](Station& st) { return [p = &st](int i) { p->every10(i); }; };
    // The warm-up's taps come first in each station's hook times.
    const auto row = [](const char* what, const Times& t, Station& st, size_t from) {
        return Row{what, t, std::vector<double>(st.hook().begin() + long(from), st.hook().end())};
    };

    size_t p0 = plain.hook().size();
    const int before = disk.writes();
    std::vector<Times> t = alternate(n, {tap(plain), tap(disk)}, {every10(plain), every10(disk)});
    r.plainA = row("without the journal", t[0], plain, p0 + 10);
    r.disk = row("with the journal (disk, as the program)", t[1], disk, 10);
    // Every call ran "Nuevo" (a write) and "Cancelar" (a removal) once every ten lines.
    const int taps = n + 10, cycles = (n + 9) / 10 + 1;
    r.writesPerLine = double(disk.writes() - before - 2 * cycles) / taps;

    p0 = plain.hook().size();
    t = alternate(n, {tap(plain), tap(mem), tap(thread)}, {every10(plain), every10(mem), every10(thread)});
    r.plainB = row("without the journal", t[0], plain, p0 + 10);
    r.mem = row("with the journal in tmpfs (no device)", t[1], mem, 10);
    r.thread = row("journal on disk from a writer thread *", t[2], thread, 10);
    if (thread.journaled() != thread.order().foto(kEmpresa))
        throw std::runtime_error("the writer thread did not leave the order's journal");

    // What one write is made of, on an order of five lines.
    r.lines = 5;
    disk.newOrder(r.lines);
    const orders::FotoOrden f = disk.order().foto(kEmpresa);
    if (int(f.lineas.size()) != r.lines)
        throw std::runtime_error("the snapshot does not hold the order's lines");
    const QString file = disk.diario()->archivo(kEmpresa, 1);
    r.bytes = QFileInfo(file).size();
    const int m = std::max(20, n / 2);
    r.foto = median(measure(m, [&](int) { (void)disk.order().foto(kEmpresa); }).wall);
    r.writeDisk = median(measure(m, [&](int) { disk.diario()->escribir(f); }).wall);
    r.writeMem = median(measure(m, [&](int) { mem.diario()->escribir(f); }).wall);
    QFile journalFile(file);
    journalFile.open(QIODevice::ReadOnly);
    const QByteArray bytes = journalFile.readAll();
    const QString other = diskDir.filePath(QStringLiteral("other.json"));
    r.renameNoSync = median(measure(m, [&](int) {
                                QFile nuevo(other + QStringLiteral(".new"));
                                if (!nuevo.open(QIODevice::WriteOnly) || nuevo.write(bytes) != bytes.size())
                                    throw std::runtime_error("cannot write");
                                nuevo.close();
                                ::rename(QFile::encodeName(nuevo.fileName()).constData(),
                                         QFile::encodeName(other).constData());
                            }).wall);
    QFile same(diskDir.filePath(QStringLiteral("in-place.json")));
    if (!same.open(QIODevice::ReadWrite) || same.write(bytes) != bytes.size() || !same.flush() ||
        ::fsync(same.handle()) != 0)
        throw std::runtime_error("no file for the sync figures");
    auto inPlace = [&](int (*sync)(int)) {
        return median(measure(m, [&](int) {
                          same.seek(0);
                          same.write(bytes);
                          same.flush();
                          sync(same.handle());
                      }).wall);
    };
    r.inPlaceFdatasync = inPlace(::fdatasync);
    r.inPlaceFsync = inPlace(::fsync);

    if (const int kit = kitArticle(c)) {
        disk.addArticle(kit);
        r.fotoKit = median(measure(m, [&](int) { (void)disk.order().foto(kEmpresa); }).wall);
    }
    return r;
}

void printJournal(const JournalResult& r) {
    std::printf("  the open order's journal (orders of 1 to 10 lines; disk folder %s, memory folder %s)\n",
                qPrintable(r.diskFolder), qPrintable(r.memFolder));
    std::printf("    %-40s %9s %9s %9s %7s %9s %9s %9s\n", "adding a line by button", "med (us)", "p90 (us)",
                "+ (us)", "ratio", "CPU (us)", "hook (us)", "rest (us)");
    const auto line = [](const Row& row, const Row& base) {
        const double p = median(base.taps.wall), m = median(row.taps.wall);
        std::vector<double> rest;
        for (size_t i = 0; i < row.taps.wall.size() && i < row.hook.size(); ++i)
            rest.push_back(row.taps.wall[i] - row.hook[i]);
        std::printf("    %-40s %9.1f %9.1f %+9.1f %7.2f %9.1f %9.1f %9.1f\n", row.what, m,
                    percentile(row.taps.wall, 0.9), m - p, m / p, median(row.taps.cpu), median(row.hook),
                    median(rest));
    };
    std::printf("    the program's case, in turns with a station without it:\n");
    line(r.plainA, r.plainA);
    line(r.disk, r.plainA);
    std::printf("    what it is made of, in turns of their own:\n");
    line(r.plainB, r.plainB);
    line(r.mem, r.plainB);
    line(r.thread, r.plainB);
    std::printf(
        "    (* a sketch in this benchmark, not the program: the snapshot taken in the hook, written by a "
        "thread of its own)\n");
    std::printf("    journal writes per line added: %.2f\n", r.writesPerLine);
    std::printf("    one journal write of a %d-line order (%lld bytes), medians (us):\n", r.lines,
                static_cast<long long>(r.bytes));
    std::printf("      %-62s %9.1f\n", "OrdenTrabajo::foto (the snapshot)", r.foto);
    if (r.fotoKit >= 0)
        std::printf("      %-62s %9.1f\n", "OrdenTrabajo::foto, one more line that is a kit (one query)",
                    r.fotoKit);
    std::printf("      %-62s %9.1f\n", "DiarioOrden::escribir, disk folder (as the program)", r.writeDisk);
    std::printf("      %-62s %9.1f\n", "DiarioOrden::escribir, tmpfs folder (JSON + file, no device)",
                r.writeMem);
    std::printf("      %-62s %9.1f\n", "same bytes, disk: new file renamed over, no sync", r.renameNoSync);
    std::printf("      %-62s %9.1f\n", "same bytes, disk: rewritten in place + fdatasync",
                r.inPlaceFdatasync);
    std::printf("      %-62s %9.1f\n", "same bytes, disk: rewritten in place + fsync", r.inPlaceFsync);
    const double ratio = median(r.disk.taps.wall) / median(r.plainA.taps.wall);
    std::printf("    journal / no journal %.2f (target 1.10): %s\n", ratio, ratio <= 1.10 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Run args = bench::runFromArguments(argc, argv, 300);
    const QString& root = args.root;
    const std::vector<int>& sizes = args.sizes;
    const int n = args.iterations;

    std::vector<std::vector<Result>> all;
    std::vector<JournalResult> journals;
    try {
        for (const int size : sizes) {
            const Company c = prepareCompany(root, size);
            std::printf("\n%d articles (folder \"%s\", %lld keys looked up)\n", size, qPrintable(c.folder),
                        static_cast<long long>(c.keys.size()));
            std::printf("  %-28s %11s %11s %7s   %s\n", "operation", "bare (us)", "core (us)", "ratio",
                        "client CPU bare/core (us)");
            all.push_back(run(c, n));
            for (const Result& r : all.back())
                std::printf("  %-28s %11.1f %11.1f %7.2f   %6.1f / %6.1f\n", r.op, r.bare, r.core,
                            r.core / r.bare, r.bareCpu, r.coreCpu);
            indexFigures(c, 50);
            journals.push_back(journalFigures(c, n));
            printJournal(journals.back());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_orders: %s\n", e.what());
        return 1;
    }
    if (all.size() >= 2) {
        std::printf("\ncurve, core medians: %d -> %d articles\n", sizes.front(), sizes.back());
        for (size_t i = 0; i < all.front().size(); ++i)
            std::printf("  %-28s %11.1f -> %11.1f  x%.2f\n", all.front()[i].op, all.front()[i].core,
                        all.back()[i].core, all.back()[i].core / all.front()[i].core);
    }
    std::printf("\nthe open order's journal: adding a line by button, journal / no journal (target 1.10)\n");
    for (size_t i = 0; i < journals.size(); ++i) {
        const double p = median(journals[i].plainA.taps.wall), d = median(journals[i].disk.taps.wall);
        std::printf("  %7d articles: %9.1f -> %9.1f us, %.2f: %s\n", sizes[i], p, d, d / p,
                    d / p <= 1.10 ? "met" : "MISSED");
    }
    return 0;
}
