#pragma once

#include <QPixmap>

// The message dialog's four pictures, 65 x 65 pixels, drawn here so that they are ours:
// 0 error, 1 warning, 2 information, 3 question. Any other number gives a null pixmap.
QPixmap iconoMensaje(int icon);
