#pragma once

#include "login/Sesion.h"
#include "login/SystemDb.h"
#include "ui/TouchDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

// Company selection "Seleccione la Empresa": the companies the logged-in ERP user may open,
// read through a connection of its own to the system database (login::CompanyList);
// resultado() says which one.
class TfrmEmpresa : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresa(QWidget* parent = nullptr);

    // Fills the list and shows the screen modally. When the list cannot be read, the failure
    // message is shown and the error is passed on (nothing is shown then).
    int mostrar(const login::Sesion& sesion);
    // The outcome of the last visit.
    const login::EleccionEmpresa& resultado() const { return resultado_; }
    // The connection the list was read through.
    const login::CompanyList& empresas() const { return empresas_; }

    void btnAceptarClick();
    void reject() override;

protected:
    // Enter in the list, or anywhere on the screen, chooses like "Aceptar".
    bool enterPressed() override;

private:
    void cargar();
    // Row of the remembered company in this user's list: by its name when one was stored,
    // else by the stored position; -1 when it is not in the list.
    int recordada() const;

    login::CompanyList empresas_;
    QLabel* lblTitulo;
    QListWidget* LT;
    QPushButton* btnAceptar;
    QPushButton* btnCancel;
    login::Sesion sesion_;
    login::EleccionEmpresa resultado_;
};
