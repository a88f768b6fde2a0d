/*
 * Paints the message dialog's four icons with antialiasing onto a transparent 65 x 65 pixmap: a
 * red disc with a white cross, a yellow triangle with an exclamation mark, a white ringed disc
 * with a blue i, and a blue disc with a white question mark. iconoMensaje picks the painting
 * function by number, and a number out of range returns before any painting. Every shape uses
 * fixed coordinates inside the 65-pixel box, centred near 32.5.
 */
#include "dialogs/IconosMensaje.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 65;

// Turns the glyph into a path sized to 72% of the box height and moves the centre of the path's
// bounding box onto the box's centre, so the glyph is centred by its ink rather than by font
// metrics. For the question mark's 45-pixel box the font is int(32.4) = 32 pixels.
void drawGlyph(QPainter& p, const QRectF& box, const QString& glyph, const QColor& colour) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(box.height() * 0.72));
    QPainterPath path;
    path.addText(0, 0, f, glyph);
    const QRectF b = path.boundingRect();
    path.translate(box.center() - b.center());
    p.fillPath(path, colour);
}

void drawError(QPainter& p) {
    p.setPen(QPen(QColor(0x8e, 0x1b, 0x1b), 2));
    p.setBrush(QColor(0xd3, 0x2f, 0x2f));
    p.drawEllipse(QRectF(2.5, 2.5, 60, 60));
    QPen cross(Qt::white, 8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(cross);
    p.drawLine(QPointF(21, 21), QPointF(44, 44));
    p.drawLine(QPointF(44, 21), QPointF(21, 44));
}

void drawWarning(QPainter& p) {
    QPainterPath tri;
    tri.moveTo(32.5, 4);
    tri.lineTo(62, 59);
    tri.lineTo(3, 59);
    tri.closeSubpath();
    p.setPen(QPen(QColor(0x9a, 0x6b, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xfb, 0xc0, 0x2d));
    p.drawPath(tri);
    p.setPen(QPen(QColor(0x21, 0x21, 0x21), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32.5, 22), QPointF(32.5, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x21, 0x21, 0x21));
    p.drawEllipse(QPointF(32.5, 50), 4.2, 4.2);
}

void drawInformation(QPainter& p) {
    const QColor blue(0x19, 0x76, 0xd2);
    p.setPen(QPen(blue, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 3.5, 58, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QPointF(32.5, 18.5), 5, 5);
    p.drawRoundedRect(QRectF(28, 27, 9, 24), 2, 2);
    p.drawRoundedRect(QRectF(24, 27, 8, 5), 1.5, 1.5); // the serifs of a printed i
    p.drawRoundedRect(QRectF(23.5, 47, 18, 5), 1.5, 1.5);
}

void drawQuestion(QPainter& p) {
    p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 2));
    p.setBrush(QColor(0x15, 0x65, 0xc0));
    p.drawEllipse(QRectF(2.5, 2.5, 60, 60));
    drawGlyph(p, QRectF(12, 10, 41, 45), QStringLiteral("?"), Qt::white);
}

} // namespace

QPixmap iconoMensaje(int icon) {
    if (icon < 0 || icon > 3)
        return {};
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Cases 0 to 2 each have their own branch; after the range check above, only 3 reaches
    // default.
    switch (icon) {
    case 0:
        drawError(p);
        break;
    case 1:
        drawWarning(p);
        break;
    case 2:
        drawInformation(p);
        break;
    default:
        drawQuestion(p);
        break;
    }
    return pm;
}
