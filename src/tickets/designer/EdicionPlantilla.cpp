/*
 * Holds a template under edit, together with the selected element and undo and redo stacks of full
 * snapshots. The layout is one vertical strip: each band has a kTitulo title strip above it and is
 * as tall as its own height or its lowest element. arribaBanda, bandaEn, rect and elementoEn
 * convert between strip and band positions. Editing methods snap to kRejilla, return early when
 * nothing would change, and call antesDeCambiar first, so each edit, or each whole gesture, is one
 * undo step.
 */
#include "tickets/designer/EdicionPlantilla.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tickets {

EdicionPlantilla::EdicionPlantilla(Plantilla p) {
    cargar(std::move(p));
}

// Drops the selection and both histories, then marks the new template as saved, so loading never
// counts as a modification.
void EdicionPlantilla::cargar(Plantilla p) {
    p_ = std::move(p);
    sel_ = {};
    deshacer_.clear();
    rehacer_.clear();
    enGesto_ = gestoAnotado_ = false;
    marcarGuardado();
}

// Compared as written, so undoing back to the saved state counts as unmodified.
bool EdicionPlantilla::modificado() const {
    return escribirPlantilla(p_) != guardada_;
}

void EdicionPlantilla::marcarGuardado() {
    guardada_ = escribirPlantilla(p_);
}

// Indices outside the template become an empty Seleccion, so elemento() can index without checking
// bounds again.
void EdicionPlantilla::seleccionar(Seleccion s) {
    const bool existe = s.banda >= 0 && s.banda < int(p_.bandas.size()) && s.elemento >= 0 &&
                        s.elemento < int(p_.bandas[size_t(s.banda)].elementos.size());
    sel_ = existe ? s : Seleccion{};
}

const Elemento* EdicionPlantilla::elemento() const {
    if (!sel_.valida())
        return nullptr;
    return &p_.bandas[size_t(sel_.banda)].elementos[size_t(sel_.elemento)];
}

// The cast only removes the const added by calling the const overload; p_ is not const in this
// method.
Elemento* EdicionPlantilla::elementoEditable() {
    return const_cast<Elemento*>(elemento());
}

// Usable width inside both margins, never less than kMinimo.
double EdicionPlantilla::ancho() const {
    return std::max(kMinimo, p_.anchoPapel - 2 * p_.margen);
}

// The larger of the band's own height, kAltoMinimoBanda and the lowest element bottom (y + alto).
double EdicionPlantilla::altoBanda(int banda) const {
    const Banda& b = p_.bandas[size_t(banda)];
    double alto = std::max(b.alto, kAltoMinimoBanda);
    for (const Elemento& e : b.elementos)
        alto = std::max(alto, e.y + e.alto);
    return alto;
}

// Sums each earlier band's title and body, then adds this band's title. For example, with a 5 mm
// title and a first band 20 mm tall, band 1's elements start at 5 + 20 + 5 = 30.
double EdicionPlantilla::arribaBanda(int banda) const {
    double y = 0;
    for (int i = 0; i < banda; ++i)
        y += kTitulo + altoBanda(i);
    return y + kTitulo;
}

double EdicionPlantilla::altoTotal() const {
    return p_.bandas.empty() ? kTitulo
                             : arribaBanda(int(p_.bandas.size()) - 1) + altoBanda(int(p_.bandas.size()) - 1);
}

QRectF EdicionPlantilla::rect(Seleccion s) const {
    if (s.banda < 0 || s.banda >= int(p_.bandas.size()))
        return {};
    const auto& es = p_.bandas[size_t(s.banda)].elementos;
    if (s.elemento < 0 || s.elemento >= int(es.size()))
        return {};
    const Elemento& e = es[size_t(s.elemento)];
    return QRectF(e.x, arribaBanda(s.banda) + e.y, e.ancho, e.alto);
}

// Each band owns its title strip plus its body, in half-open intervals, so a y on a boundary
// belongs to the lower band. Returns −1 above the strip or past the last band.
int EdicionPlantilla::bandaEn(double y) const {
    double arriba = 0;
    for (int i = 0; i < int(p_.bandas.size()); ++i) {
        const double abajo = arriba + kTitulo + altoBanda(i);
        if (y >= arriba && y < abajo)
            return i;
        arriba = abajo;
    }
    return -1;
}

namespace {
// Zero inside or on the rectangle; otherwise the distance to the nearest edge or corner. For
// example, 3 mm right of and 4 mm below a corner gives 5 mm.
double distancia(const QRectF& r, QPointF p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}
} // namespace

