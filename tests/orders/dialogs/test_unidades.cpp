/*
 * Tests the units dialog through its keypad, real keys, plus and minus buttons and close box,
 * along with the free functions that read and write quantities. Each dialog test queues a
 * responder that types and closes the dialog during its modal run. Afterwards the test reads
 * Unidades(), which either returns the number or throws CantidadInvalida. The fixture keeps one
 * dialog for the whole test, so a second run also checks that the dialog reopens at "1".
 */
#include "orders/core/Cantidad.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "support/Controles.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

class UnitsDialog : public zvtest::ThemedTest {
protected:
    // Presses the keypad's keys for each character ("<" is Backspace).
    void keypad(const QString& keys) {
        // Each character is matched by caption against every button under the keypad, and the last
        // match wins. When nothing matches, keypad records a fatal failure and returns early.
        for (QChar c : keys) {
            const QString caption = c == u'<' ? QStringLiteral("⌫") : QString(c);
            QPushButton* key = nullptr;
            for (QPushButton* b :
                 zvtest::control<ui::NumericKeypad>(frm, "tNumerico")->findChildren<QPushButton*>())
                if (b->text() == caption)
                    key = b;
            ASSERT_NE(key, nullptr) << caption.toStdString();
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    TfrmUnidades frm;
};

// The field opens showing a selected "1", so the first digit replaces it: typing "3" gives 3, not
// 13.
TEST_F(UnitsDialog, OpensAtOneAndTheFirstDigitReplacesIt) {
    QString shown;
    ui::pushResponder([&](QDialog&) {
        shown = zvtest::control<QLineEdit>(frm, "edUnidades")->text();
        keypad(QStringLiteral("3"));
        QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(frm.Unidades(), 3.0);
    EXPECT_EQ(shown, QStringLiteral("1"));

    // Again, typed on a real keyboard and closed with Enter; the field starts at 1 once more.
    ui::pushResponder([&](QDialog&) {
        shown = zvtest::control<QLineEdit>(frm, "edUnidades")->text();
        QTest::keyClicks(zvtest::control<QLineEdit>(frm, "edUnidades"), QStringLiteral("12.5"));
        QTest::keyClick(zvtest::control<QLineEdit>(frm, "edUnidades"), Qt::Key_Return);
    });
    EXPECT_EQ(frm.Unidades(), 12.5);
    EXPECT_EQ(shown, QStringLiteral("1"));
}

TEST_F(UnitsDialog, PlusAndMinus) {
    struct Case {
        const char* typed; // on the keypad, over the selected "1"; empty keeps the 1
        const char* button;
        const char* shows;
        bool beeps;
    };
    // Minus beeps and leaves the field as it is when the result would fall below zero: 0.5 - 1 and
    // 0 - 1 are refused, while 1 - 1 gives 0 and 1.5 - 1 gives 0.5. Plus adds one to what is
    // typed, so ".1" becomes 1.1 and "2." becomes 3.
    const Case cases[] = {
        {"", "Button1", "0", false},      {"0.5", "Button1", "0.5", true}, {"0", "Button1", "0", true},
        {"1.5", "Button1", "0.5", false}, {"2.5", "btnMas", "3.5", false}, {".1", "btnMas", "1.1", false},
        {"2.", "btnMas", "3", false},     {"", "btnMas", "2", false},      {"7", "Button1", "6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.button);
        QString shows;
        int beeps = 0;
        ui::pushResponder([&](QDialog& d) {
            keypad(QString::fromLatin1(c.typed));
            const int before = ui::beepCount();
            QTest::mouseClick(d.findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
            beeps = ui::beepCount() - before;
            shows = zvtest::control<QLineEdit>(frm, "edUnidades")->text();
            QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
        });
        const double got = frm.Unidades();
        EXPECT_EQ(shows, QString::fromLatin1(c.shows));
        EXPECT_EQ(beeps, c.beeps ? 1 : 0);
        EXPECT_DOUBLE_EQ(got, QString::fromLatin1(c.shows).toDouble());
    }
}

TEST_F(UnitsDialog, KeysOtherThanDigitsPointBackspaceAndEnterBeepAndTypeNothing) {
    QString after;
    int beeps = 0;
    ui::pushResponder([&](QDialog& d) {
        QTest::keyClicks(zvtest::control<QLineEdit>(frm, "edUnidades"), QStringLiteral("2"));
        const int before = ui::beepCount();
        // These seven refused characters plus Escape account for the eight expected beeps, and the
        // field stays at "2".
        for (char ch : {'a', 'Z', '-', ',', ' ', 'e', '+'})
            QTest::keyClick(zvtest::control<QLineEdit>(frm, "edUnidades"), ch);
        QTest::keyClick(zvtest::control<QLineEdit>(frm, "edUnidades"),
                        Qt::Key_Escape); // no way out but Aceptar or the close box
        beeps = ui::beepCount() - before;
        after = zvtest::control<QLineEdit>(frm, "edUnidades")->text();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(zvtest::control<QLineEdit>(frm, "edUnidades"), QStringLiteral(".75"));
        QTest::keyClick(zvtest::control<QLineEdit>(frm, "edUnidades"), Qt::Key_Backspace);
        QTest::keyClick(zvtest::control<QLineEdit>(frm, "edUnidades"), Qt::Key_Enter);
    });
    // ".75" is appended to "2" to give "2.75"; Backspace drops the 5, so Enter accepts 2.7.
    EXPECT_EQ(frm.Unidades(), 2.7);
    EXPECT_EQ(after, QStringLiteral("2"));
    EXPECT_EQ(beeps, 8);
}

TEST_F(UnitsDialog, TextThatIsNotAQuantityIsRefusedWithAClearMessage) {
    // Typed on the keypad over the selected "1" ("<" erases).
    for (const char* keys : {"<", ".", "2..5", "..", "9999999999", "1000000000.5"}) {
        SCOPED_TRACE(keys);
        ui::pushResponder([&](QDialog&) {
            keypad(QString::fromLatin1(keys));
            QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
        });
        try {
            frm.Unidades();
            ADD_FAILURE() << "accepted";
        } catch (const orders::CantidadInvalida& e) {
            EXPECT_EQ(e.mensaje(), QStringLiteral("La cantidad escrita no es un número válido."));
        }
    }
    // The plus button on such text refuses the same way instead of inventing a number.
    ui::pushResponder([&](QDialog&) {
        keypad(QStringLiteral(".."));
        // click() runs the handler within this call, so its throw is caught right here, and the
        // field must still read "..".
        EXPECT_THROW(zvtest::control<QPushButton>(frm, "btnMas")->click(), orders::CantidadInvalida);
        EXPECT_EQ(zvtest::control<QLineEdit>(frm, "edUnidades")->text(), QStringLiteral(".."));
        QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
    });
    EXPECT_THROW(frm.Unidades(), orders::CantidadInvalida);
}

TEST_F(UnitsDialog, ClosingByTheCloseBoxStillGivesTheField) {
    ui::pushResponder([&](QDialog& d) {
        keypad(QStringLiteral("4"));
        d.close();
    });
    // Closing with d.close() ends the modal run just as Aceptar does, and the typed 4 is still
    // read back.
    EXPECT_EQ(frm.Unidades(), 4.0);
}

TEST(Quantity, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        double value; // NaN: refused
    };
    // NaN marks a text that must be refused, since no accepted value is NaN.
    const double no = std::nan("");
    const Case cases[] = {
        {"3", 3},    {"2.5", 2.5}, {".5", 0.5},   {"4.", 4},          {"0", 0},    {"1000000000", 1e9},
        {"", no},    {".", no},    {"1.2.3", no}, {"-1", no},         {"1e3", no}, {" 2", no},
        {"inf", no}, {"nan", no},  {"1,5", no},   {"1000000001", no}, {"٣", no}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (std::isnan(c.value))
            EXPECT_THROW(orders::leeCantidad(QString::fromUtf8(c.text)), orders::CantidadInvalida);
        else
            EXPECT_EQ(orders::leeCantidad(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(Quantity, WritesTheShortestDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    // As doubles, 0.1 + 1 and 2.675 - 1 are not exactly 1.1 and 1.675, yet the writer must print
    // the short forms. It must also write 0.0000001 without an exponent.
    const Case cases[] = {{2, "2"},     {1.5, "1.5"},        {0.1 + 1, "1.1"},         {0, "0"},
                          {3.5, "3.5"}, {1e9, "1000000000"}, {0.0000001, "0.0000001"}, {2.675 - 1, "1.675"}};
    for (const Case& c : cases)
        EXPECT_EQ(orders::escribeCantidad(c.value), QString::fromLatin1(c.text)) << c.text;
}

} // namespace
