// The terminal selection screen: the free list, "Recordar", marking in use, a terminal taken
// meanwhile by another station, no free terminal and the recovery, the release after a failed load.
#include "BindingFixture.h"

#include "base/AppError.h"
#include "base/ConfigIni.h"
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

class Seleccion : public zvtest::ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        sitio = std::make_unique<Sitio>(QStringLiteral("binding-sel"));
        est = std::make_unique<Estacion>(sitio->ruta);
    }
    void TearDown() override {
        ScriptedTest::TearDown();
        est.reset();
    }
    std::unique_ptr<Sitio> sitio;
    std::unique_ptr<Estacion> est;
};

TEST_F(Seleccion, ListaLibresOrdenadaMarcaUYRecuerdaSegunLaCasilla) {
    struct Caso {
        const char* nombre;
        bool iniAntes; // a terminal remembered before the screen opens
        bool tocar;
        bool marcadaAlAbrir;
        bool recordada;
    };
    const Caso casos[] = {
        {"nada recordado, se marca", false, true, false, true},
        {"nada recordado, sin marcar", false, false, false, false},
        {"recordada, se deja", true, false, true, true},
        {"recordada, se desmarca", true, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'L'"));
        sitio->exec(
            QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = %1")
                .arg(sitio->idC));
        base::ConfigIni().setTerminalId(c.iniAntes ? sitio->idA : 0);
        Estacion e(sitio->ruta);
        QStringList lista;
        bool marcada = !c.marcadaAlAbrir;
        responderSelCaja({kCajaB, c.tocar, &lista, &marcada, {}});

        e.vinculo->MostrarSelCaja();

        EXPECT_EQ(lista, (QStringList{kCajaA, kCajaB})) << "only free terminals, by CAJA";
        EXPECT_EQ(marcada, c.marcadaAlAbrir);
        EXPECT_EQ(e.vinculo->puesto().idTerminal, sitio->idB);
        EXPECT_EQ(sitio->estatus(sitio->idB), QStringLiteral("U"));
        EXPECT_EQ(sitio->estatus(sitio->idA), QStringLiteral("L"));
        EXPECT_EQ(base::ConfigIni().terminalId(), c.recordada ? sitio->idB : 0);
    }
}

TEST_F(Seleccion, CajaTomadaPorOtraEstacionSeRechazaYLaListaSeRenueva) {
    QStringList textos, listaTrasAviso;
    bool visibleTrasAviso = false;
    zvtest::responder([&](QDialog& d) {
        auto& f = static_cast<TfrmSelCaja&>(d);
        elegir(f, kCajaA);
        // The other station takes A between the listing and "Aceptar".
        sitio->exec(
            QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = %1")
                .arg(sitio->idA));
        QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
        visibleTrasAviso = f.isVisible();
        listaTrasAviso = listaDe(f);
        elegir(f, kCajaC);
        QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
    });
    answerMessage(QStringLiteral("Aceptar"), &textos);

    est->vinculo->MostrarSelCaja();

    EXPECT_EQ(textos, QStringList{QStringLiteral("Está caja ya no esta disponible.")});
    EXPECT_TRUE(visibleTrasAviso);
    EXPECT_EQ(listaTrasAviso, (QStringList{kCajaB, kCajaC}));
    EXPECT_EQ(est->vinculo->puesto().idTerminal, sitio->idC);
    EXPECT_EQ(sitio->estatus(sitio->idC), QStringLiteral("U"));
}

TEST_F(Seleccion, SinTerminalLibreSePreguntaYLaRecuperacionLasLiberaTodas) {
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
        {"No termina sin liberar", {"No"}, {otraVez}, "U"},
        {"tres Si, No a la recuperación, y luego Si",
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
        EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmSelCaja")));
    }
}

TEST_F(Seleccion, CajaElegidaQueNoCargaSeLiberaAntesDeVolverALaLista) {
    // A's price list no longer matches the ERP: it lists as free but cannot load.
    sitio->exec(QStringLiteral("update ZORVAN_OVT_TERMINALES set PRECIO_EMPRESA = 'YA NO EXISTE' where "
                               "ZORVAN_OVT_TERMINAL_ID = %1")
                    .arg(sitio->idA));
    QStringList textos, listaSegunda;
    QString estatusAlVolver;
    responderSelCaja({kCajaA, true, nullptr, nullptr, {}});
    answerMessage(QStringLiteral("Si"), &textos);
    zvtest::responder([&](QDialog& d) {
        auto& f = static_cast<TfrmSelCaja&>(d);
        estatusAlVolver = sitio->estatus(sitio->idA);
        listaSegunda = listaDe(f);
        elegir(f, kCajaB);
        QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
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
    EXPECT_EQ(base::ConfigIni().terminalId(), 0) << "the failed choice is not remembered";
}

TEST_F(Seleccion, CerrarSinElegirTerminaElPrograma) {
    zvtest::responder([](QDialog& d) { d.reject(); });
    EXPECT_THROW(est->vinculo->MostrarSelCaja(), base::ProgramEnd);
    for (int id : {sitio->idA, sitio->idB, sitio->idC})
        EXPECT_EQ(sitio->estatus(id), QStringLiteral("L"));
}

} // namespace
