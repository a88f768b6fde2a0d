// The whole station on a company that never saw the module: the first run as SYSDBA, the
// restart that binds a terminal, an order with a kit saved into an ERP document, and the
// next start on the remembered terminal.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/Home.h"
#include "base/ProgramEnd.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/Folio.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "folders/screens/TfrmFolders.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "schema/ValidarMetadatos.h"
#include "support/Controles.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zvtest;

namespace {

class Journey : public StationFixture {
protected:
    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // Closes the program as main() does and starts a new one on the same machine.
    void restart() {
        ordenes().SecuenciaCierre();
        ASSERT_EQ(ui::pendingResponders(), 0);
        ui::clearResponders(); // and the list of shown dialogs
        screens_.reset();
        screens_ = std::make_unique<app::Screens>();
    }

    // Another program takes the register's next folio: the station's next header clashes with it.
    QString takeNextFolio(int caja) {
        QString folio;
        build([&](Mundo& w) {
            db::Query q(w.baseDatos(), w.transaccion());
            q.setSql(QStringLiteral(
                "select SERIE, CONSECUTIVO from FOLIOS_CAJAS where CAJA_ID = :C and TIPO_DOCTO = 'O'"));
            q.setParam(QStringLiteral("C"), caja);
            q.open();
            folio = documents::JustificarFolio(
                documents::FolioCrudo(q.field(QStringLiteral("SERIE")).asString(),
                                      q.field(QStringLiteral("CONSECUTIVO")).asInt64()));
            q.close();
            w.documento({.caja = caja, .folio = folio, .cajero = cajero_, .cliente = cliente_});
        });
        return folio;
    }
    // The header failure box: checks it and answers with `button`.
    void expectFolioBox(QMessageBox::StandardButton button) {
        expect<QMessageBox>([button](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Critical);
            EXPECT_EQ(box.windowTitle(), documents::kFolioDuplicadoTitulo);
            EXPECT_EQ(box.text(), documents::kFolioDuplicadoTexto);
            ASSERT_NE(box.button(button), nullptr);
            box.button(button)->click();
        });
    }
    QVariantList docsOf(int caja) {
        return lookColumn(
            QStringLiteral("select folio from doctos_pv where tipo_docto = 'O' and caja_id = :C order by "
                           "folio"),
            {{QStringLiteral("C"), caja}});
    }

    int cajero_ = 0, cliente_ = 0;
};

