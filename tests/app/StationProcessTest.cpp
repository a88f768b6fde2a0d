// The station as a process of its own: one per machine whatever its home folder, ended in order
// from outside (signals, a display that goes away), and ended when its start-up fails.
// The real program holds the machine's single-instance lock, so every test that starts it lives
// in this group, whose tests run one after another.
#include "base/InstanceLock.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "login/ProfileFile.h"
#include "support/ModuleCompany.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/types.h>

using namespace zvtest;

namespace {

constexpr int kTimeoutMs = 90000;

bool waitFor(const std::function<bool()>& condition, int ms = kTimeoutMs) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// One station process and what it says on stdout, line by line.
class Station {
public:
    Station(const QString& exe, const QStringList& args, const QProcessEnvironment& env) {
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(exe, args);
        started_ = p_.waitForStarted(30000);
    }
    ~Station() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(30000);
        }
    }
    bool started() const { return started_; }
    bool running() const { return p_.state() == QProcess::Running; }
    qint64 pid() const { return p_.processId(); }
    QStringList said() const { return said_; }

    // Lines until one that starts with `prefix` (empty when the process ends or goes silent).
    QString waitLine(const QString& prefix) {
        QDeadlineTimer deadline(kTimeoutMs);
        for (;;) {
            while (p_.canReadLine()) {
                const QString line = QString::fromUtf8(p_.readLine()).trimmed();
                said_ << line;
                if (line.startsWith(prefix))
                    return line;
            }
            if (deadline.hasExpired() || (p_.state() == QProcess::NotRunning && !p_.canReadLine()))
                return {};
            p_.waitForReadyRead(200);
        }
    }
    bool finished() {
        const bool done = p_.waitForFinished(kTimeoutMs);
        while (p_.canReadLine())
            said_ << QString::fromUtf8(p_.readLine()).trimmed();
        return done;
    }
    bool normalExit() const { return p_.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return p_.exitCode(); }
    void signal(int sig) const { ::kill(pid_t(p_.processId()), sig); }
    void crash() {
        p_.kill();
        p_.waitForFinished(30000);
    }
    // One line on its stdin.
    void send() {
        p_.write("\n");
        p_.waitForBytesWritten(5000);
    }

private:
    QProcess p_;
    bool started_ = false;
    QStringList said_;
};

// What a run opens and how: through the server, or with --embedded as the demo does.
struct Datos {
    DataFolder folder;
    bool embedded = false;
    // As the test reaches it: the embedded engine opens the plain file, as the station does.
    QString company() const {
        return embedded ? folder.companyFile(kCompanyDemo) : folder.companyDb(kCompanyDemo);
    }
};

// The DEMO company with the module, one terminal and a folder with one priced article.
void prepare(db::Database& d, db::Transaction& t) {
    auto first = [&](const QString& sql) {
        db::Query q(d, t);
        q.setSql(sql);
        q.open();
        const QVariant v = q.field(0).value();
        q.close();
        return v;
    };
    const int lista = first(QStringLiteral("select first 1 precio_empresa_id from precios_articulos where "
                                           "precio > 0 group by 1 order by count(*) desc"))
                          .toInt();
    const int articulo =
        first(QStringLiteral("select first 1 a.articulo_id from articulos a join "
                             "precios_articulos p on p.articulo_id = a.articulo_id where "
                             "p.precio_empresa_id = %1 and p.precio > 0 and a.es_juego <> 'S' "
                             "and a.estatus = 'A' order by 1")
                  .arg(lista))
            .toInt();
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, "
        "PRECIO_EMPRESA, PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, "
        "PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, NUM_COPIAS) values (gen_id(ZORVAN_OVT_ID, 1), "
        ":CAJA, :CAJERO, :LISTA, 1, 5, 4, 5, 'NINGUNA', 'L', 1)"));
    q.setParam(QStringLiteral("CAJA"),
               first(QStringLiteral("select first 1 nombre from cajas order by nombre")).toString());
    q.setParam(QStringLiteral("CAJERO"),
               first(QStringLiteral("select first 1 nombre from cajeros order by nombre")).toString());
    q.setParam(
        QStringLiteral("LISTA"),
        first(QStringLiteral("select nombre from precios_empresa where precio_empresa_id = %1").arg(lista))
            .toString());
    q.exec();
    q.setSql(QStringLiteral("insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) values "
                            "(gen_id(ZORVAN_OVT_ID, 1), 'Bebidas', 1)"));
    q.exec();
    q.setSql(QStringLiteral(
                 "insert into ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
                 "ARTICULO_ID) select -1, ZORVAN_OVT_FOLDERS_ID, %1 from ZORVAN_OVT_FOLDERS")
                 .arg(articulo));
    q.exec();
}

