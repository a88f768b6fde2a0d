#pragma once

#include <QSize>

class QPushButton;
class QWidget;

namespace ui {
class FullKeyboard;
}

namespace folders {

// The on-screen keyboard of these screens, shown on demand: a "Teclado" button that stays down
// while the keyboard (hidden at first) is shown. The screen lays both out.
struct TecladoAMano {
    QPushButton* boton;
    ui::FullKeyboard* teclado;
};
TecladoAMano tecladoAMano(QWidget* parent, QSize boton);

} // namespace folders
