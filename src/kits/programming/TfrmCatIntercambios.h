#pragma once

#include "kits/programming/ProgramacionIntercambios.h"
#include "ui/TouchDialog.h"

#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class TfrmAddIntercambio;
namespace db {
class Database;
}
namespace ui {
class FullKeyboard;
}

// "Artículos Tipo Juego/Kit": the kits whose exchanges can be programmed, filtered by name;
// the go button opens the programming screen on the chosen one.
class TfrmCatIntercambios : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmCatIntercambios(db::Database& ibBd, TfrmAddIntercambio& programacion, QWidget* parent = nullptr);

    const std::vector<kits::FilaArticulo>& juegos() const { return lista_.juegos(); }

public slots:
    void edFiltroKeyPress(); // Enter
    void btnIrClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void construir();
    void consulta();

    QLineEdit* edFiltro;
    QPushButton* btnTeclado;
    QTableView* dbJuegos;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* btnIr;
    QPushButton* btnCerrar;

    kits::ListaJuegos lista_;
    TfrmAddIntercambio& programacion_;
};