QVariant scalar(const Datos& datos, const QString& sql) {
    auto d = connect(datos.company());
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

void exec(const Datos& datos, const QString& sql) {
    auto d = connect(datos.company());
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

QString estatus(const Datos& datos, int terminal) {
    return scalar(datos, QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where "
                                        "ZORVAN_OVT_TERMINAL_ID = %1")
                             .arg(terminal))
        .toString();
}

int lineasDe(const Datos& datos, int orden) {
    return scalar(datos,
                  QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(orden))
        .toInt();
}

class StationProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = {moduleCompany(QStringLiteral("proceso"), {}, prepare), false};
        // Files of their own: the server has let go of them once they were prepared.
        embedded_ = {moduleCompany(QStringLiteral("proceso-incrustado"), {}, prepare), true};
    }

    void SetUp() override {
        ASSERT_TRUE(home_.isValid() && programData_.isValid());
        // A station already running on this machine (the demo, another run) holds the lock.
        base::InstanceLock probe;
        ASSERT_TRUE(probe.tryLock()) << "a station is running on this machine; close it and run again";
    }

    // A "Local" profile to a data folder, in a program-data folder of the test's own.
    void writeProfile(const DataFolder& f) const {
        const login::ProfileFile file(programData_.filePath(QStringLiteral("Microsip/ProgramData.xml")));
        file.create();
        file.append(QStringLiteral("Local"),
                    {QStringLiteral("1"), QString(), QStringLiteral("0"), f.localPath});
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZV_PROGRAMDATA"), programData_.path());
        env.remove(QStringLiteral("ZV_HOME"));
        for (const char* v :
             {"ZV_GUION_USUARIO", "ZV_GUION_CLAVE", "ZV_GUION_EMPRESA", "ZV_GUION_ORDEN", "ZV_GUION_DIALOGO"})
            env.remove(QString::fromLatin1(v));
        return env;
    }
    QProcessEnvironment loginAs(const QString& company) const {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("ZV_GUION_USUARIO"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ZV_GUION_CLAVE"), sysdbaPassword());
        env.insert(QStringLiteral("ZV_GUION_EMPRESA"), company);
        return env;
    }
    QStringList homeArgs() const { return {QStringLiteral("--home"), home_.path()}; }

    // A station folder as a new machine has it: no CONFIG.INI, no journal, no terminal record.
    void forgetStation() const {
        QDir home(home_.path());
        QFile::remove(home.filePath(QStringLiteral("CONFIG.INI")));
        for (const QString& f : home.entryList({QStringLiteral("Terminal-*")}, QDir::Files))
            QFile::remove(home.filePath(f));
        QDir(home.filePath(QStringLiteral("Ordenes"))).removeRecursively();
    }
    // A later start on the same station folder, without a new order: the "LISTO" fields.
    QStringList startAgain(std::optional<Station>& s, const QProcessEnvironment& env) {
        s.emplace(QStringLiteral(ZV_SCRIPTED_STATION), homeArgs(), env);
        EXPECT_TRUE(s->started());
        const QString listo = s->waitLine(QStringLiteral("LISTO "));
        EXPECT_FALSE(listo.isEmpty()) << qPrintable(s->said().join(QLatin1Char('\n')));
        return listo.split(QLatin1Char(' '));
    }

    // The station on `datos` up to an open order with one line, the terminal bound on the
    // selection screen; returns the terminal and the order from its "LISTO" line.
    std::pair<int, int> startReady(std::optional<Station>& s, const Datos& datos, QProcessEnvironment env,
                                   bool dialogOpen = false) {
        writeProfile(datos.folder);
        exec(datos, QStringLiteral("update ZORVAN_OVT_TERMINALES set estatus = 'L'"));
        forgetStation();
        env.insert(QStringLiteral("ZV_GUION_ORDEN"), QStringLiteral("1"));
        if (dialogOpen)
            env.insert(QStringLiteral("ZV_GUION_DIALOGO"), QStringLiteral("1"));
        QStringList args = homeArgs();
        if (datos.embedded)
            args << QStringLiteral("--embedded");
        s.emplace(QStringLiteral(ZV_SCRIPTED_STATION), args, env);
        EXPECT_TRUE(s->started());
        const QString listo = s->waitLine(QStringLiteral("LISTO "));
        EXPECT_FALSE(listo.isEmpty()) << qPrintable(s->said().join(QLatin1Char('\n')));
        const QStringList f = listo.split(QLatin1Char(' '));
        if (dialogOpen) {
            EXPECT_FALSE(s->waitLine(QStringLiteral("MODAL TfrmAyudaInfo")).isEmpty());
        }
        // The embedded engine keeps the files to the station while it runs.
        if (!datos.embedded) {
            EXPECT_EQ(estatus(datos, f.value(1).toInt()), QStringLiteral("U"));
        }
        return {f.value(1).toInt(), f.value(2).toInt()};
    }

    static Datos server_;
    static Datos embedded_;
    QTemporaryDir home_;
    QTemporaryDir programData_;
};

