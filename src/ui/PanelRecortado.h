#pragma once

#include <QLabel>

namespace ui {

// A status panel whose text, when the panel is too narrow for it, is cut in the middle with an
// ellipsis: the beginning and the end of a path say the most (the server, the company's file).
// The last part of a path stays whole while it fits ("localhost:/srv/fi…/NORTE.fdb").
// text() keeps the whole text.
class PanelRecortado : public QLabel {
    Q_OBJECT
public:
    explicit PanelRecortado(const QString& text, QWidget* parent = nullptr);

    // What the panel shows at its present width.
    QString textoVisible() const;
    // The same for any text and width.
    static QString recorta(const QString& texto, const QFontMetrics& fm, int ancho);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace ui
