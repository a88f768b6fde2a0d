// Screenshots of the preferences screen (two terminals) on a demo company, for people to check:
//   ZV_TEST_ROOT=... xvfb-run -a -s "-screen 0 1024x768x24" build/tests/terminals/config/prefs_shots
//   /work/shots/1024
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "terminals/config/TerminalDelegate.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

// Output directory for every screenshot. It is set once in main from the first argument, or to the
// current directory when there is none.
QString gOut;

// Pumps the event loop several times so pending layout and paint work finishes before the widget
// is grabbed. It prints the size, the frame position and whether the frame fits the screen's
// available geometry, so an overflowing dialog stands out in the log.
void save(QWidget& w, const QString& name) {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-28s %4dx%-4d at %4d,%-4d %s\n", qPrintable(name), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

// The whole screen, for what lives in windows of its own (drop-down lists).
void saveScreen(QWidget& w, const QString& name) {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Grabs the whole screen, because a drop-down list is a separate top-level window that
    // w.grab() would not capture.
    w.screen()->grabWindow(0).save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%-28s whole screen\n", qPrintable(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(gOut);
    ui::setScripted(true);

    const QString base = zvtest::installedDemo(QStringLiteral("shots"));
    auto db = zvtest::connect(base);
    // Cash register names sorted by name. value(0) and value(1) return an empty string when fewer
    // exist, so the inserts below still run.
    const QStringList cajas = [&] {
        QStringList l;
        for (const QVariant& v :
             zvtest::column(*db, QStringLiteral("select NOMBRE from CAJAS order by NOMBRE")))
            l << v.toString();
        return l;
    }();
    // Both terminals share the alphabetically first cashier and the first price list.
    const QString cajero =
        zvtest::scalar(*db, QStringLiteral("select first 1 NOMBRE from CAJEROS order by NOMBRE")).toString();
    const QString lista =
        zvtest::scalar(*db, QStringLiteral("select first 1 NOMBRE from PRECIOS_EMPRESA order by NOMBRE"))
            .toString();
    // Two terminal rows, so the grid has a second row that the responder can tap.
    zvtest::exec(*db,
                 QStringLiteral("insert into ZORVAN_OVT_TERMINALES values (1, '%1', '%2', '%3', 3, 4, 4, 5, "
                                "'NINGUNA', 'L', 1)")
                     .arg(cajas.value(0), cajero, lista));
    zvtest::exec(*db,
                 QStringLiteral("insert into ZORVAN_OVT_TERMINALES values (2, '%1', '%2', '%3', 2, 6, 5, 6, "
                                "'Barra', 'U', 2)")
                     .arg(cajas.value(1), cajero, lista));
    // Only the row whose CONFIGURACION is 'BOTONES' changes; its integer takes the lowest
    // ROL_CLAVE_ART_ID.
    zvtest::exec(
        *db, QStringLiteral(
                 "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'C', VALOR_INT = (select min(ROL_CLAVE_ART_ID) "
                 "from ROLES_CLAVES_ARTICULOS) where CONFIGURACION = 'BOTONES'"));

    db::Transaction principal(*db);
    db::Query varios(*db, principal);
    TfrmMensaje mensaje;
    TfrmConfig config(*db, varios, mensaje);
    // Given a no-op callback for the end-of-program hook.
    config.setFinPrograma([] {});

    // Runs while the dialog opened by showModal is up. Each later responder is pushed before the
    // action that raises its dialog, so it is already waiting when that dialog appears.
    ui::pushResponder([&](QDialog& d) {
        auto* grid = zvtest::control<QTableView>(config, QStringLiteral("wwDBGrid1"));
        auto* editores = qobject_cast<terminals::TerminalDelegate*>(grid->itemDelegate());
        save(d, QStringLiteral("TfrmConfig"));
        zvtest::tapCell(grid, 1, 0);
        saveScreen(d, QStringLiteral("TfrmConfig_lista_cajas"));
        // The open list must be dismissed before the next tap. qobject_cast of a null editor gives
        // null, so the step is skipped when no editor is open.
        if (auto* combo = qobject_cast<QComboBox*>(editores->editorAbierto()))
            combo->hidePopup();
        zvtest::tapCell(grid, 0, 7); // the printer box, "NINGUNA" whole
        saveScreen(d, QStringLiteral("TfrmConfig_impresora"));
        if (auto* combo = qobject_cast<QComboBox*>(editores->editorAbierto()))
            QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        zvtest::tapCell(grid, 0, 3);
        saveScreen(d, QStringLiteral("TfrmConfig_lista_filas"));
        // Replaces the text with "6" and commits it with Return. The extra event pumping lets the
        // commit finish before the next tap.
        if (auto* combo = qobject_cast<QComboBox*>(editores->editorAbierto())) {
            combo->hidePopup();
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("6"));
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            for (int k = 0; k < 5; ++k)
                QApplication::processEvents();
        }
        // Answers, with Yes, the dialog raised by the tap on the next cell.
        ui::pushResponder([](QDialog& m) {
            save(m, QStringLiteral("TfrmConfig_limite"));
            m.findChild<QPushButton*>(QStringLiteral("pbtnSi"))->click();
        });
        zvtest::tapCell(grid, 1, 3);
        // Answers No to the question raised when the dialog is closed below.
        ui::pushResponder([](QDialog& m) {
            save(m, QStringLiteral("TfrmConfig_cerrar"));
            m.findChild<QPushButton*>(QStringLiteral("pbtnNo"))->click();
        });
        d.close();
    });
    ui::showModal(config);

    // Any dialog that appeared with no responder waiting is listed here and makes the program exit
    // with 1.
    const QStringList unexpected = ui::unexpectedModals();
    if (!unexpected.isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(unexpected.join(u',')));
    return unexpected.isEmpty() ? 0 : 1;
}
