#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What a rendered ticket shows, read back from its PDF with poppler's tools and zbar.
namespace tktest {

struct Palabra {
    QString texto;
    int pagina = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // millimetres from the page's top left corner
};

struct PdfLeido {
    std::vector<Palabra> palabras;
    int paginas = 0;

    // Words in reading order joined by single spaces, pages joined by " | ".
    QString texto() const;
    std::vector<Palabra> enOrden() const;
    // The first word equal to `t` (nullptr when none), after `desde` words.
    const Palabra* buscar(const QString& t, int desde = 0) const;
    int indice(const QString& t, int desde = 0) const;
};

PdfLeido leerPdf(const QString& archivo);
// Bar codes zbarimg finds on the first page rendered at 300 dpi, as "CODE-39:DATA".
QStringList codigos(const QString& archivo);
// Number of images the PDF holds (pdfimages -list).
int imagenes(const QString& archivo);
// Whether the tools are on this machine (scripts/setup.sh installs them).
bool herramientas();

} // namespace tktest
