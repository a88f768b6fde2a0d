// The devdb tool itself: refused command lines, the embedded engine, re-runs.
#include "support/TestEnv.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/core/Precios.h"
#include "schema/Claves.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/Peek.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Runs the devdb executable at ZV_DEVDB_EXE and waits for it for up to 300000 ms (five minutes).
// It returns -1 on a timeout or a crash, and the tool's exit code otherwise. When output is given,
// it receives everything the tool printed, but only once the tool has finished.
int runDevdb(const QStringList& args, QString* output = nullptr) {
    QProcess p;
    // Merging the channels lets readAll return the error messages together with normal output, so
    // a failing assertion can print both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZV_DEVDB_EXE), args);
    if (!p.waitForFinished(300000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    // A crash also reads as -1, so a test that expects 0 or 2 cannot pass when the tool dies.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Builds the path testRoot/devdb-<name>-<pid>, for example devdb-embedded-4321. The pid keeps test
// processes that run at the same time apart. Any leftover from an earlier run is removed, so the
// tool starts on a folder that does not exist, and the folder is not created here.
QString privateFolder(const char* name) {
    const QString dir =
        zvtest::testRoot() + QStringLiteral("/devdb-%1-%2").arg(QLatin1String(name)).arg(::getpid());
    QDir(dir).removeRecursively();
    return dir;
}

// Every command line below must end with exit status 2. The lines are: no arguments at all, a
// relative --dir together with --host, a negative article count, a customer count that is not a
// number, an unknown option, and an --erp-shape list with one unknown word. "reordered" alone is
// accepted by a later test, so "rara" is what refuses the last case.
TEST(Tool, RefusesBadCommandLines) {
    const QStringList cases[] = {
        {},
        {QStringLiteral("--dir"), QStringLiteral("relativa"), QStringLiteral("--host"),
         QStringLiteral("localhost")},
        {QStringLiteral("--dir"), QStringLiteral("/tmp/x"), QStringLiteral("--articles"),
         QStringLiteral("-5")},
        {QStringLiteral("--dir"), QStringLiteral("/tmp/x"), QStringLiteral("--customers"),
         QStringLiteral("mil")},
        {QStringLiteral("--dir"), QStringLiteral("/tmp/x"), QStringLiteral("--desconocida"),
         QStringLiteral("1")},
        {QStringLiteral("--dir"), QStringLiteral("/tmp/x"), QStringLiteral("--erp-shape"),
         QStringLiteral("reordered,rara")},
    };
    // The joined arguments name the failing case. The empty case prints an empty line.
    for (const QStringList& args : cases)
        EXPECT_EQ(runDevdb(args), 2) << args.join(QLatin1Char(' ')).toStdString();
}

// The demo runs on the embedded engine: plain paths, no server, the role still granted.
TEST(Tool, BuildsTheFolderForTheEmbeddedEngine) {
    // No --host is passed, so the tool builds the folder for the embedded engine.
    const QString dir = privateFolder("embedded");
    QString out;
    ASSERT_EQ(runDevdb({QStringLiteral("--dir"), dir}, &out), 0) << out.toStdString();
    // The tool must create four databases: a configuration database and three companies. Each one
    // must exist and be writable by others (WriteOther), and the check stops at the first missing
    // file.
    for (const QString& file : {QStringLiteral("/System/Config.fdb"), QStringLiteral("/DEMO.fdb"),
                                QStringLiteral("/NORTE.fdb"), QStringLiteral("/SUR.fdb")}) {
        const QFileInfo fi(dir + file);
        ASSERT_TRUE(fi.exists()) << file.toStdString();
        EXPECT_TRUE(fi.permissions().testFlag(QFileDevice::WriteOther)) << file.toStdString();
    }
    // DEMO is opened by plain file path with no host prefix, as the limited user with a role, to
    // show that the grants hold without a server.
    db::Database d;
    d.setDatabaseName(dir + QStringLiteral("/DEMO.fdb"));
    d.params() << QStringLiteral("user_name=") + zvtest::kUserLimited << QStringLiteral("password=x")
               << QStringLiteral("lc_ctype=ISO8859_1") << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
    d.open();
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    // Counts the articles whose price from PRECIOS_ART under the default price list is above zero.
    // More than 50 must have one.
    q.setSql(
        QStringLiteral("select count(*) from articulos a left join PRECIOS_ART(a.articulo_id, 'S', (select "
                       "precio_empresa_id from precios_empresa where es_predet = 'S'), 0, 0, 0, 0) p on "
                       "p.articulo_id = a.articulo_id where p.precio1 > 0"));
    q.open();
    EXPECT_GT(q.field(0).asInteger(), 50);
    q.close();
    t.commit();
    d.close();
    // A second run over the folder that now exists must also succeed.
    EXPECT_EQ(runDevdb({QStringLiteral("--dir"), dir}, &out), 0)
        << out.toStdString(); // replaces what is there
}

// A second run on the same folder and server replaces the databases and resets the users.
TEST(Tool, RunsAgainOnTheSameServerFolder) {
    // Passing --host makes the tool create the databases through the server, as host:path.
    const QString dir = privateFolder("server");
    const QStringList args{QStringLiteral("--dir"),       dir,
                           QStringLiteral("--host"),      zvtest::host(),
                           QStringLiteral("--articles"),  QStringLiteral("100"),
                           QStringLiteral("--customers"), QStringLiteral("40")};
    QString out;
    ASSERT_EQ(runDevdb(args, &out), 0) << out.toStdString();
    // The counts below equal exactly the sizes asked for, 100 articles and 40 customers, so the
    // second run replaced the rows instead of adding to those of the first run.
    ASSERT_EQ(runDevdb(args, &out), 0) << out.toStdString();
    auto d = zvtest::connect(zvtest::host() + QLatin1Char(':') + dir + QStringLiteral("/DEMO.fdb"),
                             zvtest::kUserLimited, zvtest::kUserLimitedPass);
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(QStringLiteral(
        "select (select count(*) from articulos), (select count(*) from clientes) from rdb$database"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 100);
    EXPECT_EQ(q.field(1).asInteger(), 40);
}

// --ready-norte: NORTE opens straight onto the order screen; DEMO and SUR keep the first run.
TEST(Tool, ReadyNorteCanTakeOrdersAndLeavesTheOthersBare) {
    const QString dir = privateFolder("ready");
    QString out;
    ASSERT_EQ(runDevdb({QStringLiteral("--dir"), dir, QStringLiteral("--ready-norte")}, &out), 0)
        << out.toStdString();
    // Opens <dir>/<company>.fdb on the embedded engine as SYSDBA. It returns a unique_ptr, so the
    // connection outlives the lambda.
    auto open = [&dir](const QString& company) {
        auto d = std::make_unique<db::Database>();
        d->setDatabaseName(dir + QLatin1Char('/') + company + QStringLiteral(".fdb"));
        d->params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=x")
                    << QStringLiteral("lc_ctype=ISO8859_1");
        d->open();
        return d;
    };
    // Runs one query in its own transaction and returns only the first column of the first row, as
    // an integer.
    auto count = [](db::Database& d, const char* sql) {
        db::Transaction t(d);
        t.start();
        db::Query q(d, t);
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0).asInteger();
    };
    // DEMO and SUR must have no relation whose name starts with ZORVAN_OVT_, which shows that
    // --ready-norte installed the module only in NORTE.
    for (const char* bare : {"DEMO", "SUR"}) {
        auto d = open(QString::fromLatin1(bare));
        EXPECT_EQ(count(*d, "select count(*) from rdb$relations where rdb$relation_name starting with "
                            "'ZORVAN_OVT_'"),
                  0)
            << bare;
    }

    auto d = open(QStringLiteral("NORTE"));
    // Each check is a count query with inclusive bounds. Equal bounds ask for an exact value; for
    // example, the version must be exactly 6, and every broken-link query must return 0.
    struct Case {
        const char* what;
        const char* sql;
        int atLeast, atMost;
    };
    const Case cases[] = {
        {"version", "select valor_int from ZORVAN_OVT_CONFIG where CONFIGURACION = 'VERSION'", 6, 6},
        {"no seller password asked",
         "select count(*) from ZORVAN_OVT_CONFIG where CONFIGURACION = 'USA_CLAVE_VENDEDOR' and valor_chr = "
         "'N'",
         1, 1},
        {"terminals", "select count(*) from ZORVAN_OVT_TERMINALES where estatus = 'L'", 2, 3},
        // The joins by name of terminal loading drop a terminal whose names do not match.
        {"terminals the station cannot load",
         "select count(*) from ZORVAN_OVT_TERMINALES t where not exists (select 1 from ZORVAN_OVT_TERMINALES "
         "x inner join cajas c on c.nombre = x.caja inner join cajeros co on co.nombre = x.cajero inner join "
         "precios_empresa p on p.nombre = x.precio_empresa where x.zorvan_ovt_terminal_id = "
         "t.zorvan_ovt_terminal_id)",
         0, 0},
        {"folders", "select count(distinct posicion) from ZORVAN_OVT_FOLDERS", 4, 6},
        {"empty folders",
         "select count(*) from ZORVAN_OVT_FOLDERS f where not exists (select 1 from ZORVAN_OVT_FOLDERS_DET x "
         "join articulos a on a.articulo_id = x.articulo_id where x.zorvan_ovt_folders_id = "
         "f.zorvan_ovt_folders_id)",
         0, 0},
        {"folder rows without an article or a folder",
         "select count(*) from ZORVAN_OVT_FOLDERS_DET x where not exists (select 1 from articulos a where "
         "a.articulo_id = x.articulo_id) or not exists (select 1 from ZORVAN_OVT_FOLDERS f where "
         "f.zorvan_ovt_folders_id = x.zorvan_ovt_folders_id)",
         0, 0},
        {"kits in folders",
         "select count(*) from articulos a where a.es_juego = 'S' and not exists (select 1 from "
         "ZORVAN_OVT_FOLDERS_DET x where x.articulo_id = a.articulo_id)",
         0, 0},
        {"exchanges", "select count(*) from ZORVAN_OVT_INTERCAMBIOS", 1, 1000},
        {"exchanges of no kit component",
         "select count(*) from ZORVAN_OVT_INTERCAMBIOS i where not exists (select 1 from juegos_det j where "
         "j.articulo_id = i.articulo_id and j.componente_id = i.componente_id) or not exists (select 1 from "
         "articulos a where a.articulo_id = i.intercambio_id and a.articulo_id <> i.componente_id)",
         0, 0},
        {"module user ADMIN with every permission",
         "select count(*) from ZORVAN_OVT_USUARIOS u where usuario = 'ADMIN' and exists (select 1 from "
         "ZORVAN_OVT_CLAVES k where k.tipo = 'U' and k.id = u.zorvan_ovt_us_id) and config = 'S' "
         "and mod_formas = 'S' and config_inter = 'S' and reimprimir = 'S' and usuarios = 'S' and folders = "
         "'S' and vendedores = 'S'",
         1, 1},
        {"active sellers with a password",
         "select count(*) from ZORVAN_OVT_VENDEDORES v where activo = 'S' and exists (select 1 from "
         "ZORVAN_OVT_CLAVES k where k.tipo = 'V' and k.id = v.zorvan_ved_id)",
         2, 100},
        {"module sellers that are not the ERP seller",
         "select count(*) from ZORVAN_OVT_VENDEDORES z where not exists (select 1 from vendedores v where "
         "v.vendedor_id = z.zorvan_ved_id and v.nombre = z.vendedor)",
         0, 0},
        // The station draws its next ids from the generator: none may be taken already.
        {"ids beyond the generator",
         "select count(*) from (select zorvan_ovt_terminal_id id from ZORVAN_OVT_TERMINALES union all select "
         "zorvan_ovt_folders_id from ZORVAN_OVT_FOLDERS union all select zorvan_ovt_folders_det_id from "
         "ZORVAN_OVT_FOLDERS_DET union all select zorvan_ovt_us_id from ZORVAN_OVT_USUARIOS) x where x.id < "
         "2 "
         "or x.id > gen_id(ZORVAN_OVT_ID, 0)",
         0, 0},
    };
    // The two bounds are checked apart, so a failure shows which bound broke together with the
    // case's description.
    for (const Case& c : cases) {
        const int n = count(*d, c.sql);
        EXPECT_GE(n, c.atLeast) << c.what;
        EXPECT_LE(n, c.atMost) << c.what;
    }
    // The demo's module user signs in with the password the README gives.
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    // Reads the salt, the stored key and the iteration count of ADMIN's module user.
    q.setSql(QStringLiteral(
        "select k.SAL, k.CLAVE, k.ITERACIONES from ZORVAN_OVT_CLAVES k join ZORVAN_OVT_USUARIOS "
        "u on u.ZORVAN_OVT_US_ID = k.ID where k.TIPO = 'U' and u.USUARIO = 'ADMIN'"));
    q.open();
    // An assertion, so a missing row stops the test before any field is read.
    ASSERT_FALSE(q.eof());
    // Derives a key from "1234" with the stored salt and iteration count; it must equal the stored
    // key. Both values are trimmed so trailing blanks in the stored columns do not count.
    EXPECT_EQ(
        schema::derivarClave(QStringLiteral("1234"), q.field(0).asString().trimmed(), q.field(2).asInteger()),
        q.field(1).asString().trimmed());
    q.close();
    t.commit();
}

} // namespace

namespace {
// Returns the single value of a query as an int. QVariant::toInt gives 0 for a value it cannot
// convert, so a null result compares as 0.
int entero(db::Database& d, const QString& sql, const QVariantMap& params = {}) {
    return zvtest::scalar(d, sql, params).toInt();
}
} // namespace

// The test world needs nothing of devdb's rows: on an ERP whose procedures take their parameters
// in another order and whose customers may not go without their catalogues, it makes what each
// row requires, and the ERP's own procedures read back what it made.
TEST(Tool, TheTestWorldBuildsOnAStrictReorderedErp) {
    // The --erp-shape words ask for a server database whose procedures take their parameters in
    // another order and whose customers require their catalogue rows.
    const QString dir = privateFolder("strict");
    QString out;
    ASSERT_EQ(runDevdb({QStringLiteral("--dir"), dir, QStringLiteral("--host"), zvtest::host(),
                        QStringLiteral("--erp-shape"), QStringLiteral("reordered,strict")},
                       &out),
              0)
        << out.toStdString();
    const QString demo = zvtest::host() + QLatin1Char(':') + dir + QStringLiteral("/DEMO.fdb");
    auto d = zvtest::connect(demo);
    {
        db::Transaction t(*d);
        t.start();
        // The module is installed in its own transaction, and the commit happens only if
        // installModule left that transaction active.
        zvtest::installModule(*d, t);
        if (t.active())
            t.commit();
    }
    // The ids are filled in by the builder callback and checked after it returns. They stay 0 if
    // the callback never runs.
    int ciudad = 0, cafe = 0, kit = 0, cliente = 0, caja = 0;
    zvtest::construye(demo, [&](zvtest::Mundo& w) {
        const int estado = w.estado(QStringLiteral("Estado mundo"), QStringLiteral("EM"),
                                    w.pais(QStringLiteral("País mundo"), QStringLiteral("PM")));
        ciudad = w.ciudad(QStringLiteral("Ciudad mundo"), estado);
        const int iva = w.impuesto(QStringLiteral("IVA mundo"), 16);
        const int lista = w.lista({.nombre = QStringLiteral("Lista mundo")});
        const int linea = w.linea(QStringLiteral("Línea mundo"));
        // Café has a price of 50 in the list and a 16 % tax. The customer below overrides that
        // price with 45.
        cafe = w.articulo({.nombre = QStringLiteral("Café mundo"),
                           .claves = {{QStringLiteral("MUNDO-CAFE")}},
                           .linea = linea,
                           .precios = {{lista, 50}},
                           .impuestos = {iva}});
        const int pan = w.articulo({.nombre = QStringLiteral("Pan mundo")});
        // The kit has one café and two pan as components. The JUEGOS_DET check below counts its
        // two component rows.
        kit = w.articulo({.nombre = QStringLiteral("Desayuno mundo"),
                          .precios = {{lista, 80}},
                          .componentes = {{cafe, 1}, {pan, 2}}});
        w.intercambio(kit, pan, cafe);
        // The address is given with estadoYPais false. The check below still expects the address
        // to carry the city's state and country.
        cliente = w.cliente({.nombre = QStringLiteral("Cliente mundo"),
                             .lista = lista,
                             .claves = {{QStringLiteral("MUNDO-01")}},
                             .descuentos = {{.linea = linea, .porcentaje = 10}},
                             .precios = {{cafe, 45}},
                             .direcciones = {{.ciudad = ciudad, .principal = true, .estadoYPais = false}}});
        w.vendedor(
            {.nombre = QStringLiteral("Vendedora mundo"), .estacion = zvtest::EnEstacion::Activo, .pin = 77});
        const QString nombreCaja = QStringLiteral("Caja mundo");
        caja = w.caja({.nombre = nombreCaja, .serie = QStringLiteral("MU")});
        const int cajero = w.cajero(QStringLiteral("Cajero mundo"));
        // The terminal names its register, cashier and price list by name rather than by id, so
        // these strings must match the names created above.
        const int terminal = w.terminal({.caja = nombreCaja,
                                         .cajero = QStringLiteral("Cajero mundo"),
                                         .lista = QStringLiteral("Lista mundo")});
        w.folder({.nombre = QStringLiteral("Mundo"), .posicion = 1, .articulos = {cafe, kit}});
        w.orden({.terminal = terminal, .lineas = {{.articulo = kit, .rol = QStringLiteral("J")}}});
        w.documento(
            {.caja = caja, .folio = QStringLiteral("MU0000001"), .cajero = cajero, .cliente = cliente});
    });

    // The customer took the rows the ERP gives a new one; its address the city's state and
    // country and the default shipping way, which this ERP requires.
    for (const auto& [tabla, columna] :
         {std::pair{"CONDICIONES_PAGO", "COND_PAGO_ID"}, std::pair{"COBRADORES", "COBRADOR_ID"},
          std::pair{"ZONAS_CLIENTES", "ZONA_CLIENTE_ID"}}) {
        SCOPED_TRACE(columna);
        // Each of these customer columns must hold the id of the row that its table marks
        // ES_PREDET = 'S'.
        EXPECT_EQ(
            entero(
                *d,
                QStringLiteral("select %1 from CLIENTES where CLIENTE_ID = :C").arg(QLatin1String(columna)),
                {{QStringLiteral("C"), cliente}}),
            entero(*d, QStringLiteral("select %1 from %2 where ES_PREDET = 'S'")
                           .arg(QLatin1String(columna), QLatin1String(tabla))));
    }
    // Exactly one address must exist for the customer, with the state and country of its city's
    // state and the default shipping way.
    EXPECT_EQ(entero(*d,
                     QStringLiteral(
                         "select count(*) from DIRS_CLIENTES r join CIUDADES c on c.CIUDAD_ID = "
                         "r.CIUDAD_ID join ESTADOS e on e.ESTADO_ID = c.ESTADO_ID where r.CLIENTE_ID = :C "
                         "and r.ESTADO_ID = e.ESTADO_ID and r.PAIS_ID = e.PAIS_ID and r.VIA_EMBARQUE_ID = "
                         "(select VIA_EMBARQUE_ID from VIAS_EMBARQUE where ES_PREDET = 'S')"),
                     {{QStringLiteral("C"), cliente}}),
              1);
    EXPECT_EQ(entero(*d, QStringLiteral("select count(*) from JUEGOS_DET where ARTICULO_ID = :K"),
                     {{QStringLiteral("K"), kit}}),
              2);
    EXPECT_EQ(entero(*d, QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C"),
                     {{QStringLiteral("C"), caja}}),
              1);

    // The station's prices through the ERP's procedures: the customer's own price, the article's
    // tax, the customer's discount on the line.
    db::Transaction t(*d);
    t.start();
    orders::Precios precios(*d, t);
    // The customer's own price of 45 wins over the list price of 50.
    EXPECT_EQ(precios.PrecioArticulo(cliente, cafe), db::Decimal::fromInt(45));
    // With the 16 % tax added, 45 × 1.16 = 52.2.
    EXPECT_EQ(precios.PrecioArticuloImpto(cafe, db::Decimal::fromInt(45)),
              db::Decimal::parse(QStringLiteral("52.2")).value());
    // The 10 % line discount set on the customer comes back as 10.
    EXPECT_EQ(precios.CalcDsctoArt(cafe, cliente, db::Decimal::fromInt(1)), db::Decimal::fromInt(10));
}
