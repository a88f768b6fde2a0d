// "Guardar" through the committed ERP document, against the same statements bare; then one and
// eight station processes saving on one register each: their rates, the ratio, and folios
// repeated or skipped.
//   ZV_BENCH_ROOT=/abs/folder bench_documents [rounds]
// Builds its databases under $ZV_BENCH_ROOT/documents with devdb. Prints medians and ratios.
#include "BenchWorld.h"
#include "RawFloor.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/GeneradorOV.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// Upper median: for an even count it takes the higher middle value, so {1,2,3,4} gives 3; an empty
// vector gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall time of one call, in microseconds, on the steady clock.
template <class F> double micros(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Binds the register to :C, runs the one-column query in its own committed transaction and returns
// the first row's value as an integer. It is used both for counts and for reading the folio
// counter.
int count(db::Database& d, const QString& sql, int caja) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    q.setParam(QStringLiteral("C"), caja);
    q.open();
    const int n = q.field(0).asInteger();
    q.close();
    t.commit();
    return n;
}

// One station process of the many-stations run: saves its orders when told to start.
//   --station DB CAJA ALMACEN CAJERO CLIENTE VENDEDOR ORDER,ORDER,...
int stationMain(const QStringList& a) {
    // Arguments after --station: database, register, warehouse, cashier, client, seller, then the
    // comma-separated prepared order ids.
    auto d = bench::connect(a[0]);
    documents::GeneradorOV gen(*d);
    int reintentos = 0;
    // Every header retry is counted, and the callback always returns true.
    gen.retryHeader = [&reintentos](const QString&) {
        ++reintentos;
        return true;
    };
    documents::DatosOV datos;
    datos.cajaId = a[1].toInt();
    datos.almacenId = a[2].toInt();
    datos.cajeroId = a[3].toInt();
    datos.clienteId = a[4].toInt();
    datos.vendedorId = a[5].toInt();
    datos.referencia = QStringLiteral("Banco");
    // LISTO tells the parent this process is connected; it then blocks on stdin until the parent
    // writes a line, so all stations start saving together.
    std::puts("LISTO");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    int conflictos = 0;
    // Orders are saved one after another. Conflicts are summed per order, and retries and
    // conflicts are reported on the final FIN line, which the parent parses.
    for (const QString& o : a[6].split(QLatin1Char(','))) {
        datos.idOVTemp = o.toInt();
        const documents::DocumentoGenerado doc = gen.GenerarOV(datos);
        conflictos += gen.conflictos();
        std::printf("HECHO %d %s\n", datos.idOVTemp, doc.folio.toLatin1().constData());
    }
    std::printf("FIN %d %d\n", reintentos, conflictos);
    std::fflush(stdout);
    return 0;
}

// Compares the station path (db layer and GeneradorOV) with RawFloor on two new registers. Each
// save gets a freshly prepared order, and only the header insert, its commit and the document are
// timed.
void guardarVsPiso(const bench::World& w, db::Database& prep, int rounds) {
    const int cajaEstacion = w.nuevaCaja(prep, QStringLiteral("Banco estación"));
    const int cajaPiso = w.nuevaCaja(prep, QStringLiteral("Banco piso"));

    auto sd = bench::connect(w.database);
    db::Transaction main(*sd);
    db::Query header(*sd, main);
    header.setSql(bench::kInsertOrden);
    documents::GeneradorOV gen(*sd);
    // Preparing the order and starting the main transaction stay outside the timed part, as
    // RawFloor's startMain does.
    auto station = [&] {
        const int orden = w.prepararOrden(prep, false);
        main.start();
        return micros([&] {
            header.setParamNull(QStringLiteral("FOLIO"));
            header.setParam(QStringLiteral("IMPORTE_NETO"), 0);
            header.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), orden);
            header.setParam(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), 1);
            header.setParam(QStringLiteral("TOTAL_IMPUESTOS"), 0);
            header.setParam(QStringLiteral("VENDEDOR_ID"), w.vendedor);
            header.setParamNull(QStringLiteral("CLIENTE_ID"));
            header.exec();
            main.commit();
            gen.GenerarOV(w.datos(orden, cajaEstacion));
        });
    };
    bench::RawFloor raw(w, cajaPiso);
    auto floor = [&] {
        const int orden = w.prepararOrden(prep, false);
        raw.startMain();
        return micros([&] { raw.guardar(orden); });
    };

    // Ten untimed warm-up saves per side.
    for (int i = 0; i < 10; ++i) {
        station();
        floor();
    }
    std::vector<double> s, f;
    // Each round runs ten station saves, then ten bare ones, so each side gets 10 × rounds
    // samples: 100 with the default 10 rounds.
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < 10; ++i)
            s.push_back(station());
        for (int i = 0; i < 10; ++i)
            f.push_back(floor());
    }
    const QString lines =
        QStringLiteral("select count(*) from DOCTOS_PV_DET d join DOCTOS_PV v on v.DOCTO_PV_ID = "
                       "d.DOCTO_PV_ID where v.CAJA_ID = :C");
    const QString links =
        QStringLiteral("select count(*) from SUB_MOVTOS_PV s join DOCTOS_PV_DET d on "
                       "d.DOCTO_PV_DET_ID = s.DOCTO_PV_DET_ID join DOCTOS_PV v on v.DOCTO_PV_ID = "
                       "d.DOCTO_PV_ID where v.CAJA_ID = :C");
    const QString docs = QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C");
    std::printf("order: 10 lines, 2 kits with 3 components each; %d saves per side\n", int(s.size()));
    // Integer averages per document over all saves, warm-ups included. The bare side writes 16
    // lines and 6 links per document, and the station's figures show whether it writes the same.
    std::printf("  per document  station: %d lines, %d links   bare: %d lines, %d links\n",
                count(prep, lines, cajaEstacion) / count(prep, docs, cajaEstacion),
                count(prep, links, cajaEstacion) / count(prep, docs, cajaEstacion),
                count(prep, lines, cajaPiso) / count(prep, docs, cajaPiso),
                count(prep, links, cajaPiso) / count(prep, docs, cajaPiso));
    std::printf("%-40s %12s %12s %8s\n", "operation", "bare (us)", "station (us)", "ratio");
    // A ratio above 1 means the station path took longer than the bare statements.
    std::printf("%-40s %12.0f %12.0f %8.3f\n", "Guardar through the committed document", median(f), median(s),
                median(s) / median(f));
}

