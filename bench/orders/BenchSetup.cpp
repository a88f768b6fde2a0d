/*
 * Prepares one benchmark company per catalogue size and returns the values the benchmarks need
 * from it. `prepareCompany` runs devdb into a folder of its own, or reuses that folder when
 * `ZV_BENCH_REUSE` is set and a marker file is there. On a fresh build it installs the module and
 * runs `kFolders` in one transaction, commits, writes the marker, and starts the transaction
 * again. Then `scalar` reads the lookup values, and one query gathers the middle folder's lookup
 * keys before the final commit.
 */
#include "BenchSetup.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace benchorders {

namespace {

// Every article in ARTICULO_ID order, 30 to a folder named "Folder 00001", "Folder 00002"...
const char* const kFolders = R"SQL(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE ART INTEGER;
  DECLARE VARIABLE N INTEGER = 0;
  DECLARE VARIABLE F INTEGER = 0;
BEGIN
  FOR SELECT ARTICULO_ID FROM ARTICULOS ORDER BY ARTICULO_ID INTO :ART DO
  BEGIN
    IF (MOD(N, 30) = 0) THEN
    BEGIN
      F = GEN_ID(ZORVAN_OVT_ID, 1);
      INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION)
        VALUES (:F, 'Folder ' || LPAD(CAST(:N / 30 + 1 AS VARCHAR(10)), 5, '0'), :N / 30 + 1);
    END
    INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID)
      VALUES (-1, :F, :ART);
    N = N + 1;
  END
END^
SET TERM ; ^
)SQL";

// Returns the first column of the first row, or an invalid QVariant when there is no row, so the
// callers' toInt() gives 0.
QVariant scalar(db::Database& d, db::Transaction& t, const QString& sql) {
    db::Query q(d, t);
    q.setSql(sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// `ZV_DEVDB` overrides the built-in devdb path. The folder is removed first, so devdb always
// writes into an empty folder.
void runDevdb(const QString& dir, int articles) {
    QString devdb = qEnvironmentVariable("ZV_DEVDB");
    if (devdb.isEmpty())
        devdb = QStringLiteral(ZV_DEVDB_PATH);
    QDir(dir).removeRecursively();
    bench::runDevdb(devdb, dir, QStringLiteral("localhost"),
                    {QStringLiteral("--articles"), QString::number(articles)});
}

} // namespace

Company prepareCompany(const QString& root, int articles) {
    // For example, root "/b" with 1000 articles gives "/b/orders-1000".
    const QString dir = QDir(root).absoluteFilePath(QStringLiteral("orders-%1").arg(articles));
    const QString marker = dir + QStringLiteral("/prepared");
    // Both conditions are needed. The marker is only created after the folders are committed, so a
    // run that stopped earlier is rebuilt rather than reused.
    const bool reuse = !qEnvironmentVariableIsEmpty("ZV_BENCH_REUSE") && QFileInfo::exists(marker);
    if (!reuse) {
        std::fprintf(stderr, "devdb --articles %d ...\n", articles);
        runDevdb(dir, articles);
    }

    Company c;
    c.articles = articles;
    c.password = bench::sysdbaPassword();
    c.database = QStringLiteral("localhost:") + dir + QStringLiteral("/DEMO.fdb");

    db::Database d;
    bench::asSysdba(d, c.database);
    d.open();
    db::Transaction t(d);
    t.start();
    if (!reuse) {
        bench::installModule(d, t);
        t.ensureStarted();
        db::ScriptRunner(d, t).run(QString::fromLatin1(kFolders));
        // The commit keeps the folders before the marker exists. Restarting gives the reads below
        // an active transaction.
        t.commit();
        t.start();
        QFile m(marker);
        m.open(QIODevice::WriteOnly);
    }
    // The price list that holds the most rows in precios_articulos.
    c.precioEmpresaId = scalar(d, t,
                               QStringLiteral("select first 1 precio_empresa_id from precios_articulos "
                                              "group by 1 order by count(*) desc"))
                            .toInt();
    c.clienteEventual =
        scalar(d, t, QStringLiteral("select valor from registry where nombre = 'CLIENTE_EVENTUAL_PV_ID'"))
            .toInt();
    c.rolClave = scalar(d, t,
                        QStringLiteral("select first 1 rol_clave_art_id from claves_articulos group by 1 "
                                       "order by count(*) desc"))
                     .toInt();
    c.vendedorId = scalar(d, t, QStringLiteral("select min(vendedor_id) from vendedores")).toInt();
    const int folders = scalar(d, t, QStringLiteral("select count(*) from zorvan_ovt_folders")).toInt();
    // For example, 1000 articles make 34 folders of 30, so 34 / 2 + 1 = 18 gives "Folder 00018".
    // The five-digit zero padding matches the LPAD names built in kFolders.
    c.folder = QStringLiteral("Folder %1").arg(folders / 2 + 1, 5, 10, QLatin1Char('0'));

    // Keys of the folder's articles that find exactly one sellable article.
    db::Query q(d, t);
    // Each key has to be unique in claves_articulos, belong to an article not in status 'B', and
    // that article needs a positive price on the chosen list.
    q.setSql(QStringLiteral(
        "select ca.clave_articulo from zorvan_ovt_folders f join zorvan_ovt_folders_det fd on "
        "fd.zorvan_ovt_folders_id = f.zorvan_ovt_folders_id join articulos a on a.articulo_id = "
        "fd.articulo_id "
        "join claves_articulos ca on ca.articulo_id = a.articulo_id where f.nombre = :F and a.estatus <> 'B' "
        "and (select count(*) from claves_articulos x where x.clave_articulo = ca.clave_articulo) = 1 "
        "and exists (select 1 from precios_articulos pa where pa.articulo_id = a.articulo_id and "
        "pa.precio_empresa_id = :L and pa.precio > 0)"));
    q.setParam(QStringLiteral("F"), c.folder);
    q.setParam(QStringLiteral("L"), c.precioEmpresaId);
    for (q.open(); !q.eof(); q.next())
        c.keys << q.field(0).asString();
    q.close();
    // A folder with no usable key would leave the by-key benchmark with nothing to look up.
    if (c.keys.isEmpty())
        throw std::runtime_error("no key to look up");
    t.commit();
    return c;
}

} // namespace benchorders
