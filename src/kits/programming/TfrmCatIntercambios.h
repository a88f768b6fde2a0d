#pragma once

#include "db/Transaction.h"
#include "kits/programming/ProgramacionIntercambios.h"

#include <QDialog>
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
class TfrmCatIntercambios : public QDialog {
    Q_OBJECT
public:
    TfrmCatIntercambios(db::Database& ibBd, TfrmAddIntercambio& programacion, QWidget* parent = nullptr);

    const std::vector<kits::FilaArticulo>& juegos() const { return juegos_; }

    QLineEdit* edFiltro;
    QPushButton* btnTeclado;
    QTableView* dbJuegos;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* btnIr;
    QPushButton* btnCerrar;

public slots:
    void edFiltroKeyPress(); // Enter
    void btnIrClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void construir();
    void consulta();

    db::Database& ibBd_;
    db::Transaction ibTransCat_;
    TfrmAddIntercambio& programacion_;
    std::vector<kits::FilaArticulo> juegos_;
};
