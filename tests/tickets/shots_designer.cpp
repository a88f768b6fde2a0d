// Screenshots of the ticket designer on a real document, for people to check:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/tickets/tickets_designer_shots /work/shots/designer
#include "base/Home.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "support/Controles.h"
#include "terminals/binding/LogoEmpresa.h"
#include "tickets/designer/LienzoPlantilla.h"
#include "tickets/designer/TfrmModificarTicket.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace doctest;

namespace {

// Screenshot directory, set in main from the first argument or to "shots" by default.
QString gOut;

// Prints the full file path with the size and whether the frame fits the available screen area.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    std::printf("%-40s %4dx%-4d %s\n", qPrintable(file), w.width(), w.height(),
                screen.contains(w.frameGeometry()) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

// Returns the band and element index of the first element whose text equals texto exactly,
// scanning bands in order. Returns a default-constructed Seleccion when nothing matches.
tickets::Seleccion buscar(const tickets::EdicionPlantilla& ed, const QString& texto) {
    const auto& bs = ed.plantilla().bandas;
    for (int b = 0; b < int(bs.size()); ++b)
        for (int i = 0; i < int(bs[size_t(b)].elementos.size()); ++i)
            if (bs[size_t(b)].elementos[size_t(i)].texto == texto)
                return {b, i};
    return {};
}

// Scrolls the element's centre into view with margins of 50 and 200 pixels before clicking, so the
// simulated click lands on the visible canvas and selects that element.
void elegir(TfrmModificarTicket& f, const QString& texto) {
    auto* lienzo = zvtest::control<tickets::LienzoPlantilla>(f, "LienzoPlantilla");
    const QRect r = lienzo->rectPixeles(buscar(f.edicion(), texto));
    zvtest::control<QScrollArea>(f, "sbDiseno")->ensureVisible(r.center().x(), r.center().y(), 50, 200);
    QTest::mouseClick(lienzo, Qt::LeftButton, {}, r.center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);

    // A temporary home holds copies of the two templates under Reporte, so the designer edits the
    // copies and the temporary directory removes them at exit.
    QTemporaryDir home;
    base::Home::set(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Reporte"));
    for (const char* n : {"Ticket.xml", "TicketComponentes.xml"})
        QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/") + QLatin1String(n),
                    home.path() + QStringLiteral("/Reporte/") + QLatin1String(n));

    auto bd = conectarEstacion();
    const int caja = nuevaCaja(QStringLiteral("FT"), 41);
    {
        // Scoped so the generator is destroyed once the order, built from three lines for the new
        // register, has been generated.
        documents::GeneradorOV gen(*bd);
        gen.GenerarOV(datos(guardarOrden({lineaCafe(), lineaCombo(2), lineaCafe()}), caja));
    }
    QImage logo;
    {
        db::Transaction t(*bd);
        t.start();
        db::Query q(*bd, t);
        logo = terminals::CargarLogEmp(q);
        t.commit();
    }

    // A visible parent covering the available screen, for the message, keyboard and designer
    // dialogs.
    QWidget ventana;
    ventana.setGeometry(app.primaryScreen()->availableGeometry());
    ventana.show();
    TfrmMensaje mensaje(&ventana);
    TfrmTeclado teclado(&ventana);
    TfrmModificarTicket f(
        *bd, mensaje, teclado, [caja] { return caja; }, &ventana);
    f.setLogo([logo] { return logo; });

    const QString plantilla = home.path() + QStringLiteral("/Reporte/TicketComponentes.xml");
    // Runs once Modificar shows the designer modally, waiting first until the dialog is exposed so
    // the clicks and grabs act on a drawn window.
    ui::pushResponder([&](QDialog& dlg) {
        (void)QTest::qWaitForWindowExposed(&dlg);
        elegir(f, QStringLiteral("*** ORDEN DE VENTA ***"));
        save(f, QStringLiteral("disenador_texto"));
        elegir(f, QStringLiteral("PRECIO_TOTAL_NETO"));
        save(f, QStringLiteral("disenador_campo"));
        elegir(f, QStringLiteral("\"Cajero: \" + CAJERO"));
        save(f, QStringLiteral("disenador_expresion"));
        // Pushed before the keyboard button is clicked. The keyboard dialog is captured and then
        // cancelled through the form's text editor.
        ui::pushResponder([&](QDialog& d) {
            save(d, QStringLiteral("disenador_teclado"));
            zvtest::control<QPushButton>(f.frmTexto(), "pbtnCancelar")->click();
        });
        zvtest::control<QPushButton>(f, "pbtnTeclado")->click();
        zvtest::control<QPushButton>(f, "pbtnLinea")->click();
        // Answers Yes through the message dialog when closing asks for confirmation.
        ui::pushResponder([&](QDialog& d) {
            save(d, QStringLiteral("disenador_cerrar"));
            zvtest::control<QPushButton>(mensaje, "pbtnSi")->click();
        });
        zvtest::control<QPushButton>(f, "pbtnCerrar")->click();
    });
    // Opens the copied template and returns after the responder has closed the designer.
    f.Modificar(plantilla);
    return ui::unexpectedModals().isEmpty() ? 0 : 1;
}
