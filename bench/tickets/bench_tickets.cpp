// Rendering a 40-line ticket with the default template (layout, then PDF), against writing a
// one-line PDF, the floor of any PDF output. Prints medians in milliseconds and their ratio.
#include "documents/Ticket.h"
#include "tickets/Motor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One ticket row: the shop, folio, date and total repeat on every row while the line fields vary
// with i; UNIDADES cycles 1, 2, 3, so i=4 gives 2 units and PRECIO_TOTAL_NETO 232.0, and every
// fifth line (0, 5, ...) has PCTJE_DSCTO 10.0. Null component fields mean no kit lines.
QVariantMap fila(int i) {
    return {{QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Cafetería de prueba, S.A. de C.V.")},
            {QStringLiteral("RFC_EMPRESA"), QStringLiteral("CPR010101AB1")},
            {QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Av. Juárez 12, Centro")},
            {QStringLiteral("FOLIO"), QStringLiteral("A00000123")},
            {QStringLiteral("FECHA"), QDate(2026, 2, 3)},
            {QStringLiteral("HORA"), QTime(14, 5)},
            {QStringLiteral("CAJA"), QStringLiteral("Caja 1")},
            {QStringLiteral("CAJERO"), QStringLiteral("Lucía")},
            {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
            {QStringLiteral("TOTAL"), 4640.0},
            {QStringLiteral("ARTICULO"), QStringLiteral("Artículo número %1").arg(i)},
            {QStringLiteral("UNIDADES"), 1.0 + i % 3},
            {QStringLiteral("PRECIO_UNITARIO_IMPTO"), 116.0},
            {QStringLiteral("PRECIO_TOTAL_NETO"), 116.0 * (1 + i % 3)},
            {QStringLiteral("PCTJE_DSCTO"), i % 5 == 0 ? 10.0 : 0.0},
            {QStringLiteral("COMPONENTE"), QVariant()},
            {QStringLiteral("UNIDADES_COMP"), QVariant()}};
}

// Runs f the given number of times and returns the upper-middle sorted time in milliseconds; with
// 30 runs, the 16th smallest.
template <class F> double mediana(int veces, F f) {
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The ticket functions are registered before any template is loaded or composed.
    documents::registrarFuncionesTicket();
    const tickets::Plantilla p =
        tickets::cargarPlantilla(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/Ticket.xml"));
    tickets::Datos d;
    for (int i = 0; i < 40; ++i)
        d.filas.push_back(fila(i));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    const int veces = 30;
    // Each run composes and writes the PDF, so layout and file output are measured together; every
    // run overwrites the same file.
    const double ticket =
        mediana(veces, [&] { tickets::escribirPdf(tickets::componer(p, d, tickets::Contexto{}), pdf); });
    const double piso = mediana(veces, [&] {
        // The painter is destroyed before the writer at the lambda's end, so finishing the file
        // falls inside the timed span.
        QPdfWriter w(pdf);
        QPainter painter(&w);
        painter.drawText(100, 100, QStringLiteral("Total: $4,640.00"));
    });
    std::printf("ticket de 40 líneas (plantilla Ticket.xml, a PDF): mediana %.2f ms\n", ticket);
    std::printf("PDF de una línea (piso):                        mediana %.2f ms\n", piso);
    // Ratio of medians: how many one-line PDFs a ticket costs.
    std::printf("razón: %.1f\n", ticket / piso);
    return 0;
}
