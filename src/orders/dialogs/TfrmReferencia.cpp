/*
 * A single-line text dialog for a reference, whose text Referencia() reads back from its line
 * field.
 */
#include "orders/dialogs/TfrmReferencia.h"

#include <QLineEdit>

TfrmReferencia::TfrmReferencia(QWidget* parent)
    : ui::TextEntryDialog(QStringLiteral("TfrmReferencia"), QStringLiteral("Referencia"),
                          {Field::Line, QStringLiteral("edReferencia"), false, 50, QSize(900, 470)}, parent) {
}

QString TfrmReferencia::Referencia() const {
    return line()->text();
}
