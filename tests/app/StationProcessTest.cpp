// The station as a process of its own: one per machine whatever its home folder, ended in order
// from outside (signals, a display that goes away), and ended when its start-up fails.
// The real program holds the machine's single-instance lock, so every test that starts it lives
// in this group, whose tests run one after another. The BadDay tests pull a station's network
// cable (a relay that black-holes it) and run alone, apart from every other group.
#include "base/DataPath.h"
#include "base/InstanceLock.h"
#include "db/Cancel.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/Folio.h"
#include "documents/GeneradorOV.h"
#include "login/ProfileFile.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/TcpRelay.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace zvtest;

namespace {

constexpr int kTimeoutMs = 90000;

bool waitFor(const std::function<bool()>& condition, int ms = kTimeoutMs) {
    return QTest::qWaitFor(condition, ms);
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
        return waitUntil([&](const QString& line) { return line.startsWith(prefix); });
    }
    // Lines until one that contains `text`.
    QString waitSaying(const QString& text) {
        return waitUntil([&](const QString& line) { return line.contains(text); });
    }
    QString waitUntil(const std::function<bool(const QString&)>& wanted) {
        QDeadlineTimer deadline(kTimeoutMs);
        for (;;) {
            while (p_.canReadLine()) {
                const QString line = QString::fromUtf8(p_.readLine()).trimmed();
                said_ << line;
                if (wanted(line))
                    return line;
            }
            if (deadline.hasExpired() || (p_.state() == QProcess::NotRunning && !p_.canReadLine()))
                return {};
            p_.waitForReadyRead(200);
        }
    }
    // Whatever it said by now, without waiting.
    void drain() {
        p_.waitForReadyRead(0);
        while (p_.canReadLine())
            said_ << QString::fromUtf8(p_.readLine()).trimmed();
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
    Mundo w(d, t);
    const QString lista = QStringLiteral("Lista estación");
    const QString caja = QStringLiteral("Caja estación");
    const QString cajero = QStringLiteral("Cajero estación");
    const int listaId = w.lista({.nombre = lista});
    const int articulo = w.articulo({.nombre = QStringLiteral("Café estación"),
                                     .claves = {{QStringLiteral("EST-CAFE")}},
                                     .precios = {{listaId, 30}},
                                     .impuestos = {w.impuesto(QStringLiteral("IVA estación"), 16)}});
    w.cajero(cajero);
    w.caja({.nombre = caja, .serie = QStringLiteral("ES")});
    w.terminal({.caja = caja, .cajero = cajero, .lista = lista});
    w.folder({.nombre = QStringLiteral("Bebidas"), .posicion = 1, .articulos = {articulo}});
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

    void SetUp() override { ASSERT_TRUE(home_.isValid() && programData_.isValid()); }

    // The lock of the machine the stations run on: the station folder of their program-data
    // folder (a station running for real on this machine has another).
    QString stationFolder() const { return programData_.filePath(QStringLiteral("zorvan-velquor")); }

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
        for (const char* v : {"ZV_GUION_USUARIO", "ZV_GUION_CLAVE", "ZV_GUION_EMPRESA", "ZV_GUION_ORDEN",
                              "ZV_GUION_DIALOGO", "ZV_GUION_GUARDAR", "ZV_GUION_PAUSA"})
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
    base::InstanceLock probe(stationFolder());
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

// The embedded engine checks no password. --embedded opens a local data folder with it only in a
// program run from its build tree (the demo); the installed program says that it does not take
// the option and goes through the server, which refuses a wrong password.
TEST_F(StationProcessTest, EmbeddedOnlyOutsideAnInstalledProgram) {
    // Files the server has not opened, which the embedded engine could open too.
    const DataFolder own = freshDataFolder(QStringLiteral("proceso-opcion-incrustado"));
    writeProfile(own);
    // The same program, placed as the package installs it.
    QTemporaryDir prefix(QFileInfo(QStringLiteral(ZV_SCRIPTED_STATION)).absolutePath() +
                         QStringLiteral("/installed-XXXXXX"));
    ASSERT_TRUE(prefix.isValid());
    const QDir p(prefix.path());
    ASSERT_TRUE(p.mkpath(QStringLiteral("bin")) && p.mkpath(QStringLiteral("share/zorvan-velquor")));
    const QString installed = p.filePath(QStringLiteral("bin/ZorvanVelquor"));
    if (::link(ZV_SCRIPTED_STATION, QFile::encodeName(installed).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_SCRIPTED_STATION), installed));
    }

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("ZV_GUION_USUARIO"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ZV_GUION_CLAVE"), QStringLiteral("equivocada"));
    env.insert(QStringLiteral("ZV_GUION_EMPRESA"), QStringLiteral("NINGUNA-ELEGIDA")); // ends there
    const struct {
        const char* name;
        QString exe;
        bool embedded;
    } cases[] = {{"build tree", QStringLiteral(ZV_SCRIPTED_STATION), true}, {"installed", installed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetStation();
        Station s(c.exe, homeArgs() << QStringLiteral("--embedded"), env);
        ASSERT_TRUE(s.finished());
        const QString said = s.said().join(QLatin1Char('\n'));
        EXPECT_EQ(said.contains(QStringLiteral("MODAL TfrmEmpresa")), c.embedded)
            << "a wrong password " << (c.embedded ? "was refused" : "let in") << ":\n"
            << qPrintable(said);
        EXPECT_EQ(said.contains(QStringLiteral("no acepta la opción --embedded")), !c.embedded)
            << qPrintable(said);
        if (!c.embedded) {
            EXPECT_TRUE(said.contains(QStringLiteral("Error al tratar de realizar la conexión")))
                << qPrintable(said);
        }
    }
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
    // Said in Spanish with the company and the path looked at, not in the server's words.
    EXPECT_EQ(said.at(3),
              QStringLiteral("MODAL SystemMessageBox No se encontró la base de datos de la empresa "
                             "«DEMO» en %1. | Aceptar")
                  .arg(broken.companyDb(kCompanyDemo)));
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
        EXPECT_NE(f.value(2).toInt(), 0) << "the order was not offered back\n"
                                         << qPrintable(s->said().join(QLatin1Char('\n')));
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

// A power cut at the worst moment: the line's journal written, the screen not yet showing it.
// The next start brings that line back, once.
TEST_F(StationProcessTest, APowerCutRightAfterTheJournalLosesNothing) {
    std::optional<Station> s;
    writeProfile(server_.folder);
    exec(server_, QStringLiteral("update ZORVAN_OVT_TERMINALES set estatus = 'L'"));
    forgetStation();
    QProcessEnvironment env = loginAs(kCompanyDemo);
    env.insert(QStringLiteral("ZV_GUION_ORDEN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZV_GUION_APAGON"), QStringLiteral("1"));
    s.emplace(QStringLiteral(ZV_SCRIPTED_STATION), homeArgs(), env);
    ASSERT_TRUE(s->started());
    ASSERT_FALSE(s->waitLine(QStringLiteral("APAGON")).isEmpty())
        << qPrintable(s->said().join(QLatin1Char('\n')));
    ASSERT_TRUE(s->finished());
    EXPECT_FALSE(s->normalExit()) << "it was to die, not to end";
    EXPECT_TRUE(s->said().filter(QStringLiteral("LISTO")).isEmpty()) << "the screen went on after the cut";

    const QStringList f = startAgain(s, loginAs(kCompanyDemo));
    EXPECT_NE(f.value(2).toInt(), 0) << "the order was not offered back";
    EXPECT_EQ(f.value(3).toInt(), 1) << "the line must come back exactly once";
    s->signal(SIGTERM);
    EXPECT_TRUE(s->finished());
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

namespace {

constexpr quint16 kServerPort = 3050;

// The test's own clock, printed beside what happened, so that a run shows how long the station
// took to give up on a silent server and to come back.
class Timeline {
public:
    Timeline() { t_.start(); }
    void note(const QString& what) const {
        std::printf("[%8.3f s] %s\n", double(t_.elapsed()) / 1000.0, qPrintable(what));
        std::fflush(stdout);
    }
    qint64 ms() const { return t_.elapsed(); }

private:
    QElapsedTimer t_;
};

// The lock time-out of the transactions this process starts, for one scope.
class LockTimeout {
public:
    explicit LockTimeout(int seconds) : old_(db::Transaction::lockTimeout()) {
        db::Transaction::setLockTimeout(seconds);
    }
    ~LockTimeout() { db::Transaction::setLockTimeout(old_); }
    LockTimeout(const LockTimeout&) = delete;
    LockTimeout& operator=(const LockTimeout&) = delete;

private:
    int old_;
};

QStringList column(const Datos& datos, const QString& sql) {
    auto d = connect(datos.company());
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(sql);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    q.close();
    return r;
}

// What one document generation of the second station came to.
struct Generacion {
    bool hecho = false;
    bool noGenerado = false; // documents::DocumentoNoGenerado
    QString folio;
    QString error;
};

// A generation on the test's own connection, on a thread of its own so that a station that
// waits without end fails the test instead of stopping it: past the deadline the call is
// cancelled.
Generacion generar(documents::GeneradorOV& g, db::Database& d, const documents::DatosOV& datos) {
    std::future<Generacion> f = std::async(std::launch::async, [&] {
        Generacion r;
        try {
            r.folio = g.GenerarOV(datos).folio;
            r.hecho = true;
        } catch (const documents::DocumentoNoGenerado& e) {
            r.noGenerado = true;
            r.error = e.message();
        } catch (const db::Error& e) {
            r.error = e.message();
        } catch (const std::exception& e) {
            r.error = QString::fromUtf8(e.what());
        }
        return r;
    });
    if (f.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the document generation waits without end";
        db::cancelOperation(d);
    }
    return f.get();
}

// A saved order of another station, as "Guardar" leaves it: one line, no folio yet.
int ordenDeOtraEstacion(const Datos& datos, int terminal, int vendedor) {
    const int orden =
        scalar(datos, QStringLiteral("select gen_id(ZORVAN_OVT_ID, 1) from rdb$database")).toInt();
    const int linea =
        scalar(datos, QStringLiteral("select gen_id(ZORVAN_OVT_ID, 1) from rdb$database")).toInt();
    const int articulo =
        scalar(datos, QStringLiteral("select first 1 ARTICULO_ID from ZORVAN_OVT_FOLDERS_DET order by 1"))
            .toInt();
    exec(datos, QStringLiteral("insert into ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, "
                               "ARTICULO_ID, UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, "
                               "PRECIO_TOTAL_NETO, VENDEDOR_ID, PCTJE_COMIS, ROL, POSICION) values (%1, %2, "
                               "%3, 1, 10, 11.6, 0, 11.6, %4, 0, 'N', 1)")
                    .arg(linea)
                    .arg(orden)
                    .arg(articulo)
                    .arg(vendedor));
    exec(datos, QStringLiteral("insert into ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID, "
                               "VENDEDOR_ID, IMPORTE_NETO, TOTAL_IMPUESTOS) values (%1, %2, %3, 11.6, 1.6)")
                    .arg(orden)
                    .arg(terminal)
                    .arg(vendedor));
    return orden;
}

// What a pulled cable leaves behind: the server's end of each connection stays open, so the
// server keeps the attachment, and what its transaction holds, until someone ends it. The relay
// lets go of the server's end once its station gives up on a silent connection; a duplicate of
// that descriptor, taken while the cable is out, keeps the socket open so the server never hears
// of it.
class ServerEndsKept {
public:
    // Every established connection of this process to the server's port (the relay's and the
    // test's own).
    explicit ServerEndsKept(quint16 serverPort) {
        QSet<QString> inodes;
        for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
            QFile f(QString::fromLatin1(table));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            f.readLine(); // titles
            while (!f.atEnd()) {
                const QStringList c =
                    QString::fromLatin1(f.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (c.size() < 10 || c.at(3) != QLatin1String("01")) // established
                    continue;
                bool ok = false;
                if (c.at(2).section(QLatin1Char(':'), -1).toUInt(&ok, 16) == serverPort && ok)
                    inodes.insert(c.at(9));
            }
        }
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& n : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(n));
            const QString inode = target.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
            if (!target.contains(QLatin1String("socket:[")) || !inodes.contains(inode))
                continue;
            const int copy = ::fcntl(n.toInt(), F_DUPFD_CLOEXEC, 0);
            if (copy >= 0)
                kept_.push_back(copy);
        }
    }
    // The server hears of the closes now.
    ~ServerEndsKept() {
        for (const int fd : kept_)
            ::close(fd);
    }
    ServerEndsKept(const ServerEndsKept&) = delete;
    ServerEndsKept& operator=(const ServerEndsKept&) = delete;
    int count() const { return int(kept_.size()); }

private:
    std::vector<int> kept_;
};

// A bad day on the network: tests that black-hole a station's connection. They run alone
// (CTest's station.bad_day), beside no other station.
class BadDay : public StationProcessTest {
protected:
    // A remote profile whose server is the relay: every attachment of the station goes through it.
    void writeProfileThrough(const TcpRelay& relay, const DataFolder& f) const {
        const login::ProfileFile file(programData_.filePath(QStringLiteral("Microsip/ProgramData.xml")));
        file.create();
        file.append(QStringLiteral("Red"),
                    {QStringLiteral("0"), QStringLiteral("127.0.0.1/%1").arg(relay.port()),
                     QStringLiteral("0"), f.localPath});
        // The station opens Ruta + Empresa + ".fdb", Ruta as the login builds it from the profile.
        ASSERT_EQ(base::reachableFolder(file.dataFolder(QStringLiteral("Red"))), relay.dbPrefix(f.localPath));
    }
    void writeConfig(const QByteArray& text) const {
        QFile ini(QDir(home_.path()).filePath(QStringLiteral("CONFIG.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }
};

} // namespace

// The network of a station goes silent (a pulled cable) while its "Guardar" holds the register's
// folio counter. Another station on the same register is told why within its lock time-out
// instead of waiting; the silent station gives up on its call, offers "Reconectar", comes back
// through the network, lets go of what its lost attachment held and makes its saved order's
// document once. No folio is repeated or skipped and the terminal stays the station's.
TEST_F(BadDay, BlackHoledInTheMiddleOfGuardar) {
    const Datos& datos = server_;
    TcpRelay relay(host(), kServerPort);
    writeProfileThrough(relay, datos.folder);
    exec(datos, QStringLiteral("update ZORVAN_OVT_TERMINALES set estatus = 'L'"));
    forgetStation();
    // Its watchdog gives up on a call after 2 + 15 seconds.
    writeConfig("[Conexion]\nEsperaBloqueo=2\n");

    QProcessEnvironment env = loginAs(kCompanyDemo);
    env.insert(QStringLiteral("ZV_GUION_ORDEN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZV_GUION_GUARDAR"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZV_GUION_PAUSA"), QStringLiteral("Encabezado"));
    std::optional<Station> a;
    const QStringList listo = startAgain(a, env);
    const int terminal = listo.value(1).toInt();
    const int ordenA = listo.value(2).toInt();
    ASSERT_NE(terminal, 0);
    ASSERT_NE(ordenA, 0);
    ASSERT_EQ(listo.value(3).toInt(), 1);
    ASSERT_GE(relay.connections(), 1) << "the station does not reach the server through the relay";
    const QString pid = QString::number(a->pid());
    const QString adjuntos =
        QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = ") + pid;
    ASSERT_EQ(scalar(datos, adjuntos).toInt(), 1);
    const qint64 anterior =
        scalar(datos,
               QStringLiteral("select mon$attachment_id from mon$attachments where mon$remote_pid = ") + pid)
            .toLongLong();

    // The second station: the same register, its own connection straight to the server.
    const QString deTerminal =
        QStringLiteral(" from ZORVAN_OVT_TERMINALES t where t.ZORVAN_OVT_TERMINAL_ID = %1").arg(terminal);
    documents::DatosOV datosB;
    datosB.cajaId =
        scalar(datos,
               QStringLiteral("select (select c.CAJA_ID from CAJAS c where c.NOMBRE = t.CAJA)") + deTerminal)
            .toInt();
    const int caja = datosB.cajaId;
    ASSERT_NE(caja, 0);
    datosB.almacenId =
        scalar(datos, QStringLiteral("select ALMACEN_ID from CAJAS where CAJA_ID = %1").arg(caja)).toInt();
    datosB.cajeroId =
        scalar(datos, QStringLiteral("select (select c.CAJERO_ID from CAJEROS c where c.NOMBRE = t.CAJERO)") +
                          deTerminal)
            .toInt();
    datosB.clienteId =
        scalar(datos, QStringLiteral("select first 1 CLIENTE_ID from CLIENTES order by 1")).toInt();
    datosB.vendedorId =
        scalar(datos, QStringLiteral("select first 1 VENDEDOR_ID from VENDEDORES order by 1")).toInt();
    datosB.monedaId = 1;
    datosB.referencia = QStringLiteral("Estación B");
    datosB.idOVTemp = ordenDeOtraEstacion(datos, terminal, datosB.vendedorId);
    const LockTimeout espera(2);
    auto estacionB = connect(datos.company());
    documents::GeneradorOV generadorB(*estacionB);

    const QString delContador =
        QStringLiteral(" from FOLIOS_CAJAS where TIPO_DOCTO = 'O' and CAJA_ID = %1").arg(caja);
    const qint64 antes = scalar(datos, QStringLiteral("select CONSECUTIVO") + delContador).toLongLong();
    const QString serie = scalar(datos, QStringLiteral("select SERIE") + delContador).toString();
    const int ultimoDocto =
        scalar(datos, QStringLiteral("select coalesce(max(DOCTO_PV_ID), 0) from DOCTOS_PV")).toInt();
    auto dijo = [&] { return a->said().join(QLatin1Char('\n')).toStdString(); };

    // A saves; its document stops once it holds the counter.
    const Timeline reloj;
    a->send();
    ASSERT_FALSE(a->waitLine(QStringLiteral("GUARDANDO")).isEmpty()) << dijo();
    const qint64 guardando = reloj.ms();
    reloj.note(QStringLiteral("A: GUARDANDO (its interface thread beats no more)"));
    ASSERT_FALSE(a->waitLine(QStringLiteral("PASO Encabezado")).isEmpty()) << dijo();
    reloj.note(QStringLiteral("A: PASO Encabezado, its document holds the counter"));

    // The cable is pulled; A goes on into the silence.
    relay.blackHole();
    const ServerEndsKept cable(kServerPort);
    ASSERT_GE(cable.count(), 1);
    a->send();
    ASSERT_TRUE(relay.waitForDroppedFromClients(1, std::chrono::seconds(30)))
        << "the station's next statement never left it";
    reloj.note(QStringLiteral("A: its next statement went into the black hole"));

    // B on the same register: told why within its lock time-out, never left waiting.
    const Generacion b1 = generar(generadorB, *estacionB, datosB);
    reloj.note(b1.hecho ? QStringLiteral("B: document made, folio %1").arg(b1.folio)
                        : QStringLiteral("B: not made: %1").arg(b1.error));
    const bool aRetiene =
        scalar(
            datos,
            QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = %1").arg(anterior))
            .toInt() == 1;
    if (b1.hecho) {
        EXPECT_FALSE(aRetiene) << "B took the counter that A's document still held";
    } else {
        EXPECT_TRUE(aRetiene) << "B was refused the counter that nobody held";
        EXPECT_TRUE(b1.noGenerado) << qPrintable(b1.error);
        EXPECT_TRUE(b1.error.contains(QStringLiteral("contador de folios"))) << qPrintable(b1.error);
        EXPECT_TRUE(b1.error.contains(QStringLiteral("Órdenes sin documento"))) << qPrintable(b1.error);
    }

    // The cable is back for new connections; A's own stays silent until its watchdog cuts it.
    relay.restore();
    reloj.note(QStringLiteral("relay restored"));
    ASSERT_FALSE(a->waitSaying(QStringLiteral("Se perdió la conexión")).isEmpty()) << dijo();
    reloj.note(QStringLiteral("A: \"Se perdió la conexión\", %1 s after GUARDANDO")
                   .arg(double(reloj.ms() - guardando) / 1000.0, 0, 'f', 1));
    const qint64 perdida = reloj.ms();
    const QString pendiente = a->waitSaying(QStringLiteral("quedó guardada sin su documento"));
    ASSERT_FALSE(pendiente.isEmpty()) << dijo();
    EXPECT_TRUE(pendiente.contains(QStringLiteral("La orden %1 ").arg(ordenA))) << qPrintable(pendiente);
    reloj.note(QStringLiteral("A: reconnected, \"quedó guardada sin su documento\", %1 s after the loss")
                   .arg(double(reloj.ms() - perdida) / 1000.0, 0, 'f', 1));
    const QString folioDe = QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1");
    QString folioA;
    ASSERT_TRUE(waitFor(
        [&] {
            a->drain();
            folioA = scalar(datos, folioDe.arg(ordenA)).toString().trimmed();
            return !folioA.isEmpty();
        },
        kTimeoutMs))
        << "A's saved order never got its document\n"
        << dijo();
    reloj.note(QStringLiteral("A: its order has the folio %1").arg(folioA));
    EXPECT_EQ(scalar(datos, adjuntos).toInt(), 1) << "A's lost attachment is still on the server";
    EXPECT_EQ(
        scalar(
            datos,
            QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = %1").arg(anterior))
            .toInt(),
        0);
    EXPECT_EQ(estatus(datos, terminal), QStringLiteral("U")) << "A lost its terminal";
    EXPECT_FALSE(
        QFile::exists(QDir(home_.path()).filePath(QStringLiteral("Ordenes/DEMO-%1.json").arg(terminal))))
        << "the journal still asks for the document that was made";

    // B again, now that nobody holds the counter.
    if (!b1.hecho) {
        const Generacion b2 = generar(generadorB, *estacionB, datosB);
        reloj.note(b2.hecho ? QStringLiteral("B: document made, folio %1").arg(b2.folio)
                            : QStringLiteral("B: not made: %1").arg(b2.error));
        EXPECT_TRUE(b2.hecho) << qPrintable(b2.error);
    }
    const QString folioB = scalar(datos, folioDe.arg(datosB.idOVTemp)).toString().trimmed();

    // One document per order, the register's folios one after another, the counter moved by two.
    const QStringList hechos = column(
        datos, QStringLiteral("select FOLIO from DOCTOS_PV where TIPO_DOCTO = 'O' and CAJA_ID = %1 and "
                              "DOCTO_PV_ID > %2 order by FOLIO")
                   .arg(caja)
                   .arg(ultimoDocto));
    const QStringList seguidos = {documents::JustificarFolio(documents::FolioCrudo(serie, antes)),
                                  documents::JustificarFolio(documents::FolioCrudo(serie, antes + 1))};
    EXPECT_EQ(hechos, seguidos);
    QStringList deLasOrdenes = {folioA, folioB};
    deLasOrdenes.sort();
    EXPECT_EQ(deLasOrdenes, seguidos);
    EXPECT_EQ(scalar(datos, QStringLiteral("select CONSECUTIVO") + delContador).toLongLong(), antes + 2);

    a->signal(SIGTERM);
    ASSERT_TRUE(a->finished()) << "the station did not end";
    EXPECT_TRUE(a->normalExit());
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(estatus(datos, terminal), QStringLiteral("L"));
    const QStringList said = a->said();
    EXPECT_EQ(said.filter(QStringLiteral("Se perdió la conexión")).size(), 1) << dijo();
    EXPECT_EQ(said.filter(QStringLiteral("quedó guardada sin su documento")).size(), 1) << dijo();
    EXPECT_TRUE(said.filter(QStringLiteral("todavía no responde")).isEmpty())
        << "the first \"Reconectar\" did not get through\n"
        << dijo();
}
