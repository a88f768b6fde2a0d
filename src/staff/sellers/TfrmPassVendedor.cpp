#include "staff/sellers/TfrmPassVendedor.h"

#include "base/MessageIcon.h"
#include "dialogs/TfrmMensaje.h"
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
    : QDialog(parent), mensaje_(mensaje) {
    setObjectName(QStringLiteral("TfrmPassVendedor"));
    setWindowTitle(QStringLiteral("Clave del vendedor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    lblUsuario = new QLabel(this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setAlignment(Qt::AlignCenter);
    lblUsuario->setWordWrap(true);
    QFont f = lblUsuario->font();
    f.setPixelSize(24);
    f.setBold(true);
    lblUsuario->setFont(f);

    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setEchoMode(QLineEdit::Password);
    edPass->setAlignment(Qt::AlignCenter);
    edPass->setMinimumHeight(64);
    edPass->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold;"));
    edPass->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edPass));
    edPass->installEventFilter(this);
    connect(edPass, &QLineEdit::returnPressed, this, &TfrmPassVendedor::pbtnContinuarClick);

    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));
    tNumerico->setDecimalPoint(false);

    pbtnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    pbtnContinuar->setObjectName(QStringLiteral("pbtnContinuar"));
    ui::setEstilo(pbtnContinuar, QStringLiteral("aceptar"));
    pbtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    pbtnCancelar->setObjectName(QStringLiteral("pbtnCancelar"));
    ui::setEstilo(pbtnCancelar, QStringLiteral("cancelar"));
    for (QPushButton* b : {pbtnContinuar, pbtnCancelar}) {
        // The box keeps the focus so that the keypad types into it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumSize(170, 64);
    }
    connect(pbtnContinuar, &QPushButton::clicked, this, &TfrmPassVendedor::pbtnContinuarClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(16);
    botones->addWidget(pbtnCancelar);
    botones->addStretch(1);
    botones->addWidget(pbtnContinuar);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(lblUsuario);
    main->addWidget(edPass);
    main->addWidget(tNumerico, 1);
    main->addLayout(botones);
    setMinimumSize(420, 560);
}

int TfrmPassVendedor::ClaveVendedor(const QString& Vendedor) {
    lblUsuario->setText(Vendedor + QStringLiteral(" escribe tu clave"));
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
        resultado_ = c.valor;
        accept();
        return;
    case staff::ClaveLeida::Estado::Vacia:
    case staff::ClaveLeida::Estado::NoNumerica: // only pasted text gets here; the box takes digits
        edPass->clear();
        mensaje_.Mensaje({QStringLiteral("Escriba su clave"), QStringLiteral("Aceptar"), QString(),
                          base::MessageIcon::Warning});
        break;
    case staff::ClaveLeida::Estado::FueraDeRango:
        mensaje_.Mensaje(
            {staff::kClaveFueraDeRango, QStringLiteral("Aceptar"), QString(), base::MessageIcon::Warning});
        break;
    }
    edPass->setFocus(Qt::OtherFocusReason);
    edPass->selectAll();
}

bool TfrmPassVendedor::eventFilter(QObject* watched, QEvent* event) {
    // Entering the box selects its whole content, so a new try replaces the last one.
    if (watched == edPass && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edPass, [this] { edPass->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void TfrmPassVendedor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edPass->setFocus(Qt::OtherFocusReason);
}
