/*
 * Shows the keyboard dialog modally after switching the line's echo between masked and plain, then
 * returns the line's text as it stands.
 */
#include "dialogs/TfrmTeclado.h"

#include "ui/Modal.h"

#include <QLineEdit>

TfrmTeclado::TfrmTeclado(QWidget* parent)
    : ui::TextEntryDialog(QStringLiteral("TfrmTeclado"), QStringLiteral("Teclado"),
                          {Field::Line, QStringLiteral("edReferencia"), true, 50, QSize(1000, 470)}, parent) {
}

QString TfrmTeclado::Teclado(bool Es_Pass) {
    line()->setEchoMode(Es_Pass ? QLineEdit::Password : QLineEdit::Normal);
    ui::showModal(*this);
    return line()->text();
}
