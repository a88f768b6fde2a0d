// The selection dialog worked through its real controls, opened the ways the order screen
// opens it: adding a kit, the quantity commands and the line command "Intercambios".
#include "kits/exchange/DialogoFixture.h"
#include "kits/exchange/IntercambiosOrden.h"
#include "orders/core/Cantidad.h"
#include "orders/core/TomaOrdenes.h"
#include "support/Controles.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>

namespace {

using namespace kittest;

const QString kSeleccion = QStringLiteral("TfrmSeleccionIntercambio");

// The dialog's controls, by the names its users know them by.
template <class T> T* de(const QObject& d, const char* nombre) {
    return zvtest::control<T>(d, QLatin1String(nombre));
}
QAction* accion(const QObject& d, const char* nombre) {
    return de<QAction>(d, nombre);
}
QLabel* etiqueta(const QObject& d, const char* nombre) {
    return de<QLabel>(d, nombre);
}
ui::TileGrid* botones(const QObject& d) {
    return de<ui::TileGrid>(d, "dbBotones");
}

class ExchangeDialog : public Dialogo {};

QStringList ordenada(QStringList l) {
    l.sort();
    return l;
}

Aviso avisoFaltan() {
    return {
        QStringLiteral("No ha seleccionado los suficientes artículos para el intercambio.\n¿Confirma Salir?"),
        QStringLiteral("Si"), QStringLiteral("No"), 1};
}
Aviso avisoExcede() {
    return {QStringLiteral("Por favor elimine intercambios, excede de la cantidad autorizada"),
            QStringLiteral("Aceptar"), QString(), 0};
}
Aviso avisoSuficientes() {
    return {QStringLiteral("Ya ha seleccionado los intercambio suficientes."), QStringLiteral("Aceptar"),
            QString(), 1};
}

// Adding K, exchanging one B for X in the dialog, then "Mas Uno", through the working order
// with the kit hook set as the order screen sets it.
TEST_F(ExchangeDialog, WorkedExampleAddExchangeAndOneMore) {
    orders::TomaOrdenes toma(*c.db, *c.tr);
    toma.estacion().terminalId = 1;
    toma.estacion().modoBotones = QStringLiteral("N");
    orders::OrdenTrabajo& orden = toma.orden();
    orden.setValidarIntercambio([this](int IbDetalle, int articuloId, double tUniTot, bool Boton) {
        kits::ValidarIntercambio(*c.db, *c.tr, frm, IbDetalle, articuloId, tUniTot, Boton, false);
    });
    ASSERT_TRUE(orden.Nuevo());
    orders::Producto k;
    k.articuloId = kKit;
    k.boton = k.nArticulo = QStringLiteral("KT Paquete");
    k.clave = QStringLiteral("KTPAQ");
    k.precioConImpto = db::Decimal::fromInt(174);
    k.precioSinImpto = db::Decimal::fromInt(150);
    k.precioCImpto = 174;
    k.precioSImpto = 150;
    k.esJuego = QStringLiteral("S");
    ASSERT_TRUE(orden.AgregarPartida(k));
    EXPECT_TRUE(ui::shownModals().isEmpty());
    ASSERT_EQ(orden.numLineas(), 1);
    const int det = orden.idLinea(0);
    EXPECT_EQ(orden.valor(0, QStringLiteral("ROL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}, {{kB, kB}, 2}}));

    QString origen, titulo;
    QStringList antes, despues;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        origen = etiqueta(d, "lblOrigen")->text();
        titulo = etiqueta(d, "lblUnidades")->text();
        antes = lista();
        elige(kB);
        menu(accion(d, "MenosUno1"));
        toca(0); // "KT Agua mineral"
        despues = lista();
        aceptar();
    });
    kits::Intercambios(*c.db, *c.tr, frm, mensaje, det, kKit,
                       orden.valor(0, QStringLiteral("UNIDADES")).toDouble(),
                       orden.valor(0, QStringLiteral("ROL")).toString());
    EXPECT_EQ(ui::shownModals(), QStringList{kSeleccion}) << "A has no substitutes: no dialog for it";
    EXPECT_EQ(origen, QStringLiteral("Artículo Origen: KT Refresco"));
    EXPECT_EQ(titulo, QStringLiteral("Seleccione 2 unidades."));
    EXPECT_EQ(antes, QStringList{QStringLiteral("KT Refresco=2")});
    EXPECT_EQ(ordenada(despues),
              (QStringList{QStringLiteral("KT Agua mineral=1"), QStringLiteral("KT Refresco=1")}));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}, {{kB, kB}, 1}, {{kB, kX}, 1}}));

    orden.setActual(0);
    ASSERT_TRUE(orden.MasUno());
    EXPECT_EQ(ui::shownModals().size(), 1) << "\"Mas Uno\" does not force the dialog";
    EXPECT_EQ(orden.valor(orden.actual(), QStringLiteral("UNIDADES")).toDouble(), 2);
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 2}, {{kB, kB}, 3}, {{kB, kX}, 1}}));
}

