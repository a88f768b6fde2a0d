#pragma once

#include "kits/programming/ProgramacionIntercambios.h"
#include "ui/TouchDialog.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
namespace db {
class Database;
}
namespace ui {
class FullKeyboard;
}

// Finds articles by key or by name and adds the chosen ones as substitutes of one component
// of one kit. Each added substitute is saved at once (see kits::BusquedaCatalogo).
class TfrmBusquedaCat : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmBusquedaCat(db::Database& ibBd, QWidget* parent = nullptr);

    // Remembers kit and component, captions the window with the component's name and shows the
    // search modally.
    void Cargar(int ArtId, int CompId, const QString& sCaption);
    // Adds one article as a substitute of the current component in the current kit.
    void AgregarIntercambio(int Intercambio_id);
    // Runs the search of the chosen mode with the typed text.
    void Buscar();

    const std::vector<kits::FilaArticulo>& resultados() const { return resultados_; }

public slots:
    void edNombreKeyPress(); // Enter
    void btnBuscarClick();
    void btnAplicarClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void construir();

    QRadioButton* rClave;
    QRadioButton* rNombre;
    QCheckBox* chkCualquierPos;
    QLineEdit* edNombre;
    QPushButton* btnBuscar;
    QPushButton* btnTeclado;
    QTableView* dbArticulos;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* btnAplicar;
    QPushButton* btnCancelar;

    kits::BusquedaCatalogo busqueda_;
    std::vector<kits::FilaArticulo> resultados_;
};
