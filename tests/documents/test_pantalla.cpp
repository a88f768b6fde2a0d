// Saved orders left without a document, finished from the order screen of a whole station.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "db/Query.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "documents/OrdenesPendientes.h"
#include "documents/StationProcess.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmOrdenesPendientes.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace doctest;

namespace {

// The register the station works on (counter at 50, series G), its terminal, and a folder
// with a plain article that has a price in the terminal's list; made once in the group's
// company.
struct Puesto {
    int caja = 0, terminal = 0;
};

const Puesto& puesto() {
    static const Puesto p = [] {
        Puesto r;
        const Catalogo& c = Empresa::get().cat;
        zvtest::construye(Empresa::get().database, [&](zvtest::Mundo& w) {
            r.caja = w.caja({.almacen = c.almacen, .serie = QStringLiteral("G"), .consecutivo = 50});
            r.terminal =
                w.terminal({.caja = w.nombreDe(QStringLiteral("CAJAS"), QStringLiteral("CAJA_ID"), r.caja),
                            .cajero = kCajeraDocs,
                            .lista = kListaDocs});
            w.folder({.nombre = QStringLiteral("Pendientes"),
                      .posicion = w.posicionAlFrente(),
                      .articulos = {c.cafe}});
        });
        return r;
    }();
    return p;
}

class PendingOrdersOnScreen : public zvtest::StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        look = conectarAdmin();
        ini().setTerminalId(puesto().terminal);
        const login::ProfileFile file;
        file.create();
        file.append(QStringLiteral("Docs"),
                    {QStringLiteral("0"), zvtest::host(), QStringLiteral("0"), Empresa::get().carpeta});
    }

    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // Login as an ERP user and start-up on the remembered terminal.
    void arrancar() {
        expect<TfrmLogear>([](TfrmLogear& f) {
            zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(zvtest::kUserAll);
            QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), zvtest::kUserAllPass);
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
        });
        expect<TfrmEmpresa>([](TfrmEmpresa& f) {
            const auto found = zvtest::control<QListWidget>(f, QStringLiteral("LT"))
                                   ->findItems(zvtest::kCompanyDemo, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            zvtest::control<QListWidget>(f, QStringLiteral("LT"))->setCurrentItem(found.first());
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
        });
        ordenes().SecuenciaInicio();
        ASSERT_EQ(ordenes().puesto().idTerminal, puesto().terminal);
    }

    // What the status bar says about orders without a document (empty while hidden).
    QString aviso() {
        auto* l = ordenes().findChild<QLabel*>(QStringLiteral("estBarraPendientes"));
        return l && !l->isHidden() ? l->text() : QString();
    }
    static QString avisoDe(int n) {
        return n == 0   ? QString()
               : n == 1 ? QStringLiteral("1 orden sin documento")
                        : QStringLiteral("%1 órdenes sin documento").arg(n);
    }

    // The ticket's folio message (the terminal's printer is "NINGUNA").
    void expectFolio(const QString& folio) {
        expect<TfrmMensaje>([folio](TfrmMensaje& m) {
            EXPECT_EQ(zvtest::control<QLabel>(m, "lblMensaje")->text(),
                      QStringLiteral("Se genero el folio: ") + folio);
            QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
        });
    }

    // Picks `orden` in the list (which must hold `filas` rows) and generates its document.
    void elegir(int orden, int filas) {
        expect<TfrmOrdenesPendientes>([orden, filas](TfrmOrdenesPendientes& f) {
            ASSERT_EQ(zvtest::control<QListWidget>(f, "lstOrdenes")->count(), filas);
            EXPECT_FALSE(zvtest::control<QPushButton>(f, "pbtnGenerar")->isEnabled())
                << "nothing is chosen for the user";
            QListWidgetItem* item = nullptr;
            for (int i = 0; i < zvtest::control<QListWidget>(f, "lstOrdenes")->count(); ++i)
                if (zvtest::control<QListWidget>(f, "lstOrdenes")->item(i)->data(Qt::UserRole).toInt() ==
                    orden)
                    item = zvtest::control<QListWidget>(f, "lstOrdenes")->item(i);
            ASSERT_NE(item, nullptr) << "order " << orden << " is not listed";
            EXPECT_TRUE(item->text().startsWith(QStringLiteral("Orden %1").arg(orden)))
                << item->text().toStdString();
            const QRect r = zvtest::control<QListWidget>(f, "lstOrdenes")->visualItemRect(item);
            QTest::mouseClick(zvtest::control<QListWidget>(f, "lstOrdenes")->viewport(), Qt::LeftButton, {},
                              r.center());
            ASSERT_TRUE(zvtest::control<QPushButton>(f, "pbtnGenerar")->isEnabled());
            QTest::mouseClick(zvtest::control<QPushButton>(f, "pbtnGenerar"), Qt::LeftButton);
        });
    }

    QVariant folioOrden(int orden) {
        return scalar(*look,
                      QStringLiteral("select FOLIO from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                      {{QStringLiteral("ID"), orden}});
    }

    std::unique_ptr<db::Database> look;
};

// One order whose station was killed in the middle of its document, and one whose "Guardar"
// failed on this screen (the register had lost its folio counter): the start-up says one is
// waiting, the failed save adds the second, and "Órdenes sin documento" makes each one's
// document with the register's next folios, as "Guardar" would have.
TEST_F(PendingOrdersOnScreen, OrdersLeftWithoutADocumentGetItFromTheOrderScreen) {
    const int caja = puesto().caja;
    const int antes = documents::OrdenesPendientes(*look).Contar();

    // --- a station dies in the middle of a save on this register.
    const int muerta = guardarOrden({lineaCombo(), lineaCafe()}, 0, puesto().terminal);
    {
        StationProcess s(caja, {muerta}, OpcionesProceso::pausaEn(QStringLiteral("Partida")));
        s.expectLine(QStringLiteral("LISTO"));
        s.expectLine(QStringLiteral("PAUSA"));
        s.kill();
    }
    ASSERT_EQ(documentos(caja), 0);

    arrancar();
    TfrmOrdenes& o = ordenes();
    EXPECT_EQ(aviso(), avisoDe(antes + 1));

    // --- "Guardar" fails: the register's counter row is gone.
    exec(*look, QStringLiteral("delete from FOLIOS_CAJAS where CAJA_ID = :C"), {{QStringLiteral("C"), caja}});
    zvtest::action(o, "Nuevo1")->trigger();
    o.pantalla().dbCampoClick(0);
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    try {
        zvtest::action(o, "Cobrar1")->trigger();
        ADD_FAILURE() << "the save did not fail";
    } catch (const documents::DocumentoNoGenerado& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("FOLIOS_CAJAS"))) << e.message().toStdString();
    }
    EXPECT_FALSE(o.toma().orden().abierta());
    const QVariantList sinFolio = zvtest::column(
        *look,
        QStringLiteral("select ZORVAN_OVT_TEMP_ID from ZORVAN_OVT_TEMP where ZORVAN_OVT_TERMINAL_ID = :T "
                       "and FOLIO is null and ZORVAN_OVT_TEMP_ID <> :M"),
        {{QStringLiteral("T"), puesto().terminal}, {QStringLiteral("M"), muerta}});
    ASSERT_EQ(sinFolio.size(), 1);
    const int fallida = sinFolio.first().toInt();
    EXPECT_EQ(aviso(), avisoDe(antes + 2));

    // --- the counter is back; each order gets its document from the command.
    exec(*look,
         QStringLiteral(
             "insert into FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) values (:C, 'O', 'G', 50)"),
         {{QStringLiteral("C"), caja}});
    elegir(muerta, antes + 2);
    expectFolio(QStringLiteral("G00000050"));
    zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    EXPECT_EQ(folioOrden(muerta).toString(), QStringLiteral("G00000050"));
    EXPECT_EQ(aviso(), avisoDe(antes + 1));

    elegir(fallida, antes + 1);
    expectFolio(QStringLiteral("G00000051"));
    zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    EXPECT_EQ(folioOrden(fallida).toString(), QStringLiteral("G00000051"));
    EXPECT_EQ(aviso(), avisoDe(antes));
    // The cashier sees the last folio made, whatever the printer.
    EXPECT_EQ(o.ultimoFolio(), QStringLiteral("Último folio: G00000051"));

    EXPECT_EQ(documentos(caja), 2);
    EXPECT_EQ(consecutivo(caja), 52);
    // Whole documents: the killed one's kit with its components and coffee, the failed one's line.
    EXPECT_EQ(
        scalar(*look,
               QStringLiteral("select count(*) from DOCTOS_PV_DET d join DOCTOS_PV v on v.DOCTO_PV_ID = "
                              "d.DOCTO_PV_ID where v.CAJA_ID = :C"),
               {{QStringLiteral("C"), caja}})
            .toInt(),
        5 + 1);

    // --- with none left, the command says so.
    if (antes == 0) {
        expect<TfrmMensaje>([](TfrmMensaje& m) {
            EXPECT_EQ(zvtest::control<QLabel>(m, "lblMensaje")->text(),
                      QStringLiteral("No hay órdenes sin documento."));
            QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
        });
        zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    }
}

