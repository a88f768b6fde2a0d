// Screenshots of the seller maintenance as a station shows it, for people to check:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/staff/sellers/staff_sellers_shots
//   /work/shots/vendedores
#include "db/Database.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "schema/Claves.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

// Output folder for the screenshots, taken from the first argument or "shots" when none is given.
QString gOut;

void save(QWidget& w, const QString& name) {
    // Pending events are processed first so that layout and painting are done before the grab.
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    // Each shot is reported as inside or outside the screen's available area, which shows dialogs
    // too big for the screen.
    const QRect screen = w.screen()->availableGeometry();
    std::printf("%-50s %4dx%-4d %s\n", qPrintable(file), w.width(), w.height(),
                screen.contains(w.frameGeometry()) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

int columna(const char* campo) {
    return zvtest::columnaDe(staff::kColumnasVendedor, campo);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    // In scripted mode each modal is answered by the queued responders instead of waiting for a
    // person.
    ui::setScripted(true);

    const QString base = zvtest::installedDemo(QStringLiteral("vendedores_shots"));
    auto db = zvtest::connect(base);
    const char* nombres[] = {"Adriana Robles", "Bruno Cárdenas", "Carla Méndez",  "Diego Fuentes",
                             "Elena Campos",   "Fernanda Luna",  "Gabriel Ochoa", "Hilda Navarro",
                             "Iván Salas",     "Jimena Pardo"};
    // Ids run from 940001 to 940010. Only the first four get a saved seller row; the odd ones are
    // active with password 1000 + id % 100, for example 940003 gets "1003", and the even ones are
    // inactive with none.
    int id = 940001;
    for (const char* n : nombres) {
        zvtest::exec(*db, QStringLiteral("insert into VENDEDORES (VENDEDOR_ID, NOMBRE) values (:I, :N)"),
                     {{QStringLiteral("I"), id}, {QStringLiteral("N"), QString::fromUtf8(n)}});
        if (id < 940005) {
            zvtest::exec(*db, QStringLiteral("insert into ZORVAN_OVT_VENDEDORES values (:I, :N, :A)"),
                         {{QStringLiteral("I"), id},
                          {QStringLiteral("N"), QString::fromUtf8(n)},
                          {QStringLiteral("A"), id % 2 ? QStringLiteral("S") : QStringLiteral("N")}});
            if (id % 2) {
                // Each password is stored in its own transaction, committed before the next
                // seller.
                db::Transaction t(*db);
                t.start();
                schema::guardarClave(*db, t, schema::TipoClave::Vendedor, id,
                                     QString::number(1000 + id % 100));
                t.commit();
            }
        }
        ++id;
    }

    TfrmMensaje mensaje;
    TfrmConfigVendedores frm(*db, mensaje);
    auto boton = [&frm](const char* nombre) {
        return zvtest::control<QPushButton>(frm, QLatin1String(nombre));
    };
    auto* grid = zvtest::control<QTableView>(frm, QStringLiteral("wdbVendedores"));
    // The whole script runs as the responder of the maintenance screen's modal, so every shot is
    // of the screen as it is really shown.
    ui::pushResponder([&](QDialog&) {
        save(frm, QStringLiteral("vendedores_guardados"));
        boton("pbtnCargar")->click();
        // The short wait lets the load settle before the shot.
        QTest::qWait(50);
        save(frm, QStringLiteral("vendedores_cargados"));
        // Answers the password entry opened by EditarClave for 940006: each digit of 4821 is typed
        // by clicking the keypad button with that text, and the shot shows the masked entry before
        // it is accepted.
        ui::pushResponder([&](QDialog& entrada) {
            QApplication::setActiveWindow(&entrada);
            zvtest::control<QLineEdit>(entrada, QStringLiteral("edClave"))->setFocus();
            for (const QChar c : QStringLiteral("4821"))
                for (QPushButton* b : zvtest::control<QWidget>(entrada, QStringLiteral("tNumerico"))
                                          ->findChildren<QPushButton*>())
                    if (b->text() == QString(c))
                        b->click();
            save(entrada, QStringLiteral("clave_enmascarada"));
            zvtest::control<QPushButton>(entrada, QStringLiteral("pbtnAceptar"))->click();
        });
        frm.EditarClave(frm.vendedores().filaDe(940006));
        // 940007 is checked active through the model without a password, so Guardar raises a
        // dialog that is shot as activo_sin_clave and answered with pbtnSi.
        const QModelIndex activo = grid->model()->index(frm.vendedores().filaDe(940007), columna("ACTIVO"));
        grid->model()->setData(activo, Qt::Checked, Qt::CheckStateRole);
        ui::pushResponder([&](QDialog& d) {
            save(d, QStringLiteral("activo_sin_clave"));
            zvtest::control<QPushButton>(mensaje, "pbtnSi")->click();
        });
        boton("pbtnGuardar")->click();
        save(frm, QStringLiteral("vendedores_editados"));
        boton("pbtnCerrar")->click();
    });
    ui::showModal(frm);
    // The exit code is 1 when any modal appeared that no responder expected.
    return ui::unexpectedModals().isEmpty() ? 0 : 1;
}
