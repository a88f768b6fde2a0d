/*
 * Reads a rendered PDF back through external poppler tools and zbar so tests can check what a
 * ticket shows. leerPdf parses the word boxes from `pdftotext -bbox` into Palabra records carrying
 * a page number and millimetre coordinates. enOrden and texto rebuild reading order from those
 * boxes, while indice and buscar search the words in the order they were parsed. codigos renders
 * the first page and decodes its bar codes, and imagenes counts the embedded images. Every tool
 * runs through correr, so a tool that fails to start or hangs gives empty output, and the result
 * is an empty or zero answer rather than an error.
 */
#include "tickets/PdfLeido.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace tktest {

namespace {

// Waits up to 60 s. On timeout, or when the program cannot be started, waitForFinished returns
// false and the caller gets an empty array. Only standard output is returned; stderr is dropped.
QByteArray correr(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

} // namespace

QString PdfLeido::texto() const {
    QString r;
    // Seeded with the first stored word's page. The first appended word never gets a separator
    // anyway, because r is still empty then. Example: A and B on page 1 and C on page 2 give "A B
    // | C".
    int pagina = palabras.empty() ? 0 : palabras.front().pagina;
    for (const Palabra& p : enOrden()) {
        if (!r.isEmpty())
            r += p.pagina != pagina ? QStringLiteral(" | ") : QStringLiteral(" ");
        pagina = p.pagina;
        r += p.texto;
    }
    return r;
}

// Reading order: by page, then by line (words whose middles lie within 1 mm), then left to right.
std::vector<Palabra> PdfLeido::enOrden() const {
    std::vector<Palabra> r = palabras;
    auto medio = [](const Palabra& p) { return (p.y0 + p.y1) / 2; };
    // The first pass only groups words by page and vertical middle, so words of one line end up
    // next to each other before lines are numbered.
    std::stable_sort(r.begin(), r.end(), [&](const Palabra& a, const Palabra& b) {
        return a.pagina != b.pagina ? a.pagina < b.pagina : medio(a) < medio(b);
    });
    std::vector<int> linea(r.size(), 0);
    for (size_t i = 1, inicio = 0; i < r.size(); ++i) {
        const bool nueva = r[i].pagina != r[inicio].pagina || medio(r[i]) - medio(r[inicio]) > 1.0;
        linea[i] = linea[i - 1] + (nueva ? 1 : 0);
        if (nueva)
            inicio = i;
    }
    std::vector<size_t> orden(r.size());
    for (size_t i = 0; i < r.size(); ++i)
        orden[i] = i;
    // Sorts indices rather than words so that linea, which is indexed by position in r, stays
    // valid. Ties in both line and x0 keep their first-pass order because the sort is stable.
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return linea[a] != linea[b] ? linea[a] < linea[b] : r[a].x0 < r[b].x0;
    });
    std::vector<Palabra> out;
    for (size_t i : orden)
        out.push_back(r[i]);
    return out;
}

// Searches in parse order, not reading order, and needs an exact match. The returned index can be
// passed back as desde, plus one, to find the next occurrence.
int PdfLeido::indice(const QString& t, int desde) const {
    for (int i = desde; i < static_cast<int>(palabras.size()); ++i)
        if (palabras[i].texto == t)
            return i;
    return -1;
}

const Palabra* PdfLeido::buscar(const QString& t, int desde) const {
    const int i = indice(t, desde);
    // Points into palabras, so it stays valid only while this PdfLeido is alive and its vector
    // unchanged.
    return i < 0 ? nullptr : &palabras[i];
}

// Returns true only when all four programs are found on PATH.
bool herramientas() {
    for (const char* t : {"pdftotext", "pdftoppm", "pdfimages", "zbarimg"})
        if (QStandardPaths::findExecutable(QLatin1String(t)).isEmpty())
            return false;
    return true;
}

PdfLeido leerPdf(const QString& archivo) {
    PdfLeido r;
    const QString html = QString::fromUtf8(
        correr(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), archivo, QStringLiteral("-")}));
    // The alternation also matches page tags. The page counter therefore rises before the words of
    // each page, so pages are numbered from 1, and a word matched before any page tag would get
    // page 0.
    static const QRegularExpression palabra(
        QStringLiteral("<page [^>]*>|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // One PDF point is 1/72 inch. For example, 72 pt × 25.4/72 gives 25.4 mm.
    const double mm = 25.4 / 72.0;
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++r.paginas;
            continue;
        }
        Palabra p;
        p.pagina = r.paginas;
        p.x0 = m.captured(1).toDouble() * mm;
        p.y0 = m.captured(2).toDouble() * mm;
        p.x1 = m.captured(3).toDouble() * mm;
        p.y1 = m.captured(4).toDouble() * mm;
        // Decodes the XML entities pdftotext writes and expands the fi and fl ligature characters,
        // so plain-text comparisons in tests still match.
        p.texto = m.captured(5)
                      .replace(QLatin1String("&amp;"), QLatin1String("&"))
                      .replace(QLatin1String("&lt;"), QLatin1String("<"))
                      .replace(QLatin1String("&gt;"), QLatin1String(">"))
                      .replace(QLatin1String("&quot;"), QLatin1String("\""))
                      .replace(QChar(0xFB01), QLatin1String("fi"))
                      .replace(QChar(0xFB02), QLatin1String("fl"));
        r.palabras.push_back(p);
    }
    return r;
}

QStringList codigos(const QString& archivo) {
    // The directory and the rendered PNG are removed when dir goes out of scope, after zbarimg has
    // read the image.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("pagina"));
    // With -f 1 -l 1 only the first page is rendered. -singlefile drops the page suffix, so the
    // output is exactly base + ".png", which is the name zbarimg is given below.
    correr(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            archivo, base});
    const QString s = QString::fromUtf8(
        correr(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")}));
    // zbarimg prints one code per line. Empty output, such as after a failed render, gives an
    // empty list.
    return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int imagenes(const QString& archivo) {
    const QStringList l =
        QString::fromUtf8(correr(QStringLiteral("pdfimages"), {QStringLiteral("-list"), archivo}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Output with fewer than three lines, including empty output after a failure, counts as zero
    // images.
    return l.size() > 2 ? static_cast<int>(l.size()) - 2 : 0; // two heading lines
}

} // namespace tktest