// One multi-station run: counts read from the children's output, plus counts read from the
// database once they have ended.
struct Corrida {
    int estaciones = 0, ordenes = 0, hechos = 0, reintentos = 0, conflictos = 0, documentos = 0, sellados = 0,
        repetidos = 0, saltados = 0, fueraDeSerie = 0;
    bool ok = true;
    double porSegundo = 0;
};

// `estaciones` station processes save `porEstacion` orders each on one new register, all at
// once; timed from the moment they are told to start until the last one ends.
Corrida correr(const bench::World& w, db::Database& prep, int estaciones, int porEstacion) {
    Corrida r;
    r.estaciones = estaciones;
    r.ordenes = estaciones * porEstacion;
    // Counts runs across calls so every run gets a register with a name of its own.
    static int corridas = 0;
    const int caja =
        w.nuevaCaja(prep, QStringLiteral("Banco %1 estaciones %2").arg(estaciones).arg(++corridas));
    std::vector<std::unique_ptr<QProcess>> procs;
    QStringList todas;
    // Each station's orders are prepared with their headers before its process starts, so
    // preparation falls outside the timing.
    for (int s = 0; s < estaciones; ++s) {
        QStringList ids;
        for (int i = 0; i < porEstacion; ++i)
            ids << QString::number(w.prepararOrden(prep, true));
        todas << ids;
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each child is this same executable started in --station mode.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--station"), w.database, QString::number(caja), QString::number(w.almacen),
                  QString::number(w.cajero), QString::number(w.cliente), QString::number(w.vendedor),
                  ids.join(QLatin1Char(','))});
        procs.push_back(std::move(p));
    }
    // Waits up to a minute per read for each child's LISTO line and discards it, so timing starts
    // only once every child is connected.
    for (auto& p : procs)
        while (!p->canReadLine())
            if (!p->waitForReadyRead(60000))
                throw std::runtime_error("station process did not start");
    for (auto& p : procs)
        p->readLine();
    QElapsedTimer t;
    t.start();
    for (auto& p : procs) {
        p->write("\n");
        p->waitForBytesWritten(10000); // else it leaves only while waiting on that process
    }
    // Each child gets up to 15 minutes; ok stays true only if every child finishes with exit code
    // 0.
    for (auto& p : procs) {
        r.ok = p->waitForFinished(15 * 60 * 1000) && p->exitCode() == 0 && r.ok;
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("HECHO"))
                ++r.hechos;
            else if (line.startsWith("FIN ")) {
                const QList<QByteArray> f = line.split(' ');
                r.reintentos += f.value(1).toInt();
                r.conflictos += f.value(2).toInt();
            }
        }
    }
    // Orders per second from the start signal until the last child was waited for: 200 orders in
    // 2500 ms give 80 orders/s.
    r.porSegundo = r.ordenes * 1000.0 / double(t.elapsed());
    r.documentos = count(prep, QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C"), caja);
    // Number of folios that appear on more than one document of this register.
    r.repetidos = count(prep,
                        QStringLiteral("select count(*) from (select FOLIO from DOCTOS_PV where CAJA_ID = :C "
                                       "group by FOLIO having count(*) > 1)"),
                        caja);
    // Orders of this run whose stamped folio matches a document on this register.
    r.sellados =
        count(prep,
              QStringLiteral("select count(*) from ZORVAN_OVT_TEMP t where t.ZORVAN_OVT_TEMP_ID in (%1) "
                             "and exists (select 1 from DOCTOS_PV v where v.CAJA_ID = :C and v.FOLIO "
                             "= t.FOLIO)")
                  .arg(todas.join(QLatin1Char(','))),
              caja);
    // Reads the register's order counter; here count() returns that value, not a count. With 50
    // documents and no gaps it stands at 51, so 51 - 1 - 50 = 0 skipped.
    const int siguiente = count(prep,
                                QStringLiteral("select CONSECUTIVO from FOLIOS_CAJAS where CAJA_ID = :C and "
                                               "TIPO_DOCTO = 'O'"),
                                caja);
    // The counter started at 1: every number it passed without a document is a skipped folio.
    r.saltados = siguiente - 1 - r.documentos;
    // Folios outside 1..documents (series "B", the number padded to nine characters).
    r.fueraDeSerie = count(prep,
                           QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C and "
                                          "(FOLIO not similar to 'B[0-9]{8}' or cast(substring(FOLIO from 2) "
                                          "as integer) not between 1 and (select count(*) from DOCTOS_PV "
                                          "where CAJA_ID = :C))"),
                           caja);
    return r;
}

