#pragma once

#include "ui/TouchDialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Database;
}
namespace ui {
class FullKeyboard;
}
namespace catalogue {
class BuscadorCatalogo;
class ModeloCatalogo;
} // namespace catalogue

// "Buscar Catalogo": finds an article by part of its name and hands back one of its keys. The
// list follows the text after every key; the searches run on a connection of their own to the
// shared connection's database, so typing never waits for them.
class TfrmBuscarCatalogo : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmBuscarCatalogo(db::Database& ibBd, QWidget* parent = nullptr);
    ~TfrmBuscarCatalogo() override;

    // The terminal's price list, read at every showing (the rows the key lookup would refuse
    // are told apart with it).
    void setListaPrecios(std::function<int()> f) { listaPrecios_ = std::move(f); }

    // Shows the dialog with an empty field and an empty list; the chosen key, or "".
    QString BuscarCatalogo();

    catalogue::BuscadorCatalogo& buscador() const { return *buscador_; }
    catalogue::ModeloCatalogo& modelo() const { return *modelo_; }

public slots:
    void edDatoChange(const QString& texto); // every key: the list follows the text
    void edDatoKeyPress();                   // Enter: the complete text, then the grid
    void btnBuscarClick();
    void Elegir(); // double tap or Enter in the grid, "Aplicar"
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void llegaron();
    void muestraEstado();
    void primeraDisponible();
    void ajustaFilas(int primera, int ultima);

    db::Database& ibBd_;
    catalogue::BuscadorCatalogo* buscador_;
    catalogue::ModeloCatalogo* modelo_;
    QLineEdit* edDato;
    QPushButton* btnBuscar;
    QLabel* lblEstado;
    QTableView* dbDatos;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnCancelar;
    QPushButton* pbtnAgregar;
    std::function<int()> listaPrecios_;
    QString resultado_;
    bool alGrid_ = false; // Enter asked for the grid once rows arrive
};