struct CasoApertura {
    const char* nombre;
    int kit;
    bool intercambioAuto;
    bool boton;
    std::set<int> conDialogo; // components whose dialog opens
    Renglones despues;
};

class DialogOpening : public Dialogo, public ::testing::WithParamInterface<CasoApertura> {};

// The dialog opens once per component with substitutes in this kit, in the order of the
// component rows; the others get their base row silently. Each dialog here takes one unit of
// the first substitute.
TEST_P(DialogOpening, OncePerComponentWithSubstitutes) {
    const CasoApertura& caso = GetParam();
    const int det = lineaKit(c, caso.kit, 1);
    std::vector<int> esperados;
    for (int comp : componentes(c, caso.kit))
        if (caso.conDialogo.count(comp))
            esperados.push_back(comp);

    std::vector<int> abiertos;
    for (size_t i = 0; i < esperados.size(); ++i)
        enDialogo([&](TfrmSeleccionIntercambio& d) {
            abiertos.push_back(d.seleccion().componente());
            toca(0);
            aceptar();
        });
    kits::ValidarIntercambio(*c.db, *c.tr, frm, det, caso.kit, 1, caso.boton, caso.intercambioAuto);
    EXPECT_EQ(abiertos, esperados);
    EXPECT_EQ(renglones(c, det), caso.despues);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, DialogOpening,
    ::testing::Values(CasoApertura{"AutomaticExchange",
                                   kKit3,
                                   true,
                                   false,
                                   {kC1, kC3},
                                   {{{kC1, kZ}, 1}, {{kC2, kC2}, 1}, {{kC3, kX}, 1}}},
                      CasoApertura{"AutomaticExchangeOff",
                                   kKit3,
                                   false,
                                   false,
                                   {},
                                   {{{kC1, kC1}, 1}, {{kC2, kC2}, 1}, {{kC3, kC3}, 1}}},
                      CasoApertura{"ButtonForcesIt",
                                   kKit3,
                                   false,
                                   true,
                                   {kC1, kC3},
                                   {{{kC1, kZ}, 1}, {{kC2, kC2}, 1}, {{kC3, kX}, 1}}},
                      // B has substitutes in K, none in K2: Boton there is like no Boton.
                      CasoApertura{"SubstitutesBelongToTheirKit", kKit2, true, true, {}, {{{kB, kB}, 1}}}),
    [](const auto& p) { return std::string(p.param.nombre); });

// "Inicializar" removes every row of the component, the base row too; closing short asks, "No"
// stays, "Si" puts the shortfall into one new base row.
TEST_F(ExchangeDialog, InicializarThenClosingShort) {
    const int det = lineaKit(c, kKit, 1);
    ponRenglon(c, det, kA, kA, 1);
    ponRenglon(c, det, kB, kB, 1);
    ponRenglon(c, det, kB, kX, 1, QStringLiteral("bien frío"));
    bool abiertoTrasNo = false;
    int filasTrasInicializar = -1;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        inicializar();
        filasTrasInicializar = de<QTableView>(d, "dbIntercambios")->model()->rowCount();
        responde(1);
        aceptar();
        abiertoTrasNo = d.isVisible();
        responde(0);
        aceptar();
    });
    kits::ValidarIntercambio(*c.db, *c.tr, frm, det, kKit, 1, true, false);
    EXPECT_EQ(filasTrasInicializar, 0);
    EXPECT_TRUE(abiertoTrasNo);
    EXPECT_EQ(avisos, (std::vector<Aviso>{avisoFaltan(), avisoFaltan()}));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}, {{kB, kB}, 2}}));
    EXPECT_TRUE(kittest::nota(c, det, kB, kB).isNull());
}