// Scans from the last band and the last element backwards. An element containing the point is
// returned at once; otherwise the result is the nearest within tolerancia, or an empty Seleccion
// when none is near enough.
Seleccion EdicionPlantilla::elementoEn(QPointF p, double tolerancia) const {
    Seleccion cercano;
    double mejor = std::numeric_limits<double>::max();
    for (int b = int(p_.bandas.size()) - 1; b >= 0; --b) {
        const auto& es = p_.bandas[size_t(b)].elementos;
        for (int i = int(es.size()) - 1; i >= 0; --i) {
            const Seleccion s{b, i};
            const double d = distancia(rect(s), p);
            if (d == 0)
                return s;
            if (d <= tolerancia && d < mejor) {
                mejor = d;
                cercano = s;
            }
        }
    }
    return cercano;
}

// A square of side 2 × radio around the selected element's bottom right corner.
bool EdicionPlantilla::enAsa(QPointF p, double radio) const {
    if (!sel_.valida())
        return false;
    const QPointF esquina = rect(sel_).bottomRight();
    return std::abs(p.x() - esquina.x()) <= radio && std::abs(p.y() - esquina.y()) <= radio;
}

// Nearest multiple of kRejilla, with halves rounded away from zero. For example, with a 0.5 mm
// grid, 1.3 becomes 1.5.
double EdicionPlantilla::ajustar(double mm) {
    return std::round(mm / kRejilla) * kRejilla;
}

void EdicionPlantilla::iniciarGesto() {
    enGesto_ = true;
    gestoAnotado_ = false;
}

void EdicionPlantilla::terminarGesto() {
    enGesto_ = false;
    gestoAnotado_ = false;
}

// One undo step per edit, or one for a whole gesture (a drag is many small moves).
void EdicionPlantilla::antesDeCambiar() {
    // Inside a gesture, only the first change stores the state as it was before the gesture.
    // Outside one, gestoAnotado_ stays false, so every call stores a snapshot. The oldest step is
    // dropped beyond kPasosDeshacer, and every new change empties the redo stack.
    if (enGesto_ && gestoAnotado_)
        return;
    gestoAnotado_ = enGesto_;
    deshacer_.push_back({p_, sel_});
    if (int(deshacer_.size()) > kPasosDeshacer)
        deshacer_.erase(deshacer_.begin());
    rehacer_.clear();
}

// A band grows to hold what is put at its bottom, as the printed ticket does.
void EdicionPlantilla::crecerBanda(int banda) {
    // Only grows the band; removing or shrinking elements never lowers its height.
    Banda& b = p_.bandas[size_t(banda)];
    for (const Elemento& e : b.elementos)
        b.alto = std::max(b.alto, e.y + e.alto);
}

// Puts the selected element's top left at p in strip coordinates. x is snapped and kept within the
// usable width. The band under p receives the element, or the last band when p lies below all of
// them. y is snapped relative to that band's top and is never negative. Changing band moves the
// element to the end of its new band and updates the selection.
void EdicionPlantilla::colocar(QPointF p) {
    const Elemento* actual = elemento();
    if (!actual)
        return;
    const QRectF antes = rect(sel_);
    double x = std::clamp(ajustar(p.x()), 0.0, std::max(0.0, ancho() - actual->ancho));
    int destino = bandaEn(std::max(0.0, p.y()));
    if (destino < 0)
        destino = int(p_.bandas.size()) - 1;
    double y = std::max(0.0, ajustar(p.y() - arribaBanda(destino)));
    // A move that snaps back to the same band and position records no undo step.
    if (destino == sel_.banda && std::abs(x - antes.x()) < 1e-9 && std::abs(y - actual->y) < 1e-9)
        return;
    antesDeCambiar();
    // The element is copied before it is erased, because actual points into the vector about to
    // change.
    Elemento e = *actual;
    e.x = x;
    e.y = y;
    if (destino == sel_.banda) {
        *elementoEditable() = e;
    } else {
        auto& origen = p_.bandas[size_t(sel_.banda)].elementos;
        origen.erase(origen.begin() + sel_.elemento);
        auto& lista = p_.bandas[size_t(destino)].elementos;
        lista.push_back(e);
        sel_ = {destino, int(lista.size()) - 1};
    }
    crecerBanda(sel_.banda);
}

// Relative moves go through colocar, so they snap to the grid and can carry the element into a
// neighbouring band.
void EdicionPlantilla::mover(double dx, double dy) {
    if (!sel_.valida())
        return;
    colocar(rect(sel_).topLeft() + QPointF(dx, dy));
}

