// The devdb tool itself: refused command lines, the embedded engine, re-runs.
#include "support/TestEnv.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int runDevdb(const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZV_DEVDB_EXE), args);
    if (!p.waitForFinished(300000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString privateFolder(const char* name) {
    const QString dir =
        zvtest::testRoot() + QStringLiteral("/devdb-%1-%2").arg(QLatin1String(name)).arg(::getpid());
    QDir(dir).removeRecursively();
    return dir;
}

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
    };
    for (const QStringList& args : cases)
        EXPECT_EQ(runDevdb(args), 2) << args.join(QLatin1Char(' ')).toStdString();
}

// The demo runs on the embedded engine: plain paths, no server, the role still granted.
TEST(Tool, BuildsTheFolderForTheEmbeddedEngine) {
    const QString dir = privateFolder("embedded");
    QString out;
    ASSERT_EQ(runDevdb({QStringLiteral("--dir"), dir}, &out), 0) << out.toStdString();
    for (const QString& file : {QStringLiteral("/System/Config.fdb"), QStringLiteral("/DEMO.fdb"),
                                QStringLiteral("/NORTE.fdb"), QStringLiteral("/SUR.fdb")}) {
        const QFileInfo fi(dir + file);
        ASSERT_TRUE(fi.exists()) << file.toStdString();
        EXPECT_TRUE(fi.permissions().testFlag(QFileDevice::WriteOther)) << file.toStdString();
    }
    db::Database d;
    d.setDatabaseName(dir + QStringLiteral("/DEMO.fdb"));
    d.params() << QStringLiteral("user_name=") + zvtest::kUserLimited << QStringLiteral("password=x")
               << QStringLiteral("lc_ctype=ISO8859_1") << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
    d.open();
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(
        QStringLiteral("select count(*) from articulos a left join PRECIOS_ART(a.articulo_id, 'S', (select "
                       "precio_empresa_id from precios_empresa where es_predet = 'S'), 0, 0, 0, 0) p on "
                       "p.articulo_id = a.articulo_id where p.precio1 > 0"));
    q.open();
    EXPECT_GT(q.field(0).asInteger(), 50);
    q.close();
    t.commit();
    d.close();
    EXPECT_EQ(runDevdb({QStringLiteral("--dir"), dir}, &out), 0)
        << out.toStdString(); // replaces what is there
}

// A second run on the same folder and server replaces the databases and resets the users.
TEST(Tool, RunsAgainOnTheSameServerFolder) {
    const QString dir = privateFolder("server");
    const QStringList args{QStringLiteral("--dir"),       dir,
                           QStringLiteral("--host"),      zvtest::host(),
                           QStringLiteral("--articles"),  QStringLiteral("100"),
                           QStringLiteral("--customers"), QStringLiteral("40")};
    QString out;
    ASSERT_EQ(runDevdb(args, &out), 0) << out.toStdString();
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

} // namespace
