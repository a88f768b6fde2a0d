// Screenshots of the customer screens as a station shows them, for people to check:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/customers/customers_shots /work/shots/customers
#include "customers/ClientesFixture.h"
#include "customers/ControlesClientes.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

// Folder the PNGs are written to; it is set in main before the first save.
QString gOut;

// Pending events are processed first so the widget is laid out and painted before grab(); the
// printed line flags any window whose frame does not fit the screen's available area.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    std::printf("%-40s %4dx%-4d %s\n", qPrintable(file), w.width(), w.height(),
                screen.contains(w.frameGeometry()) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

} // namespace

using namespace clitest;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);

    clitest::Estacion e;
    // The window takes the whole available screen area, so each shot shows the layout at a
    // station's screen size.
    e.s.ventana->setGeometry(app.primaryScreen()->availableGeometry());
    QTest::qWait(50);
    TfrmBuscarCliente& b = e.frmBuscar;
    TfrmCliente& c = e.frmCliente;

    // Each responder is pushed before the click that opens its dialog, so the client form is
    // answered first in read mode and then as a new client.
    ui::pushResponder([&](QDialog&) {
        filtro(b, "rNombre")->click();
        QTest::keyClicks(campo(b, "edCliente"), QStringLiteral("ar"));
        QTest::keyClick(campo(b, "edCliente"), Qt::Key_Return);
        save(b, QStringLiteral("buscar_cliente"));
        ui::pushResponder([&](QDialog&) {
            save(c, QStringLiteral("cliente_lectura"));
            boton(c, "pbtnVerDireccion")->click();
            save(c, QStringLiteral("cliente_modificar"));
            boton(c, "pbtnCancelar")->click();
        });
        // Row 1 is the second row of the grid left by the name filter "ar".
        rejilla(b)->setCurrentIndex(rejilla(b)->model()->index(1, 0));
        boton(b, "pbtnVerDireccion")->click();
        ui::pushResponder([&](QDialog&) {
            campo(c, "edNombre")->setText(QStringLiteral("Taquería El Nuevo"));
            save(c, QStringLiteral("cliente_nuevo"));
            boton(c, "pbtnCancelar")->click();
        });
        boton(b, "imgNuevoCliente")->click();
        boton(b, "pbtnCancelar")->click();
    });
    b.SeleccionaCliente();
    // The exit code is 1 when ui::unexpectedModals() is not empty.
    return ui::unexpectedModals().isEmpty() ? 0 : 1;
}
