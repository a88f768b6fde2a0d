// The lines grid and the line commands; the cursor follows the core's current line.
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "messages/MessageIcon.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "orders/screen/Formato.h"
#include "orders/screen/ModeloLineas.h"
#include "orders/screen/PantallaOrden.h"

#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>

namespace {
const QString kConfirmaEliminar = QStringLiteral("¿Confirma eliminar la partida seleccionada?");
} // namespace

void PantallaOrden::muestraLineas() {
    const orders::OrdenTrabajo& o = toma_.orden();
    const int actual = o.actual();
    {
        const QScopedValueRollback<bool> guard(sincronizando_, true);
        modelo_->refresca();
        if (actual >= 0) {
            dbPedidos->selectRow(actual);
            dbPedidos->setCurrentIndex(modelo_->index(actual, 1));
            dbPedidos->scrollTo(modelo_->index(actual, 1));
        }
    }
    dbNomArticulo->setText(actual >= 0 ? o.valor(actual, QStringLiteral("NARTICULO")).toString() : QString());
    dbTotal->setText(orders::moneda(o.importeTotal()));
}

void PantallaOrden::refrescaOrden() {
    muestraLineas();
}

void PantallaOrden::lineaActualCambio() {
    if (sincronizando_)
        return;
    const int row = dbPedidos->currentIndex().isValid() ? dbPedidos->currentIndex().row() : -1;
    toma_.orden().setActual(row);
    dbNomArticulo->setText(row >= 0 ? toma_.orden().valor(row, QStringLiteral("NARTICULO")).toString()
                                    : QString());
}

bool PantallaOrden::hayLineas() const {
    return deps_.ordenesActivas && toma_.orden().abierta() && toma_.orden().numLineas() > 0;
}

void PantallaOrden::comandoLinea(const std::function<bool()>& comando) {
    bool cambio = false;
    try {
        cambio = comando();
    } catch (...) {
        // The core read the lines back as they are stored; the grid follows before the error shows.
        muestraLineas();
        throw;
    }
    if (cambio)
        muestraLineas();
}

void PantallaOrden::MasUno1Click() {
    if (hayLineas())
        comandoLinea([this] { return toma_.orden().MasUno(); });
}

void PantallaOrden::MenosUno1Click() {
    if (hayLineas())
        comandoLinea([this] { return toma_.orden().MenosUno(); });
}

void PantallaOrden::CantidadClick() {
    if (!hayLineas() || toma_.orden().actual() < 0)
        return;
    // A quantity that is not a number, or that would be stored as 0, throws here and the command
    // stops unchanged.
    const double unidades = deps_.frmUnidades.Unidades();
    comandoLinea([this, unidades] { return toma_.orden().Cantidad(unidades); });
}

void PantallaOrden::Nota1Click() {
    orders::OrdenTrabajo& o = toma_.orden();
    if (!hayLineas() || o.actual() < 0)
        return;
    deps_.frmNota.CargaOrdenes(o.lineas(), o.actual());
    comandoLinea([&o] {
        o.Nota();
        return true;
    });
}

void PantallaOrden::QuitarNota1Click() {
    if (hayLineas())
        comandoLinea([this] { return toma_.orden().QuitarNota(); });
}

void PantallaOrden::Eliminarpartida1Click() {
    if (!deps_.ordenesActivas)
        return;
    // The question comes before finding out whether there is anything to delete.
    if (deps_.frmMensaje.Mensaje({kConfirmaEliminar, QStringLiteral("Si"), QStringLiteral("No"),
                                  messages::MessageIcon::Question}) == 1)
        return;
    if (hayLineas() && toma_.orden().EliminarPartida())
        muestraLineas();
}

void PantallaOrden::Intercambios2Click() {
    // Without the exchange dialog the line menu's item is disabled, and the command does nothing.
    if (!deps_.Intercambios)
        return;
    deps_.Intercambios();
    muestraLineas();
}

void PantallaOrden::dbPedidosKeyDown() {
    if (!toma_.orden().abierta() || toma_.orden().numLineas() == 0)
        return;
    if (deps_.frmMensaje.Mensaje({kConfirmaEliminar, QStringLiteral("Si"), QStringLiteral("No"),
                                  messages::MessageIcon::Question}) == 1)
        return;
    if (toma_.orden().EliminarPartidaTecla())
        muestraLineas();
}

void PantallaOrden::pulsacionLarga() {
    const QModelIndex i = dbPedidos->indexAt(pulsacionPos_);
    if (!i.isValid())
        return;
    dbPedidos->setCurrentIndex(i);
    pMenu->popup(dbPedidos->viewport()->mapToGlobal(pulsacionPos_));
}
