// Order entry against the bare client: each operation of the order core beside the same
// statements run bare through the Firebird OO API, in one run, at 1,000 and 100,000 articles.
// Prints medians (microseconds) and the ratio core / bare.
//   ZV_BENCH_ROOT=folder bench_orders [articles...]
#include "BenchSetup.h"
#include "RawClient.h"
#include "support/BenchEnv.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/core/Sentencias.h"
#include "orders/core/TomaOrdenes.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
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

std::vector<Result> run(const Company& c, int n) {
    db::Database d;
    bench::asSysdba(d, c.database);
    d.open();
    db::Transaction t(d);
    t.start();
    orders::TomaOrdenes core(d, t);
    orders::Estacion& e = core.estacion();
    e.terminalId = 1;
    e.precioEmpresaId = c.precioEmpresaId;
    e.modoBotones = QStringLiteral("N");
    e.rolClaveBoton = c.rolClave;
    e.calculaDscto = true;
    e.clienteEventual = e.cliente = c.clienteEventual;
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
    const double nWithout = bareMedian(c, n, folderN);
    const double cWithout = bareMedian(c, n, folderC);
    ddl(c, QStringLiteral(
               "CREATE INDEX ZV_BENCH_FOLDERS_DET ON ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_ID)"));
    const double nWith = bareMedian(c, n, folderN);
    const double cWith = bareMedian(c, n, folderC);
    ddl(c, QStringLiteral("DROP INDEX ZV_BENCH_FOLDERS_DET"));
    std::printf("  folder statements, bare, as installed -> with an index on "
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
    const double linesWithout = bareMedian(c, n, masUno, oneLine);
    ddl(c, QStringLiteral("CREATE INDEX ZV_BENCH_TEMP_DET ON ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_ID)"));
    const double linesWith = bareMedian(c, n, masUno, oneLine);
    ddl(c, QStringLiteral("DROP INDEX ZV_BENCH_TEMP_DET"));
    ddl(c, QStringLiteral("DELETE FROM ZORVAN_OVT_TEMP_DET WHERE ZORVAN_OVT_TEMP_DET_ID < 0"));
    // Collect the deleted rows now rather than in the middle of the next measurements.
    ddl(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM "
                          "ZORVAN_OVT_TEMP_DET INTO :N; END"));
    std::printf("  Mas Uno, bare, beside 100,000 saved lines: %.1f us as installed, %.1f us with an index on "
                "ZORVAN_OVT_TEMP_DET(ZORVAN_OVT_TEMP_ID)\n",
                linesWithout, linesWith);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Run args = bench::runFromArguments(argc, argv, 300);
    const QString& root = args.root;
    const std::vector<int>& sizes = args.sizes;
    const int n = args.iterations;

    std::vector<std::vector<Result>> all;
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
    return 0;
}
