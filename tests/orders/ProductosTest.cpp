// Folder buttons in both button modes and the key lookup with its not-found cases.
#include "orders/OrdersFixture.h"

using namespace ordtest;
using orders::ResultadoProducto;

namespace {

QStringList buttons(Station& s) {
    QStringList out;
    for (const orders::Producto& p : s.core->productos().filas())
        out << p.boton;
    return out;
}

QList<int> articles(Station& s) {
    QList<int> out;
    for (const orders::Producto& p : s.core->productos().filas())
        out << p.articuloId;
    return out;
}

} // namespace

// Buttons show names, ordered by name; retired and priceless articles get none.
TEST(Products, FolderButtonsByName) {
    Station s({.botonesConClave = false});
    s.core->productos().CargarArticulos(kFolderTodo);
    EXPECT_EQ(buttons(s), (QStringList{"OV Café", "OV Doble", "OV Galleta", "OV Gemelo A", "OV Gemelo B",
                                       "OV Pan", "OV Paquete", "OV Sin rol"}));
    const orders::Producto& cafe = s.core->productos().at(0);
    EXPECT_EQ(cafe.articuloId, kCafe);
    EXPECT_EQ(cafe.nArticulo, QStringLiteral("OV Café"));
    EXPECT_EQ(cafe.precioConImpto, dec("116"));
    EXPECT_EQ(cafe.precioSinImpto, dec("100"));
    EXPECT_FALSE(cafe.juego());
    EXPECT_TRUE(s.core->productos().at(6).juego());
    EXPECT_EQ(s.core->productos().at(7).clave, QStringLiteral("SINROL")); // a key of any role
    EXPECT_EQ(s.core->productos().actual(), 0);
}

// Mode "C": one button per key of the button key role, ordered by key; an article with two
// such keys gets two, one with none gets none.
TEST(Products, FolderButtonsByKeyOfTheRole) {
    Station s({.botonesConClave = true});
    s.core->productos().CargarArticulos(kFolderTodo);
    EXPECT_EQ(buttons(s), (QStringList{"CAF", "CAFG", "DOBLE", "GAL", "GEMELO", "GEMELO", "PAN", "PAQ"}));
    EXPECT_EQ(articles(s).count(kCafe), 2);
    EXPECT_FALSE(articles(s).contains(kSinRol));
    EXPECT_FALSE(articles(s).contains(kBaja));
    EXPECT_FALSE(articles(s).contains(kGratis));
    EXPECT_EQ(s.core->productos().at(1).clave, QStringLiteral("CAFG"));
}

TEST(Products, AFolderIsFoundByItsName) {
    Station s({.botonesConClave = false});
    s.core->productos().CargarArticulos(kFolderPan);
    EXPECT_EQ(articles(s), QList<int>{kPan});
    s.core->productos().CargarArticulos(QStringLiteral("OV No existe"));
    EXPECT_EQ(s.core->productos().count(), 0);
    EXPECT_EQ(s.core->productos().productoActual(), nullptr);
    ASSERT_TRUE(s.orden().Nuevo());
    EXPECT_EQ(s.core->TocarProducto(0).tipo, ResultadoProducto::Tipo::Nada); // no button there
    EXPECT_EQ(s.orden().numLineas(), 0);
}

// Every case that is not exactly one row is "not found", in both button modes.
TEST(Products, KeyLookupNotFound) {
    const QString keys[] = {
        QStringLiteral("GEMELO"),   // two articles share it
        QStringLiteral("DOBLE"),    // one article, the key under two roles
        QStringLiteral("GRATIS"),   // price zero
        QStringLiteral("BAJA"),     // status 'B'
        QStringLiteral("NOEXISTE"), // nothing
        QStringLiteral(""),         // empty field
        QStringLiteral("caf"),      // keys match exactly
    };
    for (const bool modoC : {false, true}) {
        for (const QString& key : keys) {
            SCOPED_TRACE(testing::Message() << "mode C " << modoC << " key " << key.toStdString());
            Station s({.botonesConClave = modoC});
            ASSERT_TRUE(s.orden().Nuevo());
            const ResultadoProducto r = s.core->BuscarClave(key);
            EXPECT_EQ(r.tipo, ResultadoProducto::Tipo::NoEncontrado);
            EXPECT_EQ(r.aviso.msj, QStringLiteral("La clave escrita no fue encontrada."));
            EXPECT_EQ(r.aviso.captionSi, QStringLiteral("Aceptar"));
            EXPECT_TRUE(r.aviso.captionNo.isEmpty());
            EXPECT_EQ(r.aviso.icon, messages::MessageIcon::Error);
            EXPECT_EQ(s.orden().numLineas(), 0);
        }
    }
}

