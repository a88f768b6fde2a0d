/*
 * Checks two keyboard-driven dialogs by queuing a responder that acts while each dialog runs
 * modally, then checking the results after the modal call returns. The reference dialog must clear
 * old text when shown, stop at fifty characters and close on the keyboard's Enter key. The help
 * dialog must close on a click on its logo, on any of its labels or on its bare background.
 */
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/dialogs/TfrmReferencia.h"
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

TEST_F(KeyboardDialogs, TfrmReferenciaStartsEmptyHoldsFiftyAndClosesOnEnter) {
    TfrmReferencia frm;
    zvtest::control<QLineEdit>(frm, "edReferencia")->setText(QStringLiteral("de antes"));
    bool startedEmpty = false;
    ui::pushResponder([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Referencia"));
        startedEmpty = zvtest::control<QLineEdit>(frm, "edReferencia")->text().isEmpty();
        // Fifty-two presses cycle through "0" to "9", two more than the fifty characters the field
        // keeps, so the last two presses must be dropped.
        for (int i = 0; i < 52; ++i)
            press(zvtest::control<ui::FullKeyboard>(frm, "tAlfanumerico"),
                  {QStringLiteral("%1").arg(i % 10)});
        press(zvtest::control<ui::FullKeyboard>(frm, "tAlfanumerico"), {"teclaIntro"});
        EXPECT_FALSE(d.isVisible());
    });
    ui::showModal(frm);
    EXPECT_TRUE(startedEmpty);
    EXPECT_EQ(zvtest::control<QLineEdit>(frm, "edReferencia")->text().size(), 50);
}

TEST_F(KeyboardDialogs, TfrmAyudaInfoClosesOnATapAnywhere) {
    TfrmAyudaInfo frm;
    const char* targets[] = {"imgLogo", "lblEmpresa", "lblLema", "lblProducto", nullptr};
    for (const char* t : targets) {
        SCOPED_TRACE(t ? t : "background");
        bool closed = false;
        QString product;
        ui::pushResponder([&](QDialog& d) {
            product = zvtest::control<QLabel>(frm, "lblProducto")->text();
            // A null target stands for the dialog itself, which is clicked at (5, 5) rather than
            // at the centre of a child widget.
            QWidget* where = t ? d.findChild<QWidget*>(QString::fromLatin1(t)) : &d;
            ASSERT_NE(where, nullptr);
            QTest::mouseClick(where, Qt::LeftButton, {}, t ? where->rect().center() : QPoint(5, 5));
            closed = !d.isVisible();
        });
        ui::showModal(frm);
        EXPECT_TRUE(closed);
        EXPECT_EQ(product, QStringLiteral("Zorvan Velquor 2026"));
    }
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
