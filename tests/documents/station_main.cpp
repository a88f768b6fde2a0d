// A station process for the many-stations tests: saves working orders into ERP documents on
// one register, answering Retry to every header failure, and can stop at one point of the
// generation until told to go on (or until it is killed there).
//
//   documents_station DB USER PASSWORD CAJA ALMACEN CAJERO CLIENTE VENDEDOR ORDER[,ORDER...]
//                     [--pause STEP] [--wait]
//
// stdout, one line each:  "LISTO" (with --wait: send a line to start),
//   "PAUSA <STEP>" (send a line to go on), "HECHO <order> <docto> <folio> <retries> <conflicts>"
//   (retries: Retry boxes answered; conflicts: attempts started again after a deadlock),
//   "ERROR <text>" (exit code 1).
#include "db/Database.h"
#include "documents/GeneradorOV.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char* nombrePaso(documents::GeneradorOV::Paso p) {
    using P = documents::GeneradorOV::Paso;
    switch (p) {
    case P::Iniciado:
        return "Iniciado";
    case P::Encabezado:
        return "Encabezado";
    case P::Partida:
        return "Partida";
    case P::Totales:
        return "Totales";
    case P::Sellado:
        return "Sellado";
    case P::Confirmado:
        return "Confirmado";
    }
    return "?";
}

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void waitLine() {
    std::string ignored;
    std::getline(std::cin, ignored);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    QString pausa;
    bool esperar = false;
    for (int i = a.size() - 1; i >= 0; --i) {
        if (a[i] == QStringLiteral("--pause") && i + 1 < a.size()) {
            pausa = a[i + 1];
            a.remove(i, 2);
        } else if (a[i] == QStringLiteral("--wait")) {
            esperar = true;
            a.remove(i);
        }
    }
    if (a.size() != 9) {
        say(QStringLiteral("ERROR argumentos"));
        return 2;
    }
    try {
        auto d = zvtest::connect(a[0], a[1], a[2]);
        documents::GeneradorOV gen(*d);
        int reintentos = 0;
        gen.retryHeader = [&reintentos](const QString&) {
            ++reintentos;
            return true;
        };
        bool pausado = false;
        gen.alPaso = [&](documents::GeneradorOV::Paso p) {
            if (pausado || pausa != QLatin1String(nombrePaso(p)))
                return;
            pausado = true;
            say(QStringLiteral("PAUSA ") + pausa);
            waitLine();
        };
        documents::DatosOV datos;
        datos.cajaId = a[3].toInt();
        datos.almacenId = a[4].toInt();
        datos.cajeroId = a[5].toInt();
        datos.clienteId = a[6].toInt();
        datos.vendedorId = a[7].toInt();
        datos.referencia = QStringLiteral("Estación %1").arg(QCoreApplication::applicationPid());
        say(QStringLiteral("LISTO"));
        if (esperar)
            waitLine();
        for (const QString& orden : a[8].split(QLatin1Char(','))) {
            datos.idOVTemp = orden.toInt();
            reintentos = 0;
            const documents::DocumentoGenerado doc = gen.GenerarOV(datos);
            say(QStringLiteral("HECHO %1 %2 %3 %4 %5")
                    .arg(datos.idOVTemp)
                    .arg(doc.doctoPvId)
                    .arg(doc.folio)
                    .arg(reintentos)
                    .arg(gen.conflictos()));
        }
    } catch (const db::Error& e) {
        say(QStringLiteral("ERROR ") + e.message().simplified());
        return 1;
    } catch (const std::exception& e) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
