#include "ui/PanelRecortado.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace ui {

PanelRecortado::PanelRecortado(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString PanelRecortado::textoVisible() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, contentsRect().width() - 2 * margin()));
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
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, opt.palette, isEnabled(), textoVisible(),
                          foregroundRole());
}

} // namespace ui
