/*
 * Draws the template being edited, turns presses and drags on it into EdicionPlantilla edits, and
 * shows a composed ticket in a second widget. LienzoPlantilla takes every length from
 * EdicionPlantilla in millimetres and maps it to pixels with the scale s_ and the fixed kBorde
 * border. A press picks the resize handle or an item. Past a small movement, the drag opens one
 * gesture, so the whole drag is one undo step, and the release closes it. VistaTicket keeps a copy
 * of a Composicion and paints each page on its own image, one below the other.
 */
#include "tickets/designer/LienzoPlantilla.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tickets {

namespace {
// The label in the strip above each band says how often the band prints. The empty string after
// the switch covers a value outside the four kinds.
QString nombreBanda(Banda::Tipo t) {
    switch (t) {
    case Banda::Tipo::Titulo:
        return QStringLiteral("Título (una vez, arriba)");
    case Banda::Tipo::Encabezado:
        return QStringLiteral("Encabezado (una vez por artículo)");
    case Banda::Tipo::Detalle:
        return QStringLiteral("Detalle (una vez por componente)");
    case Banda::Tipo::Resumen:
        return QStringLiteral("Resumen (una vez, al final)");
    }
    return {};
}

// Paper, the background around it, the name strips, the outline of items not chosen, and the
// chosen item's frame and handle.
const QColor kPapel(255, 255, 255);
const QColor kFondo(0xd9, 0xdd, 0xe3);
const QColor kFranja(0x4a, 0x5a, 0x70);
const QColor kContorno(0x8c, 0xb4, 0xe6);
const QColor kElegido(0xf0, 0x8a, 0x24);
} // namespace

LienzoPlantilla::LienzoPlantilla(EdicionPlantilla& edicion, QWidget* parent) : QWidget(parent), ed_(edicion) {
    setObjectName(QStringLiteral("LienzoPlantilla"));
    // paintEvent fills the whole rectangle before anything else, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // The size is set from sizeHint inside a scroll area, so the layout must not stretch or shrink
    // it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LienzoPlantilla::setEscala(double pxPorMm) {
    // At least 1 px per mm, which also keeps aMm from dividing by zero. The fixed size follows the
    // new scale at once.
    s_ = std::max(1.0, pxPorMm);
    setFixedSize(sizeHint());
    update();
}

QSize LienzoPlantilla::sizeHint() const {
    // For example, 72 mm of printable width at 4 px/mm gives ceil(288) + 2 × 12 = 312 px.
    return QSize(int(std::ceil(ed_.ancho() * s_)) + 2 * kBorde,
                 int(std::ceil(ed_.altoTotal() * s_)) + 2 * kBorde);
}

QPointF LienzoPlantilla::aPixeles(QPointF mm) const {
    // For example, (10, 2) mm at 4 px/mm lands on (52, 20) px. aMm below undoes exactly this.
    return QPointF(kBorde + mm.x() * s_, kBorde + mm.y() * s_);
}

QPointF LienzoPlantilla::aMm(QPointF px) const {
    return QPointF((px.x() - kBorde) / s_, (px.y() - kBorde) / s_);
}

QRect LienzoPlantilla::rectPixeles(Seleccion s) const {
    const QRectF r = ed_.rect(s);
    // toAlignedRect rounds outwards to whole pixels that cover the item. The designer uses it to
    // scroll a new item into view.
    return QRectF(aPixeles(r.topLeft()), aPixeles(r.bottomRight())).toAlignedRect();
}

