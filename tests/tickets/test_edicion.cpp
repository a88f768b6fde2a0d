// The designer's edit model: the geometry of the view, each edit and its undo step.
#include "tickets/Plantilla.h"
#include "tickets/designer/EdicionPlantilla.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using tickets::Banda;
using tickets::EdicionPlantilla;
using tickets::Elemento;
using tickets::Seleccion;

namespace {

tickets::Plantilla ticket() {
    return tickets::cargarPlantilla(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/Ticket.xml"));
}

// The item of the band whose text (or field name) is `texto`.
Seleccion buscar(const EdicionPlantilla& ed, Banda::Tipo banda, const QString& texto) {
    const auto& bs = ed.plantilla().bandas;
    for (int b = 0; b < int(bs.size()); ++b)
        if (bs[size_t(b)].tipo == banda)
            for (int i = 0; i < int(bs[size_t(b)].elementos.size()); ++i)
                if (bs[size_t(b)].elementos[size_t(i)].texto == texto)
                    return {b, i};
    return {};
}

int banda(const EdicionPlantilla& ed, Banda::Tipo t) {
    for (int b = 0; b < int(ed.plantilla().bandas.size()); ++b)
        if (ed.plantilla().bandas[size_t(b)].tipo == t)
            return b;
    return -1;
}

const QString kCaption = QStringLiteral("*** ORDEN DE VENTA ***");
const QString kBarras = QStringLiteral("FOLIO"); // the bar code: 72 mm wide at x 8, y 62

// Each edit changes what it says and nothing else, is one undo step, and undoing gives back
// the template exactly as it was read; redoing gives the edit again.
TEST(TemplateEditing, EditsAndTheirUndo) {
    struct Caso {
        const char* nombre;
        QString elegido; // the title band's item the edit starts from
        std::function<void(EdicionPlantilla&)> editar;
        std::function<void(const EdicionPlantilla&)> comprobar;
    };
    const Caso casos[] = {
        {"move snaps to the half millimetre", kBarras, [](EdicionPlantilla& ed) { ed.mover(3.2, 1.1); },
         [](const EdicionPlantilla& ed) {
             const Elemento* e = ed.elemento();
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->texto, kBarras);
             EXPECT_DOUBLE_EQ(e->x, 11.0);
             EXPECT_DOUBLE_EQ(e->y, 63.0);
         }},
        {"move stops at the paper's right edge and top", kBarras,
         [](EdicionPlantilla& ed) { ed.mover(500, -500); },
         [](const EdicionPlantilla& ed) {
             const Elemento* e = ed.elemento();
             EXPECT_DOUBLE_EQ(e->x + e->ancho, ed.ancho());
             EXPECT_DOUBLE_EQ(e->y, 0);
         }},
        {"dropped over the next band, the item moves into it", kBarras,
         [](EdicionPlantilla& ed) {
             const int enc = banda(ed, Banda::Tipo::Encabezado);
             ed.colocar(QPointF(2, ed.arribaBanda(enc) + 1));
         },
         [](const EdicionPlantilla& ed) {
             const int enc = banda(ed, Banda::Tipo::Encabezado);
             EXPECT_EQ(ed.seleccion().banda, enc);
             EXPECT_EQ(ed.elemento()->texto, kBarras);
             EXPECT_DOUBLE_EQ(ed.elemento()->y, 1);
             EXPECT_FALSE(buscar(ed, Banda::Tipo::Titulo, kBarras).valida());
             EXPECT_EQ(ed.plantilla().bandas[size_t(enc)].elementos.size(), 8u);
         }},
        {"resize snaps, keeps a minimum and stays on the paper", kBarras,
         [](EdicionPlantilla& ed) { ed.redimensionar(QSizeF(500, 0.1)); },
         [](const EdicionPlantilla& ed) {
             EXPECT_DOUBLE_EQ(ed.elemento()->ancho, ed.ancho() - ed.elemento()->x);
             EXPECT_DOUBLE_EQ(ed.elemento()->alto, EdicionPlantilla::kMinimo);
         }},
        {"a field added to the summary is chosen, and the band grows to hold it", kBarras,
         [](EdicionPlantilla& ed) {
             ed.agregar(Elemento::Tipo::Campo, banda(ed, Banda::Tipo::Resumen), QPointF(10.2, 9.8),
                        QStringLiteral("SUBTOTAL"));
         },
         [](const EdicionPlantilla& ed) {
             const Seleccion s = buscar(ed, Banda::Tipo::Resumen, QStringLiteral("SUBTOTAL"));
             ASSERT_TRUE(s.valida());
             EXPECT_EQ(ed.seleccion(), s);
             EXPECT_EQ(ed.elemento()->tipo, Elemento::Tipo::Campo);
             EXPECT_DOUBLE_EQ(ed.elemento()->x, 10);
             EXPECT_DOUBLE_EQ(ed.plantilla().bandas[size_t(s.banda)].alto, 14);
         }},
        {"a line spans the paper and may stay flat", kBarras,
         [](EdicionPlantilla& ed) {
             ed.agregar(Elemento::Tipo::Linea, banda(ed, Banda::Tipo::Detalle), QPointF(0, 0));
             ed.redimensionar(QSizeF(40, 0));
         },
         [](const EdicionPlantilla& ed) {
             EXPECT_EQ(ed.elemento()->tipo, Elemento::Tipo::Linea);
             EXPECT_DOUBLE_EQ(ed.elemento()->ancho, 40);
             EXPECT_DOUBLE_EQ(ed.elemento()->alto, 0);
         }},
        {"delete removes the chosen item and chooses none", kBarras,
         [](EdicionPlantilla& ed) { ed.eliminar(); },
         [](const EdicionPlantilla& ed) {
             EXPECT_FALSE(ed.seleccion().valida());
             EXPECT_FALSE(buscar(ed, Banda::Tipo::Titulo, kBarras).valida());
             EXPECT_EQ(ed.plantilla().banda(Banda::Tipo::Titulo)->elementos.size(), 13u);
         }},
        {"a change of properties", kCaption,
         [](EdicionPlantilla& ed) {
             Elemento e = *ed.elemento();
             e.texto = QStringLiteral("PEDIDO");
             e.negrita = false;
             e.alineacion = tickets::Alineacion::Derecha;
             ed.cambiar(e);
         },
         [](const EdicionPlantilla& ed) {
             EXPECT_EQ(ed.elemento()->texto, QStringLiteral("PEDIDO"));
             EXPECT_FALSE(ed.elemento()->negrita);
             EXPECT_EQ(ed.elemento()->alineacion, tickets::Alineacion::Derecha);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionPlantilla ed(ticket());
        const QByteArray original = tickets::escribirPlantilla(ed.plantilla());
        ed.seleccionar(buscar(ed, Banda::Tipo::Titulo, c.elegido));
        ASSERT_TRUE(ed.seleccion().valida());
        c.editar(ed);
        c.comprobar(ed);
        EXPECT_TRUE(ed.modificado());
        const QByteArray editado = tickets::escribirPlantilla(ed.plantilla());
        // What the designer saves reads back as the same template.
        EXPECT_EQ(tickets::escribirPlantilla(tickets::leerPlantilla(editado)), editado);

        while (ed.deshacer()) {
        }
        EXPECT_EQ(tickets::escribirPlantilla(ed.plantilla()), original);
        EXPECT_FALSE(ed.modificado());
        while (ed.rehacer()) {
        }
        EXPECT_EQ(tickets::escribirPlantilla(ed.plantilla()), editado);
    }
}

// A drag is many small moves and one undo step; a change to the same values is none.
TEST(TemplateEditing, GesturesAreOneStep) {
    EdicionPlantilla ed(ticket());
    ed.seleccionar(buscar(ed, Banda::Tipo::Titulo, kBarras));
    const double x0 = ed.elemento()->x;
    ed.iniciarGesto();
    for (int i = 0; i < 10; ++i)
        ed.mover(0.5, 0);
    ed.terminarGesto();
    EXPECT_DOUBLE_EQ(ed.elemento()->x, x0 + 5);
    ed.mover(1, 0);
    ed.cambiar(*ed.elemento()); // nothing changes: no step
    ASSERT_TRUE(ed.deshacer());
    EXPECT_DOUBLE_EQ(ed.elemento()->x, x0 + 5);
    ASSERT_TRUE(ed.deshacer());
    EXPECT_DOUBLE_EQ(ed.elemento()->x, x0);
    EXPECT_FALSE(ed.deshacer());
    EXPECT_FALSE(ed.modificado());

    // A new edit after undoing drops what could be redone.
    ed.mover(2, 0);
    EXPECT_FALSE(ed.puedeRehacer());
}

// Finding items under a point of the view: inside, near a thin line, and the resize handle.
TEST(TemplateEditing, HitTesting) {
    EdicionPlantilla ed(ticket());
    const Seleccion caption = buscar(ed, Banda::Tipo::Titulo, kCaption);
    const QRectF r = ed.rect(caption);
    EXPECT_EQ(ed.elementoEn(r.center()), caption);
    // The title band's closing line is 0 mm high: a finger 2 mm off still gets it.
    const auto& titulo = ed.plantilla().bandas[0].elementos;
    int linea = -1;
    for (int i = 0; i < int(titulo.size()); ++i)
        if (titulo[size_t(i)].tipo == Elemento::Tipo::Linea)
            linea = i;
    ASSERT_GE(linea, 0);
    const QRectF rl = ed.rect({0, linea});
    EXPECT_FALSE(ed.elementoEn(rl.center() + QPointF(0, 2)).valida());
    EXPECT_EQ(ed.elementoEn(rl.center() + QPointF(0, 2), 3), (Seleccion{0, linea}));
    // Band strips and areas follow each other without gaps.
    EXPECT_EQ(ed.bandaEn(0), 0);
    EXPECT_EQ(ed.bandaEn(ed.arribaBanda(1) - 1), 1);
    EXPECT_EQ(ed.bandaEn(ed.altoTotal() + 1), -1);
    // An empty band still shows room to drop items into.
    EXPECT_GE(ed.altoBanda(banda(ed, Banda::Tipo::Detalle)), EdicionPlantilla::kAltoMinimoBanda);

    ed.seleccionar(caption);
    EXPECT_TRUE(ed.enAsa(r.bottomRight() + QPointF(1, -1), 2));
    EXPECT_FALSE(ed.enAsa(r.topLeft(), 2));
}

} // namespace