// Width is snapped and kept between kMinimo and the room right of x. Height is snapped with
// kMinimo as its floor, except for lines, which may be 0.
void EdicionPlantilla::redimensionar(QSizeF s) {
    const Elemento* actual = elemento();
    if (!actual)
        return;
    const double minAlto = actual->tipo == Elemento::Tipo::Linea ? 0 : kMinimo;
    const double w = std::clamp(ajustar(s.width()), kMinimo, std::max(kMinimo, ancho() - actual->x));
    const double h = std::max(minAlto, ajustar(s.height()));
    if (std::abs(w - actual->ancho) < 1e-9 && std::abs(h - actual->alto) < 1e-9)
        return;
    antesDeCambiar();
    Elemento* e = elementoEditable();
    e->ancho = w;
    e->alto = h;
    crecerBanda(sel_.banda);
}

// An invalid band changes nothing and returns the current selection. Lines span the full width at
// zero height; other types get a fixed size no wider than the usable width. Here p is relative to
// the band's top, not the strip.
Seleccion EdicionPlantilla::agregar(Elemento::Tipo tipo, int banda, QPointF p, const QString& texto) {
    if (banda < 0 || banda >= int(p_.bandas.size()))
        return sel_;
    antesDeCambiar();
    Elemento e;
    e.tipo = tipo;
    e.texto = texto;
    switch (tipo) {
    case Elemento::Tipo::Linea:
        e.ancho = ancho();
        e.alto = 0;
        break;
    case Elemento::Tipo::Barras:
        e.ancho = std::min(60.0, ancho());
        e.alto = 10;
        break;
    case Elemento::Tipo::Imagen:
        e.fuente = QStringLiteral("logo");
        e.ancho = std::min(30.0, ancho());
        e.alto = 15;
        break;
    default:
        e.ancho = std::min(40.0, ancho());
        e.alto = 4;
    }
    e.x = std::clamp(ajustar(p.x()), 0.0, std::max(0.0, ancho() - e.ancho));
    e.y = std::max(0.0, ajustar(p.y()));
    auto& lista = p_.bandas[size_t(banda)].elementos;
    lista.push_back(e);
    sel_ = {banda, int(lista.size()) - 1};
    crecerBanda(banda);
    return sel_;
}

// The band keeps its height after the element is removed.
void EdicionPlantilla::eliminar() {
    if (!sel_.valida())
        return;
    antesDeCambiar();
    auto& lista = p_.bandas[size_t(sel_.banda)].elementos;
    lista.erase(lista.begin() + sel_.elemento);
    sel_ = {};
}

// Elements are compared as the writer stores them, so edits to fields the writer omits for that
// type are neither applied nor recorded.
void EdicionPlantilla::cambiar(const Elemento& nuevo) {
    const Elemento* actual = elemento();
    if (!actual)
        return;
    // Compared as the file would hold them: only a real change is an undo step.
    auto escrito = [this](const Elemento& e) {
        Plantilla uno;
        uno.bandas.push_back({p_.bandas[size_t(sel_.banda)].tipo, 0, false, {e}});
        return escribirPlantilla(uno);
    };
    if (escrito(*actual) == escrito(nuevo))
        return;
    antesDeCambiar();
    *elementoEditable() = nuevo;
    crecerBanda(sel_.banda);
}

// Never below the lowest element bottom. For example, elements reaching 12.3 mm and a request for
// 8 give 12.3.
void EdicionPlantilla::cambiarAltoBanda(int banda, double alto) {
    if (banda < 0 || banda >= int(p_.bandas.size()))
        return;
    Banda& b = p_.bandas[size_t(banda)];
    double minimo = 0;
    for (const Elemento& e : b.elementos)
        minimo = std::max(minimo, e.y + e.alto);
    const double nuevo = std::max(minimo, ajustar(alto));
    if (std::abs(nuevo - b.alto) < 1e-9)
        return;
    antesDeCambiar();
    p_.bandas[size_t(banda)].alto = nuevo;
}

// The current state and selection go onto the redo stack before the last snapshot is restored.
// rehacer mirrors this in the other direction.
bool EdicionPlantilla::deshacer() {
    if (deshacer_.empty())
        return false;
    rehacer_.push_back({p_, sel_});
    p_ = std::move(deshacer_.back().p);
    sel_ = deshacer_.back().sel;
    deshacer_.pop_back();
    return true;
}

bool EdicionPlantilla::rehacer() {
    if (rehacer_.empty())
        return false;
    deshacer_.push_back({p_, sel_});
    p_ = std::move(rehacer_.back().p);
    sel_ = rehacer_.back().sel;
    rehacer_.pop_back();
    return true;
}

} // namespace tickets
