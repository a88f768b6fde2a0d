#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class NumericKeypad;
}

// Quantity keypad: a number field with plus and minus buttons over a numeric keypad.
class TfrmUnidades : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUnidades(QWidget* parent = nullptr);

    // Shows the keypad starting at 1 and returns the quantity in the field when it closed
    // (by any means). Text that is not a number, or a number out of range, throws
    // dialogs::CantidadInvalida.
    double Unidades();

    QLineEdit* edUnidades;
    QPushButton* btnMas;
    QPushButton* Button1; // minus
    QPushButton* pbtnAceptar;
    ui::NumericKeypad* tNumerico;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void btnMasClick();
    void Button1Click();
};
