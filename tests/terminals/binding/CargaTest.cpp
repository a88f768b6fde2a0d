// Loading a terminal: the remembered one, the station values and settings it gives, and the
// questions when it is not available.
#include "BindingFixture.h"

#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QColor>
#include <QPushButton>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

using namespace bindtest;
using zvtest::answerMessage;

namespace {

class TerminalLoading : public zvtest::ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        sitio = std::make_unique<Sitio>(QStringLiteral("binding-carga"));
    }
    // The assignment goes in as written and the key is quoted. For example config("BOTONES",
    // "VALOR_CHR = 'C', VALOR_INT = 5") runs "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'C',
    // VALOR_INT = 5 where CONFIGURACION = 'BOTONES'".
    void config(const char* clave, const QString& asignacion) {
        sitio->exec(QStringLiteral("update ZORVAN_OVT_CONFIG set %1 where CONFIGURACION = '%2'")
                        .arg(asignacion, QLatin1String(clave)));
    }
    std::unique_ptr<Sitio> sitio;
};

TEST_F(TerminalLoading, RememberedFreeTerminalLoadsWithoutScreenWithItsValues) {
    // Every setting is written before the station exists, so the single load below must pick all
    // of them up.
    config("BOTONES", QStringLiteral("VALOR_CHR = 'C', VALOR_INT = 5"));
    config("VISTA_PREVIA_TK", QStringLiteral("VALOR_CHR = 'S'"));
    config("MOSTRAR_COMPONENTES", QStringLiteral("VALOR_CHR = 'S'"));
    config("INTERCAMBIO_AUTO", QStringLiteral("VALOR_CHR = 'N'"));
    config("MOSTRAR_DIALOGO_PRINT", QStringLiteral("VALOR_CHR = 'S'"));
    config("CALC_DSCTOS", QStringLiteral("VALOR_CHR = 's'")); // only an upper-case S is yes
    config("COLOR_SELECCION", QStringLiteral("VALOR_STR = 'clRed'"));
    // Terminal B is remembered, and the load is given that id, so no selection screen or question
    // should appear.
    base::ConfigIni().setTerminalId(sitio->idB);
    Estacion e(sitio->ruta);
    // What the main window receives: the station's state, as the last binding step left it.
    terminals::Puesto p;
    int avisos = 0;
    // The callback counts how often it is told and keeps the last state, which is what the
    // assertions check.
    e.vinculo->alCargar([&](const terminals::Puesto& x) {
        ++avisos;
        p = x;
    });

    e.vinculo->CargaTerminal(base::ConfigIni().terminalId(), false);

    EXPECT_TRUE(ui::shownModals().isEmpty());
    EXPECT_EQ(sitio->estatus(sitio->idB), QStringLiteral("L"));
    EXPECT_EQ(base::ConfigIni().terminalId(), sitio->idB);
    // One call reports the terminal row and a second one reports the settings.
    EXPECT_EQ(avisos, 2) << "once with the row, once with the settings";

    const int eventual = sitio
                             ->valor(QStringLiteral("select VALOR from REGISTRY where NOMBRE = "
                                                    "'CLIENTE_EVENTUAL_PV_ID'"))
                             .toInt();
    // The registry row must hold a real id; otherwise a customer id of 0 on the station would also
    // pass the next two checks.
    ASSERT_NE(eventual, 0);
    EXPECT_EQ(p.idTerminal, sitio->idB);
    EXPECT_EQ(p.idCaja, sitio->idCaja(kCajaB));
    EXPECT_EQ(
        p.idAlmacen,
        sitio->valor(QStringLiteral("select ALMACEN_ID from CAJAS where NOMBRE = '%1'").arg(kCajaB)).toInt());
    EXPECT_EQ(
        p.idCajero,
        sitio->valor(QStringLiteral("select CAJERO_ID from CAJEROS where NOMBRE = '%1'").arg(sitio->cajero))
            .toInt());
    EXPECT_EQ(p.idListaPrecios,
              sitio
                  ->valor(QStringLiteral("select PRECIO_EMPRESA_ID from PRECIOS_EMPRESA where "
                                         "NOMBRE = '%1'")
                              .arg(sitio->lista))
                  .toInt());
    EXPECT_EQ(p.idCliente, eventual);
    EXPECT_EQ(p.idClienteEventual, eventual);
    // B was the third register made, so n was 3: printer "IMPRESORA 3" and n + 1 = 4 copies.
    EXPECT_EQ(p.nomImpresora, QStringLiteral("IMPRESORA 3"));
    EXPECT_EQ(p.numCopias, 4);
    EXPECT_EQ(p.panelTerminal(), QStringLiteral("Terminal: ") + kCajaB);
    EXPECT_EQ(p.panelCajero(), QStringLiteral("Cajero: ") + sitio->cajero);
    EXPECT_EQ(p.panelListaPrecios(), QStringLiteral("Lista Precios: ") + sitio->lista);
    const terminals::Puesto& x = e.vinculo->puesto();
    // These are the panel sizes Sitio gave every terminal: 2×6 folders and 4×5 products.
    EXPECT_EQ((std::array{x.panelFldrFila, x.panelFldrColumna, x.panelProdFila, x.panelProdColumna}),
              (std::array{2, 6, 4, 5}));

    EXPECT_EQ(p.modoBotones, QStringLiteral("C"));
    EXPECT_EQ(p.rolClaveBoton, 5);
    EXPECT_TRUE(p.vistaPreviaTK);
    EXPECT_TRUE(p.incluirComponente);
    EXPECT_FALSE(p.intercambioAuto);
    EXPECT_TRUE(p.mostrarDialogPrint);
    // The stored value is a lower-case 's', so the flag stays false.
    EXPECT_FALSE(p.calculaDscto);
    // The name "clRed" has to come out as pure red.
    EXPECT_EQ(p.colorSeleccion, QColor(255, 0, 0));
    EXPECT_EQ(x.estacion().precioEmpresaId, p.idListaPrecios);
}

