#pragma once

#include "ui/KeyboardBase.h"

namespace ui {

// 0-9, decimal point, Backspace and Enter.
class NumericKeypad : public KeyboardBase {
    Q_OBJECT
public:
    explicit NumericKeypad(QWidget* parent = nullptr);

    // Screens that take whole numbers only (passwords) hide the point.
    void setDecimalPoint(bool shown);

private:
    QPushButton* point_;
};

} // namespace ui
