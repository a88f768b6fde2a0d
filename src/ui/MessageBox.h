#pragma once

#include <QMessageBox>
#include <QString>

namespace ui {

// System message box (title, icon, buttons) through the modal seam of ui/Modal.h.
QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace ui
