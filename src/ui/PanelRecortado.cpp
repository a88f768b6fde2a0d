/*
 * Shows a label's text cut to the panel's width while text() keeps it whole: paintEvent draws the
 * frame and then whatever recorta returns for the width inside the margins. recorta returns a text
 * that fits as it is. Otherwise it keeps the part from the last '/' or '\' whole and shortens the
 * beginning, and when that leaves too little it cuts the middle of the whole text.
 */
#include "ui/PanelRecortado.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace ui {

PanelRecortado::PanelRecortado(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // An ignored width lets the bar squeeze the panel below the full text's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString PanelRecortado::recorta(const QString& texto, const QFontMetrics& fm, int ancho) {
    if (fm.horizontalAdvance(texto) <= ancho)
        return texto;
    const qsizetype corte =
        std::max(texto.lastIndexOf(QLatin1Char('/')), texto.lastIndexOf(QLatin1Char('\\')));
    if (corte > 0) {
        const QString final = texto.mid(corte);
        // Negative when the last part alone is wider than the panel, which sends the text to the
        // middle cut.
        const int resto = ancho - fm.horizontalAdvance(final);
        const QString inicio = fm.elidedText(texto.left(corte), Qt::ElideRight, resto);
        // Worth it only while some of the beginning is left beside the ellipsis.
        if (resto > 0 && inicio.size() > 1)
            return inicio + final;
    }
    return fm.elidedText(texto, Qt::ElideMiddle, ancho);
}

QString PanelRecortado::textoVisible() const {
    // The same width paintEvent draws into, the contents less a margin on each side, never below
    // zero.
    return recorta(text(), fontMetrics(), std::max(0, contentsRect().width() - 2 * margin()));
}

QSize PanelRecortado::minimumSizeHint() const {
    // Room for a few characters around the ellipsis; the rest of the bar decides the width.
    const QSize s = QLabel::minimumSizeHint();
    const int w = fontMetrics().horizontalAdvance(QStringLiteral("ab…yz")) + 2 * frameWidth() + 2 * margin();
    return {w, s.height()};
}

void PanelRecortado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QStyleOption opt;
    opt.initFrom(this);
    // Single-line drawing keeps a line break in the text from starting a second line.
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, opt.palette, isEnabled(),
                          textoVisible(), foregroundRole());
}

} // namespace ui
