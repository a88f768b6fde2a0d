/*
 * A placeholder dialog carrying only the given object name and window title.
 */
#include "app/PendingScreen.h"

namespace app {

PendingScreen::PendingScreen(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
}

} // namespace app
