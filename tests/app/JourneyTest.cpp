// The whole station on a company that never saw the module: the first run as SYSDBA, the
// restart that binds a terminal, an order with a kit saved into an ERP document, and the
// next start on the remembered terminal.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ProgramEnd.h"
#include "base/Home.h"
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
    void SetUp() override {
        StationFixture::SetUp();
        obs_ = connect(data().companyDb(kCompanyDemo));
    }
    void TearDown() override {
        obs_.reset();
        StationFixture::TearDown();
    }

    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // Closes the program as main() does and starts a new one on the same machine.
    void restart() {
        ordenes().SecuenciaCierre();
        ASSERT_EQ(ui::pendingResponders(), 0);
        ui::clearResponders(); // and the list of shown dialogs
        screens_.reset();
        screens_ = std::make_unique<app::Screens>();
    }

    void expectLogin(const QString& user = QStringLiteral("SYSDBA"), const QString& pass = sysdbaPassword(),
                     const QString& company = kCompanyDemo) {
        expect<TfrmLogear>([=](TfrmLogear& f) {
            zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(user);
            QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), pass);
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
        });
        expect<TfrmEmpresa>([=](TfrmEmpresa& f) {
            const auto found =
                zvtest::control<QListWidget>(f, QStringLiteral("LT"))->findItems(company, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            zvtest::control<QListWidget>(f, QStringLiteral("LT"))->setCurrentItem(found.first());
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
        });
    }
    // The next message dialog: checks its text and taps button 0 or 1.
    void expectMensaje(const QString& text, int button) {
        expect<TfrmMensaje>([text, button](TfrmMensaje& m) {
            EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text(), text);
            QTest::mouseClick(button == 0 ? zvtest::control<QPushButton>(m, "pbtnSi") : zvtest::control<QPushButton>(m, "pbtnNo"), Qt::LeftButton);
        });
    }

    // What another connection sees, committed.
    QVariantList rows(const QString& sql) {
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(sql);
        QVariantList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).value();
        return out;
    }
    void run(const QString& sql) {
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(sql);
        q.exec();
        t.commit();
    }
    QString first(const QString& sql) { return rows(sql).value(0).toString(); }

    // Another program takes the register's next folio: the station's next header clashes with it.
    QString takeNextFolio(const QString& caja) {
        const QString cajaId =
            first(QStringLiteral("select caja_id from cajas where nombre = '%1'").arg(caja));
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(QStringLiteral(
                     "select serie, consecutivo from folios_cajas where caja_id = %1 and tipo_docto = 'O'")
                     .arg(cajaId));
        q.open();
        const QString folio = documents::JustificarFolio(documents::FolioCrudo(
            q.field(QStringLiteral("SERIE")).asString(), q.field(QStringLiteral("CONSECUTIVO")).asInt64()));
        q.close();
        q.setSql(
            QStringLiteral("insert into doctos_pv (docto_pv_id, tipo_docto, caja_id, cajero_id, almacen_id, "
                           "folio, fecha, cliente_id, moneda_id, estatus) select gen_id(id_doctos, 1), 'O', "
                           "c.caja_id, (select first 1 cajero_id from cajeros), c.almacen_id, '%1', "
                           "current_date, (select first 1 cliente_id from clientes), 1, 'P' from cajas c "
                           "where c.caja_id = %2")
                .arg(folio, cajaId));
        q.exec();
        t.commit();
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
    QString docsOf(const QString& caja) {
        return QStringLiteral(
                   "select folio from doctos_pv where tipo_docto = 'O' and caja_id = (select caja_id "
                   "from cajas where nombre = '%1') order by folio")
            .arg(caja);
    }

    std::unique_ptr<db::Database> obs_;
};

