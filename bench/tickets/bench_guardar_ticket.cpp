// "Guardar" up to the ticket's print job handed to the queue, against the same save without the
// ticket: one order (10 lines, 2 kits with 3 components each) on one database, the two sides in
// turn. The printer is a cups-pdf queue when ZV_BENCH_PRINTER (else ZV_TEST_PRINTER) names one
// that is installed (scripts/print-queue.sh start NAME makes one); otherwise the ticket goes to
// a PDF file. Prints medians in milliseconds, their ratio and which printer served.
//   ZV_BENCH_ROOT=/abs/folder bench_guardar_ticket [rounds]
#include "../documents/BenchWorld.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/GeneradorOV.h"
#include "documents/Ticket.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/Motor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Sorts a copy and takes the element at size/2, the upper middle for even counts (four values give
// index 2); an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// File names only, sorted by name, so they can be compared against the snapshot taken before the
// run.
QStringList pdfsEn(const QDir& d) {
    return d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace

int main(int argc, char** argv) {
    // Keeps a platform the caller already chose; otherwise renders offscreen so no display is
    // needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        const QString root = qEnvironmentVariable("ZV_BENCH_ROOT");
        if (root.isEmpty()) {
            std::fprintf(stderr, "ZV_BENCH_ROOT must name a folder the server can write\n");
            return 2;
        }
        // No argument means 20; "0" or a non-number parses to 0 and is raised to 1.
        const int rounds = args.isEmpty() ? 20 : std::max(1, args[0].toInt());
        QString cola = qEnvironmentVariable("ZV_BENCH_PRINTER");
        if (cola.isEmpty())
            cola = qEnvironmentVariable("ZV_TEST_PRINTER");
        // Decided once: for the whole run tickets go either to the print queue or to a PDF file.
        const bool aCola = tickets::impresoraInstalada(cola);

        const bench::World w =
            bench::World::build(root + QStringLiteral("/tickets"), QStringLiteral(DEVDB_PATH));
        auto prep = bench::connect(w.database);
        const int caja = w.nuevaCaja(*prep, QStringLiteral("Banco ticket"));

        // The station's folder with the shipped templates; the order has kits, so the ticket
        // is the one with components.
        QTemporaryDir home;
        // The station folder is a fresh temporary one, so the copies never meet existing files and
        // are deleted with it.
        QDir(home.path()).mkpath(QStringLiteral("Reporte"));
        for (const char* n : {"Ticket.xml", "TicketComponentes.xml"})
            QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/") + QLatin1String(n),
                        home.filePath(QStringLiteral("Reporte/")) + QLatin1String(n));
        documents::registrarFuncionesTicket();
        documents::AjustesTicket ajustes;
        ajustes.impresora = aCola ? cola : QStringLiteral("Archivo PDF");
        ajustes.impresoraInstalada = true;
        ajustes.incluirComponente = true;
        ajustes.carpetaPrograma = home.path();
        tickets::Destino destino;
        destino.impresora = cola;
        const QString archivoPdf = home.filePath(QStringLiteral("ticket.pdf"));
        const QDir salida(QDir::homePath() + QStringLiteral("/PDF"));
        // Snapshot of the queue's output folder, so at the end only files this run adds are
        // removed.
        const QStringList antes = pdfsEn(salida);

        auto sd = bench::connect(w.database);
        // One transaction object serves every save: each save starts it and commits it after the
        // header row.
        db::Transaction main(*sd);
        db::Query header(*sd, main);
        header.setSql(bench::kInsertOrden);
        documents::GeneradorOV gen(*sd);
        int trabajos = 0;
        std::vector<double> composicion, trabajo; // the ticket's two parts, per save with ticket
        // "Guardar" as the order screen runs it: the header row and its commit, the document,
        // then (with the ticket) its rows, layout and print job.
        auto guardar = [&](bool conTicket) {
            // The temporary order is prepared before the timer starts, so only the save itself is
            // measured.
            const int orden = w.prepararOrden(*prep, false);
            main.start();
            QElapsedTimer t;
            t.start();
            header.setParamNull(QStringLiteral("FOLIO"));
            header.setParam(QStringLiteral("IMPORTE_NETO"), 0);
            header.setParam(QStringLiteral("ZORVAN_OVT_TEMP_ID"), orden);
            header.setParam(QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), 1);
            header.setParam(QStringLiteral("TOTAL_IMPUESTOS"), 0);
            header.setParam(QStringLiteral("VENDEDOR_ID"), w.vendedor);
            header.setParamNull(QStringLiteral("CLIENTE_ID"));
            header.exec();
            // The header commit precedes GenerarOV and falls inside the timed span.
            main.commit();
            const documents::DocumentoGenerado doc = gen.GenerarOV(w.datos(orden, caja));
            if (conTicket) {
                QElapsedTimer parte;
                parte.start();
                const documents::ResultadoTicket r = gen.ImprimirTicket(doc.doctoPvId, ajustes);
                // Anything but a print decision aborts the run with the ticket's messages.
                if (r.accion != documents::ResultadoTicket::Accion::Imprimir)
                    throw std::runtime_error(r.mensajes.join(QLatin1Char(' ')).toStdString());
                tickets::Contexto c;
                c.archivo = r.archivo;
                const tickets::Composicion comp = tickets::componer(r.plantilla, r.datos, c);
                // This part covers ImprimirTicket and componer; the span after it covers only the
                // hand-over to CUPS or the PDF write.
                composicion.push_back(double(parte.nsecsElapsed()) / 1e6);
                parte.restart();
                // imprimir's returned count is added as is; a failed PDF write adds nothing.
                if (aCola)
                    trabajos += tickets::imprimir(comp, destino);
                else if (tickets::escribirPdf(comp, archivoPdf))
                    ++trabajos;
                trabajo.push_back(double(parte.nsecsElapsed()) / 1e6);
            }
            // The whole save in milliseconds, ticket included when asked for.
            return double(t.nsecsElapsed()) / 1e6;
        };

        // Three warm-up pairs are not recorded, though their tickets are still printed and counted
        // in trabajos.
        for (int i = 0; i < 3; ++i) {
            guardar(false);
            guardar(true);
        }
        std::vector<double> solo, conTicket;
        // The two sides alternate so that any drift over the run affects both alike.
        for (int r = 0; r < rounds; ++r) {
            solo.push_back(guardar(false));
            conTicket.push_back(guardar(true));
        }
        std::printf("order: 10 lines, 2 kits with 3 components each; %d saves per side, in turn\n", rounds);
        std::printf(
            "ticket to: %s\n",
            aCola ? qPrintable(QStringLiteral("the cups-pdf queue \"%1\" (job handed to CUPS)").arg(cola))
                  : "a PDF file (no test print queue installed; ZV_BENCH_PRINTER names one)");
        std::printf("%-48s %10.2f ms\n", "Guardar, document only (median)", median(solo));
        std::printf("%-48s %10.2f ms\n", "Guardar, document and ticket (median)", median(conTicket));
        // Ratio and difference are taken between the two medians, not per pair of saves.
        std::printf("%-48s %10.3f\n", "ratio", median(conTicket) / median(solo));
        std::printf("%-48s %10.2f ms\n", "the ticket's own share (difference of medians)",
                    median(conTicket) - median(solo));
        std::printf("%-48s %10.2f ms\n", "  of it: ticket rows and layout (median)", median(composicion));
        std::printf("%-48s %10.2f ms\n",
                    aCola ? "  of it: print job up to CUPS (median)" : "  of it: PDF file written (median)",
                    median(trabajo));
        // Counts the warm-up tickets too: with 20 rounds, 23 ticket saves.
        std::printf("jobs handed over: %d\n", trabajos);

        // The queue's PDFs of this run are of no use afterwards.
        if (aCola) {
            QElapsedTimer espera;
            espera.start();
            QStringList nuevos;
            // Waits up to two minutes, checking every 250 ms, until at least as many new PDFs as
            // jobs handed over have appeared; on timeout whatever did appear is still removed.
            while (espera.elapsed() < 120000) {
                nuevos.clear();
                for (const QString& f : pdfsEn(salida))
                    if (!antes.contains(f))
                        nuevos << f;
                if (nuevos.size() >= trabajos)
                    break;
                QThread::msleep(250);
            }
            QThread::msleep(500);
            for (const QString& f : nuevos)
                QFile::remove(salida.filePath(f));
        }
    } catch (const db::Error& e) {
        // Database errors carry their own message text; both failure kinds exit with 1, a missing
        // root with 2.
        std::fprintf(stderr, "bench_guardar_ticket: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_guardar_ticket: %s\n", e.what());
        return 1;
    }
    return 0;
}
