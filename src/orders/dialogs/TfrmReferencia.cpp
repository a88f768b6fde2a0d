#include "orders/dialogs/TfrmReferencia.h"

#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReferencia::TfrmReferencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmReferencia"));
    setWindowTitle(QStringLiteral("Referencia"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    edReferencia = new QLineEdit(this);
    edReferencia->setObjectName(QStringLiteral("edReferencia"));
    edReferencia->setMaxLength(50);
    edReferencia->setMinimumHeight(56);
    connect(edReferencia, &QLineEdit::returnPressed, this, &QDialog::accept);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    pbtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    pbtnAceptar->setObjectName(QStringLiteral("pbtnAceptar"));
    ui::setEstilo(pbtnAceptar, QStringLiteral("aceptar"));
    pbtnAceptar->setFocusPolicy(Qt::NoFocus);
    pbtnAceptar->setAutoDefault(false);
    pbtnAceptar->setMinimumSize(200, 60);
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(edReferencia);
    main->addWidget(tAlfanumerico, 1);
    main->addWidget(pbtnAceptar, 0, Qt::AlignRight);
    resize(900, 470);
}

void TfrmReferencia::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edReferencia->clear();
    edReferencia->setFocus(Qt::OtherFocusReason);
}