Datos StationProcessTest::server_;
Datos StationProcessTest::embedded_;

// Shutdown (SIGTERM), Ctrl+C (SIGINT), a lost terminal or session (SIGHUP), also while a dialog
// waits for an answer and on the demo's embedded engine: the open order is rolled back, the
// terminal goes back to 'L' and the program ends by itself.
TEST_F(StationProcessTest, SignalsEndTheStationInOrder) {
    const struct {
        int sig;
        bool dialogOpen;
        bool embedded;
    } cases[] = {{SIGTERM, false, false}, {SIGINT, false, false}, {SIGHUP, false, false},
                 {SIGTERM, true, false},  {SIGTERM, true, true},  {SIGINT, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.sig << (c.dialogOpen ? ", a dialog open" : "")
                                        << (c.embedded ? ", embedded engine" : ""));
        const Datos& datos = c.embedded ? embedded_ : server_;
        std::optional<Station> s;
        const auto [terminal, orden] = startReady(s, datos, loginAs(kCompanyDemo), c.dialogOpen);
        ASSERT_NE(terminal, 0);
        ASSERT_NE(orden, 0) << "the order did not get its line";

        s->signal(c.sig);
        ASSERT_TRUE(s->finished()) << "the station did not end";
        EXPECT_TRUE(s->normalExit()) << "killed by the signal instead of ending in order";
        EXPECT_EQ(s->exitCode(), 0);
        EXPECT_EQ(estatus(datos, terminal), QStringLiteral("L"));
        EXPECT_EQ(lineasDe(datos, orden), 0) << "the open order was kept";
    }
}

