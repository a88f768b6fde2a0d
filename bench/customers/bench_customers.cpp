// The customer search by name among 20,000 customers: from Enter in the search field to the
// filled list of the real dialog, beside the same statement run bare through the Firebird OO
// API (every row fetched) in one run. Prints medians (microseconds) and the ratio.
//   ZV_BENCH_ROOT=folder bench_customers [customers]
#include "RawClient.h"
#include "support/BenchEnv.h"

#include "customers/TfrmBuscarCliente.h"
#include "customers/TfrmCliente.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// Times the customer name search in the real dialog against the same statement run bare through
// rawfb, in the same iteration. A surname taken from the last customer is placed in the search
// field once. Each iteration sends Return and reads the view's row count as soon as sendEvent
// returns, so only what the dialog does while handling the key is counted. The bare statement then
// fetches every row for '%text%'. Differing row counts abort with exit code 1. The first two
// iterations are warm-up. median sorts a copy and returns the element at size/2, or 0 for an empty
// vector.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The left join keeps customers that have no key; the caller supplies the '%' wildcards because
// the SQL adds none.
const char* const kNombre =
    "select cl.clave_cliente, c.cliente_id, c.nombre from clientes c left join claves_clientes cl on "
    "cl.cliente_id = c.cliente_id where (upper(c.nombre) like upper(:c_Dato)) order by c.nombre";

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bench::Run run = bench::runFromArguments(argc, argv, 30);
    // The customer count comes from the first argument and defaults to 20000; it names both the
    // folder and the devdb size.
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int n = run.iterations;

    const QString dir = QDir(run.root).absoluteFilePath(QStringLiteral("customers-%1").arg(customers));
    // Builds the database with devdb only when DEMO.fdb is missing, using ZV_DEVDB or the built-in
    // path.
    if (!QFileInfo::exists(dir + QStringLiteral("/DEMO.fdb"))) {
        std::fprintf(stderr, "devdb --customers %d ...\n", customers);
        QString devdb = qEnvironmentVariable("ZV_DEVDB");
        if (devdb.isEmpty())
            devdb = QStringLiteral(ZV_DEVDB_PATH);
        bench::runDevdb(devdb, dir, QStringLiteral("localhost"),
                        {QStringLiteral("--customers"), QString::number(customers)});
    }
    const QString database = QStringLiteral("localhost:") + dir + QStringLiteral("/DEMO.fdb");

    auto d = bench::connect(database);
    // One transaction serves both the text lookup and the dialog's BusquedaClientes; it is
    // committed at the end.
    db::Transaction tr(*d);
    tr.start();
    // A surname of the scale data: a few hundred matches, as a real name search gives.
    QString texto;
    {
        db::Query q(*d, tr);
        q.setSql(QStringLiteral(
            "select nombre from clientes where cliente_id = (select max(cliente_id) from clientes)"));
        q.open();
        // Takes the second word of the last customer's name, cut to 5 letters and lower-cased:
        // "Ana Torres Ruiz" gives "torre". value(1) gives an empty string when the name has a
        // single word.
        const QStringList partes = q.field(0).asString().split(QLatin1Char(' '));
        texto = partes.value(1).left(5).toLower();
        q.close();
    }

    TfrmMensaje mensaje;
    TfrmCliente cliente(*d, mensaje);
    // The dialog owns the BusquedaClientes through the unique_ptr; the search runs on tr.
    TfrmBuscarCliente buscar(std::make_unique<customers::BusquedaClientes>(*d, tr), cliente);
    auto* edCliente = buscar.findChild<QLineEdit*>(QStringLiteral("edCliente"));
    auto* dbVista = buscar.findChild<QTableView*>(QStringLiteral("dbVista"));
    // Selects search by name, so Return runs the name search.
    buscar.findChild<QRadioButton*>(QStringLiteral("rNombre"))->setChecked(true);
    buscar.show();
    // The text is set once; each Return repeats the same search.
    edCliente->setText(texto);
    int filas = 0;
    std::vector<double> station, bare;
    rawfb::Db raw(database, QStringLiteral("SYSDBA"), bench::sysdbaPassword());
    raw.start();
    rawfb::Stmt stmt(raw, QString::fromLatin1(kNombre));
    // Wraps the text in '%' on both sides and converts it to Latin-1, matching the bare
    // attachment.
    const QByteArray patron = (QStringLiteral("%") + texto + QStringLiteral("%")).toLatin1();
    for (int i = 0; i < n + 2; ++i) {
        auto t0 = Clock::now();
        edCliente->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edCliente, &enter);
        filas = dbVista->model()->rowCount();
        const double s = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        t0 = Clock::now();
        stmt.setText("C_DATO", patron);
        const int rawRows = stmt.query();
        const double b = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // Runs with different row counts are not comparable, so the program stops before printing
        // anything.
        if (rawRows != filas) {
            std::fprintf(stderr, "row counts differ: %d station, %d bare\n", filas, rawRows);
            return 1;
        }
        if (i >= 2) { // warm-up
            station.push_back(s);
            bare.push_back(b);
        }
    }
    raw.commit();
    tr.commit();
    std::printf("customer name search, %d customers, \"%s\" -> %d rows, %d runs\n", customers,
                qPrintable(texto), filas, n);
    std::printf("  station (Enter -> filled list) %10.0f us\n", median(station));
    std::printf("  bare statement (all rows)      %10.0f us\n", median(bare));
    // The floor of 1 µs keeps the ratio finite when the bare median is 0.
    std::printf("  ratio                          %10.2f\n", median(station) / std::max(1.0, median(bare)));
    return 0;
}
