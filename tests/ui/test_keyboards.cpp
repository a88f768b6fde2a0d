#include "ui/FullKeyboard.h"
#include "ui/NumericKeypad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

using zvtest::press;

// The keyboards type into whichever field has the focus and never take it themselves.
TEST(Keyboards, TypeIntoTheFocusedField) {
    zvtest::themed();
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* full = new ui::FullKeyboard;
    auto* pad = new ui::NumericKeypad;
    for (QWidget* c : std::initializer_list<QWidget*>{first, second, full, pad})
        lay->addWidget(c);
    w.resize(900, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    first->setFocus();

    press(full, {"h", "o", "l", "a", "teclaEspacio", "ñ", "teclaBloqMayus", "N", "Ñ", "teclaBloqMayus",
                 "teclaAcento", "e", "teclaAcento", "x", "@", "1", "-", "teclaBorrar"});
    press(pad, {"7", ".", "5"});
    EXPECT_EQ(first->text(), QStringLiteral("hola ñNÑé´x@17.5"));
    EXPECT_EQ(w.focusWidget(), first);

    second->setFocus();
    press(pad, {"3", "teclaBorrar", "9"});
    press(full, {"teclaMayusculas", "Z"});
    EXPECT_EQ(second->text(), QStringLiteral("9Z"));
    EXPECT_EQ(first->text(), QStringLiteral("hola ñNÑé´x@17.5"));

    bool entered = false;
    QObject::connect(second, &QLineEdit::returnPressed, [&] { entered = true; });
    press(pad, {"teclaIntro"});
    EXPECT_TRUE(entered);
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->text().toStdString();
        EXPECT_GE(b->height(), 48) << b->text().toStdString();
    }
}

// ⇧ makes the next letter a capital; "Bloq Mayús" keeps capitals until it is pressed again. The
// keys are found by their captions, so each step also shows the keyboard's state on its keys.
TEST(Keyboards, ShiftIsForOneLetterAndTheLockKeepsCapitals) {
    zvtest::themed();
    struct Caso {
        QStringList keys;
        QString typed;
        ui::FullKeyboard::Shift after;
    };
    const Caso casos[] = {
        {{"teclaMayusculas", "T", "a", "c", "o", "s"}, "Tacos", ui::FullKeyboard::Shift::Off},
        {{"teclaBloqMayus", "T", "A", "C", "O", "S", "teclaBloqMayus", "x"},
         "TACOSx",
         ui::FullKeyboard::Shift::Off},
        // A second tap takes the capital back; signs and digits do not spend it; the accent does.
        {{"teclaMayusculas", "teclaMayusculas", "t"}, "t", ui::FullKeyboard::Shift::Off},
        {{"teclaMayusculas", "1", "teclaEspacio", "E"}, "1 E", ui::FullKeyboard::Shift::Off},
        {{"teclaMayusculas", "teclaAcento", "E", "l"}, "Él", ui::FullKeyboard::Shift::Off},
        // ⇧ while locked unlocks; ⇧ then the lock locks.
        {{"teclaBloqMayus", "A", "teclaMayusculas", "b"}, "Ab", ui::FullKeyboard::Shift::Off},
        {{"teclaMayusculas", "teclaBloqMayus", "N", "O"}, "NO", ui::FullKeyboard::Shift::Locked},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* field = new QLineEdit;
        auto* full = new ui::FullKeyboard;
        lay->addWidget(field);
        lay->addWidget(full);
        w.resize(900, 400);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        field->setFocus();
        press(full, c.keys);
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(full->shift(), c.after);
        EXPECT_EQ(zvtest::keyOf(full, "teclaMayusculas")->isChecked(),
                  c.after == ui::FullKeyboard::Shift::Once);
        EXPECT_EQ(zvtest::keyOf(full, "teclaBloqMayus")->isChecked(),
                  c.after == ui::FullKeyboard::Shift::Locked);
    }
}

// Holding ⇧ locks capitals; letting it go afterwards is not a tap that would undo it.
TEST(Keyboards, LongPressOnShiftLocksCapitals) {
    zvtest::themed();
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* field = new QLineEdit;
    auto* full = new ui::FullKeyboard;
    lay->addWidget(field);
    lay->addWidget(full);
    w.resize(900, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    field->setFocus();

    QPushButton* shift = zvtest::keyOf(full, "teclaMayusculas");
    QTest::mousePress(shift, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return full->shift() == ui::FullKeyboard::Shift::Locked; }));
    QTest::mouseRelease(shift, Qt::LeftButton);
    EXPECT_EQ(full->shift(), ui::FullKeyboard::Shift::Locked);
    EXPECT_TRUE(zvtest::keyOf(full, "teclaBloqMayus")->isChecked());
    press(full, {"T", "A", "C", "O", "S", "teclaMayusculas", "x"});
    EXPECT_EQ(field->text(), QStringLiteral("TACOSx"));
    EXPECT_EQ(full->shift(), ui::FullKeyboard::Shift::Off);
}

} // namespace
