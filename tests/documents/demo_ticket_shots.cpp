// The demo's printing seen through the whole station: on the demo databases (scripts/demo.sh,
// embedded engine) it binds NORTE's terminal "Caja Norte 1", whose printer is the demo's PDF
// queue, saves two orders and takes screenshots of the order screen and of "Reimprimir"
// with its list; the tickets land in ~/PDF of the user, as in the demo.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/documents/demo_ticket_shots OUTDIR .demo/datos/
#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/DataPath.h"
#include "base/Home.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmReimprimir.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
// The output folder, set once in main and read by shot.
QString gOut;

// Waits for the window to be exposed and drains pending events so the grab shows a painted window.
// A window that never shows is reported but still grabbed.
void shot(QWidget& w, const QString& name) {
    // Shown and painted before the picture is taken.
    if (!QTest::qWaitForWindowExposed(&w))
        std::printf("%-24s not shown\n", qPrintable(name));
    QApplication::processEvents();
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%-24s %4dx%d\n", qPrintable(name), w.width(), w.height());
}
} // namespace

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    if (argc < 3) {
        qWarning("usage: demo_ticket_shots OUTDIR DATAFOLDER/");
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    const QString datos = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(gOut);
    ui::applyTheme(a);
    // The program's home and program-data folders are temporary, so the run leaves no profile or
    // report files behind.
    base::setEmbeddedEngine(true);
    QTemporaryDir home;
    QTemporaryDir programData;
    base::Home::set(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Reporte"));
    // The ticket templates are copied into the temporary home's Reporte folder.
    for (const char* n : {"Ticket.xml", "TicketComponentes.xml"})
        QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/") + QLatin1String(n),
                    home.filePath(QStringLiteral("Reporte/")) + QLatin1String(n));
    qputenv("ZV_PROGRAMDATA", programData.path().toLocal8Bit());
    {
        // Writes a profile file in the temporary program-data folder holding one "Demo" profile
        // that names the data folder given on the command line. The block ends the profile
        // object's lifetime before the start sequence runs.
        const login::ProfileFile perfiles;
        perfiles.create();
        perfiles.append(QStringLiteral("Demo"), {QStringLiteral("1"), QString(), QStringLiteral("0"), datos});
    }
    ui::setScripted(true);

    app::Screens screens;
    // One responder for each dialog of the start sequence, in the order they appear: the login as
    // SYSDBA, the company whose entry contains NORTE, and the terminal "Caja Norte 1".
    ui::pushResponder([](QDialog& d) {
        auto& f = static_cast<TfrmLogear&>(d);
        f.findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(QStringLiteral("SYSDBA"));
        QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("edPass")), QStringLiteral("demo"));
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    ui::pushResponder([](QDialog& d) {
        auto& e = static_cast<TfrmEmpresa&>(d);
        const auto items = e.findChild<QListWidget*>(QStringLiteral("LT"))
                               ->findItems(QStringLiteral("NORTE"), Qt::MatchContains);
        // With no matching entry the list keeps its current selection, and Aceptar is pressed
        // anyway.
        if (!items.isEmpty())
            e.findChild<QListWidget*>(QStringLiteral("LT"))->setCurrentItem(items.first());
        QTest::mouseClick(e.findChild<QPushButton*>(QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    ui::pushResponder([](QDialog& d) {
        auto& c = static_cast<TfrmSelCaja&>(d);
        auto* lista = c.findChild<QComboBox*>(QStringLiteral("dbTerminal"));
        lista->setCurrentIndex(lista->findText(QStringLiteral("Caja Norte 1")));
        QTest::mouseClick(c.findChild<QPushButton*>(QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    TfrmOrdenes& o = screens.frmOrdenes();
    // The window shows as the program shows it; the start sequence follows on its own.
    o.showMaximized();
    // A nonzero terminal id means the start sequence has bound the terminal; after 60 s without
    // one the program exits with status 1.
    if (!QTest::qWaitFor([&] { return o.puesto().idTerminal != 0; }, 60000)) {
        std::printf("the station did not start\n");
        return 1;
    }
    {
        std::printf("terminal printer: %s\n", qPrintable(o.puesto().nomImpresora));
        auto* p = o.findChild<PantallaOrden*>();
        if (!p)
            return 1;
        // Each order taps up to three folders, and in each folder up to 2 buttons for the first
        // order and up to 3 for the second, so the two tickets differ.
        for (int orden = 0; orden < 2; ++orden) {
            p->pbtnNuevoClick();
            for (int f = 0; f < zvtest::control<ui::TileGrid>(*p, "dbBotonFldr")->count() && f < 3; ++f) {
                p->botonFldrClick(f);
                for (int b = 0; b < zvtest::control<ui::TileGrid>(*p, "dbBotones")->count() && b < 2 + orden;
                     ++b)
                    p->dbCampoClick(b);
            }
            p->MasUno1Click();
            // Only the first order is captured, after its lines are added and before it is
            // charged.
            if (orden == 0)
                shot(o, QStringLiteral("demo_orden"));
            p->pbtnCobrarClick();
            std::printf("order %d saved, jobs handed to the printer: %d\n", orden + 1,
                        screens.frmOV().trabajosImpresos());
        }
        // The reprint dialog is captured with its list, its row count is printed, and it is
        // closed.
        ui::pushResponder([](QDialog& d) {
            auto& r = static_cast<TfrmReimprimir&>(d);
            shot(r, QStringLiteral("demo_reimprimir"));
            std::printf("reprint list: %d rows\n",
                        zvtest::control<QTableWidget>(r, "grdDocumentos")->rowCount());
            QTest::mouseClick(zvtest::control<QPushButton>(r, "pbtnCerrar"), Qt::LeftButton);
        });
        screens.frmReimprimir().Reimprimir(0);
        // Lists any dialog that opened with no responder waiting for it.
        const QStringList fuera = ui::unexpectedModals();
        if (!fuera.isEmpty())
            std::printf("unexpected dialogs: %s\n", qPrintable(fuera.join(u',')));
        o.SecuenciaCierre();
    }
    return 0;
}
