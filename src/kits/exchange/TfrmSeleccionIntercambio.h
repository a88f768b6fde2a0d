#pragma once

#include "kits/exchange/SeleccionIntercambio.h"
#include "ui/TouchDialog.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TfrmMensaje;
class TfrmNota;
class TfrmUnidades;
namespace db {
class RowSetModel;
}
namespace ui {
class TileGrid;
}

// Chooses, for one component of one kit line, how many units of the component itself and of
// each programmed substitute the line delivers. Every action is written at once by its core
// (kits::SeleccionIntercambio, in the order's main transaction, which its caller owns); the
// dialog does not close while the rows hold more units than required.
class TfrmSeleccionIntercambio : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmSeleccionIntercambio(std::unique_ptr<kits::SeleccionIntercambio> seleccion, TfrmMensaje& mensaje,
                             TfrmUnidades& unidades, TfrmNota& nota, QWidget* parent = nullptr);
    ~TfrmSeleccionIntercambio() override;

    // The terminal's button mode (BOTONES VALOR_CHR) and button key role (VALOR_INT).
    void setBotones(const QString& modo, int rolClave);

    // The kit component the next showing is for, named at the foot of the dialog.
    void MuestraOrigen(const QString& articulo);
    // Shows the dialog for the component and returns true once it closed again; false, with
    // nothing shown, when the component has no substitute button in this kit.
    bool CargarIntercambios(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades,
                            double UniPrincipal);
    // Shows the dialog even without substitute buttons: the component's rows hold more units
    // than the line needs now and the user must give some up.
    void ResolverExceso(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades,
                        double UniPrincipal);

    double UnidadesSeleccionada(int IgnoraID) { return sel_->UnidadesSeleccionada(IgnoraID); }
    void AgregaUnidad(double UnidadAdd, int tempArtId);
    void ActualizaListado();

    kits::SeleccionIntercambio& seleccion() { return *sel_; }
    // The selected row of the list, -1 for none.
    int renglonActual() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool carga(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades, double UniPrincipal,
               bool aunSinBotones);
    void llenaBotones();
    void refresca(int articuloElegido);
    void pagina(int direccion);
    void actualizaPaginas();

    void dbCampoClick(int index);
    void btnOpcionClick();
    void MasUno1Click();
    void MenosUno1Click();
    void Cantidad1Click();
    void Nota1Click();
    void QuitarNota1Click();
    void pbtnCancelarClick();

    QLabel* lblUnidades;
    ui::TileGrid* dbBotones;
    QPushButton* btnArriba; // pages of the buttons, shown beyond one page
    QPushButton* btnAbajo;
    QTableView* dbIntercambios;
    QPushButton* btnOpcion;
    QMenu* pMenu;
    QAction* MasUno1;
    QAction* MenosUno1;
    QAction* Cantidad1;
    QAction* Nota1;
    QAction* QuitarNota1;
    QLabel* lblOrigen;
    QPushButton* pbtnCancelar; // "Inicializar"
    QPushButton* pbtnAceptar;

    std::unique_ptr<kits::SeleccionIntercambio> sel_;
    TfrmMensaje& mensaje_;
    TfrmUnidades& unidades_;
    TfrmNota& nota_;
    db::RowSetModel* modelo_;
};
