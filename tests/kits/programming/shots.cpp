// Screenshots of the exchange programming screens as the station shows them, for people to check:
//   ZV_TEST_ROOT=... xvfb-run -a -s "-screen 0 1024x768x24"
//     build/tests/kits/programming/kits_programming_shots /work/wt/shots/intercambios
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "kits/programming/ProgramacionFixture.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "kits/programming/TfrmCatIntercambios.h"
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

QString gOut;

void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QSize s = w.screen()->size();
    const QString file = gOut + QStringLiteral("/%1_%2x%3.png").arg(name).arg(s.width()).arg(s.height());
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-50s %4dx%-4d at %4d,%-4d %s\n", qPrintable(file), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void clickRow(QTableView* t, int row) {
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
    main.setGeometry(app.primaryScreen()->availableGeometry());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;

    const QString bd = progtest::empresa();
    auto ibBd = progtest::conecta(bd);
    TfrmMensaje mensaje(&main);
    TfrmBusquedaCat busqueda(*ibBd, &main);
    TfrmAddIntercambio programa(*ibBd, mensaje, busqueda, &main);
    TfrmCatIntercambios catalogo(*ibBd, programa, &main);

    ui::pushResponder([&](QDialog&) {
        catalogo.edFiltro->setText(QStringLiteral("combo"));
        QTest::keyClick(catalogo.edFiltro, Qt::Key_Return);
        click(catalogo.btnTeclado);
        save(catalogo, QStringLiteral("cat_intercambios"));
        click(catalogo.btnTeclado);
        for (int r = 0; r < catalogo.dbJuegos->model()->rowCount(); ++r)
            if (catalogo.dbJuegos->model()->index(r, 1).data().toString() == QStringLiteral("ZQ Combo uno"))
                clickRow(catalogo.dbJuegos, r);
        ui::pushResponder([&](QDialog&) {
            save(programa, QStringLiteral("add_intercambio"));
            ui::pushResponder([&](QDialog&) {
                busqueda.rNombre->setChecked(true);
                busqueda.edNombre->setText(QStringLiteral("zq"));
                QTest::keyClick(busqueda.edNombre, Qt::Key_Return);
                clickRow(busqueda.dbArticulos, 1);
                clickRow(busqueda.dbArticulos, 3);
                save(busqueda, QStringLiteral("busqueda_cat"));
                click(busqueda.btnAplicar);
            });
            click(programa.btnMas);
            save(programa, QStringLiteral("add_intercambio_agregados"));
            click(programa.btnCerrar);
        });
        click(catalogo.btnIr);
        click(catalogo.btnCerrar);
    });
    ui::showModal(catalogo);
    return 0;
}