TEST_F(ExchangeDialog, ShortfallGoesIntoTheListedBaseRow) {
    const int det = lineaKit(c, kKit, 2); // B needs 4
    ponRenglon(c, det, kB, kB, 1);
    ponRenglon(c, det, kB, kY, 1);
    enDialogo([&](TfrmSeleccionIntercambio&) {
        responde(0);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 2));
    EXPECT_EQ(avisos, std::vector<Aviso>{avisoFaltan()});
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kB}, 3}, {{kB, kY}, 1}}));
}

// Two units wanted: two taps fill them, a third is refused, and so is "Mas Uno" on a row.
TEST_F(ExchangeDialog, AddingBeyondTheRequiredUnitsIsRefused) {
    const int det = lineaKit(c, kKit, 1);
    QStringList mostrada;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        toca(0);
        toca(0);
        responde(0);
        toca(1);
        elige(kX);
        responde(0);
        menu(accion(d, "MasUno1"));
        mostrada = lista();
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1));
    EXPECT_EQ(avisos, (std::vector<Aviso>{avisoSuficientes(), avisoSuficientes()}));
    EXPECT_EQ(mostrada, QStringList{QStringLiteral("KT Agua mineral=2")});
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kX}, 2}}));
}

// Half a unit left: a whole one is refused with what remains, written with the system's
// decimal separator, and the keypad is asked until the number fits.
TEST_F(ExchangeDialog, AddingMoreThanRemainsAsksAgainUntilItFits) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const int det = lineaKit(c, kKit, 1.25); // B needs 2.5
    QString titulo;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        titulo = etiqueta(d, "lblUnidades")->text();
        toca(0);
        toca(0);
        responde(0);
        teclea(QStringLiteral("2"));
        responde(0);
        teclea(QStringLiteral(".5"));
        toca(1);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1.25));
    EXPECT_EQ(titulo, QStringLiteral("Seleccione 2,5 unidades."));
    const Aviso resta{QStringLiteral("Solo resta intercambiar 0,5"), QStringLiteral("Aceptar"), QString(), 1};
    EXPECT_EQ(avisos, (std::vector<Aviso>{resta, resta}));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kX}, 2}, {{kB, kY}, 0.5}}));
}

// "Cantidad" sets the selected row aside when it computes the room; "Menos Uno" at one unit
// removes the row; notes go on and off the selected row.
TEST_F(ExchangeDialog, ListMenuOnTheSelectedRow) {
    const int det = lineaKit(c, kKit, 1.5); // B needs 3
    ponRenglon(c, det, kB, kB, 1);
    ponRenglon(c, det, kB, kX, 1);
    QStringList conNota, sinNota, trasMenos;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        elige(kX);
        teclea(QStringLiteral("2"));
        menu(accion(d, "Cantidad1")); // room 3 - 1 = 2: accepted
        elige(kX);
        teclea(QStringLiteral("3"));
        responde(0);
        menu(accion(d, "Cantidad1")); // refused
        escribeNota(QStringLiteral("sin gas"));
        menu(accion(d, "Nota1"));
        conNota = ordenada(lista());
        menu(accion(d, "QuitarNota1"));
        sinNota = ordenada(lista());
        elige(kB);
        menu(accion(d, "MenosUno1"));
        trasMenos = lista();
        elige(kX);
        menu(accion(d, "MasUno1"));
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1.5));
    const Aviso mayor{QStringLiteral("La unidades indicadas son mayores a las pendientes por intercambiar.\n"
                                     "Puede ingresar 2"),
                      QStringLiteral("Aceptar"), QString(), 1};
    EXPECT_EQ(avisos, std::vector<Aviso>{mayor});
    EXPECT_EQ(conNota, (QStringList{QStringLiteral("KT Agua mineral=2 *"), QStringLiteral("KT Refresco=1")}));
    EXPECT_EQ(sinNota, (QStringList{QStringLiteral("KT Agua mineral=2"), QStringLiteral("KT Refresco=1")}));
    EXPECT_EQ(trasMenos, QStringList{QStringLiteral("KT Agua mineral=2")});
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kX}, 3}}));
    EXPECT_TRUE(kittest::nota(c, det, kB, kX).isNull());
}

