// A station with a touch screen only: letters reach the login through the full keyboard, and
// every screen that Escape or the close box closes has a finger-sized button that does the same.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "db/Query.h"
#include "dialogs/TfrmMensaje.h"
#include "login/TfrmLogear.h"
#include "staff/users/TfrmUsuario.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zvtest;

namespace {

// The theme is applied after the station is set up, as the program does.
class TouchOnly : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        themed();
    }
};

// Erases the focused field with the keyboard's Backspace key.
void borra(QWidget* teclado, const QLineEdit* campo) {
    // Backspace is pressed until the field is empty. Each press must shorten the text, or the
    // assertion stops the loop instead of spinning forever. An ASSERT in a helper returns only
    // from borra, so the test goes on.
    while (!campo->text().isEmpty()) {
        const qsizetype antes = campo->text().size();
        press(teclado, {QStringLiteral("teclaBorrar")});
        ASSERT_LT(campo->text().size(), antes) << "Backspace did not reach the field";
    }
}

// Splits text into one-character strings, the form press takes for keys; "ab1" gives {"a", "b",
// "1"}.
QStringList letras(const QString& texto) {
    QStringList l;
    for (const QChar c : texto)
        l << QString(c);
    return l;
}

// The key beside the keypad swaps it for the full keyboard; a name and a password with letters
// are typed with it and the login goes through with exactly what was typed.
TEST_F(TouchOnly, LoginWithLettersFromTheFullKeyboard) {
    writeProfiles({QStringLiteral("Local")});
    // The check runs while the login is modal. It must end by clicking pbsAceptar, because that
    // click is what lets mostrar return.
    expect<TfrmLogear>([](TfrmLogear& f) {
        EXPECT_TRUE(zvtest::control<QWidget>(f, QStringLiteral("TouchKeyboard1"))->isVisibleTo(&f));
        EXPECT_FALSE(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico"))->isVisibleTo(&f));
        EXPECT_TRUE(zvtest::control<QPushButton>(f, QStringLiteral("btnTeclado"))->isVisibleTo(&f));
        EXPECT_GE(zvtest::control<QPushButton>(f, QStringLiteral("btnTeclado"))->height(), ui::kButtonHeight);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnTeclado")), Qt::LeftButton);
        EXPECT_TRUE(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico"))->isVisibleTo(&f));
        EXPECT_FALSE(zvtest::control<QWidget>(f, QStringLiteral("TouchKeyboard1"))->isVisibleTo(&f));

        QTest::mouseClick(zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario")), Qt::LeftButton);
        // Whatever edUsuario already holds is erased first, so the name that is typed becomes the
        // field's whole text.
        borra(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico")),
              zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario")));
        // The name is lowered because, with no shift, the letter keys' captions are lower-case and
        // press finds keys by caption.
        press(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico")), letras(kUserLimited.toLower()));
        QTest::mouseClick(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), Qt::LeftButton);
        press(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico")), letras(kUserLimitedPass));
        EXPECT_EQ(zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->text(), kUserLimited.toLower());
        EXPECT_EQ(zvtest::control<QLineEdit>(f, QStringLiteral("edPass"))->text(), kUserLimitedPass);

        // And back to the keypad, which types into the same field.
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnTeclado")), Qt::LeftButton);
        EXPECT_TRUE(zvtest::control<QWidget>(f, QStringLiteral("TouchKeyboard1"))->isVisibleTo(&f));
        EXPECT_FALSE(zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico"))->isVisibleTo(&f));
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    // The login's result must carry exactly the lowered name and the password typed through the
    // keys.
    EXPECT_EQ(screens().frmLogear().mostrar(), QDialog::Accepted);
    EXPECT_TRUE(screens().frmLogear().resultado().Conecto);
    EXPECT_EQ(screens().frmLogear().resultado().Usuario, kUserLimited.toLower());
    EXPECT_EQ(screens().frmLogear().resultado().Pass, kUserLimitedPass);
}

// How a screen is closed: Escape, or a tap on its close button.
using Cerrar = std::function<void(QDialog&)>;

// One row of the table: a screen's name, its close button's object name and caption, and how to
// open it.
struct Pantalla {
    const char* nombre;
    const char* boton; // object name of the close button
    const char* texto; // its caption
    // Shows the screen, closes it with `cerrar`, and tells what closing did.
    std::function<QString(const Cerrar& cerrar)> abrir;
};

// Each screen's close button runs the path that Escape and the close box run.
TEST_F(TouchOnly, EveryScreenWithoutATouchWayOutHasACloseButton) {
    // One connection with a started transaction serves every screen below, and the message dialog
    // is shared among them.
    const QString base = installedDemo(QStringLiteral("tactil"));
    auto bd = zvtest::connect(base);
    db::Transaction principal(*bd);
    principal.start();
    TfrmMensaje& mensaje = screens().frmMensaje();
    {
        // A separate connection adds terminal 9101 with status 'L' on the first register; the
        // TfrmSelCaja case reads that status back after closing.
        auto obs = zvtest::connect(base);
        const QString caja =
            zvtest::scalar(*obs, QStringLiteral("select first 1 NOMBRE from CAJAS")).toString();
        zvtest::exec(
            *obs, QStringLiteral("insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, "
                                 "PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, "
                                 "ESTATUS) values (9101, '%1', 2, 5, 6, 5, 'L')")
                      .arg(caja));
    }

    // A responder that closes the screen and checks that it did close.
    auto cierra = [](const Cerrar& cerrar, bool* cerrada) {
        return [cerrar, cerrada](QDialog& d) {
            cerrar(d);
            *cerrada = !d.isVisible();
        };
    };

    const Pantalla pantallas[] = {
        {"TfrmConfig", "btnSalir", "Salir",
         [&](const Cerrar& cerrar) {
             db::Query varios(*bd, principal);
             TfrmConfig frm(*bd, varios, mensaje);
             int fines = 0;
             // Counts calls of the end-of-program callback, so the result shows whether closing
             // ends the program.
             frm.setFinPrograma([&fines] { ++fines; });
             bool cerrada = false;
             QStringList preguntas;
             // The answer "Solo guardar" is queued for a message that may come while closing; the
             // questions asked are collected and joined with '|' into the result, so Escape and
             // the button must ask the same ones.
             ui::pushResponder([&](QDialog& d) {
                 answerMessage(QStringLiteral("Solo guardar"), &preguntas);
                 cierra(cerrar, &cerrada)(d);
             });
             const int r = ui::showModal(frm);
             return QStringLiteral("cerrada=%1 r=%2 fines=%3 %4")
                 .arg(cerrada)
                 .arg(r)
                 .arg(fines)
                 .arg(preguntas.join(u'|'));
         }},
        {"TfrmUsuario", "btnCerrar", "Cerrar",
         [&](const Cerrar& cerrar) {
             TfrmUsuario frm(*bd);
             bool cerrada = false;
             ui::pushResponder(cierra(cerrar, &cerrada));
             const int r = ui::showModal(frm);
             return QStringLiteral("cerrada=%1 r=%2").arg(cerrada).arg(r);
         }},
        {"TfrmSelCaja", "btnSalir", "Salir",
         [&](const Cerrar& cerrar) {
             db::Query varios(*bd, principal);
             TfrmSelCaja frm(varios, mensaje);
             bool cerrada = false;
             ui::pushResponder(cierra(cerrar, &cerrada));
             // Besides the choice returned, the result carries terminal 9101's status read
             // afterwards, so both ways of closing must leave the same status.
             const int elegida = frm.mostrar();
             const QString estatus =
                 zvtest::scalar(
                     *bd,
                     QStringLiteral(
                         "select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9101"))
                     .toString();
             return QStringLiteral("cerrada=%1 elegida=%2 estatus=%3").arg(cerrada).arg(elegida).arg(estatus);
         }},
    };

    // Each screen is opened twice, closed first by Escape and then by its button. The two result
    // strings must match and must report that the dialog closed.
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(p.nombre);
        const QString conEscape = p.abrir([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        QString texto;
        int alto = 0;
        bool visible = false;
        // The button's caption, height and visibility are read before the click, while the dialog
        // is still open.
        const QString conBoton = p.abrir([&](QDialog& d) {
            auto* b = hijo<QPushButton>(d, p.boton);
            texto = b->text();
            alto = b->height();
            visible = b->isVisible();
            QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_TRUE(conBoton.startsWith(QLatin1String("cerrada=1"))) << conBoton.toStdString();
        EXPECT_EQ(conBoton, conEscape);
        EXPECT_TRUE(visible);
        EXPECT_EQ(texto, QString::fromUtf8(p.texto));
        EXPECT_GE(alto, ui::kButtonHeight);
    }
}

} // namespace
