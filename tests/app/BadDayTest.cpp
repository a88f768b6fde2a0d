// The whole station in this process through a server restart in the middle of an order: the lost
// connection is said once, "Reconectar" attaches again, and the order comes back line by line
// from the station's journal and is saved into one document.
#include "app/ErrorHandler.h"
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/ProgramEnd.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/ServerControl.h"
#include "support/TcpRelay.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "ui/Modal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zvtest;

namespace {

class BadDayServer : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        const Tienda& t = tienda();
        kit_ = t.kit;
        plano_ = t.plano;
        sustituto_ = t.sustituto;
        cliente_ = t.cliente;
        caja_ = t.caja;
    }
    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // The module, one terminal, and a folder with a kit and a plain article of the terminal's
    // price list; a substitute that is none of the kit's components, a customer who is not the
    // walk-in one, and sellers to choose from. One company for every test of the group.
    struct Tienda {
        int kit = 0, plano = 0, sustituto = 0, cliente = 0;
        QString caja;
    };
    static const Tienda& tienda() {
        static const Tienda t = [] {
            {
                auto d = connect(data().companyDb(kCompanyDemo));
                db::Transaction tr(*d);
                tr.start();
                installModule(*d, tr);
                if (tr.active())
                    tr.commit();
            }
            Tienda r;
            r.caja = QStringLiteral("Caja día malo");
            build([&r](Mundo& w) {
                const int iva = w.impuesto(QStringLiteral("IVA día malo"), 16);
                const QString lista = QStringLiteral("Lista día malo");
                const int listaId = w.lista({.nombre = lista});
                const auto articulo = [&](const QString& nombre, double precio) {
                    return w.articulo({.nombre = nombre, .precios = {{listaId, precio}}, .impuestos = {iva}});
                };
                const int cafe = articulo(QStringLiteral("Café día malo"), 30);
                const int pan = articulo(QStringLiteral("Pan día malo"), 12);
                r.plano = articulo(QStringLiteral("Jugo día malo"), 25);
                r.sustituto = w.articulo({.nombre = QStringLiteral("Té día malo")});
                r.kit = w.articulo({.nombre = QStringLiteral("Desayuno día malo"),
                                    .precios = {{listaId, 80}},
                                    .impuestos = {iva},
                                    .componentes = {{cafe, 1}, {pan, 2}}});
                r.cliente = w.cliente({.nombre = QStringLiteral("Cliente día malo")});
                w.vendedor({.nombre = QStringLiteral("Vendedora día malo")});
                w.vendedor({.nombre = QStringLiteral("Vendedor día malo")});
                const QString cajero = QStringLiteral("Cajera día malo");
                w.cajero(cajero);
                w.caja({.nombre = r.caja, .serie = QStringLiteral("DM")});
                w.terminal({.caja = r.caja, .cajero = cajero, .lista = lista});
                w.folder({.nombre = QStringLiteral("Todo"), .posicion = 1, .articulos = {r.kit, r.plano}});
            });
            return r;
        }();
        return t;
    }

    int indice(int articulo) {
        const auto& filas = ordenes().toma().productos().filas();
        for (size_t i = 0; i < filas.size(); ++i)
            if (filas[i].articuloId == articulo)
                return int(i);
        return -1;
    }

    // The open order as the station's own transaction sees it, ids left out.
    QStringList orden() {
        TfrmOrdenes& o = ordenes();
        QStringList out;
        db::Query& q = o.ibVarios;
        q.clear();
        q.add(QStringLiteral(
            "select d.ARTICULO_ID, d.CLAVE_ARTICULO, d.UNIDADES, d.PRECIO_UNITARIO, "
            "d.PRECIO_UNITARIO_IMPTO, d.PCTJE_DSCTO, d.PRECIO_TOTAL_NETO, d.ROL, d.NOTAS, "
            "d.POSICION, (select list(i.COMPONENTE_ID || '>' || i.ART_INTERCAMBIO_ID || 'x' || "
            "i.UNIDADES || ':' || coalesce(i.NOTAS, '-'), ',') from "
            "ZORVAN_OVT_TEMP_DET_INTERCABIOS i where i.ZORVAN_OVT_TEMP_DET_ID = "
            "d.ZORVAN_OVT_TEMP_DET_ID) from ZORVAN_OVT_TEMP_DET d where d.ZORVAN_OVT_TEMP_ID = "
            ":ID order by d.POSICION"));
        q.setParam(QStringLiteral("ID"), o.toma().orden().encabezado().id);
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.field(i).asString();
            // The exchange rows have no order of their own.
            QStringList intercambios = f.takeLast().split(QLatin1Char(','));
            intercambios.sort();
            f << intercambios.join(QLatin1Char(','));
            out << f.join(QLatin1Char('|'));
        }
        q.close();
        out << QStringLiteral("total %1").arg(o.toma().orden().Total(), 0, 'f', 2);
        out << QStringLiteral("cliente %1").arg(o.toma().estacion().cliente);
        out << QStringLiteral("referencia ") +
                   zvtest::control<QLineEdit>(o.pantalla(), "edReferencia")->text();
        out << QStringLiteral("vendedor ") +
                   zvtest::control<QComboBox>(o.pantalla(), "dbVendedores")->currentData().toString();
        return out;
    }

    int kit_ = 0, plano_ = 0, sustituto_ = 0, cliente_ = 0;
    QString caja_;
};