TEST_F(Journey, FirstRunThenRestartBindsATerminalAndSavesAnOrderIntoTheErp) {
    writeProfiles({QStringLiteral("Servidor")});
    // The ERP rows the terminals name, and a kit with the plain articles it is not made of.
    const QString caja1 = first(QStringLiteral("select nombre from cajas order by nombre"));
    const QString caja2 =
        rows(QStringLiteral("select nombre from cajas order by nombre")).value(1).toString();
    const QString cajero = first(QStringLiteral("select nombre from cajeros order by nombre"));
    const QString lista = first(QStringLiteral("select nombre from precios_empresa order by nombre"));
    ASSERT_FALSE(caja2.isEmpty()) << "the demo company needs two registers";
    const int kit =
        first(QStringLiteral("select first 1 articulo_id from juegos_det order by articulo_id")).toInt();
    const int componentes =
        first(QStringLiteral("select count(*) from juegos_det where articulo_id = %1").arg(kit)).toInt();
    ASSERT_GT(componentes, 0);

    // --- first start: the module is installed and the preferences screen follows.
    expectLogin();
    expectMessageBox(QMessageBox::Information, QStringLiteral("Metadatos"),
                     QStringLiteral("Metadatos cargado..."));
    expect<TfrmConfig>([&](TfrmConfig& f) {
        // Two terminals, as an administrator leaves them ("Datos guardados" is the screen's own test).
        for (const QString& caja : {caja1, caja2})
            run(QStringLiteral(
                    "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, "
                    "PRECIO_EMPRESA, PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, "
                    "PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, NUM_COPIAS) values (gen_id(ZORVAN_OVT_ID, "
                    "1), '%1', '%2', '%3', 1, 5, 4, 5, 'NINGUNA', 'L', 1)")
                    .arg(caja, cajero, lista));
        f.reject();
    });
    expectMensaje(QStringLiteral("Se recomienda salga de todas las sesiones y vuelva a entrar."), 1);
    // No folder yet: SYSDBA is sent to the folders screen, and the program ends after it.
    expectMensaje(QStringLiteral("Por favor configure al menos una Folder."), 0);
    expect<TfrmFolders>([&](TfrmFolders& f) {
        run(QStringLiteral("insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) values "
                           "(gen_id(ZORVAN_OVT_ID, 1), 'Paquetes', 1)"));
        run(QStringLiteral(
                "insert into ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
                "ARTICULO_ID) select -1, f.ZORVAN_OVT_FOLDERS_ID, %1 from ZORVAN_OVT_FOLDERS f")
                .arg(kit));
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
        first(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                  .arg(elegida)),
        QStringLiteral("U"));
    EXPECT_EQ(o.toma().estacion().terminalId, elegida);
    EXPECT_NE(o.toma().estacion().clienteEventual, 0);
    PantallaOrden& p = o.pantalla();
    ASSERT_EQ(p.dbBotonFldr->count(), 1);
    ASSERT_EQ(p.dbBotones->count(), 1);
    ASSERT_GT(p.dbVendedores->count(), 0);

    // --- an order of two kits through the menu, saved into the ERP.
    o.Nuevo1->trigger();
    ASSERT_TRUE(o.toma().orden().abierta());
    p.dbCampoClick(0);
    o.Masuno2->trigger();
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    // the printer is "NINGUNA": the folio is shown
    expect<TfrmMensaje>([](TfrmMensaje& m) { QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton); });
    o.Cobrar1->trigger();
    EXPECT_FALSE(o.toma().orden().abierta());
    EXPECT_FALSE(p.dbPedidos->isVisible());

    const QVariantList doc =
        rows(QStringLiteral("select docto_pv_id from doctos_pv where tipo_docto = 'O' and "
                            "caja_id = (select caja_id from cajas where nombre = '%1')")
                 .arg(caja2));
    ASSERT_EQ(doc.size(), 1);
    const int docto = doc.first().toInt();
    const QString folio =
        first(QStringLiteral("select folio from doctos_pv where docto_pv_id = %1").arg(docto));
    EXPECT_FALSE(folio.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select folio from ZORVAN_OVT_TEMP")), QVariantList{folio});
    // The kit line, then one component line per component (exchange rows kept the base articles).
    EXPECT_EQ(
        rows(QStringLiteral("select rol from doctos_pv_det where docto_pv_id = %1 order by docto_pv_det_id")
                 .arg(docto))
            .size(),
        1 + componentes);
    EXPECT_EQ(first(QStringLiteral("select unidades from doctos_pv_det where docto_pv_id = %1 and rol = 'J'")
                        .arg(docto))
                  .toDouble(),
              2.0);
    EXPECT_EQ(first(QStringLiteral("select count(*) from sub_movtos_pv s join doctos_pv_det d on "
                                   "d.docto_pv_det_id = s.docto_pv_det_id where d.docto_pv_id = %1")
                        .arg(docto))
                  .toInt(),
              componentes);

    // --- another program took the next folio: Retry moves the counter on and the order gets the
    // folio after it; then Cancel on the next clash ends the program with the order kept.
    const QString taken = takeNextFolio(caja2);
    o.Nuevo1->trigger();
    p.dbCampoClick(0);
    expectFolioBox(QMessageBox::Retry);
    expect<TfrmMensaje>([](TfrmMensaje& m) { QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton); });
    o.Cobrar1->trigger();
    QVariantList folios = rows(docsOf(caja2));
    ASSERT_EQ(folios.size(), 3) << "the first order, the other program's and this one";
    EXPECT_TRUE(folios.contains(taken));
    EXPECT_GT(folios.last().toString(), taken);

    takeNextFolio(caja2);
    o.Nuevo1->trigger();
    p.dbCampoClick(0);
    expectFolioBox(QMessageBox::Cancel);
    EXPECT_THROW(o.Cobrar1->trigger(), base::ProgramEnd);
    EXPECT_EQ(rows(docsOf(caja2)).size(), 4) << "no document for the cancelled one";
    EXPECT_EQ(
        rows(QStringLiteral("select zorvan_ovt_temp_id from ZORVAN_OVT_TEMP where folio is null")).size(), 1)
        << "the order itself stays saved";

    // --- closing gives the terminal back; the next start loads the remembered one without asking.
    // The shop's Logo.jpg got damaged meanwhile: said once, and the station starts without it.
    restart();
    EXPECT_EQ(
        first(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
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
        first(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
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

    o.Nuevo1->trigger();
    o.Masuno2->trigger();
    o.Cobrar1->trigger();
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
    o.AcercaDe1->trigger();
}

} // namespace
