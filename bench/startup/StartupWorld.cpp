/*
 * Builds the benchmark's database world once per catalogue size and reads back the facts a station
 * run checks. prepareWorld has the external devdb tool create a fresh ERP, installs the module
 * through ValidarMetadatos, adds one terminal that uses the ERP's first register, first cashier
 * and most-used price list, and fills folders with sellable articles. It then writes a marker file
 * so that a later run with ZV_BENCH_REUSE set skips all of that. Either way it reads the terminal
 * id, the folder count and the big folder's size in one transaction. prepareStationFiles writes a
 * station's CONFIG.INI and profile file from the World, and freeTerminal sets every terminal's
 * status back to 'L'.
 */
#include "StartupWorld.h"
#include "support/BenchEnv.h"

#include "base/ConfigIni.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "login/ProfileFile.h"
#include "schema/ValidarMetadatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

namespace benchstartup {

namespace {

// Small folders after the big one: a screen's worth of buttons each.
constexpr int kSmallFolders = 9;
// Worked sizes: at 1,000 articles the big folder gets min(1000 / 20, 5000) = 50 articles, and the
// block reads at most 50 + 9 * 30 = 320 articles.
constexpr int kSmallFolderSize = 30;
constexpr int kBigFolderMax = 5000;

using bench::connect;

// Returns the first column of the first row, or a null QVariant when the query has no rows, so
// callers' toInt() gives 0 and toString() gives an empty string.
QVariant scalar(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// Runs a statement that returns no rows in the caller's transaction; the caller commits.
void exec(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    q.exec();
}

// ZV_DEVDB overrides the compiled-in tool path. The directory is wiped and recreated so every
// build starts empty. The wait has no timeout. A process that fails to start or exits non-zero
// throws with its stdout, since stderr is forwarded to ours.
void runDevdb(const QString& dir, int articles) {
    QString devdb = qEnvironmentVariable("ZV_DEVDB");
    if (devdb.isEmpty())
        devdb = QStringLiteral(ZV_DEVDB_PATH);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(devdb, {QStringLiteral("--dir"), dir, QStringLiteral("--host"), QStringLiteral("localhost"),
                    QStringLiteral("--articles"), QString::number(articles)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw std::runtime_error("devdb failed: " +
                                 QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString());
}

// Sellable plain articles (priced in the terminal's list, not kits), in id order: the first
// ones fill the big folder, the next ones the small folders.
QString foldersBlock(int priceList, int big) {
    // The first folder, 'Catalogo' at position 1, is created before the loop. N counts the
    // articles placed so far. Once N reaches the big size, every 30th article opens a new folder.
    // With big = 50: N = 50 opens 'Folder 1' at position 2, N = 80 opens 'Folder 2' at position 3,
    // and N = 290 opens 'Folder 9' at position 10. If fewer articles qualify, fewer small folders
    // are made.
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE ART INTEGER; DECLARE N INTEGER = 0; DECLARE F INTEGER = 0; BEGIN "
               "F = GEN_ID(ZORVAN_OVT_ID, 1); "
               "INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (:F, "
               "'Catalogo', 1); "
               "FOR SELECT A.ARTICULO_ID FROM ARTICULOS A WHERE A.ESTATUS = 'A' AND A.ES_JUEGO <> 'S' AND "
               "EXISTS "
               "(SELECT 1 FROM PRECIOS_ARTICULOS PA WHERE PA.ARTICULO_ID = A.ARTICULO_ID AND "
               "PA.PRECIO_EMPRESA_ID = %1 "
               "AND PA.PRECIO > 0) ORDER BY A.ARTICULO_ID ROWS %2 INTO :ART DO BEGIN "
               "IF (N >= %3 AND MOD(N - %3, %4) = 0) THEN BEGIN F = GEN_ID(ZORVAN_OVT_ID, 1); "
               "INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (:F, 'Folder "
               "' || "
               "CAST((:N - %3) / %4 + 1 AS VARCHAR(10)), (:N - %3) / %4 + 2); END "
               "INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
               "ARTICULO_ID) "
               "VALUES (-1, :F, :ART); N = N + 1; END END")
        .arg(priceList)
        .arg(big + kSmallFolders * kSmallFolderSize)
        .arg(big)
        .arg(kSmallFolderSize);
}

} // namespace

// A reused world needs both a non-empty ZV_BENCH_REUSE and the marker file, so a build that died
// before writing the marker is done again.
World prepareWorld(const QString& root, int articles) {
    const QString dir = QDir(root).absoluteFilePath(QStringLiteral("startup-%1").arg(articles));
    const QString marker = dir + QStringLiteral("/prepared");
    const bool reuse = !qEnvironmentVariableIsEmpty("ZV_BENCH_REUSE") && QFileInfo::exists(marker);

    World w;
    w.articles = articles;
    w.dataDir = dir + QLatin1Char('/');
    // The path is the one the server sees, with host prefix, built from the trailing-separator
    // data directory.
    w.database = QStringLiteral("localhost:") + w.dataDir + QStringLiteral("DEMO.fdb");

    if (!reuse) {
        std::fprintf(stderr, "devdb --articles %d ...\n", articles);
        runDevdb(dir, articles);
    }
    auto d = connect(w.database);
    db::Transaction t(*d);
    t.start();
    if (!reuse) {
        // Only a fresh database reports Installed; the reuse path never reaches this check.
        const auto r = schema::ValidarMetadatos(*d, t, QStringLiteral("SYSDBA"));
        if (r.outcome != schema::MetadataCheck::Outcome::Installed)
            throw std::runtime_error("the module was not installed");
        t.ensureStarted();
        // The terminal names the ERP rows by name; read them back so the joins match exactly.
        const QString caja =
            scalar(*d, t, QStringLiteral("select first 1 nombre from cajas order by nombre")).toString();
        const QString cajero =
            scalar(*d, t, QStringLiteral("select first 1 nombre from cajeros order by nombre")).toString();
        // Picks the price list with the most price rows, so the most articles count as sellable at
        // the terminal.
        const int lista = scalar(*d, t,
                                 QStringLiteral("select first 1 precio_empresa_id from precios_articulos "
                                                "group by 1 order by count(*) desc"))
                              .toInt();
        db::Query q(*d, t);
        q.setSql(QStringLiteral("select nombre from precios_empresa where precio_empresa_id = :ID"));
        q.setParam(QStringLiteral("ID"), lista);
        q.open();
        // The terminal stores the price list by name, so the name is looked up from the id.
        const QString nombreLista = q.field(0).asString();
        q.close();
        // Status 'L' leaves the terminal free for the first start, and printer 'NINGUNA' is what
        // makes takeOrder expect a folio message instead of printing.
        q.setSql(QStringLiteral(
            "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
            "PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, "
            "NUM_COPIAS) values (gen_id(ZORVAN_OVT_ID, 1), :CAJA, :CAJERO, :LISTA, 1, 6, 4, 5, 'NINGUNA', "
            "'L', 1)"));
        q.setParam(QStringLiteral("CAJA"), caja);
        q.setParam(QStringLiteral("CAJERO"), cajero);
        q.setParam(QStringLiteral("LISTA"), nombreLista);
        q.exec();
        // Through the script runner: the block's own variables are not parameters.
        db::ScriptRunner(*d, t).run(QStringLiteral("SET TERM ^ ;\n") +
                                    foldersBlock(lista, std::min(articles / 20, kBigFolderMax)) +
                                    QStringLiteral("^\nSET TERM ; ^\n"));
        // The commit comes before the marker is written, so a failure anywhere above leaves no
        // marker and the next run rebuilds. A new transaction is started for the reads below.
        t.commit();
        t.start();
        // Only the marker's existence matters; it stays empty.
        QFile m(marker);
        m.open(QIODevice::WriteOnly);
    }
    // MIN over an empty table is NULL, which becomes 0 here and is rejected below.
    w.terminalId =
        scalar(*d, t, QStringLiteral("select min(zorvan_ovt_terminal_id) from zorvan_ovt_terminales"))
            .toInt();
    w.folders = scalar(*d, t, QStringLiteral("select count(*) from zorvan_ovt_folders")).toInt();
    // Counts the articles in the position-1 folder, which the block gives to 'Catalogo'.
    w.bigFolder =
        scalar(*d, t,
               QStringLiteral("select count(*) from zorvan_ovt_folders_det d join zorvan_ovt_folders f on "
                              "f.zorvan_ovt_folders_id = d.zorvan_ovt_folders_id where f.posicion = 1"))
            .toInt();
    t.commit();
    // Fewer than 2 folders means the block made no small folder.
    if (w.terminalId == 0 || w.folders < 2)
        throw std::runtime_error("the company has no terminal or folders");
    return w;
}

// The profile file is removed first so each call starts it over, and the one "Servidor" entry
// carries the data directory with its trailing separator.
void prepareStationFiles(const World& w, const QString& home, const QString& programData) {
    QDir().mkpath(home);
    QDir().mkpath(programData);
    base::ConfigIni ini(QDir(home).absoluteFilePath(QStringLiteral("CONFIG.INI")));
    ini.setUsuario(QStringLiteral("SYSDBA"));
    ini.setConexion(0);
    ini.setTerminalId(w.terminalId);
    const login::ProfileFile profiles(
        QDir(programData).absoluteFilePath(QStringLiteral("Microsip/ProgramData.xml")));
    QFile::remove(profiles.path());
    profiles.create();
    profiles.append(QStringLiteral("Servidor"),
                    {QStringLiteral("0"), QStringLiteral("localhost"), QStringLiteral("0"), w.dataDir});
}

// The update has no WHERE clause, so it frees every terminal row, not only w.terminalId.
void freeTerminal(const World& w) {
    auto d = connect(w.database);
    db::Transaction t(*d);
    t.start();
    exec(*d, t, QStringLiteral("update zorvan_ovt_terminales set estatus = 'L'"));
    t.commit();
}

} // namespace benchstartup
