#pragma once

#include "ui/TouchDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TfrmMensaje;
namespace ui {
class NumericKeypad;
}

// A seller proves who they are with a numeric password.
class TfrmPassVendedor : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmPassVendedor(TfrmMensaje& mensaje, QWidget* parent = nullptr);

    // Asks `Vendedor` (the seller's name) for the password; the number typed, or -1 when the
    // dialog was cancelled or closed.
    int ClaveVendedor(const QString& Vendedor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void pbtnContinuarClick();

    TfrmMensaje& mensaje_;
    int resultado_ = -1;
    QLabel* lblUsuario;
    QLineEdit* edPass;
    ui::NumericKeypad* tNumerico;
    QPushButton* pbtnContinuar;
    QPushButton* pbtnCancelar;
};
