/*
 * Builds a frameless about box: a painted emblem over three centred labels in a vertical layout.
 * When shown it sizes itself, then centres on the parent's top-level window, or on the primary
 * screen when there is no parent. With no window frame, paintEvent draws its own border. Releasing
 * the mouse anywhere inside accepts the dialog.
 */
#include "orders/dialogs/TfrmAyudaInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The maker's emblem: a rounded tile with a ticket and a check mark.
QPixmap emblema() {
    // The emblem is drawn at 128 by 128 pixels on a transparent pixmap.
    const int s = 128;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
    g.setColorAt(1, QColor(0x12, 0x3b, 0x6b));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The tile is inset 4 pixels on each side, with corners of radius 26.
    p.drawRoundedRect(QRectF(4, 4, s - 8, s - 8), 26, 26);

    QPainterPath ticket; // a receipt with a torn lower edge
    ticket.moveTo(36, 24);
    ticket.lineTo(92, 24);
    ticket.lineTo(92, 100);
    // Each pass adds two points 4 pixels apart whose heights alternate between 94 and 100. The
    // seven teeth of 8 pixels run from x 92 to x 36, so the line that follows ends on the point
    // already reached.
    for (int i = 0; i < 7; ++i)
        ticket.lineTo(92 - 4 - i * 8, i % 2 ? 100 : 94), ticket.lineTo(92 - 8 - i * 8, i % 2 ? 94 : 100);
    ticket.lineTo(36, 100);
    ticket.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(ticket);
    p.setPen(QPen(QColor(0xb0, 0xbe, 0xcc), 4, Qt::SolidLine, Qt::RoundCap));
    // Three grey strokes stand for printed lines on the receipt.
    for (int y : {38, 50, 62})
        p.drawLine(46, y, 82, y);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A green check mark sits below them on the ticket.
    p.drawPolyline(QPolygonF({QPointF(50, 78), QPointF(60, 88), QPointF(80, 68)}));
    return pm;
}

QLabel* texto(QWidget* parent, const QString& name, const QString& text, int px, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    // A pixel size rather than a point size keeps the text in proportion to the 128-pixel emblem.
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

TfrmAyudaInfo::TfrmAyudaInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmAyudaInfo"));
    // The frameless flag is why paintEvent draws an edge.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(emblema());
    imgLogo->setAlignment(Qt::AlignCenter);
    lblEmpresa = texto(this, QStringLiteral("lblEmpresa"), QStringLiteral("Quimbal Software"), 26, true);
    lblLema = texto(this, QStringLiteral("lblLema"), QStringLiteral("Del toque al ticket, sin esperas."), 19,
                    false);
    lblProducto = texto(this, QStringLiteral("lblProducto"), QStringLiteral("Zorvan Velquor 2026"), 22, true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(40, 32, 40, 32);
    main->setSpacing(14);
    main->addWidget(imgLogo);
    main->addWidget(lblEmpresa);
    main->addWidget(lblLema);
    main->addWidget(lblProducto);
    setMinimumWidth(460);
}

void TfrmAyudaInfo::mouseReleaseEvent(QMouseEvent* e) {
    // The picture and the texts leave their clicks to us, so a tap anywhere lands here.
    if (rect().contains(e->position().toPoint()))
        accept();
}

void TfrmAyudaInfo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // adjustSize runs first so rect() already has the final size when the centre is computed.
    adjustSize();
    QRect around;
    if (parentWidget())
        around = parentWidget()->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        around = s->availableGeometry();
    // With no parent and no screen, the rectangle stays invalid and the box is not moved.
    if (around.isValid())
        move(around.center() - rect().center());
}

void TfrmAyudaInfo::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    // Without a window frame the box needs an edge of its own.
    QPainter p(this);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 3));
    // The rectangle is inset so the 3-pixel pen stays inside the widget instead of being clipped
    // at its edges.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