// An order saved on another terminal is booked where it was sold: that terminal's register
// (its folio series and cash cut), cashier and warehouse, whichever station makes its document.
// One whose terminal no longer exists is refused, and stays waiting.
TEST_F(PendingOrdersOnScreen, AnOrderOfAnotherTerminalIsBookedOnThatTerminalsRegister) {
    const Catalogo& cat = Empresa::get().cat;
    int almacen = 0, caja = 0, cajero = 0, terminal = 0;
    QString nombreCaja, nombreCajero;
    zvtest::construye(Empresa::get().database, [&](zvtest::Mundo& w) {
        almacen = w.almacen(QStringLiteral("Almacén de la barra"), cat.sucursal);
        nombreCaja = QStringLiteral("Caja de la barra");
        caja = w.caja(
            {.nombre = nombreCaja, .almacen = almacen, .serie = QStringLiteral("K"), .consecutivo = 30});
        nombreCajero = QStringLiteral("Cajero de la barra");
        cajero = w.cajero(nombreCajero);
        terminal = w.terminal({.caja = nombreCaja, .cajero = nombreCajero, .lista = kListaDocs});
    });
    const int deLaBarra = guardarOrden({lineaCafe()}, 0, terminal);
    const int sinTerminal = guardarOrden({lineaCafe()}, 0, int(look->genId(QStringLiteral("ZORVAN_OVT_ID"))));
    const int pendientes = documents::OrdenesPendientes(*look).Contar();
    const int consecutivoPropio = consecutivo(puesto().caja);

    arrancar();
    TfrmOrdenes& o = ordenes();
    elegir(sinTerminal, pendientes);
    expect<TfrmMensaje>([sinTerminal](TfrmMensaje& m) {
        EXPECT_EQ(zvtest::control<QLabel>(m, "lblMensaje")->text(),
                  QStringLiteral("La orden %1 se guardó en una terminal que ya no existe; su "
                                 "documento no se puede generar.")
                      .arg(sinTerminal));
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    });
    zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    EXPECT_TRUE(folioOrden(sinTerminal).toString().isEmpty());

    elegir(deLaBarra, pendientes);
    expectFolio(QStringLiteral("K00000030"));
    zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    EXPECT_EQ(folioOrden(deLaBarra).toString(), QStringLiteral("K00000030"));
    const std::vector<QVariantMap> doc = rows(
        *look,
        QStringLiteral("select CAJA_ID, CAJERO_ID, ALMACEN_ID from DOCTOS_PV where FOLIO = 'K00000030' and "
                       "CAJA_ID = :C"),
        {{QStringLiteral("C"), caja}});
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0].value(QStringLiteral("CAJERO_ID")).toInt(), cajero);
    EXPECT_EQ(doc[0].value(QStringLiteral("ALMACEN_ID")).toInt(), almacen);
    EXPECT_EQ(consecutivo(caja), 31);
    EXPECT_EQ(consecutivo(puesto().caja), consecutivoPropio) << "this station's register took nothing";
}