// The display goes away (the X server ends): the toolkit ends the program, and the close
// sequence still runs, before the database client's and the embedded engine's own clean-up.
TEST_F(StationProcessTest, LostDisplayEndsTheStationInOrder) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is missing (scripts/setup.sh installs it)";
    for (const Datos* datos : {&server_, &embedded_}) {
        SCOPED_TRACE(datos->embedded ? "embedded engine" : "server");
        QProcess x;
        x.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        ASSERT_TRUE(x.waitForStarted(30000));
        ASSERT_TRUE(waitFor([&] {
            x.waitForReadyRead(100);
            return x.canReadLine();
        })) << "Xvfb did not start";
        QProcessEnvironment env = loginAs(kCompanyDemo);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"),
                   QStringLiteral(":") + QString::fromLatin1(x.readLine()).trimmed());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        std::optional<Station> s;
        const auto [terminal, orden] = startReady(s, *datos, env);
        ASSERT_NE(terminal, 0);

        x.terminate();
        ASSERT_TRUE(x.waitForFinished(30000));
        ASSERT_TRUE(s->finished()) << "the station kept running without its display";
        EXPECT_EQ(estatus(*datos, terminal), QStringLiteral("L"));
        EXPECT_EQ(lineasDe(*datos, orden), 0);
    }
}

// One station per machine: the running program holds the lock; a second start, pointed at
// another home folder by --home and by ZV_HOME, says so and ends without touching anything; a
// crash (kill -9) leaves nothing that blocks the next start.
TEST_F(StationProcessTest, OneStationPerMachineWhateverItsHome) {
    writeProfile(server_.folder);
    Station first(QStringLiteral(ZV_STATION_EXE), homeArgs(), environment());
    ASSERT_TRUE(first.started());
    // The real program at its login screen: showing it wrote the user to CONFIG.INI.
    const QString ini = QDir(home_.path()).filePath(QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(ini) || !first.running(); }) && first.running())
        << "the station never reached its login";
    base::InstanceLock probe;
    EXPECT_FALSE(probe.tryLock()) << "the running station does not hold the machine's lock";

    QTemporaryDir otherHome;
    QTemporaryDir envHome;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("ZV_HOME"), envHome.path());
    for (const QStringList& args : {QStringList{QStringLiteral("--home"), otherHome.path()}, QStringList{}}) {
        SCOPED_TRACE(qPrintable(args.join(QLatin1Char(' '))));
        Station second(QStringLiteral(ZV_SCRIPTED_STATION), args, env);
        ASSERT_TRUE(second.finished());
        EXPECT_EQ(second.said(), QStringList{QStringLiteral(
                                     "MODAL SystemMessageBox LA APLICACION YA ESTA ABIERTA | Aceptar")});
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_TRUE(QDir(otherHome.path()).isEmpty(QDir::Files));
        EXPECT_TRUE(QDir(envHome.path()).isEmpty(QDir::Files));
        EXPECT_TRUE(first.running()) << "the running station was affected";
    }

    first.crash();
    EXPECT_TRUE(probe.tryLock()) << "a crashed station still blocks the machine";
    probe.unlock();
    Station next(QStringLiteral(ZV_SCRIPTED_STATION), {QStringLiteral("--home"), otherHome.path()}, env);
    ASSERT_TRUE(next.finished());
    EXPECT_EQ(next.said(), QStringList{QStringLiteral("MODAL TfrmLogear")})
        << "the next start did not get in";
    EXPECT_EQ(next.exitCode(), 0);
}