TEST_F(Journey, FirstRunThenRestartBindsATerminalAndSavesAnOrderIntoTheErp) {
    writeProfiles({QStringLiteral("Servidor")});
    // The ERP rows the terminals name, and a kit of two plain articles.
    const QString caja1 = QStringLiteral("Caja viaje uno");
    const QString caja2 = QStringLiteral("Caja viaje dos");
    const QString cajero = QStringLiteral("Cajero viaje");
    const QString listaPrecios = QStringLiteral("Lista viaje");
    const int componentes = 2;
    int kit = 0, cajaId2 = 0;
    build([&](Mundo& w) {
        cajero_ = w.cajero(cajero);
        cliente_ = w.cliente({.nombre = QStringLiteral("Cliente viaje")});
        w.vendedor({.nombre = QStringLiteral("Vendedora viaje")});
        const int listaId = w.lista({.nombre = listaPrecios});
        w.caja({.nombre = caja1, .serie = QStringLiteral("VA")});
        cajaId2 = w.caja({.nombre = caja2, .serie = QStringLiteral("VB")});
        const int huevos = w.articulo({.nombre = QStringLiteral("Huevos viaje")});
        const int jugo = w.articulo({.nombre = QStringLiteral("Jugo viaje")});
        kit = w.articulo({.nombre = QStringLiteral("Desayuno viaje"),
                          .precios = {{listaId, 95}},
                          .componentes = {{huevos, 1}, {jugo, 1}}});
    });

    // --- first start: the module is installed and the preferences screen follows.
    expectLogin();
    expectMessageBox(QMessageBox::Information, QStringLiteral("Metadatos"),
                     QStringLiteral("Metadatos cargado..."));
    expect<TfrmConfig>([&](TfrmConfig& f) {
        // Two terminals, as an administrator leaves them ("Datos guardados" is the screen's own test).
        build([&](Mundo& w) {
            for (const QString& caja : {caja1, caja2})
                w.terminal({.caja = caja, .cajero = cajero, .lista = listaPrecios});
        });
        f.reject();
    });
    expectMensaje(QStringLiteral("Se recomienda salga de todas las sesiones y vuelva a entrar."), 1);
    // No folder yet: SYSDBA is sent to the folders screen, and the program ends after it.
    expectMensaje(QStringLiteral("Por favor configure al menos una Folder."), 0);
    expect<TfrmFolders>([&](TfrmFolders& f) {
        build([&](Mundo& w) {
            w.folder({.nombre = QStringLiteral("Paquetes"), .posicion = 1, .articulos = {kit}});
        });
        f.reject();
    });
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    EXPECT_TRUE(ordenes().INICIADO);
    EXPECT_EQ(ordenes().puesto().idTerminal, 0);

    // --- second start: nothing remembered, so the selection screen binds the second register.
    restart();
    expectLogin();
    int elegida = 0;
    expect<TfrmSelCaja>([&](TfrmSelCaja& f) {
        auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbTerminal"));
        const int i = lista->findText(caja2);
        ASSERT_GE(i, 0);
        lista->setCurrentIndex(i);
        elegida = lista->itemData(i).toInt();
        zvtest::control<QCheckBox>(f, QStringLiteral("cheRecordar"))->setChecked(true);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    ordenes().SecuenciaInicio();
    TfrmOrdenes& o = ordenes();
    ASSERT_NE(o.puesto().idTerminal, 0);
    EXPECT_EQ(o.puesto().idTerminal, elegida);
    EXPECT_EQ(ini().terminalId(), elegida);
    EXPECT_EQ(o.panel(2), QStringLiteral("Terminal: ") + caja2);
    EXPECT_EQ(
        lookText(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                     .arg(elegida)),
        QStringLiteral("U"));
    EXPECT_EQ(o.toma().estacion().terminalId, elegida);
    EXPECT_NE(o.toma().estacion().clienteEventual, 0);
    PantallaOrden& p = o.pantalla();
    ASSERT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->count(), 1);
    ASSERT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotones")->count(), 1);
    ASSERT_GT(zvtest::control<QComboBox>(p, "dbVendedores")->count(), 0);

    // --- an order of two kits through the menu, saved into the ERP.
    zvtest::action(o, "Nuevo1")->trigger();
    ASSERT_TRUE(o.toma().orden().abierta());
    p.dbCampoClick(0);
    zvtest::action(o, "Masuno2")->trigger();
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    // the printer is "NINGUNA": the folio is shown
    expect<TfrmMensaje>(
        [](TfrmMensaje& m) { QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton); });
    zvtest::action(o, "Cobrar1")->trigger();
    EXPECT_FALSE(o.toma().orden().abierta());
    EXPECT_FALSE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());

    const QVariantList doc = lookColumn(
        QStringLiteral("select docto_pv_id from doctos_pv where tipo_docto = 'O' and caja_id = :C"),
        {{QStringLiteral("C"), cajaId2}});
    ASSERT_EQ(doc.size(), 1);
    const int docto = doc.first().toInt();
    const QString folio =
        lookText(QStringLiteral("select folio from doctos_pv where docto_pv_id = %1").arg(docto));
    EXPECT_FALSE(folio.isEmpty());
    EXPECT_EQ(lookColumn(QStringLiteral("select folio from ZORVAN_OVT_TEMP")), QVariantList{folio});
    // The kit line, then one component line per component (exchange rows kept the base articles).
    EXPECT_EQ(lookColumn(QStringLiteral(
                             "select rol from doctos_pv_det where docto_pv_id = %1 order by docto_pv_det_id")
                             .arg(docto))
                  .size(),
              1 + componentes);
    EXPECT_EQ(
        lookText(QStringLiteral("select unidades from doctos_pv_det where docto_pv_id = %1 and rol = 'J'")
                     .arg(docto))
            .toDouble(),
        2.0);
    EXPECT_EQ(lookText(QStringLiteral("select count(*) from sub_movtos_pv s join doctos_pv_det d on "
                                      "d.docto_pv_det_id = s.docto_pv_det_id where d.docto_pv_id = %1")
                           .arg(docto))
                  .toInt(),
              componentes);

    // --- another program took the next folio: Retry moves the counter on and the order gets the
    // folio after it; then Cancel on the next clash ends the program with the order kept.
    const QString taken = takeNextFolio(cajaId2);
    zvtest::action(o, "Nuevo1")->trigger();
    p.dbCampoClick(0);
    expectFolioBox(QMessageBox::Retry);
    expect<TfrmMensaje>(
        [](TfrmMensaje& m) { QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton); });
    zvtest::action(o, "Cobrar1")->trigger();
    QVariantList folios = docsOf(cajaId2);
    ASSERT_EQ(folios.size(), 3) << "the first order, the other program's and this one";
    EXPECT_TRUE(folios.contains(taken));
    EXPECT_GT(folios.last().toString(), taken);

    takeNextFolio(cajaId2);
    zvtest::action(o, "Nuevo1")->trigger();
    p.dbCampoClick(0);
    expectFolioBox(QMessageBox::Cancel);
    EXPECT_THROW(zvtest::action(o, "Cobrar1")->trigger(), base::ProgramEnd);
    EXPECT_EQ(docsOf(cajaId2).size(), 4) << "no document for the cancelled one";
    EXPECT_EQ(lookColumn(QStringLiteral("select zorvan_ovt_temp_id from ZORVAN_OVT_TEMP where folio is null"))
                  .size(),
              1)
        << "the order itself stays saved";

    // --- closing gives the terminal back; the next start loads the remembered one without asking.
    // The shop's Logo.jpg got damaged meanwhile: said once, and the station starts without it.
    restart();
    EXPECT_EQ(
        lookText(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                     .arg(elegida)),
        QStringLiteral("L"));
    {
        QFile logo(base::Home::file(QStringLiteral("Logo.jpg")));
        ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
        logo.write("esto no es una imagen");
    }
    expectLogin();
    QString aviso;
    expect<TfrmMensaje>([&aviso](TfrmMensaje& m) {
        aviso = zvtest::control<QLabel>(m, "lblMensaje")->text();
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    });
    ordenes().SecuenciaInicio();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Logo.jpg"))) << qPrintable(aviso);
    EXPECT_EQ(ui::shownModals().count(QStringLiteral("TfrmMensaje")), 1);
    EXPECT_EQ(ordenes().puesto().idTerminal, elegida);
    EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmSelCaja")));
    EXPECT_EQ(
        lookText(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                     .arg(elegida)),
        QStringLiteral("L"))
        << "a remembered terminal is loaded without being marked";
}

