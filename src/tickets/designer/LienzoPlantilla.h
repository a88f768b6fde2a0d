#pragma once

#include "tickets/Motor.h"
#include "tickets/designer/EdicionPlantilla.h"

#include <QWidget>

// The two drawings of the designer: the template on its paper, where items are chosen, moved
// and resized with a finger or the mouse, and the ticket as the engine prints it.
namespace tickets {

class LienzoPlantilla : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorde = 12;      // pixels around the paper
    static constexpr int kAlcanceAsa = 24; // the resize handle answers within this many pixels

    LienzoPlantilla(EdicionPlantilla& edicion, QWidget* parent = nullptr);

    void setEscala(double pxPorMm);
    double escala() const { return s_; }
    // Pixel positions of the view's millimetres, and back.
    QPointF aPixeles(QPointF mm) const;
    QPointF aMm(QPointF px) const;
    QRect rectPixeles(Seleccion s) const;

    QSize sizeHint() const override;

signals:
    void seleccionCambiada();
    void cambiado(); // the template changed under a gesture

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    enum class Modo { Nada, Mover, Redimensionar };
    void pintarElemento(QPainter& p, const Elemento& e, const QRectF& r, bool elegido) const;

    EdicionPlantilla& ed_;
    double s_ = 4;
    Modo modo_ = Modo::Nada;
    QPointF inicio_, desfase_;
    bool arrastrando_ = false;
};

// The composed ticket, its pages one below the other, each cut below its last line.
class VistaTicket : public QWidget {
    Q_OBJECT
public:
    explicit VistaTicket(QWidget* parent = nullptr);
    void setComposicion(const Composicion& c);
    const Composicion& composicion() const { return c_; }
    void setAncho(int px);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double altoPagina(size_t i) const; // mm used on page i
    Composicion c_;
    int ancho_ = 300;
};

} // namespace tickets
