/*
 * Asks a seller for a numeric password and returns the number typed, without checking it against
 * anything. ClaveVendedor sets the name, resets the result to -1 and shows the dialog modally.
 * Continuar reads the text with staff::leeClave: only a valid number sets the result and accepts,
 * while every other outcome shows a message and keeps the dialog open. Cancelling or closing
 * leaves -1.
 */
#include "staff/sellers/TfrmPassVendedor.h"

#include "dialogs/TfrmMensaje.h"
#include "messages/MessageIcon.h"
#include "staff/sellers/ClaveNumerica.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

TfrmPassVendedor::TfrmPassVendedor(TfrmMensaje& mensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmPassVendedor"), QStringLiteral("Clave del vendedor"), parent),
      mensaje_(mensaje) {
    lblUsuario = new QLabel(this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setAlignment(Qt::AlignCenter);
    lblUsuario->setWordWrap(true);
    QFont f = lblUsuario->font();
    f.setPixelSize(ui::kTitleFontPx);
    f.setBold(true);
    lblUsuario->setFont(f);

    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setEchoMode(QLineEdit::Password);
    edPass->setAlignment(Qt::AlignCenter);
    edPass->setMinimumHeight(ui::kFieldHeight);
    edPass->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold;"));
    // The validator keeps typed input to digits; anything that still gets past it is judged again
    // by leeClave on Continuar.
    edPass->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edPass));
    edPass->installEventFilter(this);
    connect(edPass, &QLineEdit::returnPressed, this, &TfrmPassVendedor::pbtnContinuarClick);

    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));
    tNumerico->setDecimalPoint(false);

    body()->addWidget(lblUsuario);
    body()->addWidget(edPass);
    body()->addWidget(tNumerico, 1);

    // The buttons never take the focus: the box keeps it, so that the keypad types into it.
    // Cancelar at the left, away from Continuar.
    pbtnCancelar = ui::touchButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), this,
                                   QStringLiteral("cancelar"), ui::kActionButton);
    buttonRow()->insertWidget(0, pbtnCancelar);
    pbtnContinuar =
        addButton(QStringLiteral("Continuar"), QStringLiteral("pbtnContinuar"), QStringLiteral("aceptar"));
    connect(pbtnContinuar, &QPushButton::clicked, this, &TfrmPassVendedor::pbtnContinuarClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(420, 560);
}

int TfrmPassVendedor::ClaveVendedor(const QString& Vendedor) {
    lblUsuario->setText(Vendedor + QStringLiteral(" escribe tu clave"));
    // -1 is set before each showing, so an earlier seller's number is never returned after a
    // cancel.
    resultado_ = -1;
    edPass->clear();
    ui::showModal(*this);
    edPass->clear(); // nothing of the password stays behind in the dialog
    return resultado_;
}

void TfrmPassVendedor::pbtnContinuarClick() {
    const staff::ClaveLeida c = staff::leeClave(edPass->text());
    switch (c.estado) {
    case staff::ClaveLeida::Estado::Valida:
        // The parsed number becomes the result, returned as it is for the caller to check.
        resultado_ = c.valor;
        accept();
        return;
    case staff::ClaveLeida::Estado::Vacia:
    case staff::ClaveLeida::Estado::NoNumerica: // only pasted text gets here; the box takes digits
        edPass->clear();
        mensaje_.Mensaje({QStringLiteral("Escriba su clave"), QStringLiteral("Aceptar"), QString(),
                          messages::MessageIcon::Warning});
        break;
    // Out of range, the text is kept and selected below, so the next digit typed replaces it.
    case staff::ClaveLeida::Estado::FueraDeRango:
        mensaje_.Mensaje({staff::kClaveFueraDeRango, QStringLiteral("Aceptar"), QString(),
                          messages::MessageIcon::Warning});
        break;
    }
    // Every refusal ends here: the focus goes back to the box and its content is selected, so the
    // box, emptied or kept, is ready for the next try.
    edPass->setFocus(Qt::OtherFocusReason);
    edPass->selectAll();
}

bool TfrmPassVendedor::eventFilter(QObject* watched, QEvent* event) {
    // Entering the box selects its whole content, so a new try replaces the last one.
    if (watched == edPass && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edPass, [this] { edPass->selectAll(); });
    return ui::TouchDialog::eventFilter(watched, event);
}

void TfrmPassVendedor::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // Focus goes to the box on every showing, so the keypad types into it at once.
    edPass->setFocus(Qt::OtherFocusReason);
}
