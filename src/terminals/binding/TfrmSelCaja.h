#pragma once

#include "terminals/binding/CargaTerminalDatos.h"
#include "terminals/binding/Vinculacion.h"
#include "ui/TouchDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TfrmMensaje;

namespace db {
class Query;
}

// "Seleccione su caja": the free terminals, one to take; the chosen one is marked in use
// before the screen closes. With the station's message box it is what terminal binding shows
// the user (terminals::Vinculacion::Dialogos).
class TfrmSelCaja : public ui::TouchDialog, public terminals::Vinculacion::Dialogos {
    Q_OBJECT
public:
    // ibVarios: the order screen's general-purpose query (the terminals are read and taken
    // through it).
    TfrmSelCaja(db::Query& ibVarios, TfrmMensaje& frmMensaje, QWidget* parent = nullptr);

    // Fills the list (asking again while none is free) and shows the screen modally.
    // Returns the id it marked 'U', or 0 when the screen was closed without a choice.
    // Throws base::ProgramEnd where the program ends.
    int mostrar();

    // "Aceptar": takes the chosen terminal, unless another station took it meanwhile.
    void btnAceptarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int mensaje(const messages::Aviso& aviso) override;
    int elegirTerminal() override;
    void cerrarEleccion() override;

    // The showing procedure: until at least one terminal is free, with its questions.
    void prepararLista();
    void mostrarLista();

    db::Query& ibVarios_;
    TfrmMensaje& frmMensaje_;
    terminals::TerminalesLibres libres_;
    int elegida_ = 0;
    bool fin_ = false;

    QLabel* lblCajas = nullptr;
    QComboBox* dbTerminal = nullptr;
    QCheckBox* cheRecordar = nullptr;
    QLabel* lblRecordar = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnSalir = nullptr; // closes without a choice, as Escape and the close box do
};