// For each band it paints the name strip, then the paper, then the grid and the dashed end line,
// then the items. Items go in index order, so a later item covers an earlier one, which matches
// elementoEn picking the last painted first.
void LienzoPlantilla::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFondo);
    p.setRenderHint(QPainter::Antialiasing);
    const Plantilla& pl = ed_.plantilla();
    const double ancho = ed_.ancho() * s_;
    for (int b = 0; b < int(pl.bandas.size()); ++b) {
        const double arriba = ed_.arribaBanda(b);
        // arribaBanda is the top of the band's own area, so its name strip starts kTitulo
        // millimetres higher.
        const QRectF franja(aPixeles(QPointF(0, arriba - EdicionPlantilla::kTitulo)),
                            QSizeF(ancho, EdicionPlantilla::kTitulo * s_));
        p.fillRect(franja, kFranja);
        QFont f = font();
        // The font is 55 % of the strip's pixel height, never below 11 px. At 4 px/mm the strip is
        // 20 px tall, which gives 11 px.
        f.setPixelSize(std::max(11, int(EdicionPlantilla::kTitulo * s_ * 0.55)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(franja.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   nombreBanda(pl.bandas[size_t(b)].tipo));

        const QRectF area(aPixeles(QPointF(0, arriba)), QSizeF(ancho, ed_.altoBanda(b) * s_));
        p.fillRect(area, kPapel);
        // A light 5 mm grid, so that items line up by eye.
        p.setPen(QPen(QColor(0xee, 0xf0, 0xf4), 1));
        // The lines start at 5 mm and stop short of the printable width, so none is drawn on the
        // paper's right edge.
        for (double x = 5; x < ed_.ancho(); x += 5)
            p.drawLine(QPointF(area.left() + x * s_, area.top()),
                       QPointF(area.left() + x * s_, area.bottom()));
        // Where the band ends when nothing in it grows.
        const double fin = pl.bandas[size_t(b)].alto * s_;
        // fin > 0 skips bands with no set height. The line only shows when the area shown is
        // taller than that height, that is, when items or the minimum stretch it.
        if (fin > 0 && fin < area.height()) {
            p.setPen(QPen(QColor(0xb0, 0xb8, 0xc4), 1, Qt::DashLine));
            p.drawLine(QPointF(area.left(), area.top() + fin), QPointF(area.right(), area.top() + fin));
        }
        const auto& es = pl.bandas[size_t(b)].elementos;
        for (int i = 0; i < int(es.size()); ++i) {
            const Seleccion s{b, i};
            const QRectF r = ed_.rect(s);
            pintarElemento(p, es[size_t(i)], QRectF(aPixeles(r.topLeft()), aPixeles(r.bottomRight())),
                           ed_.seleccion() == s);
        }
    }
}

void LienzoPlantilla::pintarElemento(QPainter& p, const Elemento& e, const QRectF& r, bool elegido) const {
    p.save();
    QFont f(e.letra);
    // Points become pixels: pt × 25.4 / 72 gives millimetres, times s_ gives pixels. For example,
    // 10 pt at 4 px/mm gives 14.1, so 14 px. The result is never below 6 px.
    f.setPixelSize(std::max(6, int(std::lround(e.tamano * 25.4 / 72 * s_))));
    f.setBold(e.negrita);
    p.setFont(f);
    Qt::Alignment al = e.alineacion == Alineacion::Centro    ? Qt::AlignHCenter
                       : e.alineacion == Alineacion::Derecha ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    // A box less than 4 px tall, such as a flat line, gets a frame 3 px taller above and below, so
    // its outline and handle can be seen and reached.
    const QRectF marco = r.height() < 4 ? r.adjusted(0, -3, 0, 3) : r;
    switch (e.tipo) {
    case Elemento::Tipo::Texto:
    case Elemento::Tipo::Campo:
    case Elemento::Tipo::Expresion: {
        // What does not fit its box is cut short, so that neighbours stay readable.
        const QString t = e.tipo == Elemento::Tipo::Texto   ? e.texto
                          : e.tipo == Elemento::Tipo::Campo ? QStringLiteral("[%1]").arg(e.texto)
                                                            : QStringLiteral("ƒ %1").arg(e.texto);
        p.setPen(e.tipo == Elemento::Tipo::Texto   ? QColor(Qt::black)
                 : e.tipo == Elemento::Tipo::Campo ? QColor(0x1c, 0x5d, 0xa8)
                                                   : QColor(0x6b, 0x2f, 0x9e));
        // The clip is one pixel wider than the frame on each side, so overflowing text stops at
        // the item's edge.
        p.setClipRect(marco.adjusted(-1, -1, 1, 1));
        // With ajuste the text wraps from the top. Without it, the text is one vertically centred
        // line cut with an ellipsis at the box width, never narrower than 1 px.
        if (e.ajuste)
            p.drawText(r, int(al | Qt::AlignTop) | Qt::TextWordWrap, t);
        else
            p.drawText(r, int(al | Qt::AlignVCenter),
                       p.fontMetrics().elidedText(t, Qt::ElideRight, int(std::max(1.0, r.width()))));
        p.setClipping(false);
        break;
    }
    case Elemento::Tipo::Imagen:
        // Only a dashed placeholder box is drawn here; the logo image itself is not.
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1, Qt::DashLine));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Logotipo"));
        break;
    case Elemento::Tipo::Barras: {
        // Stripes that only suggest a bar code; the preview shows the real one.
        const double paso = std::max(2.0, s_ * 0.6);
        int n = 0;
        for (double x = r.left(); x < r.right() - 1; x += paso, ++n)
            if (n % 3 != 1)
                p.fillRect(QRectF(x, r.top(), paso * ((n % 4 == 0) ? 0.9 : 0.45), r.height() * 0.72),
                           QColor(0x30, 0x30, 0x30));
        p.setPen(QColor(0x6b, 0x2f, 0x9e));
        f.setPixelSize(std::max(9, int(r.height() * 0.24)));
        p.setFont(f);
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.74, r.width(), r.height() * 0.26),
                   Qt::AlignCenter, QStringLiteral("ƒ %1").arg(e.texto));
        break;
    }
    case Elemento::Tipo::Linea:
        // The pen is the line's grosor in millimetres times the scale, at least 1 px.
        p.setPen(QPen(Qt::black, std::max(1.0, e.grosor * s_)));
        // A line taller than it is wide is drawn down its left edge; any other line is drawn along
        // its top edge.
        if (e.alto > e.ancho)
            p.drawLine(r.topLeft(), r.bottomLeft());
        else
            p.drawLine(r.topLeft(), r.topRight());
        break;
    }
    if (elegido) {
        // The chosen item gets a 3 px frame 2 px outside its box.
        p.setPen(QPen(kElegido, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(marco.adjusted(-2, -2, 2, 2));
        // The handle: drawn smaller than the area that answers to a finger.
        p.setBrush(kElegido);
        p.setPen(QPen(Qt::white, 2));
        // The handle is an 11 px radius circle centred just past the bottom right corner.
        // kAlcanceAsa (24 px) is larger, so a press near the circle still counts.
        p.drawEllipse(marco.bottomRight() + QPointF(2, 2), 11, 11);
    } else {
        p.setPen(QPen(kContorno, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(marco);
    }
    p.restore();
}

void LienzoPlantilla::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF mm = aMm(e->position());
    inicio_ = e->position();
    arrastrando_ = false;
    // The handle is tested before the hit test, so a press on the chosen item's handle resizes it
    // even when another item lies under that point. Pixel reaches become millimetres by dividing
    // by s_: 24 px at 4 px/mm is 6 mm.
    if (ed_.enAsa(mm, kAlcanceAsa / s_)) {
        modo_ = Modo::Redimensionar;
        return;
    }
    // A finger is wide: thin items are found within a few millimetres.
    const Seleccion s = ed_.elementoEn(mm, 16 / s_);
    const bool otra = !(s == ed_.seleccion());
    // The selection is set even when it is unchanged. Repainting and the signal happen only when
    // it differs.
    ed_.seleccionar(s);
    modo_ = s.valida() ? Modo::Mover : Modo::Nada;
    if (s.valida())
        desfase_ = mm - ed_.rect(s).topLeft();
    if (otra) {
        update();
        emit seleccionCambiada();
    }
}

void LienzoPlantilla::mouseMoveEvent(QMouseEvent* e) {
    if (modo_ == Modo::Nada || !(e->buttons() & Qt::LeftButton))
        return;
    // A tap that trembles a little is still a tap.
    if (!arrastrando_) {
        // Nothing is edited until the pointer has moved 8 px (Manhattan distance) from the press.
        // The gesture opens once, on the first move past that distance.
        if ((e->position() - inicio_).manhattanLength() < 8)
            return;
        arrastrando_ = true;
        ed_.iniciarGesto();
    }
    const QPointF mm = aMm(e->position());
    const Seleccion antes = ed_.seleccion();
    if (modo_ == Modo::Mover)
        ed_.colocar(mm - desfase_);
    else
        ed_.redimensionar(QSizeF(mm.x() - ed_.rect(antes).left(), mm.y() - ed_.rect(antes).top()));
    setFixedSize(sizeHint()); // a band may have grown
    update();
    if (!(ed_.seleccion() == antes))
        emit seleccionCambiada();
    emit cambiado();
}

void LienzoPlantilla::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    if (arrastrando_) {
        // A gesture only exists if the pointer moved far enough. A plain tap edits nothing and
        // leaves no undo step.
        ed_.terminarGesto();
        // seleccionCambiada after the drag makes the designer refresh its panel and preview, which
        // cambiado alone does not do.
        emit seleccionCambiada(); // its place and size changed
    }
    arrastrando_ = false;
    modo_ = Modo::Nada;
}

// --- VistaTicket

VistaTicket::VistaTicket(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VistaTicket"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VistaTicket::setComposicion(const Composicion& c) {
    // The composition is kept as a copy and the widget's fixed size follows its pages.
    c_ = c;
    setFixedSize(sizeHint());
    update();
}

void VistaTicket::setAncho(int px) {
    // Never narrower than 100 px.
    ancho_ = std::max(100, px);
    setFixedSize(sizeHint());
    update();
}

double VistaTicket::altoPagina(size_t i) const {
    // A page's height is the bottom of its lowest stroke (at least 10 mm), plus both margins, plus
    // 3 mm, capped at the paper height. For example, a last stroke ending at 40 mm with a 2 mm
    // margin gives 47 mm.
    double fondo = 10;
    for (const Trazo& t : c_.paginas[i])
        fondo = std::max(fondo, t.mm.bottom());
    return std::min(c_.altoPapel, fondo + 2 * c_.margen + 3);
}

QSize VistaTicket::sizeHint() const {
    // A paper width of 0 or less means nothing has been composed yet. It also rules out a division
    // by zero in the scale below.
    if (c_.anchoPapel <= 0)
        return QSize(ancho_, 100);
    // The scale leaves 8 px on each side. For example, 300 px for 80 mm paper gives 3.55 px/mm.
    // The height is 8 px at the top, plus each page and an 8 px gap after it.
    const double s = (ancho_ - 16) / c_.anchoPapel;
    double alto = 8;
    for (size_t i = 0; i < c_.paginas.size(); ++i)
        alto += altoPagina(i) * s + 8;
    return QSize(ancho_, int(std::ceil(alto)));
}

void VistaTicket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x5b, 0x63, 0x6e));
    if (c_.anchoPapel <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = (ancho_ - 16) / c_.anchoPapel;
    double y = 8;
    for (size_t i = 0; i < c_.paginas.size(); ++i) {
        const QRectF hoja(8, y, c_.anchoPapel * s, altoPagina(i) * s);
        // A translucent copy 2 px down and right serves as the page's shadow.
        p.fillRect(hoja.translated(2, 2), QColor(0, 0, 0, 60));
        // Painted on an image whose resolution is the scale, so that point sizes of the fonts
        // shrink with the paper as they do on a printer.
        QImage hojaImg(hoja.size().toSize(), QImage::Format_RGB32);
        // Dots per metre are the scale in px/mm times 1000, so a font's point size comes out at
        // the same scale as the paper.
        hojaImg.setDotsPerMeterX(int(std::lround(s * 1000)));
        hojaImg.setDotsPerMeterY(int(std::lround(s * 1000)));
        hojaImg.fill(Qt::white);
        {
            QPainter ip(&hojaImg);
            ip.setRenderHint(QPainter::Antialiasing);
            ip.setRenderHint(QPainter::TextAntialiasing);
            // Strokes are placed from the margin, so the origin moves in by the margin on both
            // axes.
            ip.translate(c_.margen * s, c_.margen * s);
            pintarPagina(c_.paginas[i], ip, s, s);
        }
        p.drawImage(hoja.topLeft(), hojaImg);
        // The next page starts 8 px below this one.
        y = hoja.bottom() + 8;
    }
}

} // namespace tickets