// "Cantidad" of the list refuses, with the quantity message, a quantity that five decimals would
// store as 0 units; the row keeps its units. The smallest stored fraction is accepted.
TEST_F(ExchangeDialog, QuantitiesStoredAsZeroAreRefused) {
    struct Caso {
        const char* tecleado;
        double guardado; // < 0: refused
    };
    const Caso casos[] = {{"0.000001", -1}, {"0.0000049", -1}, {"0.00001", 0.00001}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        const int det = lineaKit(c, kKit, 1); // B needs 2
        ponRenglon(c, det, kB, kX, 1);
        QString rechazo;
        enDialogo([&](TfrmSeleccionIntercambio& d) {
            elige(kX);
            teclea(QString::fromLatin1(caso.tecleado));
            try {
                menu(accion(d, "Cantidad1"));
            } catch (const orders::CantidadInvalida& e) {
                rechazo = e.mensaje();
            }
            responde(0); // short of 2: "Si", the rest goes to the base row
            aceptar();
        });
        ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1));
        if (caso.guardado < 0) {
            EXPECT_EQ(rechazo, QStringLiteral("La cantidad escrita no es un número válido."));
            EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kB}, 1}, {{kB, kX}, 1}}));
        } else {
            EXPECT_TRUE(rechazo.isEmpty());
            Renglones r = renglones(c, det);
            ASSERT_EQ(r.size(), 2u);
            const double exchange = r[std::make_pair(kB, kX)];
            const double base = r[std::make_pair(kB, kB)];
            EXPECT_NEAR(exchange, caso.guardado, 1e-9);
            EXPECT_NEAR(base, 2 - caso.guardado, 1e-9);
        }
        avisos.clear();
    }
}

TEST_F(ExchangeDialog, MenuDoesNothingOnAnEmptyList) {
    const int det = lineaKit(c, kKit, 1);
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        for (const char* a : {"MasUno1", "MenosUno1", "Cantidad1", "Nota1", "QuitarNota1"})
            menu(accion(d, a));
        toca(0);
        toca(1);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kX}, 1}, {{kB, kY}, 1}}));
}

// Lowering a kit line below what its exchanges hold: no negative base row; the dialog opens for
// that component, refuses to close above the required units, and the user gives units up.
TEST_F(ExchangeDialog, LoweredKitLineLetsTheUserResolveTheExcess) {
    const int det = lineaKit(c, kKit, 1);
    ponRenglon(c, det, kA, kA, 3);
    ponRenglon(c, det, kB, kB, 2);
    ponRenglon(c, det, kB, kX, 4);
    QString titulo;
    bool abiertoTrasExceso = false;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        titulo = etiqueta(d, "lblUnidades")->text();
        responde(0);
        aceptar();
        abiertoTrasExceso = d.isVisible();
        elige(kB);
        menu(accion(d, "MenosUno1"));
        menu(accion(d, "MenosUno1")); // the base row goes
        elige(kX);
        menu(accion(d, "MenosUno1"));
        menu(accion(d, "MenosUno1"));
        aceptar();
    });
    // "Cantidad" 1 on a line of 3, automatic exchange off: the silent path.
    kits::ValidarIntercambio(*c.db, *c.tr, frm, det, kKit, 1, false, false);
    EXPECT_EQ(ui::shownModals(), (QStringList{kSeleccion, QStringLiteral("TfrmMensaje")}));
    EXPECT_EQ(titulo, QStringLiteral("Seleccione 2 unidades."));
    EXPECT_TRUE(abiertoTrasExceso);
    EXPECT_EQ(avisos, std::vector<Aviso>{avisoExcede()});
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}, {{kB, kX}, 2}}));
}

// The excess stays resolvable when the kit no longer offers the substitute: the dialog opens
// without buttons and the list still works.
TEST_F(ExchangeDialog, ExcessWithoutSubstituteButtonsStillOpensTheDialog) {
    const int det = lineaKit(c, kKit2, 1); // B x1; X is not programmed for K2
    ponRenglon(c, det, kB, kB, 0);
    ponRenglon(c, det, kB, kX, 3);
    int cuantos = -1;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        cuantos = botones(d)->count();
        inicializar();
        responde(0);
        aceptar();
    });
    kits::ValidarIntercambio(*c.db, *c.tr, frm, det, kKit2, 1, true, false);
    EXPECT_EQ(cuantos, 0);
    EXPECT_EQ(avisos, std::vector<Aviso>{avisoFaltan()});
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kB}, 1}}));
}

