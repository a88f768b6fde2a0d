#pragma once

#include "ui/Theme.h"

#include <QApplication>

// Dialog tests run under the station's theme, as the program shows them.
inline void themed() {
    static const bool once = (ui::applyTheme(*qApp), true);
    (void)once;
}
