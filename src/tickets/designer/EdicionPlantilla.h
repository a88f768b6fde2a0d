#pragma once

#include "tickets/Plantilla.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The template being edited in the designer: the item chosen, the edits with their undo steps,
// and the geometry of the design view. The view stacks the bands from top to bottom with a strip
// above each one for its name; every length is in millimetres of that view.
namespace tickets {

struct Seleccion {
    int banda = -1;
    int elemento = -1;
    bool valida() const { return banda >= 0 && elemento >= 0; }
    bool operator==(const Seleccion&) const = default;
};

class EdicionPlantilla {
public:
    static constexpr double kRejilla = 0.5;       // items snap to it
    static constexpr double kTitulo = 5;          // the strip with the band's name
    static constexpr double kAltoMinimoBanda = 6; // an empty band still takes room to drop items
    static constexpr double kMinimo = 1;          // the smallest width or height of an item
    static constexpr int kPasosDeshacer = 100;

    EdicionPlantilla() = default;
    explicit EdicionPlantilla(Plantilla p);

    // A template as read from its file: nothing to undo, nothing modified.
    void cargar(Plantilla p);
    const Plantilla& plantilla() const { return p_; }
    // Differs from the template last loaded or saved.
    bool modificado() const;
    void marcarGuardado();

    Seleccion seleccion() const { return sel_; }
    void seleccionar(Seleccion s);
    const Elemento* elemento() const; // the chosen one, or nullptr

    // --- the design view
    double ancho() const;                // the printable width: paper less both margins
    double altoBanda(int banda) const;   // as shown: its height, its items' bottom or the minimum
    double arribaBanda(int banda) const; // the top of the band's own area (below its name strip)
    double altoTotal() const;            // of the whole view
    QRectF rect(Seleccion s) const;      // an item in view coordinates
    int bandaEn(double y) const;         // the band at that height (its name strip included), -1 below
    // The item under the point (the last painted first); failing that, the nearest one whose
    // edge lies within `tolerancia`, so a finger picks thin items and lines.
    Seleccion elementoEn(QPointF p, double tolerancia = 0) const;
    // Whether the point is on the resize handle of the chosen item (its bottom right corner).
    bool enAsa(QPointF p, double radio) const;

    // --- edits; each is one undo step, or part of the gesture around it
    void iniciarGesto();
    void terminarGesto();
    // Puts the chosen item's top left corner at `p` (view coordinates), snapped to the grid and
    // kept on the paper; over another band it moves into that band.
    void colocar(QPointF p);
    void mover(double dx, double dy); // by a distance, same rules
    // New width and height of the chosen item, snapped, at least kMinimo (a line may be flat).
    void redimensionar(QSizeF s);
    // A new item of that kind in `banda` at `p` (band coordinates); it becomes the chosen one.
    Seleccion agregar(Elemento::Tipo tipo, int banda, QPointF p, const QString& texto = {});
    void eliminar();
    // Replaces the chosen item's properties (its place and size included).
    void cambiar(const Elemento& e);
    void cambiarAltoBanda(int banda, double alto);

    bool puedeDeshacer() const { return !deshacer_.empty(); }
    bool puedeRehacer() const { return !rehacer_.empty(); }
    bool deshacer();
    bool rehacer();

    static double ajustar(double mm); // to the grid

private:
    struct Estado {
        Plantilla p;
        Seleccion sel;
    };
    void antesDeCambiar();
    Elemento* elementoEditable();
    void crecerBanda(int banda);

    Plantilla p_;
    Seleccion sel_;
    QByteArray guardada_;
    std::vector<Estado> deshacer_, rehacer_;
    bool enGesto_ = false, gestoAnotado_ = false;
};

} // namespace tickets
