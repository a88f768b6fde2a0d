/*
 * Lays a ticket template out into pages of drawing items (Trazo) in millimetres and paints them on
 * a printer or a PDF. componer places the title band with the first row, then one group per
 * document line: the header band from the group's last row and a detail band for each of its
 * component rows, and finally the summary band with the last row. Compositor fills each band,
 * evaluating fields and expressions with a single Evaluador; wrapped text grows, empty collapsible
 * text shrinks to nothing, and items lower down move by the difference. pintar and escribirPdf
 * then scale the millimetres to the device's dots, page by page.
 */
#include "tickets/Motor.h"

#include "tickets/Evaluador.h"
#include "tickets/Formato.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <zint.h>

namespace tickets {

namespace {

// Text is measured at a fixed fine resolution, so that a layout does not depend on the device.
constexpr double kPuntosMedida = 1200.0;
// About 47.24 measuring pixels per millimetre.
constexpr double kPxPorMm = kPuntosMedida / 25.4;

// A 1×1 image set to the measuring resolution: 1200 dots per inch is about 47244 dots per metre.
// It serves only as the paint device for font metrics and text layout.
const QImage& dispositivoMedida() {
    static const QImage ref = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(static_cast<int>(kPuntosMedida / 0.0254));
        i.setDotsPerMeterY(static_cast<int>(kPuntosMedida / 0.0254));
        return i;
    }();
    return ref;
}

Qt::Alignment alineacionQt(Alineacion a) {
    switch (a) {
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Derecha:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Wrapped text is broken into lines once, here, so that every device prints the same lines.
int banderasTexto(const Trazo& t) {
    // TextDontClip lets text run past its box instead of being cut. TextSingleLine applies only to
    // unwrapped text; wrapped text already carries the line breaks from partirLineas.
    return static_cast<int>(alineacionQt(t.alineacion) | Qt::AlignTop) | Qt::TextDontClip |
           (t.ajuste ? 0 : Qt::TextSingleLine);
}

// Breaks `t.texto` into the lines that fit `ancho` mm; returns the height in mm.
double partirLineas(Trazo& t, double ancho) {
    const QFontMetricsF fm(t.fuente, &dispositivoMedida());
    // Unwrapped or empty text is one line high.
    if (!t.ajuste || t.texto.isEmpty())
        return fm.height() / kPxPorMm;
    QStringList lineas;
    for (const QString& parrafo : t.texto.split(QLatin1Char('\n'))) {
        QTextLayout layout(parrafo, t.fuente, &dispositivoMedida());
        QTextOption opcion;
        // Each paragraph is laid out at the box's width in measuring pixels, splitting inside a
        // word only when a word does not fit; each line is trimmed of the spaces at the break.
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcion);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(ancho * kPxPorMm);
            lineas << parrafo.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
        // An empty paragraph is kept as a blank line so its height counts.
        if (parrafo.isEmpty())
            lineas << QString();
    }
    t.texto = lineas.join(QLatin1Char('\n'));
    // With a line spacing of 236 measuring pixels, about 5 mm, three lines give about 15 mm.
    return static_cast<double>(lineas.size()) * fm.lineSpacing() / kPxPorMm;
}

std::vector<QRectF> codigo39(const QString& texto, const QString& archivo) {
    // The unique_ptr frees the zint symbol on every exit, including the throw below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_CODE39;
    s->show_hrt = 0;
    // Code 39 is encoded from uppercase Latin-1 bytes, with no human-readable text under the bars.
    const QByteArray datos = texto.toUpper().toLatin1();
    const int r =
        ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(datos.constData()),
                                          static_cast<int>(datos.size()), 0);
    // An error from zint or an empty drawing becomes a template error carrying zint's own message.
    if (r >= ZINT_ERROR || !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
        throw ErrorPlantilla(archivo, QStringLiteral("el código de barras no puede representar \"%1\" (%2)")
                                          .arg(texto, QString::fromLatin1(s->errtxt)));
    std::vector<QRectF> barras;
    const double w = s->vector->width, h = s->vector->height;
    for (const zint_vector_rect* b = s->vector->rectangles; b; b = b->next)
        barras.emplace_back(b->x / w, b->y / h, b->width / w, b->height / h);
    return barras;
}

struct BandaCompuesta {
    double alto = 0;
    std::vector<Trazo> trazos;
};

class Compositor {
public:
    Compositor(const Plantilla& p, const Contexto& c) : p_(p), c_(c) {}

    // Adds FECHA_IMPRESION, REIMPRESION and FECHA_HORA_DOCTO to the row before any item is filled;
    // the last is FECHA joined with HORA, and null when FECHA is null.
    BandaCompuesta banda(const Banda& b, QVariantMap fila) {
        fila.insert(QStringLiteral("FECHA_IMPRESION"), c_.impresion);
        fila.insert(QStringLiteral("REIMPRESION"), c_.reimpresion);
        const QVariant fecha = fila.value(QStringLiteral("FECHA")), hora = fila.value(QStringLiteral("HORA"));
        fila.insert(QStringLiteral("FECHA_HORA_DOCTO"),
                    fecha.isNull() ? QVariant() : QVariant(QDateTime(fecha.toDate(), hora.toTime())));
        js_.fijarFila(fila);

        std::vector<const Elemento*> orden;
        for (const Elemento& e : b.elementos)
            orden.push_back(&e);
        // A stable sort by top edge, so items at the same height keep the template's order and
        // each one can see the changes of the items above it.
        std::stable_sort(orden.begin(), orden.end(),
                         [](const Elemento* a, const Elemento* z) { return a->y < z->y; });

        // Items that grow or collapse move the items that start below their bottom edge.
        struct Cambio {
            double borde, delta;
        };
        std::vector<Cambio> cambios;
        BandaCompuesta r;
        double fondo = 0;
        for (const Elemento* e : orden) {
            double desplazamiento = 0;
            // An item moves by the sum of the changes whose old bottom edge is at or above its
            // top. Example: an item at y 10, 5 high, that grows to 12 records a change of +7 at
            // edge 15; an item at y 20 is drawn at 27, while one at y 12 stays put.
            for (const Cambio& c : cambios)
                if (c.borde <= e->y + 1e-6)
                    desplazamiento += c.delta;
            Trazo t = trazo(*e, fila);
            double alto = e->alto;
            if (t.tipo == Trazo::Tipo::Texto) {
                // A collapsible text that comes out empty takes no space; a wrapped one takes at
                // least its designed height.
                if (e->contraer && t.texto.isEmpty())
                    alto = 0;
                else if (e->ajuste)
                    alto = std::max(e->alto, partirLineas(t, e->ancho));
            }
            if (alto != e->alto)
                cambios.push_back({e->y + e->alto, alto - e->alto});
            t.mm = QRectF(e->x, e->y + desplazamiento, e->ancho, alto);
            fondo = std::max(fondo, t.mm.bottom());
            // Items with no height are dropped, except lines, which draw along their edge.
            if (alto > 0 || t.tipo == Trazo::Tipo::Linea)
                r.trazos.push_back(std::move(t));
        }
        double total = 0;
        for (const Cambio& c : cambios)
            if (c.borde <= b.alto + 1e-6)
                total += c.delta;
        // The band grows or shrinks by the changes inside it, but never ends above its lowest item
        // and never has a negative height.
        r.alto = std::max({0.0, b.alto + total, fondo});
        return r;
    }

private:
    Trazo trazo(const Elemento& e, const QVariantMap& fila) {
        Trazo t;
        t.alineacion = e.alineacion;
        t.ajuste = e.ajuste;
        t.grosor = e.grosor;
        t.fuente = QFont(e.letra);
        // A size of zero or less falls back to 8 points.
        t.fuente.setPointSizeF(e.tamano > 0 ? e.tamano : 8);
        t.fuente.setBold(e.negrita);
        switch (e.tipo) {
        case Elemento::Tipo::Texto:
            t.texto = e.texto;
            break;
        case Elemento::Tipo::Campo:
            // A field the row does not have is a template error, not a blank.
            if (!fila.contains(e.texto))
                throw ErrorPlantilla(
                    c_.archivo, QStringLiteral("el campo %1 no está en los datos del ticket").arg(e.texto));
            t.texto = formatoValor(fila.value(e.texto), e.formato, e.vacioSiCero);
            break;
        case Elemento::Tipo::Expresion:
            t.texto = formatoValor(js_.evaluar(e.texto, c_.archivo), e.formato, e.vacioSiCero);
            break;
        case Elemento::Tipo::Imagen:
            t.tipo = Trazo::Tipo::Imagen;
            t.imagen = c_.logo;
            break;
        case Elemento::Tipo::Barras: {
            t.tipo = Trazo::Tipo::Barras;
            // The barcode's value is the expression's plain text; an empty value draws no bars.
            t.texto = formatoValor(js_.evaluar(e.texto, c_.archivo), {}, false);
            if (!t.texto.isEmpty())
                t.barras = codigo39(t.texto, c_.archivo);
            break;
        }
        case Elemento::Tipo::Linea:
            t.tipo = Trazo::Tipo::Linea;
            break;
        }
        return t;
    }

    const Plantilla& p_;
    const Contexto& c_;
    Evaluador js_;
};

} // namespace

// A row counts as a component when COMPONENTE or UNIDADES_COMP holds a value that is not null.
bool esFilaComponente(const QVariantMap& fila) {
    auto lleno = [&fila](const char* c) {
        const QVariant v = fila.value(QLatin1String(c));
        return v.isValid() && !v.isNull();
    };
    return lleno("COMPONENTE") || lleno("UNIDADES_COMP");
}

Composicion componer(const Plantilla& p, const Datos& d, const Contexto& c) {
    Composicion r;
    r.aviso = avisoRespaldo(p);
    r.anchoPapel = p.anchoPapel;
    r.altoPapel = p.altoPapel;
    r.margen = p.margen;
    r.paginas.emplace_back();
    // The usable page height is the paper height minus the top and bottom margins.
    const double altoPagina = p.altoPapel - 2 * p.margen;
    double y = 0;
    auto nuevaPagina = [&] {
        r.paginas.emplace_back();
        y = 0;
    };
    auto colocar = [&](BandaCompuesta b) {
        // A band that does not fit starts a new page, unless the current page is still empty; a
        // band taller than a page is placed anyway and runs past the page.
        if (y + b.alto > altoPagina + 1e-6 && y > 0)
            nuevaPagina();
        for (Trazo& t : b.trazos) {
            t.mm.translate(0, y);
            r.paginas.back().push_back(std::move(t));
        }
        y += b.alto;
    };

    Compositor comp(p, c);
    const QVariantMap vacia;
    // With no rows the title and summary bands are filled from an empty map, so only fields they
    // do not read can appear in them.
    const QVariantMap& primera = d.filas.empty() ? vacia : d.filas.front();
    if (const Banda* b = p.banda(Banda::Tipo::Titulo))
        colocar(comp.banda(*b, primera));

    // One group per document line: its component rows, closed by the line's own row.
    const Banda* encabezado = p.banda(Banda::Tipo::Encabezado);
    const Banda* detalle = p.banda(Banda::Tipo::Detalle);
    std::vector<const QVariantMap*> grupo;
    // The header band is filled from the group's last row, the line's own row. Trailing components
    // with no closing row form a group whose last row is a component.
    auto cerrarGrupo = [&] {
        if (grupo.empty())
            return;
        std::vector<BandaCompuesta> bandas;
        if (encabezado)
            bandas.push_back(comp.banda(*encabezado, *grupo.back()));
        if (detalle)
            for (const QVariantMap* f : grupo)
                if (esFilaComponente(*f))
                    bandas.push_back(comp.banda(*detalle, *f));
        double total = 0;
        for (const BandaCompuesta& b : bandas)
            total += b.alto;
        // When the header asks to keep its group together, the whole group starts a new page if it
        // does not fit on the rest of this one.
        if (encabezado && encabezado->juntos && y + total > altoPagina + 1e-6 && y > 0)
            nuevaPagina();
        for (BandaCompuesta& b : bandas)
            colocar(std::move(b));
        grupo.clear();
    };
    // Component rows come before the line they belong to, so a row that is not a component closes
    // the group.
    for (const QVariantMap& f : d.filas) {
        grupo.push_back(&f);
        if (!esFilaComponente(f))
            cerrarGrupo();
    }
    cerrarGrupo();

    if (const Banda* b = p.banda(Banda::Tipo::Resumen))
        colocar(comp.banda(*b, d.filas.empty() ? vacia : d.filas.back()));
    return r;
}

// Millimetres are multiplied by dots per millimetre; an item's box already includes its band's
// offset on the page.
void pintarPagina(const std::vector<Trazo>& pagina, QPainter& painter, double sx, double sy) {
    auto px = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    for (const Trazo& t : pagina) {
        const QRectF r = px(t.mm);
        switch (t.tipo) {
        case Trazo::Tipo::Texto:
            painter.setPen(Qt::black);
            painter.setFont(t.fuente);
            painter.drawText(r, banderasTexto(t), t.texto);
            break;
        case Trazo::Tipo::Linea: {
            QPen pen(Qt::black);
            // A line's thickness is given in millimetres and scaled vertically.
            pen.setWidthF(t.grosor * sy);
            painter.setPen(pen);
            // A box taller than wide draws a vertical line on its left edge; otherwise a
            // horizontal line along its top edge.
            if (t.mm.height() > t.mm.width())
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            else
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            break;
        }
        case Trazo::Tipo::Imagen: {
            if (t.imagen.isNull())
                break;
            // The logo is scaled to fit the box without distortion and placed horizontally by the
            // item's alignment, always at the top.
            QSizeF s = QSizeF(t.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
            double x = r.left();
            if (t.alineacion == Alineacion::Centro)
                x += (r.width() - s.width()) / 2;
            else if (t.alineacion == Alineacion::Derecha)
                x += r.width() - s.width();
            painter.drawImage(QRectF(QPointF(x, r.top()), s), t.imagen);
            break;
        }
        case Trazo::Tipo::Barras:
            for (const QRectF& b : t.barras)
                painter.fillRect(QRectF(r.left() + b.x() * r.width(), r.top() + b.y() * r.height(),
                                        b.width() * r.width(), b.height() * r.height()),
                                 Qt::black);
            break;
        }
    }
}

void pintar(const Composicion& c, QPainter& painter, QPagedPaintDevice& dispositivo) {
    // Dots per millimetre from the device's logical resolution: at 203 dpi, about 7.99 dots per
    // millimetre.
    const double sx = dispositivo.logicalDpiX() / 25.4, sy = dispositivo.logicalDpiY() / 25.4;
    bool primera = true;
    for (const auto& pagina : c.paginas) {
        // A new page is started before each page except the first.
        if (!primera)
            dispositivo.newPage();
        primera = false;
        pintarPagina(pagina, painter, sx, sy);
    }
}

bool escribirPdf(const Composicion& c, const QString& archivo, const QString& titulo) {
    QPdfWriter pdf(archivo);
    pdf.setTitle(titulo);
    // The PDF is drawn at 600 dpi with the composition's paper and margins. Returns false when
    // painting cannot start on the file or fails to finish.
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QSizeF(c.anchoPapel, c.altoPapel), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(c.margen, c.margen, c.margen, c.margen), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    pintar(c, painter, pdf);
    return painter.end();
}

} // namespace tickets
