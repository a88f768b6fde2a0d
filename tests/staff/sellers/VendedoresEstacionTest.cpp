// The seller maintenance seen from the station: its menu command behind the access check, and
// the order screen's seller list after a save.
#include "app/Screens.h"
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "dialogs/TfrmMensaje.h"
#include "orders_screen/ScreenFixture.h"
#include "staff/Semillas.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "staff/users/TfrmAcceso.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using zvtest::control;
using zvtest::tap;
using zvtest::tapCell;

namespace {

int columna(const char* campo) {
    return zvtest::columnaDe(staff::kColumnasVendedor, campo);
}

// In the open maintenance screen: the seller's password typed on the entry's keypad.
void clave(TfrmConfigVendedores& f, int id, const QString& digitos) {
    // The responder is queued before the tap because tapping the PASS cell opens the password
    // entry modally; it types the digits on that entry's keypad and accepts it, so the tap returns
    // with the password set.
    ui::pushResponder([digitos](QDialog& entrada) {
        zvtest::typeOnKeypad(control<QWidget>(entrada, QStringLiteral("tNumerico")), digitos);
        tap(control<QPushButton>(entrada, QStringLiteral("pbtnAceptar")));
    });
    tapCell(control<QTableView>(f, QStringLiteral("wdbVendedores")), f.vendedores().filaDe(id),
            columna("PASS"));
}

// Each tap toggles the flag: Tomasa, with no saved row, ends saved as 'S', and an active Adriana
// leaves the station's list after one tap.
void activo(TfrmConfigVendedores& f, int id) {
    tapCell(control<QTableView>(f, QStringLiteral("wdbVendedores")), f.vendedores().filaDe(id),
            columna("ACTIVO"));
}

// Looks a push button up by its object name in any dialog, so the access check and the maintenance
// screen share one helper.
QPushButton* boton(const QDialog& d, const char* nombre) {
    return control<QPushButton>(d, QLatin1String(nombre));
}

// "Configuracion" > "Acceso a vendedores" on the station's own screens, logged in as an ERP
// user (not SYSDBA, so the access check asks).
class SellerMenu : public zvtest::StationFixture {
protected:
    // Matches the VENDEDOR_ID inserted into VENDEDORES in SetUp.
    static constexpr int kTomasa = 920601;

    void SetUp() override {
        StationFixture::SetUp();
        // Each suite gets its own installed copy of the demo database, and obs is a separate
        // connection used only to seed rows and read back what the screens saved.
        const QString base = zvtest::installedDemo(QStringLiteral("vendedores_menu"));
        obs = zvtest::connect(base);
        // flags: config, mod_formas, config_inter, reimprimir, usuarios, folders, vendedores
        stafftest::usuario(*obs, 930001, QStringLiteral("SINVEND"), QStringLiteral("1111"),
                           {"S", "S", "S", "S", "S", "S", "N"});
        // SINVEND holds every flag except the last and CONVEND only the last, so the seller menu
        // is decided by that flag alone and not by the user's other rights.
        stafftest::usuario(*obs, 930002, QStringLiteral("CONVEND"), QStringLiteral("2222"),
                           {"N", "N", "N", "N", "N", "N", "S"});
        zvtest::exec(*obs, QStringLiteral("insert into VENDEDORES (VENDEDOR_ID, NOMBRE) values (920601, "
                                          "'Tomasa Menú')"));
        TfrmOrdenes& o = screens().frmOrdenes();
        // Ruta is the database path without its file name, for example "/d/DEMO.fdb" gives "/d/";
        // the cut takes off as many characters as "DEMO.fdb" has, so base must end with that name.
        o.Ruta = base.left(base.size() - QStringLiteral("DEMO.fdb").size());
        o.Empresa = zvtest::kCompanyDemo;
        o.Usuario = zvtest::kUserAll;
        o.Pass = zvtest::kUserAllPass;
        o.Conexion();
    }

    // Queues the answer for the next access dialog: choose the user, type the password, press
    // Continuar. If the dialog is still shown afterwards, the check refused, so Cancelar ends it
    // and Permisos returns instead of waiting forever.
    static void acceso(const QString& usuario, const QString& clave) {
        expect<TfrmAcceso>([=](TfrmAcceso& a) {
            auto* elegido = control<QComboBox>(a, QStringLiteral("dbUsuario"));
            elegido->setCurrentIndex(elegido->findText(usuario));
            QTest::keyClicks(control<QLineEdit>(a, QStringLiteral("edClave")), clave);
            tap(boton(a, "btnContinuar"));
            if (a.isVisible())
                tap(boton(a, "btnCancelar"));
        });
    }

    // Reads the saved name and ACTIVO flag joined by '|', so one comparison checks both, for
    // example "Tomasa Menú|S".
    QString guardado(int id) {
        return zvtest::scalar(
                   *obs,
                   QStringLiteral("select VENDEDOR || '|' || ACTIVO from ZORVAN_OVT_VENDEDORES where "
                                  "ZORVAN_VED_ID = :I"),
                   {{QStringLiteral("I"), id}})
            .toString();
    }