// "Guardar" fails (its document could not be made) and the connection goes before the screen
// is reset: the cashier is told why the save failed, not about the reset.
TEST_F(PendingOrdersOnScreen, AFailedSaveIsToldEvenWhenTheResetFailsToo) {
    arrancar();
    TfrmOrdenes& o = ordenes();
    QVariant yo;
    {
        db::Transaction t(o.ibBd);
        t.start();
        yo = zvtest::scalarIn(o.ibBd, t, QStringLiteral("select current_connection from rdb$database"));
        t.commit();
    }
    screens().frmOV().generador().alPaso = [&](documents::GeneradorOV::Paso p) {
        if (p != documents::GeneradorOV::Paso::Encabezado)
            return;
        exec(*look, QStringLiteral("delete from mon$attachments where mon$attachment_id = :A"),
             {{QStringLiteral("A"), yo}});
        throw std::runtime_error("la prueba detuvo el documento");
    };
    zvtest::action(o, "Nuevo1")->trigger();
    o.pantalla().dbCampoClick(0);
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    const int orden = o.toma().orden().encabezado().id;
    try {
        zvtest::action(o, "Cobrar1")->trigger();
        ADD_FAILURE() << "the save did not fail";
    } catch (const documents::DocumentoNoGenerado& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("La orden %1 quedó guardada, pero su documento no se generó").arg(orden)))
            << qPrintable(e.message());
    }
    screens().frmOV().generador().alPaso = {};
    EXPECT_FALSE(o.toma().orden().abierta());
    EXPECT_FALSE(o.toma().orden().guardada());
    EXPECT_TRUE(folioOrden(orden).toString().isEmpty()); // saved, waiting for its document
}

