#pragma once

#include "messages/Aviso.h"

#include "ui/TouchDialog.h"

class QLabel;
class QPushButton;

// The one message dialog of the station: a text, a picture and up to two large buttons.
class TfrmMensaje : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmMensaje(QWidget* parent = nullptr);

    // 0 when the first button (CaptionSi) was chosen, 1 for the second (CaptionNo). An empty
    // caption hides its button. Closing the window any other way answers 1.
    int Mensaje(const QString& msj, const QString& CaptionSi, const QString& CaptionNo, int icon);
    int Mensaje(const messages::Aviso& aviso);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* pbtnSi;
    QPushButton* pbtnNo;
    QPushButton* btnIcono;
    QLabel* lblMensaje;

    void answer(int value);
    // Width and type of the message for the screen it shows on.
    void ajustarTexto();
    static bool matches(const QString& typed, const QPushButton* button);

    int respuesta_ = 1;
};