// Key mode: X shows both keys of the button role, and both add to X's one row.
TEST_F(ExchangeDialog, KeyButtonsOfOneArticleShareItsRow) {
    frm.setBotones(QStringLiteral("C"), kRolBoton);
    const int det = lineaKit(c, kKit, 1);
    QStringList textos;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        for (int i = 0; i < botones(d)->count(); ++i)
            textos << botones(d)->tileText(i);
        toca(0);
        toca(1);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1));
    EXPECT_EQ(textos, (QStringList{QStringLiteral("XA1"), QStringLiteral("XB2")}));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kB, kX}, 2}}));
}

// No button of the key role: nothing is shown and the caller writes the base row.
TEST_F(ExchangeDialog, NoButtonOfTheKeyRoleShowsNothing) {
    frm.setBotones(QStringLiteral("C"), kRolOtro);
    const int det = lineaKit(c, kKit3, 1);
    EXPECT_FALSE(frm.CargarIntercambios(kKit3, kC1, det, 1, 1));
    kits::ValidarIntercambio(*c.db, *c.tr, frm, det, kKit3, 1, true, false);
    EXPECT_TRUE(ui::shownModals().isEmpty());
    EXPECT_EQ(renglones(c, det), (Renglones{{{kC1, kC1}, 1}, {{kC2, kC2}, 1}, {{kC3, kC3}, 1}}));
}

// Thirty substitutes: 4 x 6 buttons at a time, the page buttons move through the rest.
TEST_F(ExchangeDialog, ButtonsBeyondOnePageArePaged) {
    const int det = lineaKit(c, kKitMuchos, 1);
    struct Vista {
        bool arriba, abajo, arribaActivo, abajoActivo;
        int valor;
    };
    Vista inicio{}, abajo{};
    QSize tile, grid;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        QScrollBar* bar = botones(d)->verticalScrollBar();
        tile = botones(d)->tile(0)->size();
        grid = botones(d)->viewport()->size();
        const QPushButton* subir = de<QPushButton>(d, "btnArriba");
        QPushButton* bajar = de<QPushButton>(d, "btnAbajo");
        inicio = {subir->isVisible(), bajar->isVisible(), subir->isEnabled(), bajar->isEnabled(),
                  bar->value()};
        QTest::mouseClick(bajar, Qt::LeftButton);
        abajo = {subir->isVisible(), bajar->isVisible(), subir->isEnabled(), bajar->isEnabled(),
                 bar->value()};
        toca(29);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKitMuchos, kD, det, 1, 1));
    EXPECT_EQ(botones(frm)->count(), 30);
    EXPECT_EQ(tile.width(), grid.width() / 4);
    EXPECT_EQ(tile.height(), grid.height() / 6);
    EXPECT_TRUE(inicio.arriba && inicio.abajo);
    EXPECT_FALSE(inicio.arribaActivo);
    EXPECT_TRUE(inicio.abajoActivo);
    EXPECT_EQ(inicio.valor, 0);
    EXPECT_GT(abajo.valor, 0);
    EXPECT_TRUE(abajo.arribaActivo);
    EXPECT_GE(tile.height(), 48);
    EXPECT_EQ(renglones(c, det), (Renglones{{{kD, kPrimerSustitutoD + 29}, 1}}));
}

TEST_F(ExchangeDialog, OnePageHidesThePageButtons) {
    const int det = lineaKit(c, kKit, 1);
    bool paginas = true;
    enDialogo([&](TfrmSeleccionIntercambio& d) {
        paginas = de<QPushButton>(d, "btnArriba")->isVisible() || de<QPushButton>(d, "btnAbajo")->isVisible();
        toca(0);
        toca(0);
        aceptar();
    });
    ASSERT_TRUE(frm.CargarIntercambios(kKit, kB, det, 2, 1));
    EXPECT_FALSE(paginas);
}

TEST_F(ExchangeDialog, IntercambiosOnALineThatIsNotAKit) {
    const int det = lineaKit(c, kKit, 1);
    responde(0);
    kits::Intercambios(*c.db, *c.tr, frm, mensaje, det, kNoJuego, 1, QStringLiteral("N"));
    EXPECT_EQ(avisos, (std::vector<Aviso>{{QStringLiteral("Solo esta disponible en artículos tipo juego con "
                                                          "intercambios declarados."),
                                           QStringLiteral("Aceptar"), QString(), 3}}));
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmMensaje")});
    EXPECT_EQ(cuentaRenglones(c, det), 0);
}

} // namespace
