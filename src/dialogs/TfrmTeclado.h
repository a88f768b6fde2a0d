#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class FullKeyboard;
class NumericKeypad;
} // namespace ui

// Free text or a password, typed on a full keyboard with a numeric keypad beside it.
class TfrmTeclado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTeclado(QWidget* parent = nullptr);

    // Es_Pass masks the field with "*"; the text comes back as typed either way.
    QString Teclado(bool Es_Pass);

    QLineEdit* edReferencia;
    ui::FullKeyboard* tAlfanumerico;
    ui::NumericKeypad* tNumerico;
    QPushButton* pbtnAceptar;

protected:
    void showEvent(QShowEvent* e) override;
};
