// Screenshots of the message and input dialogs as the station shows them, for people to check:
//   xvfb-run -s "-screen 0 1024x768x24" build/tests/ui/ui_shots /work/shots/1024
#include "app/Screens.h"
#include "base/Home.h"
#include "db/RowSet.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "dialogs/TfrmTeclado.h"
#include "login/TfrmLogear.h"
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "support/Controles.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Output directory for the pictures, set once in main before the first dialog is shot; save joins
// each picture's name to it.
QString gOut;

// Pending events are processed first so the dialog has finished its layout and paint before it is
// grabbed. The printed line gives the widget's size and frame position and checks the frame
// against the screen's available area: on a 1024 x 768 screen, a frame 1100 pixels wide prints NOT
// INSIDE THE SCREEN.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    std::printf("%-28s %4dx%-4d at %4d,%-4d %s\n", qPrintable(name), w.width(), w.height(), frame.x(),
                frame.y(), screen.contains(frame) ? "inside the screen" : "NOT INSIDE THE SCREEN");
}

// Shows the dialog through its own entry point; the responder takes the picture and closes it.
void shoot(const QString& name, const std::function<void(QDialog&)>& before = {}) {
    // The responder is pushed before the dialog's entry point is called, so it is waiting when the
    // dialog comes up. `before` runs first so that whatever it types shows in the picture, and
    // closing the dialog lets the entry point return to main.
    ui::pushResponder([name, before](QDialog& d) {
        if (before)
            before(d);
        save(d, name);
        d.close();
    });
}

