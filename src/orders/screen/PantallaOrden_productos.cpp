// Folders, product buttons, the key lookup and the information panel.
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/screen/Formato.h"
#include "orders/screen/PantallaOrden.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

void PantallaOrden::CargarFolders() {
    const auto& folders = toma_.folders().Cargar();
    muestraFolders();
    if (folders.empty()) {
        toma_.productos().clear();
        muestraProductos();
        return;
    }
    CargarArticulos(folders.front().nombre);
}

void PantallaOrden::muestraFolders() {
    const auto& folders = toma_.folders().filas();
    QStringList nombres;
    for (const orders::Folder& f : folders)
        nombres << f.nombre;
    dbBotonFldr->setTexts(nombres);
    for (int i = 0; i < int(folders.size()); ++i)
        dbBotonFldr->setTileName(i, QStringLiteral("folder%1").arg(folders[size_t(i)].id));
    dbBotonFldr->setCurrentIndex(folders.empty() ? -1 : 0);
}

void PantallaOrden::CargarArticulos(const QString& dato) {
    toma_.productos().CargarArticulos(dato);
    folderCargado_ = dato;
    filtrado_ = false;
    muestraProductos();
}

void PantallaOrden::CargarArticulosFiltroClave(const QString& dato) {
    toma_.productos().CargarArticulosFiltroClave(dato);
    filtrado_ = true;
    muestraProductos();
}

void PantallaOrden::regresaAlFolder() {
    if (!filtrado_)
        return;
    if (folderCargado_.isNull()) {
        // No folder was ever loaded: nothing to go back to but an empty panel.
        toma_.productos().clear();
        filtrado_ = false;
        muestraProductos();
        return;
    }
    CargarArticulos(folderCargado_);
}

void PantallaOrden::muestraProductos() {
    const orders::Productos& p = toma_.productos();
    QStringList textos;
    for (const orders::Producto& pr : p.filas())
        textos << pr.boton;
    {
        const QScopedValueRollback<bool> guard(sincronizando_, true);
        dbBotones->setTexts(textos);
        for (int i = 0; i < p.count(); ++i)
            dbBotones->setTileName(i, QStringLiteral("producto%1").arg(i));
        dbBotones->setCurrentIndex(p.actual());
    }
    // A new product list hides the information panel.
    pConsulta->hide();
}

void PantallaOrden::productoActualCambio(int index) {
    if (sincronizando_)
        return;
    toma_.productos().setActual(index);
    pConsulta->hide();
}

void PantallaOrden::botonFldrClick(int index) {
    const auto& folders = toma_.folders().filas();
    if (index < 0 || index >= int(folders.size()))
        return;
    dbBotonFldr->setCurrentIndex(index);
    CargarArticulos(folders[size_t(index)].nombre);
}

// The arrows only move the current folder; its buttons load when it is tapped.
void PantallaOrden::Image1Click() {
    const int n = dbBotonFldr->count();
    const int i = dbBotonFldr->currentIndex();
    if (n > 0 && i + 1 < n)
        dbBotonFldr->setCurrentIndex(i + 1);
}

void PantallaOrden::Image4Click() {
    const int i = dbBotonFldr->currentIndex();
    if (dbBotonFldr->count() > 0 && i > 0)
        dbBotonFldr->setCurrentIndex(i - 1);
}

void PantallaOrden::dbCampoClick(int index) {
    precioNormal();
    const orders::ResultadoProducto r = toma_.TocarProducto(index);
    if (r.tipo == orders::ResultadoProducto::Tipo::Agregado) {
        muestraLineas();
        // A line from the articles a key matched: the choice is made.
        regresaAlFolder();
        return;
    }
    if (r.tipo != orders::ResultadoProducto::Tipo::Consulta)
        return;
    // Looking at one of the articles a key matched is a choice as well.
    const orders::Producto elegido = *toma_.productos().productoActual();
    regresaAlFolder();
    muestraConsulta(elegido);
    lblDscto->setVisible(toma_.estacion().calculaDscto);
    aplicaDescuento(r.descuento);
}

void PantallaOrden::AgregarPartida() {
    if (toma_.AgregarPartida())
        muestraLineas();
}

void PantallaOrden::precioNormal() {
    QFont f = dbPrecio->font();
    f.setBold(true);
    f.setStrikeOut(false);
    dbPrecio->setFont(f);
}

void PantallaOrden::muestraConsulta(const orders::Producto& p) {
    dbNombreArt->setText(p.nArticulo);
    dbClaveArt->setText(p.clave);
    dbPrecio->setText(orders::moneda(p.precioConImpto));
    pConsulta->show();
}

void PantallaOrden::aplicaDescuento(const std::optional<orders::InfoDescuento>& d) {
    if (!d)
        return;
    lblDscto->setText(d->texto);
    if (d->tachado) {
        QFont f = dbPrecio->font();
        f.setBold(true);
        f.setStrikeOut(true);
        dbPrecio->setFont(f);
        lblDscto->show();
    } else {
        lblDscto->hide();
    }
}

bool PantallaOrden::busquedaClave() {
    precioNormal();
    const orders::ResultadoProducto r = toma_.BuscarClave(edCodigo->text());
    filtrado_ = true;
    muestraProductos();
    if (r.tipo == orders::ResultadoProducto::Tipo::NoEncontrado) {
        aviso(r.aviso);
        // Articles sharing the key stay for the cashier to pick one; none leaves nothing to pick.
        if (toma_.productos().count() == 0)
            regresaAlFolder();
        return false;
    }
    // One article: the choice is made, and the folder's buttons come back.
    const orders::Producto encontrado = *toma_.productos().productoActual();
    regresaAlFolder();
    if (r.tipo == orders::ResultadoProducto::Tipo::Agregado)
        muestraLineas();
    else
        muestraConsulta(encontrado);
    edCodigo->clear();
    lblDscto->setVisible(toma_.estacion().calculaDscto);
    aplicaDescuento(r.descuento);
    return true;
}

void PantallaOrden::edCodigoKeyPress() {
    // An empty key is looked up as well, and reported as not found.
    busquedaClave();
}

void PantallaOrden::imgClaveClick() {
    ui::showModal(deps_.frmReferencia);
    edCodigo->setText(deps_.frmReferencia.Referencia());
    if (edCodigo->text().isEmpty())
        return;
    if (!busquedaClave())
        edCodigo->clear();
}

void PantallaOrden::BuscarEnCatalogoClave(const QString& clave) {
    if (!deps_.ordenesActivas)
        return;
    edCodigo->setText(clave);
    if (clave.isEmpty())
        return;
    busquedaClave();
}
