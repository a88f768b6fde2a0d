// Screenshots of the catalogue search as a station shows it, for people to check:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/catalogue/catalogue_shots /work/shots/catalogo
#include "catalogue/CatalogoFixture.h"
#include "catalogue/ModeloCatalogo.h"
#include "support/Controles.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

// The output folder, set in main from the first argument or to "shots".
QString gOut;

// Processes pending events first so the grab shows the latest layout, then prints the file, its
// size and whether the frame fits the available screen.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    std::printf("%-40s %4dx%-4d %s\n", qPrintable(file), w.width(), w.height(),
                screen.contains(w.frameGeometry()) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);

    cattest::Estacion e;
    // Fills the screen's available area and waits briefly so the geometry settles before any grab.
    e.s.ventana->setGeometry(app.primaryScreen()->availableGeometry());
    QTest::qWait(50);
    TfrmBuscarCatalogo& d = e.frm;

    // Runs once the dialog is shown modally. It types each character by clicking the on-screen
    // keyboard button with that text and waits for the list after each one.
    ui::pushResponder([&](QDialog&) {
        save(d, QStringLiteral("buscar_catalogo_vacio"));
        QApplication::setActiveWindow(&d);
        for (const QChar c : QStringLiteral("xoco")) {
            for (QPushButton* b : zvtest::control<ui::FullKeyboard>(d, QStringLiteral("tAlfanumerico"))
                                      ->findChildren<QPushButton*>())
                if (b->text() == QString(c))
                    b->click();
            cattest::espera(d);
        }
        save(d, QStringLiteral("buscar_catalogo_resultados"));
        zvtest::control<QPushButton>(d, QStringLiteral("pbtnCancelar"))->click();
    });
    e.frm.BuscarCatalogo();
    // Exits with 1 when any modal appeared that no responder answered.
    return ui::unexpectedModals().isEmpty() ? 0 : 1;
}
