#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class FullKeyboard;
}

// Free text up to 50 characters; the caller reads edReferencia after the dialog closes.
class TfrmReferencia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReferencia(QWidget* parent = nullptr);

    QLineEdit* edReferencia;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnAceptar;

protected:
    void showEvent(QShowEvent* e) override;
};