    std::unique_ptr<db::Database> obs;
};

TEST_F(SellerMenu, WithoutPermissionNothingOpens) {
    TfrmOrdenes& o = screens().frmOrdenes();
    // Cancelling the access check must open nothing but the check itself.
    expect<TfrmAcceso>([](TfrmAcceso& a) { tap(boton(a, "btnCancelar")); });
    zvtest::action(o, "Usuarios1")->trigger();
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmAcceso")});

    ui::clearResponders();
    QString aviso;
    // The refusal message appears while the access responder is pressing Continuar, so the message
    // responder queued after it is the one that answers.
    acceso(QStringLiteral("SINVEND"), QStringLiteral("1111"));
    expect<TfrmMensaje>([&aviso](TfrmMensaje& m) {
        aviso = zvtest::control<QLabel>(m, "lblMensaje")->text();
        tap(zvtest::control<QPushButton>(m, "pbtnSi"));
    });
    zvtest::action(o, "Usuarios1")->trigger();
    EXPECT_EQ(aviso, QStringLiteral("Acceso denegado."));
    EXPECT_EQ(ui::shownModals(), (QStringList{QStringLiteral("TfrmAcceso"), QStringLiteral("TfrmMensaje")}));
}

// Granted, the screen works through the station's connection as the ERP user logged in.
TEST_F(SellerMenu, WithPermissionItOpensAndSaves) {
    acceso(QStringLiteral("CONVEND"), QStringLiteral("2222"));
    // Runs inside the maintenance screen once the check grants access: load the sellers, set
    // Tomasa's password to 31 through the keypad entry (the EntradaClave modal), activate her and
    // save.
    expect<TfrmConfigVendedores>([](TfrmConfigVendedores& f) {
        tap(boton(f, "pbtnCargar"));
        ASSERT_GE(f.vendedores().filaDe(kTomasa), 0);
        clave(f, kTomasa, QStringLiteral("31"));
        activo(f, kTomasa);
        tap(boton(f, "pbtnGuardar"));
    });
    zvtest::action(screens().frmOrdenes(), "Usuarios1")->trigger();
    EXPECT_EQ(ui::shownModals(),
              (QStringList{QStringLiteral("TfrmAcceso"), QStringLiteral("TfrmConfigVendedores"),
                           QStringLiteral("EntradaClave")}));
    EXPECT_EQ(guardado(kTomasa), QStringLiteral("Tomasa Menú|S"));
    // "V" selects the seller kind of password, keyed by the seller's id.
    EXPECT_TRUE(stafftest::claveGuardada(*obs, QStringLiteral("V"), kTomasa, QStringLiteral("31")));
    // The grant the check gave this station's connection ended with the screen.
    EXPECT_EQ(zvtest::scalar(*obs, QStringLiteral("select count(*) from ZORVAN_OVT_SESIONES")).toInt(), 0);
}

// With seller passwords in use, the order screen's list shows a seller activated here, and no
// longer one cleared here, once it reads the list again (when it resets after an order).
class OrderSellerList : public zvtest::ThemedTest {};

TEST_F(OrderSellerList, ListIsReadAgainOnReset) {
    constexpr int kZulema = 920501;
    scrtest::Opciones op;
    op.usaClaveVendedor = true;
    scrtest::Estacion s(op);
    // Zulema is added straight to the company's VENDEDORES after the station has started, so she
    // can only reach its list by a fresh read.
    zvtest::exec(
        *zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo)),
        QStringLiteral("insert into VENDEDORES (VENDEDOR_ID, NOMBRE) values (920501, 'Zulema Nueva')"));
    // Reads the station's list as loaded at the moment of the call, so the checks before and after
    // the reset see different contents.
    auto ids = [&s] {
        QList<int> r;
        for (const staff::Vendedor& v : s.toma->vendedores().filas())
            r << v.id;
        return r;
    };
    ASSERT_TRUE(ids().contains(scrtest::kAdriana));

    TfrmMensaje mensaje;
    TfrmConfigVendedores frm(*s.db, mensaje);
    // Saves Zulema with password 555 as active and toggles Adriana off, then saves, which leaves
    // the screen closed once showModal returns.
    ui::pushResponder([&frm](QDialog&) {
        tap(boton(frm, "pbtnCargar"));
        clave(frm, kZulema, QStringLiteral("555"));
        activo(frm, kZulema);
        activo(frm, scrtest::kAdriana);
        tap(boton(frm, "pbtnGuardar"));
    });
    ui::showModal(frm);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(ids().contains(scrtest::kAdriana)) << "read again only when the screen resets";

    // Cancelling on the order screen resets it, and that reset is what reads the seller list
    // again.
    tap(zvtest::control<QPushButton>(*s.p, "pbtnCancel"));
    EXPECT_TRUE(ids().contains(kZulema));
    EXPECT_FALSE(ids().contains(scrtest::kAdriana));
    // The count is unchanged because one seller was added and one removed.
    EXPECT_EQ(ids().size(), scrtest::kNumVendedores);
    // The combo's item data holds the seller id, so findData finds Zulema by id.
    EXPECT_GE(zvtest::control<QComboBox>(*s.p, "dbVendedores")->findData(kZulema), 0);
    const auto fila = s.toma->vendedores().LeerClave(kZulema);
    ASSERT_TRUE(fila.has_value());
    EXPECT_EQ(fila->vendedor, QStringLiteral("Zulema Nueva"));
    // The password is checked as a number, the 555 typed on the keypad.
    EXPECT_TRUE(fila->acepta(555));
}

} // namespace
