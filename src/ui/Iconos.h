#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The station's small pictures, drawn here so that they are ours and sharp at any size.
namespace ui {

QPixmap tecladoNumerico(int lado); // imgClave
QPixmap opciones(int lado);        // imgOpciones
QPixmap vendedor(int lado);        // imgVendedores
QPixmap teclado(int lado);         // imgTeclado
QPixmap nuevoCliente(int lado);    // imgNuevoCliente
QPixmap flecha(int lado, bool siguiente);
QPixmap logoProducto(QSize size); // imgLogoZorvan

} // namespace ui
