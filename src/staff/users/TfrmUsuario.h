#pragma once

#include "staff/users/Usuarios.h"
#include "ui/TouchDialog.h"

class QPushButton;
class QTableView;
class UsuarioDelegate;
namespace db {
class Database;
class RowSetModel;
} // namespace db

// Maintenance of the module users: names, passwords and the seven permission flags. Edits
// are held in the grid until "Guardar"; closing without it stores nothing. The screen shows and
// forwards; its editor (staff::Usuarios) holds the visit and stores it.
class TfrmUsuario : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmUsuario(db::Database& ibBd, QWidget* parent = nullptr);

    // "Guardar": stores the held edits and shows the list as stored.
    void btnGuardarClick();
    void AgregarUsuario();
    void QuitarUsuario();

    staff::Usuarios& usuarios() { return usuarios_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void mostrarFilas();

    staff::Usuarios usuarios_;
    db::RowSetModel* modelo_;
    UsuarioDelegate* delegate_;
    QTableView* wdbUsuarios;
    QPushButton* btnAgregar;
    QPushButton* btnQuitar;
    QPushButton* btnGuardar;
    QPushButton* btnCerrar; // closes as Escape and the close box do
};
