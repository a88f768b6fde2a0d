#pragma once

#include "staff/sellers/ListaVendedores.h"
#include "ui/TouchDialog.h"

#include <vector>

class QLabel;
class QPushButton;
namespace ui {
class TileGrid;
}

// Seller chooser: one panel per seller of the order screen's seller list, 4 x 6 to a page.
class TfrmVendedores : public ui::TouchDialog {
    Q_OBJECT
public:
    static constexpr int kColumnas = 4;
    static constexpr int kFilas = 6;
    static constexpr int kPanelAncho = 183;
    static constexpr int kPanelAlto = 75;

    explicit TfrmVendedores(QWidget* parent = nullptr);

    // The list to choose from and the seller shown as current (the footer combo's).
    void setVendedores(const std::vector<staff::Vendedor>& filas, int actualId);
    // Shows the chooser; the tapped seller's VENDEDOR_ID, or -1 when closed without a choice.
    int Vendedor();

private:
    void panelClick(int index);
    void ajustaAncho();

    std::vector<staff::Vendedor> filas_;
    int resultado_ = -1;
    QLabel* lblTitulo;
    ui::TileGrid* dbVendedores;
    QPushButton* pbtnCancelar;
};