// An open order must be saved or cancelled first: Cancel in the folio box would end the
// program and throw it away.
TEST_F(PendingOrdersOnScreen, TheCommandWaitsForTheOpenOrder) {
    arrancar();
    TfrmOrdenes& o = ordenes();
    zvtest::action(o, "Nuevo1")->trigger();
    o.pantalla().dbCampoClick(0);
    expect<TfrmMensaje>([](TfrmMensaje& m) {
        EXPECT_EQ(zvtest::control<QLabel>(m, "lblMensaje")->text(),
                  QStringLiteral("Guarde o cancele antes la orden abierta."));
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    });
    zvtest::action(o, "OrdenesSinDocumento1")->trigger();
    EXPECT_TRUE(o.toma().orden().abierta());
    EXPECT_EQ(o.toma().orden().numLineas(), 1);
    zvtest::action(o, "Cancelar1")->trigger();
}

// The document is committed and then the ticket cannot be printed (the connection is gone):
// the save is made and returns its document; the cashier is told about the ticket only.
TEST_F(PendingOrdersOnScreen, ATicketFailureAfterTheCommitIsNotAFailedSave) {
    auto estacion = conectarEstacion();
    TfrmOV ov(*estacion, screens().frmMensaje());
    const QVariant yo = scalar(*estacion, QStringLiteral("select current_connection from rdb$database"));
    const int caja = nuevaCaja(QStringLiteral("T"), 4);
    const int orden = guardarOrden({lineaCombo(), lineaCafe()});
    ov.generador().alPaso = [&](documents::GeneradorOV::Paso p) {
        if (p == documents::GeneradorOV::Paso::Confirmado)
            exec(*look, QStringLiteral("delete from mon$attachments where mon$attachment_id = :A"),
                 {{QStringLiteral("A"), yo}});
    };
    expect<TfrmMensaje>([](TfrmMensaje& m) {
        EXPECT_TRUE(
            zvtest::control<QLabel>(m, "lblMensaje")
                ->text()
                .startsWith(QStringLiteral(
                    "La orden se guardó con el folio T00000004, pero su ticket no se pudo imprimir.")))
            << zvtest::control<QLabel>(m, "lblMensaje")->text().toStdString();
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    });
    const documents::DatosOV d = datos(orden, caja);
    const auto doc = ov.GenerarOV(d.idOVTemp, d.almacenId, d.cajeroId, d.cajaId, d.clienteId, d.vendedorId,
                                  d.monedaId, d.referencia);
    EXPECT_EQ(doc.folio, QStringLiteral("T00000004"));
    EXPECT_EQ(folioOrden(orden).toString(), doc.folio);
    EXPECT_EQ(consecutivo(caja), 5);
}

} // namespace