// An ERP user meets a company whose module has no terminal yet: told to use SYSDBA, the screen
// stays open with nothing bound, and the order commands do nothing instead of writing orders
// for terminal 0.
TEST_F(Journey, ErpUserWithoutTerminalsIsSentToSysdbaAndOrderCommandsStayIdle) {
    writeProfiles({QStringLiteral("Servidor")});
    {
        auto d = connect(data().companyDb(kCompanySur));
        db::Transaction t(*d);
        t.start();
        ASSERT_EQ(schema::ValidarMetadatos(*d, t, QStringLiteral("SYSDBA")).outcome,
                  schema::MetadataCheck::Outcome::Installed);
        t.commit();
    }
    expectLogin(kUserAll, kUserAllPass, kCompanySur);
    expectMensaje(QStringLiteral("Por favor configure al menos una terminal."), 0);
    expectMensaje(QStringLiteral("Acceda con el usuario sysdba."), 0);
    ordenes().SecuenciaInicio();
    TfrmOrdenes& o = ordenes();
    EXPECT_TRUE(o.INICIADO);
    EXPECT_EQ(o.puesto().idTerminal, 0);

    zvtest::action(o, "Nuevo1")->trigger();
    zvtest::action(o, "Masuno2")->trigger();
    zvtest::action(o, "Cobrar1")->trigger();
    EXPECT_FALSE(o.toma().orden().abierta());
    auto sur = connect(data().companyDb(kCompanySur));
    db::Transaction t(*sur);
    t.start();
    db::Query q(*sur, t);
    q.setSql(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    // The information box still opens.
    ui::pushResponder([](QDialog& d) { d.reject(); });
    zvtest::action(o, "AcercaDe1")->trigger();
}

} // namespace
