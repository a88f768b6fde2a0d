#pragma once

#include "kits/programming/ProgramacionIntercambios.h"
#include "ui/TouchDialog.h"

class QLabel;
class QPushButton;
class QTableView;
class TfrmBusquedaCat;
class TfrmMensaje;
namespace db {
class Database;
}

// "Programar Intercambios": the components of one kit and the substitutes programmed for the
// selected one. Every change is saved when it is made (see kits::ProgramacionIntercambios).
class TfrmAddIntercambio : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmAddIntercambio(db::Database& ibBd, TfrmMensaje& mensaje, TfrmBusquedaCat& busqueda,
                       QWidget* parent = nullptr);

    // Loads kit Articulo_id (named Articulo at the top), its first component current, and shows
    // the screen modally unless it is showing already.
    void CargarComponentes(const QString& Articulo, int Articulo_id);
    // Removes one substitute of the current component in the current kit.
    void EliminaIntercambio(int Intercambio_id);

    kits::ProgramacionIntercambios& editor() { return editor_; }

public slots:
    void btnMasClick();
    void btnMenosClick();
    void btnAddAllClick();
    void btnGuardarClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void construir();
    void muestra();
    void componenteElegido();

    QLabel* lblArticulo;
    QTableView* dbComponentes;
    QTableView* dbIntercambios;
    QPushButton* btnMas;
    QPushButton* btnMenos;
    QPushButton* btnAddAll;
    QPushButton* btnGuardar;
    QPushButton* btnCerrar;

    kits::ProgramacionIntercambios editor_;
    TfrmMensaje& mensaje_;
    TfrmBusquedaCat& busqueda_;
    QString articulo_;
    bool llenando_ = false;
};
