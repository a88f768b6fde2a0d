#pragma once

#include "db/Database.h"
#include "db/Transaction.h"
#include "login/Sesion.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Company selection "Seleccione la Empresa": the companies the logged-in ERP user may open,
// read through a connection of its own to the system database; resultado() says which one.
class TfrmEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresa(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QListWidget* LT;
    QPushButton* btnAceptar;
    QPushButton* btnCancel;
    db::Database IBdb;
    db::Transaction ibTrans{IBdb};

    // Fills the list and shows the screen modally. When the list cannot be read, the failure
    // message is shown and the error is passed on (nothing is shown then).
    int mostrar(const login::Sesion& sesion);
    // The outcome of the last visit.
    const login::EleccionEmpresa& resultado() const { return resultado_; }

    void btnAceptarClick();
    void reject() override;

private:
    void cargar();
    // Row of the remembered company in this user's list: by its name when one was stored,
    // else by the stored position; -1 when it is not in the list.
    int recordada() const;
    void cerrarConexion();

    login::Sesion sesion_;
    login::EleccionEmpresa resultado_;
};
