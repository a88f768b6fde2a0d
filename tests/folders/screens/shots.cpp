// Screenshots of the folder screens with data, for people to check (needs the test server):
//   ZV_TEST_ROOT=... xvfb-run -s "-screen 0 1024x768x24" build/tests/folders/screens/folders_shots
//   /work/shots/x
#include "FoldersFixture.h"

#include "support/Controles.h"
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

// Directory the PNG files go to: argv[1] when given, otherwise "shots".
QString gOut;

void save(QWidget& w, const QString& name) {
    // Pending events are delivered first, so the grab shows the widget after its latest changes.
    QApplication::processEvents();
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    // Prints the widget's size and the position of its frame, and whether that frame lies within
    // the screen's available area.
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-34s %4dx%-4d at %4d,%-4d %s\n", qPrintable(name), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

void answer(const QString& caption) {
    // Queues a responder for the next message dialog. It clicks pbtnSi when that button's caption
    // equals `caption`, otherwise pbtnNo.
    ui::pushResponder([caption](QDialog& d) {
        auto* m = qobject_cast<TfrmMensaje*>(&d);
        QTest::mouseClick(zvtest::control<QPushButton>(*m, "pbtnSi")->text() == caption
                              ? zvtest::control<QPushButton>(*m, "pbtnSi")
                              : zvtest::control<QPushButton>(*m, "pbtnNo"),
                          Qt::LeftButton);
    });
}

void tapRow(QTableView* v, const QString& text) {
    // Looks for the first row whose column 0 equals `text`. When no row matches, it does nothing.
    for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->model()->index(r, 0).data().toString() == text) {
            // Scrolling first keeps the row's visualRect inside the viewport, so the click lands
            // on it.
            v->scrollTo(v->model()->index(r, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(r, 0)).center());
            return;
        }
}

void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // Only key presses are sent, each carrying the character as its text, and they are
        // delivered at once through sendEvent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// Looks up a control of `screen` by its object name, given as Latin-1.
template <class T> T* c(QWidget& screen, const char* name) {
    return zvtest::control<T>(screen, QString::fromLatin1(name));
}

void tapButton(QWidget& screen, const char* name) {
    QTest::mouseClick(c<QPushButton>(screen, name), Qt::LeftButton);
}

void showTab(TfrmFolders& f, int i) {
    QTabBar* bar = c<QTabWidget>(f, "pgcFolders")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    // The output directory is created up front, including any missing parents.
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);
    std::printf("screen %dx%d\n", app.primaryScreen()->size().width(), app.primaryScreen()->size().height());

    // A fresh company copy that belongs to this run alone.
    fldtest::Screens s(fldtest::companyDb(fldtest::company(QStringLiteral("shots"))));
    TfrmFolders& f = s.folders;
    f.show();

    // Two answers, queued in the order their dialogs will show: "Si" to the confirmation, then
    // "Aceptar" to the notice.
    answer(QStringLiteral("Si"));
    answer(QStringLiteral("Aceptar"));
    tapButton(f, "btnAgregaLinea");
    // Saving first makes the list shot show the stored folders, the added lines among them.
    tapButton(f, "btnGuardarFldr");
    save(f, QStringLiteral("folders_lista"));

    // A name being typed with the on-screen keyboard.
    c<QPushButton>(f, "btnTeclado")->setChecked(true);
    tapButton(f, "btnNuevoFldr");
    // Types into every visible editor of the folder grid. That is the one opened by "Nuevo".
    for (QLineEdit* e : c<QTableView>(f, "wdbFolder")->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            typeText(e, QStringLiteral("Postres del día"));
    save(f, QStringLiteral("folders_lista_teclado"));
    c<QPushButton>(f, "btnTeclado")->setChecked(false);

    showTab(f, 1);
    auto* elegido = c<QComboBox>(f, "dbFolders");
    elegido->setCurrentIndex(elegido->findText(QStringLiteral("FD Desayunos")));
    // Works the add-articles dialog: it picks two groups, switches to articles, locates by
    // "qzcaf", picks two rows and adds them.
    ui::pushResponder([](QDialog& d) {
        auto& a = static_cast<TfrmFolderAddArt&>(d);
        tapRow(c<QTableView>(a, "dbLista"), QStringLiteral("FD Bebidas"));
        tapRow(c<QTableView>(a, "dbLista"), QStringLiteral("FD Panes"));
        save(d, QStringLiteral("agregar_grupos"));
        QTest::mouseClick(c<QRadioButton>(a, "rArticulo"), Qt::LeftButton);
        QTest::keyClicks(c<QLineEdit>(a, "edLocaliza"), QStringLiteral("qzcaf"));
        QTest::keyClick(c<QLineEdit>(a, "edLocaliza"), Qt::Key_Return);
        tapRow(c<QTableView>(a, "dbLista"), QStringLiteral("FD Concha"));
        tapRow(c<QTableView>(a, "dbLista"), QStringLiteral("FD Té verde"));
        c<QPushButton>(a, "btnTeclado")->setChecked(true);
        save(d, QStringLiteral("agregar_articulos_teclado"));
        c<QPushButton>(a, "btnTeclado")->setChecked(false);
        tapButton(a, "btnAgregar");
    });
    tapButton(f, "btnAddArtFolder");
    save(f, QStringLiteral("folders_articulos"));

    // Captures the removal question and answers "No", so nothing is removed.
    ui::pushResponder([](QDialog& d) {
        save(d, QStringLiteral("quitar_pregunta"));
        QTest::mouseClick(zvtest::control<QPushButton>(static_cast<TfrmMensaje&>(d), "pbtnNo"),
                          Qt::LeftButton);
    });
    tapButton(f, "btnQuitar");

    const QStringList unexpected = ui::unexpectedModals();
    if (!unexpected.isEmpty())
        std::printf("unexpected modals: %s\n", qPrintable(unexpected.join(QLatin1Char(','))));
    // The exit status is 1 when ui::unexpectedModals reports any dialog, and their names are
    // printed.
    return unexpected.isEmpty() ? 0 : 1;
}
