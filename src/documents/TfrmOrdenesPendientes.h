#pragma once

#include "documents/OrdenesPendientes.h"

#include "ui/TouchDialog.h"

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// "Órdenes sin documento": the saved orders whose document was never made, one finger-high
// row each; the chosen one is handed back for "Guardar"'s document path.
class TfrmOrdenesPendientes : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmOrdenesPendientes(QWidget* parent = nullptr);

    // Shows the list; the chosen order's index in `ordenes`, or -1 when closed without one.
    int Elegir(const std::vector<documents::OrdenPendiente>& ordenes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblTitulo;
    QListWidget* lstOrdenes;
    QPushButton* pbtnGenerar;
    QPushButton* pbtnCancelar;

    void generar();
    void ajustaRenglones();

    int resultado_ = -1;
};
