#pragma once

#include "ui/TouchDialog.h"

class QLineEdit;
class QPushButton;
namespace ui {
class NumericKeypad;
}

// Quantity keypad: a number field with plus and minus buttons over a numeric keypad.
class TfrmUnidades : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmUnidades(QWidget* parent = nullptr);

    // Shows the keypad starting at 1 and returns the quantity in the field when it closed
    // (by any means). Text that is not a number, or a number out of range, throws
    // orders::CantidadInvalida.
    double Unidades();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edUnidades;
    QPushButton* btnMas;
    QPushButton* Button1; // minus
    QPushButton* pbtnAceptar;
    ui::NumericKeypad* tNumerico;

    void btnMasClick();
    void Button1Click();
};
