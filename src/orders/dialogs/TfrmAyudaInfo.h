#pragma once

#include <QDialog>

class QLabel;

// The information box: who made the station. A tap anywhere on it closes it.
class TfrmAyudaInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAyudaInfo(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* imgLogo;
    QLabel* lblEmpresa;
    QLabel* lblLema;
    QLabel* lblProducto;
};
