// "Nuevo", "Guardar", "Cancelar", the seller of the order, its reference and the line menu.
#include "dialogs/TfrmMensaje.h"
#include "messages/MessageIcon.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/screen/PantallaOrden.h"
#include "staff/sellers/TfrmPassVendedor.h"
#include "staff/sellers/TfrmVendedores.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

void PantallaOrden::CargarVendedores(bool usaClaveVendedor) {
    usaClaveVendedor_ = usaClaveVendedor;
    toma_.vendedores().Cargar(usaClaveVendedor);
    muestraVendedores();
    // In password mode the seller proves who they are at "Nuevo"; the footer does not offer one.
    lblVendedor->setVisible(!usaClaveVendedor);
    dbVendedores->setVisible(!usaClaveVendedor);
    imgVendedores->setVisible(!usaClaveVendedor);
}

void PantallaOrden::muestraVendedores() {
    dbVendedores->clear();
    for (const staff::Vendedor& v : toma_.vendedores().filas())
        dbVendedores->addItem(v.nombre, v.id);
    dbVendedores->setCurrentIndex(dbVendedores->count() > 0 ? 0 : -1);
    // Every name whole, in the field and in its list, which may carry a finger-wide scroll bar.
    // Measured in the theme's type, which a screen not shown yet has not taken on.
    dbVendedores->ensurePolished();
    dbVendedores->view()->ensurePolished();
    const QFontMetrics fm(dbVendedores->view()->font());
    int nombre = 0;
    for (int i = 0; i < dbVendedores->count(); ++i)
        nombre = std::max(nombre, fm.horizontalAdvance(dbVendedores->itemText(i)));
    dbVendedores->setMinimumWidth(std::max(140, dbVendedores->sizeHint().width()));
    dbVendedores->view()->setMinimumWidth(nombre + ui::kScrollBarWidth + 24);
}

void PantallaOrden::seleccionaVendedor(int vendedorId) {
    const int i = dbVendedores->findData(vendedorId);
    if (i >= 0)
        dbVendedores->setCurrentIndex(i);
}

bool PantallaOrden::claveVendedor() {
    deps_.frmVendedores.setVendedores(toma_.vendedores().filas(), dbVendedores->currentData().toInt());
    const int id = deps_.frmVendedores.Vendedor();
    if (id == -1)
        return false;
    seleccionaVendedor(id);
    const staff::ClaveVendedor fila =
        toma_.vendedores().LeerClave(id).value_or(staff::ClaveVendedor{id, QString()});
    for (;;) {
        const int clave = deps_.frmPassVendedor.ClaveVendedor(fila.vendedor);
        if (clave == -1)
            return false;
        const staff::VerificacionClave v = fila.verificar(clave);
        if (v.aceptada())
            return true;
        // Locked after too many wrong tries: said as such, and the dialog may be left.
        aviso(v.estado == staff::VerificacionClave::Estado::Bloqueada ? v.aviso()
                                                                      : orders::avisoClaveIncorrecta());
    }
}

void PantallaOrden::pbtnNuevoClick() {
    if (!deps_.ordenesActivas || toma_.orden().abierta())
        return;
    if (usaClaveVendedor_ && !claveVendedor())
        return;
    pConsulta->hide();
    dbPedidos->show();
    toma_.orden().Nuevo();
    // The seller chosen (or proved) for it and an empty reference, in its journal from the start.
    toma_.orden().setVendedor(dbVendedores->currentData());
    toma_.orden().setReferencia(edReferencia->text());
    toma_.orden().Cambio();
    lblCliente->setText(toma_.orden().nombreCliente());
    lblCliente->show();
    muestraLineas();
    edCodigo->setFocus(Qt::OtherFocusReason);
}

