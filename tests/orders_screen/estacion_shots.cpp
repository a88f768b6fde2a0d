// Screenshots of the whole station (menu, working area, status bar) after the real start-up on
// demo databases that devdb made with --ready-norte, for people to look at:
//   build/src/devdb/devdb --dir /tmp/demo/datos --ready-norte
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/orders_screen/estacion_shots OUTDIR /tmp/demo/datos/
#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "support/TestEnv.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
// The output folder, taken from argv[1] in main and read by shot for every picture.
QString gOut;

// If the window never shows, a note is printed, but the grab is still taken and saved.
void shot(QWidget& w, const QString& name) {
    // Shown and painted before the picture is taken.
    if (!QTest::qWaitForWindowExposed(&w))
        std::printf("%-24s not shown\n", qPrintable(name));
    // Lets pending paint events run, so the grab shows the latest state.
    QApplication::processEvents();
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%-24s %4dx%d\n", qPrintable(name), w.width(), w.height());
}
} // namespace

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    // Both the output folder and the data folder are required; the program exits with 2 without
    // them.
    if (argc < 3) {
        qWarning("usage: estacion_shots OUTDIR DATAFOLDER/");
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    const QString datos = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(gOut);
    ui::applyTheme(a);
    // Home and program data point at temporary folders, which are removed when main returns.
    QTemporaryDir home;
    QTemporaryDir programData;
    base::Home::set(home.path());
    qputenv("ZV_PROGRAMDATA", programData.path().toLocal8Bit());
    {
        const login::ProfileFile perfiles;
        perfiles.create();
        perfiles.append(QStringLiteral("Demo"), {QStringLiteral("1"), QString(), QStringLiteral("0"), datos});
    }
    // From here on, modal dialogs are answered by the queued responders instead of waiting for
    // input.
    ui::setScripted(true);

    app::Screens screens;
    // Three responders answer the start-up dialogs in order: the login with the sysdba password,
    // the company list, and the till chooser.
    ui::pushResponder([](QDialog& d) {
        auto& f = static_cast<TfrmLogear&>(d);
        QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("edPass")), zvtest::sysdbaPassword());
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    ui::pushResponder([](QDialog& d) {
        auto& e = static_cast<TfrmEmpresa&>(d);
        const auto items = e.findChild<QListWidget*>(QStringLiteral("LT"))
                               ->findItems(QStringLiteral("NORTE"), Qt::MatchContains);
        // If no company name contains "NORTE", the list keeps its current item and is accepted as
        // it is.
        if (!items.isEmpty())
            e.findChild<QListWidget*>(QStringLiteral("LT"))->setCurrentItem(items.first());
        QTest::mouseClick(e.findChild<QPushButton*>(QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    ui::pushResponder([](QDialog& d) {
        auto& c = static_cast<TfrmSelCaja&>(d);
        QTest::mouseClick(c.findChild<QPushButton*>(QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    TfrmOrdenes& o = screens.frmOrdenes();
    // A fixed 2.5-second wait gives the start-up time to finish before the first picture. All the
    // shots and the exit run inside this one callback.
    QTimer::singleShot(2500, &a, [&] {
        shot(o, QStringLiteral("estacion_reposo"));
        if (auto* p = o.findChild<PantallaOrden*>()) {
            p->pbtnNuevoClick();
            // Opens an order and adds at most 4 buttons from each of at most 3 folders. Fewer are
            // added when the grids hold fewer.
            for (int f = 0; f < zvtest::control<ui::TileGrid>(*p, "dbBotonFldr")->count() && f < 3; ++f) {
                p->botonFldrClick(f);
                for (int b = 0; b < zvtest::control<ui::TileGrid>(*p, "dbBotones")->count() && b < 4; ++b)
                    p->dbCampoClick(b);
            }
            shot(o, QStringLiteral("estacion_orden"));
            // The order is cancelled so the next pictures show the idle screen.
            p->pbtnCancelClick();
        }
        // The corner as it looks after a save and with an order left without its document.
        o.MostrarUltimoFolio(QStringLiteral("CN0001234"));
        o.MostrarPendientes(1);
        shot(o, QStringLiteral("estacion_folio_pendiente"));
        // Dialogs that appeared with no responder are only printed; the exit status stays 0 either
        // way.
        const QStringList fuera = ui::unexpectedModals();
        if (!fuera.isEmpty())
            std::printf("unexpected dialogs: %s\n", qPrintable(fuera.join(u',')));
        a.exit(0);
    });
    o.showMaximized();
    return a.exec();
}
