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

    press(full, {"h", "o", "l", "a", "teclaEspacio", "ñ", "teclaMayusculas", "N", "Ñ", "teclaMayusculas",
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

} // namespace
