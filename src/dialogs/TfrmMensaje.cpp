#include "dialogs/TfrmMensaje.h"

#include "dialogs/IconosMensaje.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
// The dialog's fixed pieces around the message, and the message's own sizes.
constexpr int kMargen = 24;
constexpr int kMargenPie = 20;
constexpr int kIcono = 81;
constexpr int kEntreIconoYTexto = 18;
constexpr int kEntreTextoYBotones = 22;
constexpr int kAltoBoton = 64;
constexpr int kAnchoTexto = 420;
// The message's type, and the smaller steps a long message takes before it would leave the screen.
constexpr int kLetras[] = {22, 20, 18, 17, 15};
} // namespace

TfrmMensaje::TfrmMensaje(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmMensaje"), QStringLiteral("Zorvan Mensaje"), parent) {
    setModal(true);
    setFrame(QMargins(kMargen, kMargen, kMargen, kMargenPie), kEntreTextoYBotones, true);

    btnIcono = new QPushButton(this);
    btnIcono->setObjectName(QStringLiteral("btnIcono"));
    ui::setEstilo(btnIcono, QStringLiteral("icono"));
    btnIcono->setIconSize(QSize(65, 65));
    btnIcono->setFixedSize(kIcono, kIcono);
    btnIcono->setAutoDefault(false);
    btnIcono->setFocusPolicy(Qt::StrongFocus);

    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setAlignment(Qt::AlignCenter);
    lblMensaje->setWordWrap(true);
    lblMensaje->setMinimumWidth(kAnchoTexto);
    lblMensaje->setMinimumHeight(kIcono);
    QFont big = lblMensaje->font();
    big.setPixelSize(kLetras[0]);
    lblMensaje->setFont(big);

    // Keys are this dialog's own business (see keyPressEvent); the buttons never hold the focus.
    pbtnNo =
        addButton(QString(), QStringLiteral("pbtnNo"), QStringLiteral("cancelar"), QSize(170, kAltoBoton));
    pbtnSi =
        addButton(QString(), QStringLiteral("pbtnSi"), QStringLiteral("aceptar"), QSize(170, kAltoBoton));
    buttonRow()->setSpacing(16);
    for (QPushButton* b : {pbtnSi, pbtnNo}) {
        QFont f = b->font();
        f.setPixelSize(22);
        b->setFont(f);
    }
    connect(pbtnSi, &QPushButton::clicked, this, [this] { answer(0); });
    connect(pbtnNo, &QPushButton::clicked, this, [this] { answer(1); });

    auto* top = new QHBoxLayout;
    top->setSpacing(kEntreIconoYTexto);
    top->addWidget(btnIcono, 0, Qt::AlignTop);
    top->addWidget(lblMensaje, 1);
    body()->addLayout(top, 1);
}

int TfrmMensaje::Mensaje(const messages::Aviso& aviso) {
    return Mensaje(aviso.msj, aviso.captionSi, aviso.captionNo, static_cast<int>(aviso.icon));
}

int TfrmMensaje::Mensaje(const QString& msj, const QString& CaptionSi, const QString& CaptionNo, int icon) {
    lblMensaje->setText(msj);
    pbtnSi->setText(CaptionSi);
    pbtnNo->setText(CaptionNo);
    pbtnSi->setVisible(!CaptionSi.isEmpty());
    pbtnNo->setVisible(!CaptionNo.isEmpty());
    btnIcono->setIcon(QIcon(iconoMensaje(icon)));
    ajustarTexto();
    // Whatever closes the window without a button (its close box) answers as the second button,
    // never with what an earlier message was answered.
    respuesta_ = 1;
    ui::showModal(*this);
    return respuesta_;
}

void TfrmMensaje::ajustarTexto() {
    // A long message (an order recovered with several long article names, a server's own words)
    // takes the screen's width before its height, then a smaller type: the whole of it stays on
    // the screen, every word of it readable.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize area = s ? s->availableGeometry().size() : QSize(1024, 768);
    const int anchoMax = area.width() - 2 * kMargen - kIcono - kEntreIconoYTexto;
    const int altoMax = area.height() - kMargen - kMargenPie - kEntreTextoYBotones - kAltoBoton;
    QFont f = lblMensaje->font();
    for (const int px : kLetras) {
        f.setPixelSize(px);
        lblMensaje->setFont(f);
        for (int ancho = kAnchoTexto;; ancho = std::min(ancho + 40, anchoMax)) {
            if (lblMensaje->heightForWidth(ancho) <= altoMax ||
                (ancho == anchoMax && px == kLetras[std::size(kLetras) - 1])) {
                lblMensaje->setMinimumWidth(ancho);
                return;
            }
            if (ancho >= anchoMax)
                break;
        }
    }
}

void TfrmMensaje::answer(int value) {
    respuesta_ = value;
    accept();
}

bool TfrmMensaje::matches(const QString& typed, const QPushButton* button) {
    const QString caption = button->text();
    if (caption.isEmpty() || typed.size() != 1)
        return false;
    const QChar first = caption.at(0);
    return typed.at(0) == first || typed.at(0) == first.toLower();
}

void TfrmMensaje::keyPressEvent(QKeyEvent* e) {
    const QString typed = e->text();
    if (matches(typed, pbtnSi))
        answer(0);
    else if (matches(typed, pbtnNo))
        answer(1);
    // Other keys do nothing, Escape and Enter included: only a button or the close box ends it.
    e->accept();
}

void TfrmMensaje::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    adjustSize();
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    btnIcono->setFocus(Qt::OtherFocusReason);
}
