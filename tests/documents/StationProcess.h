#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

// Drives one documents_station process: its protocol is line by line on stdout/stdin.
namespace doctest {

struct Hecho {
    int orden = 0, docto = 0, reintentos = 0;
    QString folio;
    int conflictos = 0;
};

struct OpcionesProceso {
    QString pause;     // step to stop at and wait for a line, or empty
    bool wait = false; // start only on a line

    static OpcionesProceso pausaEn(const QString& paso) { return {paso, false}; }
    static OpcionesProceso esperando() { return {QString(), true}; }
};

class StationProcess {
public:
    // orders: working-order ids to save in turn.
    StationProcess(int caja, const std::vector<int>& orders, const OpcionesProceso& opciones = {});
    ~StationProcess();

    // Next line of the process (fails the test on timeout or exit); lines are checked by prefix.
    QString expectLine(const QString& prefix, int timeoutMs = 120000);
    void send(); // one line to stdin: go on / start
    void kill(); // SIGKILL, then wait for the end
    bool finishedOk(int timeoutMs = 120000);
    std::vector<Hecho> hechos() const { return hechos_; }
    qint64 pid() const { return p_.processId(); }

private:
    QProcess p_;
    QByteArray pending_;
    std::vector<Hecho> hechos_;
};

} // namespace doctest
