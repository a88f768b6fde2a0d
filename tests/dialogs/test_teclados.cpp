/*
 * Tests the free-text keyboard dialog, typing through both its alphanumeric and numeric keypads in
 * both password and plain mode.
 */
#include "dialogs/TfrmTeclado.h"
#include "support/Controles.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

using zvtest::press;

class KeyboardDialogs : public zvtest::ThemedTest {
protected:
};

// The same form is reused across both passes, so the second pass proves the earlier "Clave42" was
// cleared. Mayusculas capitalises only the C. In password mode the 7 characters display as 7
// asterisks, but Teclado still returns the plain text once Intro closes the dialog.
TEST_F(KeyboardDialogs, TfrmTecladoMasksAPasswordButReturnsItAsTyped) {
    TfrmTeclado frm;
    for (bool pass : {true, false}) {
        SCOPED_TRACE(pass);
        QString shown, title;
        bool startedEmpty = false;
        ui::pushResponder([&](QDialog& d) {
            title = d.windowTitle();
            startedEmpty = zvtest::control<QLineEdit>(frm, "edReferencia")->text().isEmpty();
            press(zvtest::control<ui::FullKeyboard>(frm, "tAlfanumerico"),
                  {"teclaMayusculas", "C", "l", "a", "v", "e"});
            press(zvtest::control<ui::NumericKeypad>(frm, "tNumerico"), {"4", "2"});
            shown = zvtest::control<QLineEdit>(frm, "edReferencia")->displayText();
            press(zvtest::control<ui::NumericKeypad>(frm, "tNumerico"), {"teclaIntro"});
        });
        const QString got = frm.Teclado(pass);
        EXPECT_EQ(got, QStringLiteral("Clave42"));
        EXPECT_EQ(shown, pass ? QStringLiteral("*******") : QStringLiteral("Clave42"));
        EXPECT_TRUE(startedEmpty); // the earlier text is gone
        EXPECT_EQ(title, QStringLiteral("Teclado"));
    }
}

} // namespace