TEST_F(TerminalLoading, SettingsAreReadAtEveryLoadAndTheKeyRoleOnlyInModeC) {
    struct Paso {
        // Each row is a step: the BOTONES and COLOR_SELECCION values to write, then the mode, the
        // key role and the colour expected after the load.
        const char* botones;
        const char* color;
        const char* modo;
        int rol;
        QColor esperado;
    };
    // Each load follows the one before on the same station.
    const Paso pasos[] = {
        {"VALOR_CHR = 'C', VALOR_INT = 5", "$000080FF", "C", 5, QColor(255, 128, 0)},
        {"VALOR_CHR = 'N', VALOR_INT = 9", "clRed", "N", 5, QColor(255, 0, 0)},
        {"VALOR_CHR = 'C', VALOR_INT = 7", "no es color", "C", 7, QColor(255, 0, 0)},
    };
    base::ConfigIni().setTerminalId(sitio->idA);
    Estacion e(sitio->ruta);
    // The settings are rewritten and the same station loads again. In step 2 the mode is 'N' and
    // the role stays 5 from step 1 although 9 is stored. In step 3 the colour text is not a
    // colour, and the red from step 2 remains.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.botones);
        config("BOTONES", QLatin1String(p.botones));
        config("COLOR_SELECCION", QStringLiteral("VALOR_STR = '%1'").arg(QLatin1String(p.color)));
        e.vinculo->CargaTerminal(sitio->idA, false);
        EXPECT_EQ(e.vinculo->puesto().modoBotones, QLatin1String(p.modo));
        EXPECT_EQ(e.vinculo->puesto().rolClaveBoton, p.rol);
        EXPECT_EQ(e.vinculo->puesto().colorSeleccion, p.esperado);
    }
}