// The lookup takes keys of every role: an article without a key of the button role has no
// button in mode "C" but is found by its other key.
TEST(Products, KeyLookupFindsKeysOfEveryRole) {
    for (const bool modoC : {false, true}) {
        SCOPED_TRACE(modoC);
        Station s({.botonesConClave = modoC});
        const ResultadoProducto r = s.core->BuscarClave(QStringLiteral("SINROL"));
        EXPECT_EQ(r.tipo, ResultadoProducto::Tipo::Consulta);
        EXPECT_EQ(articles(s), QList<int>{kSinRol}); // the buttons show only what was found
        EXPECT_EQ(s.core->productos().at(0).boton,
                  modoC ? QStringLiteral("SINROL") : QStringLiteral("OV Sin rol"));
    }
}

// The key a line carries: the typed one in mode "C", the article's first key otherwise.
TEST(Products, KeyOfALineAddedByKey) {
    struct Case {
        bool modoC;
        QString typed;
        QString stored;
    };
    const Case cases[] = {
        {true, QStringLiteral("750CAF"), QStringLiteral("750CAF")},
        {false, QStringLiteral("PAN"), QStringLiteral("PAN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Station s({.botonesConClave = c.modoC, .calculaDscto = true});
        ASSERT_TRUE(s.orden().Nuevo());
        const ResultadoProducto r = s.core->BuscarClave(c.typed);
        ASSERT_EQ(r.tipo, ResultadoProducto::Tipo::Agregado);
        ASSERT_EQ(s.orden().numLineas(), 1);
        EXPECT_EQ(s.orden().valor(0, QStringLiteral("CLAVE_ARTICULO")).toString(), c.stored);
        ASSERT_TRUE(r.descuento.has_value()); // computed after the line as well
    }
    // Outside mode "C" the first key of the article, which need not be the typed one.
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_EQ(s.core->BuscarClave(QStringLiteral("750CAF")).tipo, ResultadoProducto::Tipo::Agregado);
    const QVariantList keys = column(
        QStringLiteral("select clave_articulo from claves_articulos where articulo_id = %1").arg(kCafe));
    EXPECT_TRUE(keys.contains(s.orden().valor(0, QStringLiteral("CLAVE_ARTICULO"))));
}

TEST(Products, AButtonTapWithAnOrderOpenAddsALine) {
    Station s({.botonesConClave = true, .calculaDscto = false});
    s.core->productos().CargarArticulos(kFolderTodo);
    ASSERT_TRUE(s.orden().Nuevo());
    const ResultadoProducto r = s.core->TocarProducto(1); // CAFG
    EXPECT_EQ(r.tipo, ResultadoProducto::Tipo::Agregado);
    EXPECT_FALSE(r.descuento.has_value());
    ASSERT_EQ(s.orden().numLineas(), 1);
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("CLAVE_ARTICULO")).toString(), QStringLiteral("CAFG"));
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("NARTICULO")).toString(), QStringLiteral("OV Café"));
}

// The lookup by id takes what the key lookup takes; the list is left alone by Articulo().
TEST(Products, LookupById) {
    struct Case {
        int articulo;
        bool modoC;
        QString boton; // empty: not for sale
    };
    const Case cases[] = {
        {kPan, false, QStringLiteral("OV Pan")},
        {kPan, true, QStringLiteral("PAN")},
        {kSinRol, true, QStringLiteral("SINROL")}, // no key of the button role: any key
        {kBaja, false, {}},
        {kGratis, true, {}},
        {424242, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.articulo << " mode C " << c.modoC);
        Station s({.botonesConClave = c.modoC});
        s.core->productos().CargarArticulos(kFolderPan);
        const std::optional<orders::Producto> p = s.core->productos().Articulo(c.articulo);
        EXPECT_EQ(articles(s), QList<int>{kPan});
        EXPECT_EQ(p.has_value(), !c.boton.isEmpty());
        s.core->productos().CargarArticuloId(c.articulo);
        if (c.boton.isEmpty()) {
            EXPECT_EQ(s.core->productos().count(), 0);
            continue;
        }
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->boton, c.boton);
        ASSERT_EQ(s.core->productos().count(), 1);
        EXPECT_EQ(s.core->productos().actual(), 0);
        EXPECT_EQ(s.core->productos().at(0).boton, c.boton);
    }
    // Prices from the terminal's list, and the kit flag, as the folder buttons carry them.
    Station s;
    s.core->productos().CargarArticulos(kFolderTodo);
    for (const orders::Producto& boton : s.core->productos().filas()) {
        SCOPED_TRACE(boton.articuloId);
        const std::optional<orders::Producto> p = s.core->productos().Articulo(boton.articuloId);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->nArticulo, boton.nArticulo);
        EXPECT_EQ(p->precioConImpto, boton.precioConImpto);
        EXPECT_EQ(p->precioSinImpto, boton.precioSinImpto);
        EXPECT_EQ(p->esJuego, boton.esJuego);
    }
}
