#pragma once

#include "tickets/Plantilla.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QVariantMap>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The ticket engine: lays a template out over the rows of one ticket (composition, in
// millimetres) and paints the composition on any paged device (printer, preview, PDF), so that
// every output goes the same way.
namespace tickets {

// The rows of one ticket in their order, every field by name.
struct Datos {
    std::vector<QVariantMap> filas;
};

// What the rows do not carry: the logo, when the ticket is printed, and whether it is a reprint.
// Each row also sees FECHA_IMPRESION, FECHA_HORA_DOCTO (FECHA with HORA) and REIMPRESION.
struct Contexto {
    QImage logo;
    QDateTime impresion = QDateTime::currentDateTime();
    bool reimpresion = false;
    QString archivo; // the template's file, named in errors
};

struct Trazo {
    enum class Tipo { Texto, Linea, Imagen, Barras };
    Tipo tipo = Tipo::Texto;
    QRectF mm; // inside the margins
    QString texto;
    QFont fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool ajuste = false;
    double grosor = 0.2;
    QImage imagen;
    std::vector<QRectF> barras; // Barras: bars in the unit square
};

struct Composicion {
    double anchoPapel = 0, altoPapel = 0, margen = 0;
    std::vector<std::vector<Trazo>> paginas;
    QString aviso; // to tell whoever prints it (avisoRespaldo: the template's backup copy was used)
};

// Whether a row of the ticket data is a kit component's row rather than a document line's own
// row; a line's own row closes its group.
bool esFilaComponente(const QVariantMap& fila);

// Throws ErrorPlantilla for an expression that fails or a bar code that cannot be encoded.
Composicion componer(const Plantilla& p, const Datos& d, const Contexto& c);

// Paints every page; the device's page size and margins must already be those of the paper.
void pintar(const Composicion& c, QPainter& painter, QPagedPaintDevice& dispositivo);

// Paints one page's strokes at `sx` × `sy` pixels per millimetre from the painter's origin (the
// top left corner inside the margins): how the designer shows its live preview.
void pintarPagina(const std::vector<Trazo>& pagina, QPainter& painter, double sx, double sy);

// Writes the composition to a PDF file; false when the file cannot be written.
bool escribirPdf(const Composicion& c, const QString& archivo,
                 const QString& titulo = QStringLiteral("OrdenVenta"));

} // namespace tickets