TEST_F(TerminalLoading, UnavailableRememberedTerminalAsksUpToThreeTimesThenTheList) {
    // The texts are compared exactly, including the double space after "está".
    const QString pregunta =
        QStringLiteral("La terminal seleccionada no está  disponible.\n¿Quiere seleccionar una distinta?");
    const QString tres = QStringLiteral("Ha reintentado en tres ocasiones.\nSeleccione una caja distinta.");
    struct Caso {
        // Each case breaks terminal A in one way, then gives the message answers in order, the
        // texts expected for them, and A's status at the end.
        const char* nombre;
        QString daño; // makes A unavailable
        QStringList respuestas;
        QStringList textos;
        bool lista;    // the selection screen follows
        bool ocupadaA; // status A ends with ('U' when another station holds it)
    };
    const QString cajero = QStringLiteral("update ZORVAN_OVT_TERMINALES set CAJERO = 'NADIE' where "
                                          "ZORVAN_OVT_TERMINAL_ID = %1");
    const QString ocupada = QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where "
                                           "ZORVAN_OVT_TERMINAL_ID = %1");
    // In case one A names a cashier that does not exist: three "No" answers lead to the
    // three-attempts notice and then to the list. In case two A is in use, and one "Si" goes
    // straight to the list.
    const Caso casos[] = {
        {"cashier that no longer exists, three No",
         cajero,
         {"No", "No", "No", "Aceptar"},
         {pregunta, pregunta, pregunta, tres},
         true,
         false},
        {"in use by another station, Si", ocupada, {"Si"}, {pregunta}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each pass queues its own answers, so the ones left over from the previous case are
        // dropped first.
        ui::clearResponders();
        // Every terminal becomes free again with the real cashier, which undoes the previous
        // case's damage and its taking of B.
        sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'L', CAJERO = '%1'")
                        .arg(sitio->cajero));
        sitio->exec(c.daño.arg(sitio->idA));
        base::ConfigIni().setTerminalId(sitio->idA);
        Estacion e(sitio->ruta);
        QStringList textos;
        for (const QString& r : c.respuestas)
            answerMessage(r, &textos);
        // It starts true, so only a box that really opened unticked can make it false.
        bool recordar = true;
        QStringList lista;
        responderSelCaja({kCajaB, false, &lista, &recordar, {}});

        e.vinculo->CargaTerminal(sitio->idA, false);

        EXPECT_EQ(textos, c.textos);
        EXPECT_FALSE(recordar) << "the remembered id was cleared before the list";
        EXPECT_FALSE(lista.isEmpty());
        EXPECT_EQ(e.vinculo->puesto().idTerminal, sitio->idB);
        EXPECT_EQ(sitio->estatus(sitio->idB), QStringLiteral("U"));
        // In case two A was marked in use by another station and must not be freed. In case one A
        // was never taken and stays 'L'.
        EXPECT_EQ(sitio->estatus(sitio->idA), c.ocupadaA ? QStringLiteral("U") : QStringLiteral("L"))
            << "a terminal this station did not take is left as it is";
        EXPECT_EQ(base::ConfigIni().terminalId(), 0);
    }
}

// A starts in use. The handler frees it while the question is on screen and then answers No.
TEST_F(TerminalLoading, AnsweringNoDoesNotTryTheSameTerminalAgain) {
    sitio->exec(
        QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = %1")
            .arg(sitio->idA));
    Estacion e(sitio->ruta);
    zvtest::responder([&](QDialog& d) {
        // The other station gives A back while the question is up.
        sitio->exec(
            QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'L' where ZORVAN_OVT_TERMINAL_ID = %1")
                .arg(sitio->idA));
        QTest::mouseClick(zvtest::hijo<QPushButton>(d, "pbtnNo"), Qt::LeftButton);
    });

    e.vinculo->CargaTerminal(sitio->idA, false);

    // After the No no selection screen appears; the only modal was the message. The station still
    // reports A's id, and A keeps the 'L' the other station left.
    EXPECT_EQ(e.vinculo->puesto().idTerminal, sitio->idA);
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmMensaje")});
    EXPECT_EQ(sitio->estatus(sitio->idA), QStringLiteral("L"));
}

} // namespace
