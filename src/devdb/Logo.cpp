/*
 * Paints a 240 by 160 white image with a round badge in the given colour and a cream cup, saucer,
 * handle and three steam strokes on it, then encodes it as JPEG at quality 85 and returns the
 * bytes.
 */
#include "devdb/Logo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace devdb {

// Drawn with shapes only: text would need a font database, which a console tool lacks.
QByteArray logoJpeg(const QColor& badge) {
    QImage img(240, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(badge);
        p.drawEllipse(QPointF(120, 80), 74, 74);

        const QColor cream(0xF5, 0xE6, 0xC8);
        p.setBrush(cream);
        p.drawRoundedRect(QRectF(82, 70, 62, 50), 8, 8); // cup
        p.drawEllipse(QRectF(70, 116, 86, 14));          // saucer
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cream, 7));
        p.drawEllipse(QRectF(138, 80, 22, 24)); // handle

        p.setPen(QPen(cream, 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) { // steam
            QPainterPath s;
            const double x = 96 + i * 16;
            s.moveTo(x, 62);
            // Each stroke rises from y 62 to y 32 in an S curve, at x 96, 112 and 128.
            s.cubicTo(x - 8, 52, x + 8, 44, x, 32);
            p.drawPath(s);
        }
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return bytes;
}

} // namespace devdb
