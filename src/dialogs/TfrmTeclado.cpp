#include "dialogs/TfrmTeclado.h"

#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTeclado::TfrmTeclado(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmTeclado"));
    setWindowTitle(QStringLiteral("Teclado"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    edReferencia = new QLineEdit(this);
    edReferencia->setObjectName(QStringLiteral("edReferencia"));
    edReferencia->setMaxLength(50);
    edReferencia->setMinimumHeight(56);
    connect(edReferencia, &QLineEdit::returnPressed, this, &QDialog::accept);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));

    pbtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    pbtnAceptar->setObjectName(QStringLiteral("pbtnAceptar"));
    ui::setEstilo(pbtnAceptar, QStringLiteral("aceptar"));
    pbtnAceptar->setFocusPolicy(Qt::NoFocus);
    pbtnAceptar->setAutoDefault(false);
    pbtnAceptar->setMinimumSize(200, 60);
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(16);
    keys->addWidget(tAlfanumerico, 11);
    keys->addWidget(tNumerico, 4);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(edReferencia);
    main->addLayout(keys, 1);
    main->addWidget(pbtnAceptar, 0, Qt::AlignRight);
    resize(1000, 470);
}

QString TfrmTeclado::Teclado(bool Es_Pass) {
    edReferencia->setEchoMode(Es_Pass ? QLineEdit::Password : QLineEdit::Normal);
    ui::showModal(*this);
    return edReferencia->text();
}

void TfrmTeclado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edReferencia->clear();
    edReferencia->setFocus(Qt::OtherFocusReason);
}
