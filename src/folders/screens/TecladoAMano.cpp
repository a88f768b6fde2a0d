/*
 * Builds the toggle button and the hidden keyboard as a pair; the button's toggled signal drives
 * the keyboard's visibility directly.
 */
#include "folders/screens/TecladoAMano.h"

#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QPushButton>

namespace folders {

TecladoAMano tecladoAMano(QWidget* parent, QSize boton) {
    auto* b = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), parent, {}, boton);
    b->setCheckable(true);
    // In its checked look the button's border takes the theme's accent colour.
    b->setStyleSheet(QStringLiteral("QPushButton:checked { background: #cfe0f5; border-color: %1; }")
                         .arg(QLatin1String(ui::color::acento)));
    auto* k = new ui::FullKeyboard(parent);
    k->setObjectName(QStringLiteral("tAlfanumerico"));
    k->setVisible(false);
    QObject::connect(b, &QPushButton::toggled, k, &QWidget::setVisible);
    return {b, k};
}

} // namespace folders