// A company database that cannot be opened: both messages, then the program ends by itself
// instead of waiting on an order screen that can do nothing.
TEST_F(StationProcessTest, CompanyThatCannotBeOpenedEndsTheProgram) {
    const DataFolder broken = freshDataFolder(QStringLiteral("proceso-sin-empresa"));
    ASSERT_TRUE(QFile::remove(broken.companyFile(kCompanyDemo)));
    writeProfile(broken);
    Station s(QStringLiteral(ZV_SCRIPTED_STATION), homeArgs(), loginAs(kCompanyDemo));
    ASSERT_TRUE(s.finished()) << "the station stayed open";
    const QStringList said = s.said();
    ASSERT_EQ(said.size(), 4) << qPrintable(said.join(QLatin1Char('\n')));
    EXPECT_EQ(said.at(0), QStringLiteral("MODAL TfrmLogear"));
    EXPECT_EQ(said.at(1), QStringLiteral("MODAL TfrmEmpresa"));
    EXPECT_EQ(said.at(2),
              QStringLiteral("MODAL SystemMessageBox Error al tratar de realizar la conexión | Aceptar"));
    EXPECT_TRUE(said.at(3).startsWith(
        QStringLiteral("MODAL SystemMessageBox La base de datos no pudo completar la operación.")))
        << qPrintable(said.at(3));
    EXPECT_TRUE(said.at(3).contains(QStringLiteral("DEMO.fdb"))) << "the server's text is missing";
    EXPECT_EQ(s.exitCode(), 0);
}

} // namespace

// A station killed with an order open (a crash, a power cut) leaves its terminal in use and its
// order in the journal. The next start takes the terminal back without freeing any other
// station's, offers the order and brings its line back once; killed again, still once.
TEST_F(StationProcessTest, AKilledStationComesBackWithItsTerminalAndItsOrder) {
    std::optional<Station> s;
    const auto [terminal, orden] = startReady(s, server_, loginAs(kCompanyDemo));
    ASSERT_NE(orden, 0);
    s->crash();
    ASSERT_EQ(estatus(server_, terminal), QStringLiteral("U"));
    // Another station's terminal, in use: it must stay so.
    exec(server_,
         QStringLiteral("insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, "
                        "PRECIO_EMPRESA, PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, "
                        "PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, NUM_COPIAS) select "
                        "gen_id(ZORVAN_OVT_ID, 1), CAJA, CAJERO, PRECIO_EMPRESA, 1, 5, 4, 5, "
                        "'NINGUNA', 'U', 1 from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = ") +
             QString::number(terminal));
    const int otra =
        scalar(server_, QStringLiteral("select max(ZORVAN_OVT_TERMINAL_ID) from ZORVAN_OVT_TERMINALES"))
            .toInt();

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(testing::Message() << "start after kill " << vez);
        const QStringList f = startAgain(s, loginAs(kCompanyDemo));
        EXPECT_EQ(f.value(1).toInt(), terminal) << "the station's own terminal was not taken back";
        EXPECT_NE(f.value(2).toInt(), 0) << "the order was not offered back";
        EXPECT_EQ(f.value(3).toInt(), 1) << "the order's line must come back exactly once";
        EXPECT_TRUE(s->said().filter(QStringLiteral("Quedó una orden sin terminar")).size() == 1)
            << qPrintable(s->said().join(QLatin1Char('\n')));
        EXPECT_TRUE(s->said().filter(QStringLiteral("No se encuentran terminales")).isEmpty());
        EXPECT_EQ(estatus(server_, otra), QStringLiteral("U")) << "another station's terminal was freed";
        s->crash();
    }
    exec(server_, QStringLiteral("delete from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = ") +
                      QString::number(otra));
}

