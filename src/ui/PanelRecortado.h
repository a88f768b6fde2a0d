#pragma once

#include <QLabel>

namespace ui {

// A status panel whose text, when the panel is too narrow for it, is cut in the middle with an
// ellipsis ("localhost:/home/…/datos/"): the beginning and the end of a path say the most.
// text() keeps the whole text.
class PanelRecortado : public QLabel {
    Q_OBJECT
public:
    explicit PanelRecortado(const QString& text, QWidget* parent = nullptr);

    // What the panel shows at its present width.
    QString textoVisible() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace ui
