/*
 * Draws the station's icons with QPainter into transparent pixmaps. Each square icon is a closure
 * handed to dibuja, which scales a 64-unit grid to the requested side; shared helpers draw the
 * round badge and a person figure. The product logo is drawn apart, at real pixel sizes.
 */
#include "ui/Iconos.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
const QColor kTinta(0x1f, 0x5f, 0xa8);

template <typename Dibujo> QPixmap dibuja(int lado, Dibujo dibujo) {
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // With lado 32 the scale is 0.5, so the badge's 2 to 62 square lands on pixels 1 to 31.
    p.scale(lado / 64.0, lado / 64.0); // every picture is drawn on a 64 x 64 grid
    dibujo(p);
    return px;
}

void circulo(QPainter& p) {
    // The 2-unit margin inside the grid keeps the 2-wide outline from being cut at the pixmap's
    // edge.
    p.setPen(QPen(kTinta.darker(130), 2));
    p.setBrush(kTinta);
    p.drawEllipse(QRectF(2, 2, 60, 60));
}

void persona(QPainter& p, const QColor& c, qreal dx) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // A head of radius 9 sits above a dome-shaped body closed along y = 50; dx moves the whole
    // figure sideways.
    p.drawEllipse(QPointF(32 + dx, 22), 9, 9);
    QPainterPath cuerpo;
    cuerpo.moveTo(14 + dx, 50);
    cuerpo.cubicTo(14 + dx, 32, 50 + dx, 32, 50 + dx, 50);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}
} // namespace

QPixmap tecladoNumerico(int lado) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRoundedRect(QRectF(17 + c * 11, 14 + r * 11, 8, 8), 2, 2);
        p.drawRoundedRect(QRectF(28, 47, 8, 6), 2, 2);
    });
}

QPixmap opciones(int lado) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(19, 21 + i * 11), QPointF(45, 21 + i * 11));
    });
}

QPixmap vendedor(int lado) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        persona(p, Qt::white, 0);
    });
}

QPixmap teclado(int lado) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(10, 20, 44, 26), 4, 4);
        p.setBrush(kTinta);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                p.drawRect(QRectF(13.5 + c * 8, 23.5 + r * 7, 5, 4.5));
        // A wide bar below the two rows of keys stands for the space bar.
        p.drawRect(QRectF(20, 38, 24, 4.5));
    });
}

QPixmap nuevoCliente(int lado) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        // The figure moves 5 units left to leave room for the plus sign at the top right.
        persona(p, Qt::white, -5);
        p.setPen(QPen(QColor(0xff, 0xd5, 0x4f), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(47, 14), QPointF(47, 30));
        p.drawLine(QPointF(39, 22), QPointF(55, 22));
    });
}

QPixmap flecha(int lado, bool siguiente) {
    return dibuja(lado, [&](QPainter& p) {
        circulo(p);
        QPainterPath f;
        // siguiente points the triangle right; otherwise it points left.
        if (siguiente) {
            f.moveTo(24, 16);
            f.lineTo(46, 32);
            f.lineTo(24, 48);
        } else {
            f.moveTo(40, 16);
            f.lineTo(18, 32);
            f.lineTo(40, 48);
        }
        f.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(f);
    });
}

QPixmap logoProducto(QSize size) {
    QPixmap px(size);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(kTinta);
    // A rounded square as tall as the pixmap holds the initial, and the name is written 6 pixels
    // to its right in the width that remains. With h = 50 the two type sizes are 31 and 21 pixels.
    p.drawRoundedRect(QRectF(1, 1, h - 2, h - 2), h * 0.2, h * 0.2);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(h * 0.62));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, h - 2, h - 2), Qt::AlignCenter, QStringLiteral("Z"));
    f.setPixelSize(int(h * 0.42));
    p.setFont(f);
    p.setPen(kTinta.darker(120));
    p.drawText(QRectF(h + 6, 0, size.width() - h - 6, h), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Zorvan Velquor"));
    return px;
}

} // namespace ui
