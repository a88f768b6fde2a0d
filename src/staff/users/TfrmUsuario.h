#pragma once

#include "db/Transaction.h"
#include "staff/users/Usuarios.h"

#include <QDialog>

class QPushButton;
class QTableView;
class UsuarioDelegate;
namespace db {
class Database;
class RowSetModel;
} // namespace db

// Maintenance of the module users: names, passwords and the seven permission flags. Edits
// are held in the grid until "Guardar"; closing without it stores nothing.
class TfrmUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUsuario(db::Database& ibBd, QWidget* parent = nullptr);

    // "Guardar": applies the held edits, commits and reads the list again.
    void btnGuardarClick();
    void AgregarUsuario();
    void QuitarUsuario();

    QTableView* wdbUsuarios;
    QPushButton* btnAgregar;
    QPushButton* btnQuitar;
    QPushButton* btnGuardar;
    QPushButton* btnCerrar; // closes as Escape and the close box do

    staff::Usuarios& usuarios() { return usuarios_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void abrir();

    db::Database& ibBd_;
    db::Transaction tr_;
    staff::Usuarios usuarios_;
    db::RowSetModel* modelo_;
    UsuarioDelegate* delegate_;
};
