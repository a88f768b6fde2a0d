// Screenshots of the exchange selection dialog as the station shows it, for people to check:
//   ZV_TEST_ROOT=... xvfb-run -a -s "-screen 0 1024x768x24" build/tests/kits/exchange/kits_shots
//   /work/shots/kits
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "support/Controles.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

// Folder every screenshot goes into; main sets it from the first argument before any save.
QString gOut;

// Pending events are processed first so the grab shows the current layout; the file name carries
// the screen size, e.g. "seleccion_nombres_1024x768.png", and the printed line says whether the
// window's frame fits the available screen area.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QSize s = w.screen()->size();
    const QString file = gOut + QStringLiteral("/%1_%2x%3.png").arg(name).arg(s.width()).arg(s.height());
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-40s %4dx%-4d at %4d,%-4d %s\n", qPrintable(file), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

// Clicks the centre of tile i (counted from 0) of the dialog's button grid.
void tap(TfrmSeleccionIntercambio& d, int i) {
    QWidget* t = zvtest::control<ui::TileGrid>(d, QStringLiteral("dbBotones"))->tile(i);
    QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    // Without an argument the shots go to "shots" under the working directory.
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Zorvan Velquor"));
    // Maximized as the order screen is (there is no window manager under Xvfb to do it).
    main.setGeometry(app.primaryScreen()->availableGeometry());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;

    using namespace kittest;
    // The rows written below live in this connection's main transaction and go when it is rolled
    // back.
    Conexion c;
    TfrmMensaje mensaje(&main);
    TfrmUnidades unidades(&main);
    TfrmNota nota(&main);
    TfrmSeleccionIntercambio frm(std::make_unique<kits::SeleccionIntercambio>(*c.db, *c.tr), mensaje,
                                 unidades, nota, &main);

    // K's drink: part of the units exchanged, one with a note.
    int det = lineaKit(c, kKit, 2);
    ponRenglon(c, det, kB, kB, 1);
    ponRenglon(c, det, kB, kX, 2, QStringLiteral("sin hielo"));
    frm.MuestraOrigen(QStringLiteral("KT Refresco"));
    // Pushed before the call that opens the dialog, so it is ready when the dialog becomes modal.
    ui::pushResponder([&](QDialog&) {
        tap(frm, 1);
        save(frm, QStringLiteral("seleccion_nombres"));
        frm.QDialog::done(QDialog::Accepted);
    });
    // Ask for 2 per kit on a line of 2 kits, so the dialog asks for 2 x 2 = 4 units of B; the
    // responder pushed above runs once the dialog shows and closes it with Accepted so this call
    // returns.
    frm.CargarIntercambios(kKit, kB, det, 2, 2);

    // Thirty substitutes: the first page with the page buttons.
    det = lineaKit(c, kKitMuchos, 3);
    frm.MuestraOrigen(QStringLiteral("KT Dona"));
    ui::pushResponder([&](QDialog&) {
        // Two taps on the first page before it is captured, then the page button scrolls on for
        // the second shot.
        tap(frm, 0);
        tap(frm, 5);
        save(frm, QStringLiteral("seleccion_paginas"));
        QTest::mouseClick(zvtest::control<QPushButton>(frm, QStringLiteral("btnAbajo")), Qt::LeftButton);
        save(frm, QStringLiteral("seleccion_pagina2"));
        frm.QDialog::done(QDialog::Accepted);
    });
    // One D per kit on a line of 3 kits: the dialog asks for 3 units.
    frm.CargarIntercambios(kKitMuchos, kD, det, 1, 3);

    // Key buttons.
    frm.setBotones(QStringLiteral("C"), kRolBoton);
    det = lineaKit(c, kKit, 1);
    frm.MuestraOrigen(QStringLiteral("KT Refresco"));
    ui::pushResponder([&](QDialog&) {
        tap(frm, 0);
        save(frm, QStringLiteral("seleccion_claves"));
        frm.QDialog::done(QDialog::Accepted);
    });
    frm.CargarIntercambios(kKit, kB, det, 2, 1);
    // Fails when any modal opened without a responder to handle it.
    return ui::unexpectedModals().isEmpty() ? 0 : 1;
}