TEST_F(BadDayServer, RestartInTheMiddleOfAnOrder) {
    writeProfiles({QStringLiteral("Servidor")});
    expectLogin();
    expect<TfrmSelCaja>([](TfrmSelCaja& f) {
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    TfrmOrdenes& o = ordenes();
    o.SecuenciaInicio();
    ASSERT_NE(o.puesto().idTerminal, 0);
    PantallaOrden& p = o.pantalla();
    ASSERT_GE(indice(kit_), 0);
    ASSERT_GE(indice(plano_), 0);
    ASSERT_GT(zvtest::control<QComboBox>(p, "dbVendedores")->count(), 1);

    // An order of several lines: a kit with a substitute and its note, a plain line of two
    // units with a note, a customer, a seller other than the first, a reference.
    zvtest::action(o, "Nuevo1")->trigger();
    ASSERT_TRUE(o.toma().orden().abierta());
    zvtest::control<QComboBox>(p, "dbVendedores")->setCurrentIndex(1);
    p.dbCampoClick(indice(kit_));
    p.dbCampoClick(indice(plano_));
    zvtest::action(o, "Masuno2")->trigger();
    ASSERT_EQ(o.toma().orden().numLineas(), 2);
    ASSERT_TRUE(o.toma().orden().Nota(QStringLiteral("sin azúcar")));
    const int cliente = cliente_;
    // "Asignar Cliente" with the customer's own prices.
    o.toma().orden().AsignarCliente(cliente);
    o.toma().orden().RecalculaPrecioDscto();
    {
        db::Query& q = o.ibVarios;
        q.clear();
        q.add(QStringLiteral(
            "update ZORVAN_OVT_TEMP_DET_INTERCABIOS set ART_INTERCAMBIO_ID = :A, NOTAS = "
            "'bien frío' where ZORVAN_OVT_TEMP_DET_ID = :D and COMPONENTE_ID = (select min("
            "COMPONENTE_ID) from ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D)"));
        q.setParam(QStringLiteral("A"), sustituto_);
        q.setParam(QStringLiteral("D"), o.toma().orden().idLinea(0));
        q.exec();
        ASSERT_EQ(q.rowsAffected(), 1) << "the kit got no exchange rows";
        o.toma().orden().Cambio(); // as the exchange dialog's caller does
    }
    zvtest::control<QLineEdit>(p, "edReferencia")->setText(QStringLiteral("Mesa 7"));
    const QStringList antes = orden();

    restartServer();
    lookAgain(); // the test's own look went with the server

    // The next tap fails on the lost connection; the general error handler hands it over.
    std::exception_ptr perdida;
    try {
        p.dbCampoClick(indice(plano_));
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
        perdida = std::current_exception();
    }
    ASSERT_TRUE(perdida) << "a command after the restart did not fail";
    expectMensaje(QStringLiteral("Se perdió la conexión con el servidor de datos."), 0,
                  Match::Start); // "Reconectar"
    expectMensaje(QStringLiteral("Quedó una orden sin terminar en esta terminal (2 partidas)."), 0,
                  Match::Start);
    app::reportError(perdida);

    ASSERT_TRUE(o.ibBd.connected());
    ASSERT_TRUE(o.toma().orden().abierta()) << "the order did not come back";
    EXPECT_EQ(orden().join(QLatin1Char('\n')).toStdString(), antes.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(lookValue(QStringLiteral(
                            "select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                            .arg(o.puesto().idTerminal))
                  .toString(),
              QStringLiteral("U"));

    // "Guardar" makes one document with both lines and the kit's components.
    expect<TfrmMensaje>([](TfrmMensaje& m) {
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    }); // the folio
    zvtest::action(o, "Cobrar1")->trigger();
    EXPECT_FALSE(o.toma().orden().abierta());
    const int docs =
        lookValue(QStringLiteral("select count(*) from doctos_pv where tipo_docto = 'O' and caja_id = "
                                 "(select caja_id from cajas where nombre = '%1')")
                      .arg(caja_))
            .toInt();
    EXPECT_EQ(docs, 1);
    const int docto =
        lookValue(QStringLiteral("select docto_pv_id from doctos_pv where tipo_docto = 'O' and caja_id = "
                                 "(select caja_id from cajas where nombre = '%1')")
                      .arg(caja_))
            .toInt();
    EXPECT_EQ(
        lookValue(QStringLiteral("select count(*) from doctos_pv_det where docto_pv_id = %1 and rol <> 'C'")
                      .arg(docto))
            .toInt(),
        2);
    EXPECT_EQ(lookValue(QStringLiteral("select cliente_id from doctos_pv where docto_pv_id = %1").arg(docto))
                  .toInt(),
              cliente);
    EXPECT_EQ(lookValue(QStringLiteral(
                            "select count(*) from doctos_pv_det where docto_pv_id = %1 and rol = 'C' and "
                            "articulo_id = %2 and notas = 'bien frío'")
                            .arg(docto)
                            .arg(sustituto_))
                  .toInt(),
              1)
        << "the substitute chosen before the restart";
    // Saved and made: nothing is left to recover.
    EXPECT_FALSE(QFile::exists(QDir(home_.path()).filePath(QStringLiteral("Ordenes"))) &&
                 !QDir(QDir(home_.path()).filePath(QStringLiteral("Ordenes"))).isEmpty(QDir::Files));
    o.SecuenciaCierre();
}

// The station reaches the server through a relay that the test can cut and refuse.
class BadDayRelay : public BadDayServer {
protected:
    void writeRelayProfile() {
        const login::ProfileFile file;
        file.create();
        file.append(QStringLiteral("Servidor"),
                    {QStringLiteral("0"), QStringLiteral("127.0.0.1/%1").arg(relay_.port()),
                     QStringLiteral("0"), data().localPath});
    }
    // Up to an open order with one line, through the selection screen.
    void startWithAnOrder() {
        expectLogin();
        expect<TfrmSelCaja>([](TfrmSelCaja& f) {
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
        });
        ordenes().SecuenciaInicio();
        ASSERT_NE(ordenes().puesto().idTerminal, 0);
        zvtest::action(ordenes(), "Nuevo1")->trigger();
        ordenes().pantalla().dbCampoClick(indice(plano_));
        ASSERT_EQ(ordenes().toma().orden().numLineas(), 1);
    }
    // The connection goes; the next tap fails and is handed over as the program does.
    std::exception_ptr loseConnection() {
        relay_.cut();
        try {
            ordenes().pantalla().dbCampoClick(indice(plano_));
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
            return std::current_exception();
        }
        ADD_FAILURE() << "a tap after the cut did not fail";
        return {};
    }
    QString estatus(int terminal) {
        return lookValue(QStringLiteral(
                             "select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                             .arg(terminal))
            .toString();
    }

    TcpRelay relay_;
};

// "Reconectar" while the server is still away says so and offers it again; once the server
// answers, the station is back with its terminal and its order.
TEST_F(BadDayRelay, ReconnectKeepsTryingWhileTheServerIsAway) {
    writeRelayProfile();
    startWithAnOrder();
    const std::exception_ptr perdida = loseConnection();
    ASSERT_TRUE(perdida);
    relay_.refuse(true);
    expectMensaje(QStringLiteral("Se perdió la conexión con el servidor de datos."), 0, Match::Start);
    expect<TfrmMensaje>([this](TfrmMensaje& m) {
        const QString shown = m.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("El servidor de datos todavía no responde.")))
            << shown.toStdString();
        EXPECT_EQ(zvtest::control<QPushButton>(m, "pbtnSi")->text(), QStringLiteral("Reconectar"));
        EXPECT_EQ(zvtest::control<QPushButton>(m, "pbtnNo")->text(), QStringLiteral("Salir"));
        relay_.refuse(false); // the server is back
        QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
    });
    expectMensaje(QStringLiteral("Quedó una orden sin terminar en esta terminal (1 partidas)."), 0,
                  Match::Start);
    app::reportError(perdida);
    EXPECT_TRUE(ordenes().ibBd.connected());
    EXPECT_EQ(ordenes().toma().orden().numLineas(), 1);
    EXPECT_EQ(estatus(ordenes().puesto().idTerminal), QStringLiteral("U"));
    ordenes().SecuenciaCierre();
    EXPECT_EQ(estatus(ordenes().puesto().idTerminal), QStringLiteral("L"));
}

// "Salir" without a server ends the program: the terminal cannot be given back, but the
// station's records let the next start take it back (no recovery question that frees every
// terminal) and bring the order back.
TEST_F(BadDayRelay, SalirWithoutAServerAndTheNextStart) {
    writeRelayProfile();
    startWithAnOrder();
    const int terminal = ordenes().puesto().idTerminal;
    const std::exception_ptr perdida = loseConnection();
    ASSERT_TRUE(perdida);
    relay_.refuse(true);
    expectMensaje(QStringLiteral("Se perdió la conexión con el servidor de datos."), 1,
                  Match::Start); // "Salir"
    EXPECT_THROW(app::reportError(perdida), base::ProgramEnd);
    EXPECT_FALSE(ordenes().ibBd.connected());
    EXPECT_TRUE(ordenes().cierreHecho());
    EXPECT_EQ(estatus(terminal), QStringLiteral("U")) << "released without a server?";

    // The next start, the server back: the terminal is free again for this station only.
    relay_.refuse(false);
    ui::clearResponders();
    screens_.reset();
    screens_ = std::make_unique<app::Screens>();
    expectLogin();
    expect<TfrmSelCaja>([terminal](TfrmSelCaja& f) {
        auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbTerminal"));
        const int i = lista->findData(terminal);
        ASSERT_GE(i, 0) << "the station's own terminal is not offered";
        lista->setCurrentIndex(i);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    expectMensaje(QStringLiteral("Quedó una orden sin terminar en esta terminal (1 partidas)."), 0,
                  Match::Start);
    ordenes().SecuenciaInicio();
    EXPECT_EQ(ordenes().puesto().idTerminal, terminal);
    EXPECT_EQ(ordenes().toma().orden().numLineas(), 1);
    ordenes().SecuenciaCierre();
}

} // namespace