// The upper bound printed for the folio range is the document count.
void imprimir(const Corrida& c) {
    std::printf(
        "  %d station(s): %7.1f orders/s; orders %d, reported saved %d, documents %d, stamped %d; "
        "repeated folios %d, skipped %d, outside 1..%d: %d; Retry boxes %d, conflicts %d; ended well: %s\n",
        c.estaciones, c.porSegundo, c.ordenes, c.hechos, c.documentos, c.sellados, c.repetidos, c.saltados,
        c.documentos, c.fueraDeSerie, c.reintentos, c.conflictos, c.ok ? "yes" : "NO");
}

// One station alone on its register, then eight on another, a few rounds in turn: the machine's
// load moves (commits wait on the disk), so the ratio is taken of the medians.
void ochoEstaciones(const bench::World& w, db::Database& prep, int porEstacion, int rondas) {
    constexpr int kEstaciones = 8;
    std::vector<double> una, ocho;
    bool mal = false;
    for (int r = 0; r < rondas; ++r) {
        std::printf("round %d\n", r + 1);
        // With porEstacion 25, as main passes it, the lone station saves 50 orders and the eight
        // save 200 between them.
        for (const int n : {1, kEstaciones}) {
            // The lone station saves as many orders as two of the eight.
            const Corrida c = correr(w, prep, n, n == 1 ? 2 * porEstacion : porEstacion);
            imprimir(c);
            (n == 1 ? una : ocho).push_back(c.porSegundo);
            // Any failed process, any missing or unstamped document, or any repeated, skipped or
            // out-of-range folio marks the benchmark failed; the failure is thrown only after
            // every round has printed.
            mal = mal || !c.ok || c.documentos != c.ordenes || c.sellados != c.ordenes || c.repetidos != 0 ||
                  c.saltados != 0 || c.fueraDeSerie != 0;
        }
    }
    std::printf("%-44s %8.1f orders/s\n", "1 station on one register, median", median(una));
    std::printf("%-44s %8.1f orders/s\n", "8 stations on one register, median", median(ocho));
    // Eight stations' total throughput over one station's, both as medians; 0.8 or more means
    // eight stations on one register keep at least 80% of a lone station's rate.
    std::printf("%-44s %8.3f   (target >= 0.8)\n", "8 stations / 1 station", median(ocho) / median(una));
    if (mal)
        throw std::runtime_error("orders lost or folios repeated or skipped");
}

} // namespace

// In --station mode the process is a child of correr and returns before any database is built.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (!args.isEmpty() && args[0] == QStringLiteral("--station"))
            return stationMain(args.mid(1));
        const QString root = qEnvironmentVariable("ZV_BENCH_ROOT");
        if (root.isEmpty()) {
            std::fprintf(stderr, "ZV_BENCH_ROOT must name a folder the server can write\n");
            return 2;
        }
        // Rounds apply only to the station-versus-bare comparison, defaulting to 10. The
        // multi-station part always runs 5 rounds of 25 orders per station.
        const int rounds = args.isEmpty() ? 10 : args[0].toInt();
        const bench::World w =
            bench::World::build(root + QStringLiteral("/documents"), QStringLiteral(DEVDB_PATH));
        auto prep = bench::connect(w.database);
        guardarVsPiso(w, *prep, rounds);
        ochoEstaciones(w, *prep, 25, 5);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_documents: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_documents: %s\n", e.what());
        return 1;
    }
    return 0;
}
