/*
 * A quantity dialog: a field between minus and plus buttons, over a numeric keypad and an Aceptar
 * button. Unidades() shows it modally and parses whatever the field holds when it closes. Each
 * time the dialog is shown, the field is reset to a selected "1". An event filter lets only
 * digits, a dot and editing keys into the field, and beeps otherwise. Plus and minus parse, step
 * and rewrite the text through the orders quantity helpers.
 */
#include "orders/dialogs/TfrmUnidades.h"

#include "orders/core/Cantidad.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUnidades::TfrmUnidades(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmUnidades"), QStringLiteral("Unidades"), parent) {

    edUnidades = new QLineEdit(this);
    edUnidades->setObjectName(QStringLiteral("edUnidades"));
    edUnidades->setAlignment(Qt::AlignCenter);
    edUnidades->setMinimumHeight(64);
    edUnidades->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold;"));
    // The filter below rejects typed characters that cannot form a quantity.
    edUnidades->installEventFilter(this);
    // Enter in the field closes the dialog as accepted.
    connect(edUnidades, &QLineEdit::returnPressed, this, &QDialog::accept);

    Button1 = new QPushButton(QStringLiteral("-"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    btnMas = new QPushButton(QStringLiteral("+"), this);
    btnMas->setObjectName(QStringLiteral("btnMas"));
    pbtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    pbtnAceptar->setObjectName(QStringLiteral("pbtnAceptar"));
    ui::setEstilo(pbtnAceptar, QStringLiteral("aceptar"));
    for (QPushButton* b : {Button1, btnMas, pbtnAceptar}) {
        // The field keeps the focus so that the keypad types into it.
        b->setFocusPolicy(Qt::NoFocus);
        // Without auto-default, no button becomes the dialog's default, so Enter is left to the
        // field's returnPressed.
        b->setAutoDefault(false);
        b->setMinimumHeight(64);
    }
    for (QPushButton* b : {Button1, btnMas}) {
        b->setMinimumWidth(80);
        b->setStyleSheet(QStringLiteral("font-size: 32px;"));
    }
    connect(btnMas, &QPushButton::clicked, this, &TfrmUnidades::btnMasClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmUnidades::Button1Click);
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));

    auto* row = new QHBoxLayout;
    row->addWidget(Button1);
    row->addWidget(edUnidades, 1);
    row->addWidget(btnMas);
    // "Aceptar" is the keypad's enter key: as wide as the keys above it.
    body()->addLayout(row);
    body()->addWidget(tNumerico, 1);
    body()->addWidget(pbtnAceptar);
    setMinimumSize(380, 480);
}

double TfrmUnidades::Unidades() {
    ui::showModal(*this);
    // The text is parsed after any close, including a rejection, so a cancelled dialog still
    // returns the field's value.
    return orders::leeCantidad(edUnidades->text());
}

void TfrmUnidades::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    edUnidades->setText(QStringLiteral("1"));
    // Selecting the "1" lets the first key typed replace it instead of appending to it.
    edUnidades->selectAll();
    edUnidades->setFocus(Qt::OtherFocusReason);
}

bool TfrmUnidades::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edUnidades && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool allowed =
            k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
            (t.size() == 1 && (t.at(0).isDigit() && t.at(0).unicode() < 128)) || t == QLatin1String(".");
        // Keys that type nothing (arrows, Delete, Shift) edit the field as usual.
        if (!allowed && !t.isEmpty() && k->modifiers().testFlag(Qt::ControlModifier) == false) {
            ui::beep();
            // Returning true swallows the key, so the field never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmUnidades::btnMasClick() {
    // The field is parsed, increased by one and written back in the helpers' format. Text that
    // cannot be parsed makes leeCantidad throw here as well.
    edUnidades->setText(orders::escribeCantidad(orders::masUno(orders::leeCantidad(edUnidades->text()))));
}

void TfrmUnidades::Button1Click() {
    const auto less = orders::menosUno(orders::leeCantidad(edUnidades->text()));
    // An empty result from menosUno means there is no lower step: the dialog beeps and the field
    // keeps its value.
    if (!less) {
        ui::beep();
        return;
    }
    edUnidades->setText(orders::escribeCantidad(*less));
}
