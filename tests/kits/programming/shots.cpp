// Screenshots of the exchange programming screens as the station shows them, for people to check:
//   ZV_TEST_ROOT=... xvfb-run -a -s "-screen 0 1024x768x24"
//     build/tests/kits/programming/kits_programming_shots /work/wt/shots/intercambios
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "kits/programming/ProgramacionFixture.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "support/Controles.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// The output directory, taken from the first argument or defaulting to "shots", and used by save.
QString gOut;

void save(QWidget& w, const QString& name) {
    // Events are processed first so that pending layout and painting reach the grab.
    QApplication::processEvents();
    const QSize s = w.screen()->size();
    // The file name carries the screen size, so shots taken at different resolutions do not
    // overwrite each other.
    const QString file = gOut + QStringLiteral("/%1_%2x%3.png").arg(name).arg(s.width()).arg(s.height());
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    // Prints the window size and frame position, and whether the frame fits inside the screen's
    // available area.
    std::printf("%-50s %4dx%-4d at %4d,%-4d %s\n", qPrintable(file), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

template <class T> T* de(const QObject& pantalla, const char* nombre) {
    return zvtest::control<T>(pantalla, QLatin1String(nombre));
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void clickRow(QTableView* t, int row) {
    // Clicks the centre of the row's cell in column 1.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    QTemporaryDir home;
    base::Home::set(home.path());
    ui::setScripted(true);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Zorvan Velquor"));
    // The main window fills the available area and must be exposed before any screen opens over
    // it; otherwise the program exits with 1.
    main.setGeometry(app.primaryScreen()->availableGeometry());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;

    const QString bd = progtest::empresa();
    auto ibBd = progtest::conecta(bd);
    // The screens are built in dependency order: the programming screen takes the message and
    // search screens, and the kit list takes the programming screen.
    TfrmMensaje mensaje(&main);
    TfrmBusquedaCat busqueda(*ibBd, &main);
    TfrmAddIntercambio programa(*ibBd, mensaje, busqueda, &main);
    TfrmCatIntercambios catalogo(*ibBd, programa, &main);

    // Each responder is pushed before the click that opens the next screen. This one works the kit
    // list: it filters by "combo", takes the shot with the keyboard shown, hides the keyboard
    // again and picks "ZQ Combo uno".
    ui::pushResponder([&](QDialog&) {
        de<QLineEdit>(catalogo, "edFiltro")->setText(QStringLiteral("combo"));
        QTest::keyClick(de<QLineEdit>(catalogo, "edFiltro"), Qt::Key_Return);
        click(de<QPushButton>(catalogo, "btnTeclado"));
        save(catalogo, QStringLiteral("cat_intercambios"));
        click(de<QPushButton>(catalogo, "btnTeclado"));
        QTableView* juegos = de<QTableView>(catalogo, "dbJuegos");
        for (int r = 0; r < juegos->model()->rowCount(); ++r)
            if (juegos->model()->index(r, 1).data().toString() == QStringLiteral("ZQ Combo uno"))
                clickRow(juegos, r);
        // Queued before btnIr so that it handles the programming screen that button opens.
        ui::pushResponder([&](QDialog&) {
            save(programa, QStringLiteral("add_intercambio"));
            // Queued before btnMas. It searches by name, marks rows 1 and 3 and applies them.
            ui::pushResponder([&](QDialog&) {
                de<QRadioButton>(busqueda, "rNombre")->setChecked(true);
                de<QLineEdit>(busqueda, "edNombre")->setText(QStringLiteral("zq"));
                QTest::keyClick(de<QLineEdit>(busqueda, "edNombre"), Qt::Key_Return);
                clickRow(de<QTableView>(busqueda, "dbArticulos"), 1);
                clickRow(de<QTableView>(busqueda, "dbArticulos"), 3);
                save(busqueda, QStringLiteral("busqueda_cat"));
                click(de<QPushButton>(busqueda, "btnAplicar"));
            });
            click(de<QPushButton>(programa, "btnMas"));
            save(programa, QStringLiteral("add_intercambio_agregados"));
            click(de<QPushButton>(programa, "btnCerrar"));
        });
        click(de<QPushButton>(catalogo, "btnIr"));
        click(de<QPushButton>(catalogo, "btnCerrar"));
    });
    // Showing the kit list starts the chain of responders; the program returns 0 whatever the
    // shots show.
    ui::showModal(catalogo);
    return 0;
}
