// The terminal selection screen: the free list, "Recordar", marking in use, a terminal taken
// meanwhile by another station, no free terminal and the recovery, the release after a failed load.
#include "BindingFixture.h"

#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/ProgramEnd.h"
#include "support/Controles.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace bindtest;
using zvtest::answerMessage;

namespace {

// Each test gets a new site and one station built on it; tests that need a fresh station for every
// case build their own on top of these.
class TerminalChoice : public zvtest::ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        sitio = std::make_unique<Sitio>(QStringLiteral("binding-sel"));
        est = std::make_unique<Estacion>(sitio->ruta);
    }
    // The station is dropped only after the base tear-down has run.
    void TearDown() override {
        ScriptedTest::TearDown();
        est.reset();
    }
    std::unique_ptr<Sitio> sitio;
    std::unique_ptr<Estacion> est;
};

TEST_F(TerminalChoice, FreeTerminalsByRegisterChoiceMarkedInUseRememberedPerCheckBox) {
    // Per case: whether A is remembered before the screen opens, whether "Recordar" is tapped, the
    // box state expected on opening, and whether B ends up remembered.
    struct Caso {
        const char* nombre;
        bool iniAntes; // a terminal remembered before the screen opens
        bool tocar;
        bool marcadaAlAbrir;
        bool recordada;
    };
    const Caso casos[] = {
        {"nothing remembered, box ticked", false, true, false, true},
        {"nothing remembered, box left", false, false, false, false},
        {"one remembered, box left", true, false, true, true},
        {"one remembered, box cleared", true, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All terminals are freed, then C alone is marked in use, so only A and B can be listed.
        // They must come back sorted, although the registers were created C, A, B.
        sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'L'"));
        sitio->exec(
            QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = %1")
                .arg(sitio->idC));
        base::ConfigIni().setTerminalId(c.iniAntes ? sitio->idA : 0);
        Estacion e(sitio->ruta);
        QStringList lista;
        // It starts opposite to the expected value, so a match shows the handler really read the
        // box.
        bool marcada = !c.marcadaAlAbrir;
        responderSelCaja({kCajaB, c.tocar, &lista, &marcada, {}});

        e.vinculo->MostrarSelCaja();

        EXPECT_EQ(lista, (QStringList{kCajaA, kCajaB})) << "only free terminals, by CAJA";
        EXPECT_EQ(marcada, c.marcadaAlAbrir);
        EXPECT_EQ(e.vinculo->puesto().idTerminal, sitio->idB);
        EXPECT_EQ(sitio->estatus(sitio->idB), QStringLiteral("U"));
        EXPECT_EQ(sitio->estatus(sitio->idA), QStringLiteral("L"));
        // For "one remembered, box cleared": the box opens ticked because A was remembered, the
        // tap clears it, and the remembered id ends at 0 instead of B.
        EXPECT_EQ(base::ConfigIni().terminalId(), c.recordada ? sitio->idB : 0);
    }
}

TEST_F(TerminalChoice, RegisterTakenByAnotherStationIsRefusedAndTheListRenewed) {
    QStringList textos, listaTrasAviso;
    bool visibleTrasAviso = false;
    // The selection handler was queued first, so it runs first. The message asked during its first
    // Aceptar is answered by the handler queued below.
    zvtest::responder([&](QDialog& d) {
        auto& f = static_cast<TfrmSelCaja&>(d);
        elegir(f, kCajaA);
        // The other station takes A between the listing and "Aceptar".
        sitio->exec(
            QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = %1")
                .arg(sitio->idA));
        auto* aceptar = zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar"));
        QTest::mouseClick(aceptar, Qt::LeftButton);
        // Read right after the refused Aceptar: the screen must still be open, and its list must
        // have dropped A.
        visibleTrasAviso = f.isVisible();
        listaTrasAviso = listaDe(f);
        elegir(f, kCajaC);
        QTest::mouseClick(aceptar, Qt::LeftButton);
    });
    answerMessage(QStringLiteral("Aceptar"), &textos);

    est->vinculo->MostrarSelCaja();

    EXPECT_EQ(textos, QStringList{QStringLiteral("Está caja ya no esta disponible.")});
    EXPECT_TRUE(visibleTrasAviso);
    // A is now in use, so only B and C are left, in register order.
    EXPECT_EQ(listaTrasAviso, (QStringList{kCajaB, kCajaC}));
    EXPECT_EQ(est->vinculo->puesto().idTerminal, sitio->idC);
    EXPECT_EQ(sitio->estatus(sitio->idC), QStringLiteral("U"));
}

// Every terminal is in use before each case, so the free list is always empty.
TEST_F(TerminalChoice, NoFreeTerminalAsksAgainAndTheRecoveryFreesThemAll) {
    const QString otraVez =
        QStringLiteral("No se encuentran terminales disponibles.\n¿Quiere intentar nuevamente?");
    const QString fallas = QStringLiteral("Ha reintentado en tres ocasiones.\n¿Ha tenido fallas de energía, "
                                          "red o forzó el cierre del sistema?");
    struct Caso {
        const char* nombre;
        QStringList respuestas;
        QStringList textos;
        const char* estatusFinal;
    };
    const Caso casos[] = {
        {"No ends without freeing", {"No"}, {otraVez}, "U"},
        {"three Si, No to the recovery, then Si",
         {"Si", "Si", "Si", "No", "Si", "Si"},
         {otraVez, otraVez, otraVez, fallas, otraVez, fallas},
         "L"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U'"));
        Estacion e(sitio->ruta);
        QStringList textos;
        for (const QString& r : c.respuestas)
            answerMessage(r, &textos);

        EXPECT_THROW(e.vinculo->MostrarSelCaja(), base::ProgramEnd);

        EXPECT_EQ(textos, c.textos);
        for (int id : {sitio->idA, sitio->idB, sitio->idC})
            EXPECT_EQ(sitio->estatus(id), QLatin1String(c.estatusFinal));
        // The list screen must not open in either case, not even after the recovery.
        EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmSelCaja")));
    }
}

// A's price list is changed to a name the ERP no longer has, so A is listed as free but cannot be
// loaded.
TEST_F(TerminalChoice, ChosenTerminalThatCannotLoadIsFreedBeforeTheListReturns) {
    // A's price list no longer matches the ERP: it lists as free but cannot load.
    sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set PRECIO_EMPRESA = 'YA NO EXISTE' where "
                               "ZORVAN_OVT_TERMINAL_ID = %1")
                    .arg(sitio->idA));
    QStringList textos, listaSegunda;
    QString estatusAlVolver;
    // Handlers run in the order queued: first screen picks A with the box tapped, then the
    // question gets "Si", then the second screen handler below.
    responderSelCaja({kCajaA, true, nullptr, nullptr, {}});
    answerMessage(QStringLiteral("Si"), &textos);
    zvtest::responder([&](QDialog& d) {
        auto& f = static_cast<TfrmSelCaja&>(d);
        // A's status is read as the list comes back, to show A was freed before this screen
        // opened.
        estatusAlVolver = sitio->estatus(sitio->idA);
        listaSegunda = listaDe(f);
        elegir(f, kCajaB);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });

    est->vinculo->MostrarSelCaja();

    EXPECT_EQ(textos,
              QStringList{QStringLiteral(
                  "La terminal seleccionada no está  disponible.\n¿Quiere seleccionar una distinta?")});
    EXPECT_EQ(estatusAlVolver, QStringLiteral("L"));
    EXPECT_TRUE(listaSegunda.contains(kCajaA));
    EXPECT_EQ(est->vinculo->puesto().idTerminal, sitio->idB);
    EXPECT_EQ(sitio->estatus(sitio->idA), QStringLiteral("L"));
    EXPECT_EQ(sitio->estatus(sitio->idB), QStringLiteral("U"));
    // The box was tapped on the first screen, but the failed choice still leaves nothing
    // remembered.
    EXPECT_EQ(base::ConfigIni().terminalId(), 0) << "the failed choice is not remembered";
}

TEST_F(TerminalChoice, ClosingWithoutAChoiceEndsTheProgram) {
    // Closing the screen without choosing must end the program and leave all three terminals free.
    zvtest::responder([](QDialog& d) { d.reject(); });
    EXPECT_THROW(est->vinculo->MostrarSelCaja(), base::ProgramEnd);
    for (int id : {sitio->idA, sitio->idB, sitio->idC})
        EXPECT_EQ(sitio->estatus(id), QStringLiteral("L"));
}

} // namespace