void PantallaOrden::pbtnCobrarClick() {
    if (!deps_.ordenesActivas)
        return;
    if (toma_.orden().abierta()) {
        for (const char32_t c : edReferencia->text().toUcs4())
            if (c > 0xFF) {
                aviso(orders::avisoReferenciaInvalida(QString::fromUcs4(&c, 1)));
                edReferencia->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    const QVariant vendedor = dbVendedores->currentData();
    const orders::ResultadoGuardar r = toma_.orden().Guardar(vendedor);
    if (!r.guardado()) {
        aviso(r.aviso);
        return;
    }
    // Committed: from here the order stands, whatever the document generator does.
    OrdenGuardada g;
    g.IdOVTemp = r.IdOVTemp;
    g.ClienteID = toma_.estacion().cliente;
    g.VendedorID = vendedor.toInt();
    g.Referencia = edReferencia->text();
    try {
        if (deps_.GenerarOV)
            deps_.GenerarOV(g);
    } catch (...) {
        // The screen must not stay on a saved order with no transaction to work in. A reset that
        // fails as well (the connection went with the save) must not hide why the save failed:
        // that is what the cashier is told; the next command meets the reset's trouble again.
        try {
            toma_.orden().Reiniciar();
            reinicia();
        } catch (...) {
        }
        throw;
    }
    toma_.orden().Reiniciar();
    reinicia();
}

void PantallaOrden::pbtnCancelClick() {
    if (!deps_.ordenesActivas)
        return;
    toma_.orden().Cancelar();
    toma_.orden().Cambio(); // the journal of a cancelled order goes
    reinicia();
}

void PantallaOrden::datosOrdenCambio() {
    if (sincronizando_ || !toma_.orden().abierta())
        return;
    toma_.orden().setVendedor(dbVendedores->currentData());
    toma_.orden().setReferencia(edReferencia->text());
    toma_.orden().Cambio();
}

void PantallaOrden::OlvidaOrden() {
    toma_.orden().Olvidar();
    const bool antes = sincronizando_;
    sincronizando_ = true;
    edReferencia->clear();
    sincronizando_ = antes;
    dbPedidos->hide();
    lblCliente->hide();
    muestraLineas();
}

void PantallaOrden::MuestraOrdenRecuperada(const QVariant& vendedorId, const QString& referencia) {
    pConsulta->hide();
    dbPedidos->show();
    lblCliente->setText(toma_.orden().NombreCliente(toma_.estacion().cliente));
    lblCliente->show();
    const bool antes = sincronizando_;
    sincronizando_ = true;
    if (vendedorId.isValid() && vendedorId.toInt() > 0)
        seleccionaVendedor(vendedorId.toInt());
    edReferencia->setText(referencia);
    sincronizando_ = antes;
    muestraLineas();
    edCodigo->setFocus(Qt::OtherFocusReason);
}

// Back to idle: first folder, empty reference, first seller, walk-in customer.
void PantallaOrden::reinicia() {
    edReferencia->clear();
    dbPedidos->hide();
    lblCliente->hide();
    CargarFolders();
    toma_.vendedores().Cargar(usaClaveVendedor_);
    muestraVendedores();
    muestraLineas();
}

void PantallaOrden::imgVendedoresClick() {
    if (!toma_.orden().abierta()) {
        deps_.frmMensaje.Mensaje({QStringLiteral("Inicie antes una venta"), QStringLiteral("Aceptar"),
                                  QString(), messages::MessageIcon::Question});
        return;
    }
    deps_.frmVendedores.setVendedores(toma_.vendedores().filas(), dbVendedores->currentData().toInt());
    const int id = deps_.frmVendedores.Vendedor();
    if (id != -1)
        seleccionaVendedor(id);
}

void PantallaOrden::imgTecladoClick() {
    ui::showModal(deps_.frmReferencia);
    edReferencia->setText(deps_.frmReferencia.Referencia());
}

void PantallaOrden::imgOpcionesClick() {
    if (toma_.orden().abierta())
        pMenu->popup(QCursor::pos());
}
