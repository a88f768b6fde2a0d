#pragma once

#include "ui/KeyboardBase.h"

#include <QList>

namespace ui {

// Spanish layout: digits, letters with Ñ, a few signs, an acute accent that marks the next
// vowel, space, Backspace, Enter and a shift that toggles capitals.
class FullKeyboard : public KeyboardBase {
    Q_OBJECT
public:
    explicit FullKeyboard(QWidget* parent = nullptr);

    bool capitals() const { return capitals_; }
    void setCapitals(bool on);

private:
    void typeChar(const QString& ch);
    void refreshCaptions();

    struct Letter {
        QPushButton* button;
        QString lower;
    };
    QList<Letter> letters_;
    QPushButton* shift_;
    QPushButton* accent_;
    bool capitals_ = false;
};

} // namespace ui
