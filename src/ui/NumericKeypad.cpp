/*
 * Builds an on-screen numeric keypad on the grid that KeyboardBase provides: digits 7-9 on top
 * down to 1-3, zero across two cells of the bottom row beside the point, backspace top right and
 * Enter running down the right column. Each key's click calls sendKey with the widget, a Qt key
 * code and the text that key stands for. setDecimalPoint only shows or hides the point key.
 */
#include "ui/NumericKeypad.h"

#include <QGridLayout>
#include <QPushButton>

namespace ui {

NumericKeypad::NumericKeypad(QWidget* parent) : KeyboardBase(parent) {
    static const char* const digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString d = QString::fromLatin1(digits[r][c]);
            QPushButton* b = addKey(d, r, c);
            // Qt's digit key codes are consecutive, so "7" gives Qt::Key_0 + 7, which is
            // Qt::Key_7.
            connect(b, &QPushButton::clicked, this, [this, d] { sendKey(this, Qt::Key_0 + d.toInt(), d); });
        }
    QPushButton* zero = addKey(QStringLiteral("0"), 3, 0, 1, 2);
    connect(zero, &QPushButton::clicked, this, [this] { sendKey(this, Qt::Key_0, QStringLiteral("0")); });
    point_ = addKey(QStringLiteral("."), 3, 2);
    connect(point_, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Period, QStringLiteral(".")); });

    QPushButton* back = addKey(QStringLiteral("⌫"), 0, 3);
    back->setObjectName(QStringLiteral("teclaBorrar"));
    // Holding the key keeps clicking, so each repeat sends another Backspace.
    back->setAutoRepeat(true);
    connect(back, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Backspace, QStringLiteral("\b")); });
    QPushButton* enter = addKey(QStringLiteral("Intro"), 1, 3, 3, 1);
    enter->setObjectName(QStringLiteral("teclaIntro"));
    connect(enter, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Return, QStringLiteral("\r")); });

    // Equal stretch lets the four columns share the width evenly.
    for (int c = 0; c < 4; ++c)
        grid()->setColumnStretch(c, 1);
    // Runs after every key exists, so no key misses the size.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setMinimumSize(64, 60);
}

void NumericKeypad::setDecimalPoint(bool shown) {
    point_->setVisible(shown);
}

} // namespace ui
