#pragma once

#include "ui/KeyboardBase.h"

#include <QList>

class QTimer;

namespace ui {

// Spanish layout: digits, letters with Ñ, a few signs, an acute accent that marks the next
// vowel, space, Backspace, Enter, a shift (⇧) that makes the next letter a capital and a caps
// lock ("Bloq Mayús", or a long press on ⇧) that keeps capitals until it is pressed again.
class FullKeyboard : public KeyboardBase {
    Q_OBJECT
public:
    enum class Shift { Off, Once, Locked };

    explicit FullKeyboard(QWidget* parent = nullptr);

    Shift shift() const { return shift_; }
    void setShift(Shift s);
    bool capitals() const { return shift_ != Shift::Off; }

    // How long ⇧ must be held to lock capitals.
    static constexpr int kLongPressMs = 600;

private:
    void typeChar(const QString& ch);
    void refreshKeys();

    struct Letter {
        QPushButton* button;
        QString lower;
    };
    QList<Letter> letters_;
    QPushButton* shiftKey_;
    QPushButton* lockKey_;
    QPushButton* accent_;
    QTimer* longPress_;
    bool heldToLock_ = false;
    Shift shift_ = Shift::Off;
};

} // namespace ui