// SIGTERM while "Guardar" waits for the register's counter that another station holds (with a
// lock time-out longer than the test): the wait is cancelled, the station ends within seconds
// and gives its terminal back. The saved order waits for its document.
TEST_F(StationProcessTest, ASignalEndsAStationWaitingForAHeldCounter) {
    std::optional<Station> s;
    writeProfile(server_.folder);
    exec(server_, QStringLiteral("update ZORVAN_OVT_TERMINALES set estatus = 'L'"));
    forgetStation();
    {
        QFile ini(QDir(home_.path()).filePath(QStringLiteral("CONFIG.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\nEsperaBloqueo=600\n");
    }
    QProcessEnvironment env = loginAs(kCompanyDemo);
    env.insert(QStringLiteral("ZV_GUION_ORDEN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZV_GUION_GUARDAR"), QStringLiteral("1"));
    const QStringList f = startAgain(s, env);
    const int terminal = f.value(1).toInt();
    ASSERT_EQ(f.value(3).toInt(), 1);

    auto holder = connect(server_.company());
    db::Transaction held(*holder, db::Transaction::Isolation::ReadCommitted);
    held.start();
    db::Query lock(*holder, held);
    const int caja =
        scalar(server_, QStringLiteral("select c.CAJA_ID from CAJAS c join ZORVAN_OVT_TERMINALES t on "
                                       "t.CAJA = c.NOMBRE where t.ZORVAN_OVT_TERMINAL_ID = ") +
                            QString::number(terminal))
            .toInt();
    lock.setSql(QStringLiteral(
        "select CONSECUTIVO from FOLIOS_CAJAS where TIPO_DOCTO = 'O' and CAJA_ID = :C with lock"));
    lock.setParam(QStringLiteral("C"), caja);
    lock.open();
    lock.close();

    s->send();
    ASSERT_FALSE(s->waitLine(QStringLiteral("GUARDANDO")).isEmpty());
    ASSERT_TRUE(waitFor([&] {
        return scalar(server_, QStringLiteral("select count(*) from mon$statements where mon$state = 1 and "
                                              "upper(mon$sql_text) containing 'FOLIOS_CAJAS' and "
                                              "mon$attachment_id <> current_connection"))
                   .toInt() > 0;
    })) << "the station never waited for the counter";

    s->signal(SIGTERM);
    ASSERT_TRUE(s->finished()) << "the station did not end";
    held.rollback();
    EXPECT_EQ(estatus(server_, terminal), QStringLiteral("L"));
}

// A station left on after a sale holds back nobody's garbage: the document's transaction ended
// with the sale, the main one ends while no order is open, and the login's attachment to the
// system database went once the company was chosen.
TEST_F(StationProcessTest, NoTransactionIdlesAfterASale) {
    std::optional<Station> s;
    writeProfile(server_.folder);
    exec(server_, QStringLiteral("update ZORVAN_OVT_TERMINALES set estatus = 'L'"));
    forgetStation();
    QProcessEnvironment env = loginAs(kCompanyDemo);
    env.insert(QStringLiteral("ZV_GUION_ORDEN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZV_GUION_GUARDAR"), QStringLiteral("1"));
    const QStringList f = startAgain(s, env);
    ASSERT_EQ(f.value(3).toInt(), 1);
    s->send();
    ASSERT_FALSE(s->waitLine(QStringLiteral("GUARDADO")).isEmpty())
        << qPrintable(s->said().join(QLatin1Char('\n')));
    const QDateTime venta =
        scalar(server_, QStringLiteral("select current_timestamp from rdb$database")).toDateTime();
    EXPECT_FALSE(
        scalar(server_,
               QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = ") + f.value(2))
            .toString()
            .isEmpty())
        << "the sale got no document";

    const QString pid = QString::number(s->pid());
    const QString viejas =
        QStringLiteral(
            "select count(*) from mon$transactions t join mon$attachments a on a.mon$attachment_id = "
            "t.mon$attachment_id where a.mon$remote_pid = %1 and t.mon$timestamp <= '%2'")
            .arg(pid, venta.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    EXPECT_TRUE(waitFor([&] { return scalar(server_, viejas).toInt() == 0; }, 60000))
        << "a transaction of the sale is still open";
    // The station is still attached, only idle.
    EXPECT_EQ(
        scalar(server_, QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = ") + pid)
            .toInt(),
        1);
    auto sys = connect(server_.folder.systemDb());
    db::Transaction t(*sys);
    t.start();
    db::Query q(*sys, t);
    q.setSql(QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = ") + pid);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0) << "the login's attachment to the system database is still open";
    q.close();
    t.commit();
    s->signal(SIGTERM);
    EXPECT_TRUE(s->finished());
}