// Each key is looked up by object name or by caption among every button under the keyboard. Only
// the first match is clicked, and a key with no matching button is skipped without a word.
void press(QWidget* keyboard, const QStringList& keys) {
    for (const QString& k : keys)
        for (QPushButton* b : keyboard->findChildren<QPushButton*>())
            if (b->objectName() == k || b->text() == k) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    // The first argument, if given, names the output directory; otherwise "shots" under the
    // working directory is used. mkpath also creates any missing parent directories.
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);
    std::printf("screen %dx%d\n", app.primaryScreen()->size().width(), app.primaryScreen()->size().height());

    // One TfrmMensaje shows all four messages, which differ in text, captions and the last
    // argument; each shoot is queued just before the Mensaje call it closes.
    TfrmMensaje mensaje;
    shoot(QStringLiteral("mensaje_un_boton"));
    mensaje.Mensaje(QStringLiteral("Datos guardados"), QStringLiteral("Aceptar"), QString(), 2);
    shoot(QStringLiteral("mensaje_dos_botones"));
    mensaje.Mensaje(QStringLiteral("¿Desea cancelar la venta actual?"), QStringLiteral("Si"),
                    QStringLiteral("No"), 3);
    shoot(QStringLiteral("mensaje_error_largo"));
    mensaje.Mensaje(
        QStringLiteral("La clave escrita no fue encontrada. Revise que el artículo tenga precio en la "
                       "lista de la terminal y que no esté dado de baja."),
        QStringLiteral("Aceptar"), QString(), 0);
    shoot(QStringLiteral("mensaje_aviso"));
    mensaje.Mensaje(QStringLiteral("Agregue un artículo."), QStringLiteral("Aceptar"), QString(), 1);

    TfrmUnidades unidades;
    shoot(QStringLiteral("unidades"));
    // Any exception out of Unidades is swallowed so that the remaining pictures are still taken.
    try {
        unidades.Unidades();
    } catch (...) {
    }

    TfrmNota nota;
    // A one-row set with a NOTAS column gives CargaOrdenes a note to show at row 0.
    db::RowSet rows;
    rows.setColumns({QStringLiteral("NOTAS")});
    rows.appendRow();
    rows.setValue(0, QStringLiteral("NOTAS"), QStringLiteral("Sin cebolla, con chile aparte"));
    shoot(QStringLiteral("nota"));
    nota.CargaOrdenes(rows, 0);

    TfrmReferencia referencia;
    // The presses go through the keyboard named tAlfanumerico, so the picture shows the typed text
    // and the lock key's state.
    shoot(QStringLiteral("referencia"), [&](QDialog&) {
        press(zvtest::control<ui::FullKeyboard>(referencia, "tAlfanumerico"),
              {"teclaBloqMayus", "M", "E", "S", "A", "teclaEspacio", "1", "2"});
    });
    ui::showModal(referencia);

    TfrmTeclado teclado;
    shoot(QStringLiteral("teclado_clave"), [&](QDialog&) {
        press(zvtest::control<ui::FullKeyboard>(teclado, "tAlfanumerico"),
              {"s", "e", "c", "r", "e", "t", "o", "1"});
    });
    // Teclado is opened twice, once with true and once with false, and each opening has its own
    // responder with its own keys.
    teclado.Teclado(true);
    shoot(QStringLiteral("teclado_texto"), [&](QDialog&) {
        press(zvtest::control<ui::FullKeyboard>(teclado, "tAlfanumerico"),
              {"teclaMayusculas", "Ñ", "o", "r", "a", "teclaMayusculas"});
    });
    teclado.Teclado(false);

    // A shown window the size of the available screen is the parent of TfrmAyudaInfo, so its
    // picture is taken over a full-screen window.
    QWidget main;
    main.resize(app.primaryScreen()->availableGeometry().size());
    main.show();
    TfrmAyudaInfo ayuda(&main);
    shoot(QStringLiteral("ayuda_info"));
    ui::showModal(ayuda);

    // The tile grid as the order screen will use it.
    QDialog tiles;
    tiles.setWindowTitle(QStringLiteral("TileGrid"));
    auto* lay = new QVBoxLayout(&tiles);
    auto* folders = new ui::TileGrid;
    // Horizontal flow fills columns top to bottom, so the eight folders fill two rows of five
    // across four columns.
    folders->setFlow(ui::TileGrid::Flow::Horizontal);
    folders->setGridSize(2, 5);
    folders->setTexts({QStringLiteral("Bebidas calientes"), QStringLiteral("Bebidas frías"),
                       QStringLiteral("Pan"), QStringLiteral("Postres"), QStringLiteral("Desayunos"),
                       QStringLiteral("Ensaladas"), QStringLiteral("Sándwiches"),
                       QStringLiteral("Promociones de temporada")});
    folders->setCurrentIndex(1);
    folders->setFixedHeight(140);
    auto* products = new ui::TileGrid;
    products->setGridSize(3, 5);
    QStringList names;
    // Every third name, starting at 0, is the long caption, so the picture shows long and short
    // captions drawn side by side.
    for (int i = 0; i < 40; ++i)
        names << (i % 3 ? QStringLiteral("Capuchino %1").arg(i)
                        : QStringLiteral("Frappé de caramelo con crema batida extra grande %1").arg(i));
    products->setTexts(names);
    products->setCurrentIndex(2);
    lay->addWidget(folders);
    // Stretch 1 gives the products whatever height is left after the folders' fixed 140 pixels.
    lay->addWidget(products, 1);
    tiles.resize(800, 560);
    shoot(QStringLiteral("tilegrid"));
    ui::showModal(tiles);

    // The login of a touch station: letters through the full keyboard beside the keypad.
    {
        // Temporary home and program-data directories keep the login away from the real ones.
        // Screens is declared after them and so is destroyed first, before both directories are
        // removed at the end of the block.
        QTemporaryDir home, programData;
        base::Home::set(home.path());
        qputenv("ZV_PROGRAMDATA", programData.path().toLocal8Bit());
        app::Screens screens;
        TfrmLogear& login = screens.frmLogear();
        login.findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(QStringLiteral("SYSDBA"));
        // One connection item is added so the combo is not empty in the picture.
        login.findChild<QComboBox*>(QStringLiteral("cboConexion"))->addItem(QStringLiteral("Demo"));
        shoot(QStringLiteral("login"), [&](QDialog&) {
            QTest::mouseClick(login.findChild<QLineEdit*>(QStringLiteral("edPass")), Qt::LeftButton);
        });
        ui::showModal(login);
        // The second login picture switches to the full keyboard, replaces the user name and types
        // a password with letters and digits.
        shoot(QStringLiteral("login_teclado_completo"), [&](QDialog&) {
            QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("btnTeclado")), Qt::LeftButton);
            QTest::mouseClick(login.findChild<QLineEdit*>(QStringLiteral("edUsuario")), Qt::LeftButton);
            login.findChild<QLineEdit*>(QStringLiteral("edUsuario"))->clear();
            press(login.findChild<QWidget*>(QStringLiteral("tAlfanumerico")), {"m", "a", "r", "i", "a"});
            QTest::mouseClick(login.findChild<QLineEdit*>(QStringLiteral("edPass")), Qt::LeftButton);
            press(login.findChild<QWidget*>(QStringLiteral("tAlfanumerico")),
                  {"m", "a", "r", "i", "a", "1", "2", "3"});
        });
        ui::showModal(login);
    }

    // Any dialog that came up with no responder waiting is listed, and the exit status becomes 1
    // so that a run meeting such a dialog fails.
    const int unexpected = int(ui::unexpectedModals().size());
    if (unexpected)
        std::printf("unexpected dialogs: %s\n", qPrintable(ui::unexpectedModals().join(u',')));
    return unexpected == 0 ? 0 : 1;
}
