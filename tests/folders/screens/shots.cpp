// Screenshots of the folder screens with data, for people to check (needs the test server):
//   ZV_TEST_ROOT=... xvfb-run -s "-screen 0 1024x768x24" build/tests/folders/screens/folders_shots
//   /work/shots/x
#include "FoldersFixture.h"

#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

QString gOut;

void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-34s %4dx%-4d at %4d,%-4d %s\n", qPrintable(name), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

void answer(const QString& caption) {
    ui::pushResponder([caption](QDialog& d) {
        auto* m = qobject_cast<TfrmMensaje*>(&d);
        QTest::mouseClick(m->pbtnSi->text() == caption ? m->pbtnSi : m->pbtnNo, Qt::LeftButton);
    });
}

void tapRow(QTableView* v, const QString& text) {
    for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->model()->index(r, 0).data().toString() == text) {
            v->scrollTo(v->model()->index(r, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(r, 0)).center());
            return;
        }
}

void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

void showTab(TfrmFolders& f, int i) {
    QTest::mouseClick(f.pgcFolders->tabBar(), Qt::LeftButton, {},
                      f.pgcFolders->tabBar()->tabRect(i).center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);
    std::printf("screen %dx%d\n", app.primaryScreen()->size().width(), app.primaryScreen()->size().height());

    fldtest::Screens s(fldtest::companyDb(fldtest::company(QStringLiteral("shots"))));
    TfrmFolders& f = s.folders;
    f.show();

    answer(QStringLiteral("Si"));
    answer(QStringLiteral("Aceptar"));
    QTest::mouseClick(f.btnAgregaLinea, Qt::LeftButton);
    QTest::mouseClick(f.btnGuardarFldr, Qt::LeftButton);
    save(f, QStringLiteral("folders_lista"));

    // A name being typed with the on-screen keyboard.
    f.btnTeclado->setChecked(true);
    QTest::mouseClick(f.btnNuevoFldr, Qt::LeftButton);
    for (QLineEdit* e : f.wdbFolder->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            typeText(e, QStringLiteral("Postres del día"));
    save(f, QStringLiteral("folders_lista_teclado"));
    f.btnTeclado->setChecked(false);

    showTab(f, 1);
    f.dbFolders->setCurrentIndex(f.dbFolders->findText(QStringLiteral("FD Desayunos")));
    ui::pushResponder([](QDialog& d) {
        auto& a = static_cast<TfrmFolderAddArt&>(d);
        tapRow(a.dbLista, QStringLiteral("FD Bebidas"));
        tapRow(a.dbLista, QStringLiteral("FD Panes"));
        save(d, QStringLiteral("agregar_grupos"));
        QTest::mouseClick(a.rArticulo, Qt::LeftButton);
        QTest::keyClicks(a.edLocaliza, QStringLiteral("qzcaf"));
        QTest::keyClick(a.edLocaliza, Qt::Key_Return);
        tapRow(a.dbLista, QStringLiteral("FD Concha"));
        tapRow(a.dbLista, QStringLiteral("FD Té verde"));
        a.btnTeclado->setChecked(true);
        save(d, QStringLiteral("agregar_articulos_teclado"));
        a.btnTeclado->setChecked(false);
        QTest::mouseClick(a.btnAgregar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btnAddArtFolder, Qt::LeftButton);
    save(f, QStringLiteral("folders_articulos"));

    ui::pushResponder([](QDialog& d) {
        save(d, QStringLiteral("quitar_pregunta"));
        QTest::mouseClick(static_cast<TfrmMensaje&>(d).pbtnNo, Qt::LeftButton);
    });
    QTest::mouseClick(f.btnQuitar, Qt::LeftButton);

    const QStringList unexpected = ui::unexpectedModals();
    if (!unexpected.isEmpty())
        std::printf("unexpected modals: %s\n", qPrintable(unexpected.join(QLatin1Char(','))));
    return unexpected.isEmpty() ? 0 : 1;
}
