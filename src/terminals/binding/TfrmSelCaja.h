#pragma once

#include "db/RowSet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TfrmMensaje;

namespace db {
class Query;
}

// "Seleccione su caja": the free terminals, one to take. Works in the order screen's main
// transaction; the chosen terminal is marked in use and committed before the screen closes.
class TfrmSelCaja : public QDialog {
    Q_OBJECT
public:
    // ibVarios: the order screen's general-purpose query (its transaction is the main one).
    TfrmSelCaja(db::Query& ibVarios, TfrmMensaje& frmMensaje, QWidget* parent = nullptr);

    // Fills the list (asking again while none is free) and shows the screen modally.
    // Returns the id it marked 'U', or 0 when the screen was closed without a choice.
    // Throws base::ProgramEnd where the program ends.
    int mostrar();

    QLabel* lblCajas;
    QComboBox* dbTerminal;
    QCheckBox* cheRecordar;
    QLabel* lblRecordar;
    QPushButton* btnAceptar;
    QPushButton* btnSalir; // closes without a choice, as Escape and the close box do

    void btnAceptarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The showing procedure: until at least one terminal is free, with its questions.
    void prepararLista();
    void abrirLista(); // restarts the main transaction and reads the free terminals

    db::Query& ibVarios_;
    TfrmMensaje& frmMensaje_;
    db::RowSet ibTerminales_;
    int elegida_ = 0;
    bool fin_ = false;
};
