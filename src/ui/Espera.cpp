/*
 * Puts a centred, word-wrapped notice over a visible window and paints it synchronously in the
 * constructor; the destructor deletes it. A null or hidden window gets no notice.
 */
#include "ui/Espera.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace ui {

Espera::Espera(QWidget* ventana, const QString& texto) {
    if (!ventana || !ventana->isVisible())
        return;
    aviso_ = new QLabel(texto, ventana);
    aviso_->setObjectName(QStringLiteral("lblEspera"));
    aviso_->setAlignment(Qt::AlignCenter);
    aviso_->setWordWrap(true);
    aviso_->setStyleSheet(QStringLiteral("QLabel#lblEspera { background: #fff8e1; color: #3e2723; "
                                         "border: 3px solid #ff8f00; border-radius: 12px; font-size: 26px; "
                                         "font-weight: bold; padding: 24px; }"));
    // A 400-pixel-wide window gives a 360-wide notice, and any window wider than 560 keeps it at
    // 520; adjustSize then takes the height the wrapped text needs at that width.
    const int ancho = std::min(520, ventana->width() - 40);
    aviso_->setFixedWidth(ancho);
    aviso_->adjustSize();
    aviso_->move((ventana->width() - aviso_->width()) / 2, (ventana->height() - aviso_->height()) / 2);
    aviso_->raise();
    aviso_->show();
    // Painted now: the call that follows keeps the event loop from doing it.
    aviso_->repaint();
}

Espera::~Espera() {
    delete aviso_;
}

} // namespace ui
