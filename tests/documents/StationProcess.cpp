/*
 * Runs the documents station as a child process and talks to it line by line. The constructor
 * passes the database, the user, the register, the catalogue ids and the comma-joined order ids as
 * positional arguments. expectLine buffers stdout in pending_, hands back one complete line per
 * call and records each well-formed HECHO line as a Hecho. send writes a newline that releases a
 * paused or waiting station, and the destructor kills a process still running.
 */
#include "documents/StationProcess.h"

#include "documents/DocFixture.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace doctest {

StationProcess::StationProcess(int caja, const std::vector<int>& orders, const OpcionesProceso& opciones) {
    const QString& pause = opciones.pause;
    const bool wait = opciones.wait;
    const Empresa& e = Empresa::get();
    QStringList ids;
    for (int o : orders)
        ids << QString::number(o);
    // The station reads these arguments by position, so their order must not change; the optional
    // flags follow them.
    QStringList args{e.database,
                     zvtest::kUserAll,
                     zvtest::kUserAllPass,
                     QString::number(caja),
                     QString::number(e.cat.almacen),
                     QString::number(e.cat.cajero),
                     QString::number(e.cat.cliente),
                     QString::number(e.cat.vendedor),
                     ids.join(QLatin1Char(','))};
    if (!pause.isEmpty())
        args << QStringLiteral("--pause") << pause;
    if (wait)
        args << QStringLiteral("--wait");
    // stderr goes straight to the test's own stderr, so only stdout reaches pending_.
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QStringLiteral(DOCUMENTS_STATION), args);
    if (!p_.waitForStarted(30000))
        ADD_FAILURE() << "station did not start: " << p_.errorString().toStdString();
}

StationProcess::~StationProcess() {
    if (p_.state() != QProcess::NotRunning) {
        p_.kill();
        p_.waitForFinished(30000);
    }
}

QString StationProcess::expectLine(const QString& prefix, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        // A line is handed back only once its newline has arrived; a partial line stays buffered
        // for the next read.
        const qsizetype nl = pending_.indexOf('\n');
        if (nl >= 0) {
            const QString line = QString::fromUtf8(pending_.left(nl));
            pending_.remove(0, nl + 1);
            // A six-field HECHO line is recorded in field order orden, docto, folio, reintentos,
            // conflictos; for example "HECHO 7 12 A-3 0 1" gives orden 7, docto 12, folio "A-3",
            // reintentos 0, conflictos 1. Other field counts are not recorded.
            if (line.startsWith(QStringLiteral("HECHO "))) {
                const QStringList f = line.split(QLatin1Char(' '));
                if (f.size() == 6)
                    hechos_.push_back({f[1].toInt(), f[2].toInt(), f[4].toInt(), f[3], f[5].toInt()});
            }
            // A line with the wrong prefix fails the test but is still consumed and returned, so
            // the caller can report it.
            if (!line.startsWith(prefix))
                ADD_FAILURE() << "station said \"" << line.toStdString() << "\", expected "
                              << prefix.toStdString();
            return line;
        }
        const qint64 left = timeoutMs - t.elapsed();
        if (left <= 0) {
            ADD_FAILURE() << "station silent, expected " << prefix.toStdString();
            return {};
        }
        // Waits at most a second at a time so the overall timeout is rechecked. The process counts
        // as ended only when it has stopped and has nothing left to read.
        if (!p_.waitForReadyRead(int(qMin<qint64>(left, 1000))) && p_.state() == QProcess::NotRunning &&
            p_.bytesAvailable() == 0) {
            ADD_FAILURE() << "station ended, expected " << prefix.toStdString();
            return {};
        }
        pending_ += p_.readAllStandardOutput();
    }
}

void StationProcess::send() {
    p_.write("\n");
    p_.waitForBytesWritten(10000);
}

void StationProcess::kill() {
    p_.kill();
    p_.waitForFinished(30000);
}

bool StationProcess::finishedOk(int timeoutMs) {
    if (!p_.waitForFinished(timeoutMs))
        return false;
    // Output still unread at exit is buffered but not parsed for HECHO lines.
    pending_ += p_.readAllStandardOutput();
    return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
}

} // namespace doctest
