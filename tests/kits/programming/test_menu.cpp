/*
 * Checks the order screen's "Intercambios1" action, which opens the exchange kit list behind an
 * access dialog. SetUp builds a company copy with two users, one holding the exchange permission
 * and one holding other permissions, and then creates the screens. conectar opens the order
 * screen's connection as a given user. The acceso and listaDeJuegos helpers queue responders for
 * the access dialog and the kit list, in the order they appear once the action is triggered.
 */
#include "kits/programming/ProgramacionFixture.h"

#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "schema/Claves.h"
#include "staff/users/TfrmAcceso.h"
#include "support/Controles.h"
#include "support/Mundo.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace progtest;
using zvtest::responder;
using zvtest::tap;

namespace {

// "Configuracion" > "Intercambios" on the order screen, behind the access check.
class ExchangeMenu : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        // Both temporary folders must exist before Home and ZV_PROGRAMDATA are pointed at them.
        ASSERT_TRUE(home_.isValid() && programData_.isValid());
        base::Home::set(home_.path());
        qputenv("ZV_PROGRAMDATA", programData_.path().toLocal8Bit());
        // Closing the last dialog must not quit the application between steps.
        QApplication::setQuitOnLastWindowClosed(false);
        bd = empresa();
        zvtest::construye(bd, [](zvtest::Mundo& w) {
            w.usuario({.nombre = QStringLiteral("ZQSUPER"),
                       .clave = QStringLiteral("1357"),
                       .permisos = {.configInter = QStringLiteral("S")},
                       .id = 930001});
            // ZQCAJA holds several permissions but not configInter, and that gap is what gets
            // refused below.
            w.usuario({.nombre = QStringLiteral("ZQCAJA"),
                       .clave = QStringLiteral("2468"),
                       .permisos = {.config = QStringLiteral("S"),
                                    .modFormas = QStringLiteral("S"),
                                    .reimprimir = QStringLiteral("S"),
                                    .usuarios = QStringLiteral("S"),
                                    .folders = QStringLiteral("S"),
                                    .vendedores = QStringLiteral("S")},
                       .id = 930002});
        });
        // The screens are made only after the users exist in the copy.
        s = std::make_unique<app::Screens>();
    }
    void TearDown() override {
        // The screens are destroyed before the themed teardown runs.
        s.reset();
        ThemedTest::TearDown();
    }
    // The order screen's connection, logged in as `usuario`.
    void conectar(const QString& usuario, const QString& clave) {
        TfrmOrdenes& o = s->frmOrdenes();
        o.Usuario = usuario;
        o.ibBd.setDatabaseName(bd);
        // An empty password is replaced by the SYSDBA password, and the ISO8859_1 character set is
        // requested.
        o.ibBd.params() << QStringLiteral("user_name=") + usuario
                        << QStringLiteral("password=") + (clave.isEmpty() ? zvtest::sysdbaPassword() : clave)
                        << QStringLiteral("lc_ctype=ISO8859_1");
        // Users other than SYSDBA, compared without regard to case, connect with the
        // USUARIO_MICROSIP role.
        if (usuario.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) != 0)
            o.ibBd.params() << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
        o.ibBd.open();
    }
    static void acceso(const QString& usuario, const QString& clave, bool cancelar) {
        // Chooses the user in the list, types the password, and presses Continuar, or Cancelar
        // when cancelar is set.
        responder([=](QDialog& d) {
            auto& a = static_cast<TfrmAcceso&>(d);
            ASSERT_EQ(d.objectName(), QStringLiteral("TfrmAcceso"));
            auto* elegido = zvtest::control<QComboBox>(a, QStringLiteral("dbUsuario"));
            elegido->setCurrentIndex(elegido->findText(usuario));
            QTest::keyClicks(zvtest::control<QLineEdit>(a, QStringLiteral("edClave")), clave);
            tap(zvtest::control<QPushButton>(a, cancelar ? QStringLiteral("btnCancelar")
                                                         : QStringLiteral("btnContinuar")));
        });
    }
    static void listaDeJuegos(bool* abierta) {
        // Records whether the list showed any kit, then closes it.
        responder([abierta](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("TfrmCatIntercambios"));
            auto& c = static_cast<TfrmCatIntercambios&>(d);
            *abierta = !c.juegos().empty();
            tap(zvtest::control<QPushButton>(c, QStringLiteral("btnCerrar")));
        });
    }

    QTemporaryDir home_;
    QTemporaryDir programData_;
    QString bd;
    std::unique_ptr<app::Screens> s;
};

// A user without the exchange permission is refused and nothing opens; one with it opens the
// kit list.
TEST_F(ExchangeMenu, OnlyThePermissionOpensTheKitList) {
    conectar(zvtest::kUserAll, zvtest::kUserAllPass);
    QAction* menu = zvtest::control<QAction>(s->frmOrdenes(), QStringLiteral("Intercambios1"));
    // The entry is enabled; the permission is checked when it is triggered.
    ASSERT_TRUE(menu->isEnabled());

    // Refused, then given up: the list never shows.
    responder([](QDialog& d) {
        auto& a = static_cast<TfrmAcceso&>(d);
        ASSERT_EQ(d.objectName(), QStringLiteral("TfrmAcceso"));
        auto* elegido = zvtest::control<QComboBox>(a, QStringLiteral("dbUsuario"));
        elegido->setCurrentIndex(elegido->findText(QStringLiteral("ZQCAJA")));
        QTest::keyClicks(zvtest::control<QLineEdit>(a, QStringLiteral("edClave")), QStringLiteral("2468"));
        QStringList textos;
        // The message answerer is set before Continuar, so the denial is answered and its text is
        // kept.
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos);
        tap(zvtest::control<QPushButton>(a, QStringLiteral("btnContinuar")));
        EXPECT_EQ(textos, QStringList{QStringLiteral("Acceso denegado.")});
        // Cancelar gives up, so the action ends without showing the kit list.
        tap(zvtest::control<QPushButton>(a, QStringLiteral("btnCancelar")));
    });
    menu->trigger();
    EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmCatIntercambios")));

    bool abierta = false;
    // Queued in the order the dialogs appear: first the access dialog, then the kit list.
    acceso(QStringLiteral("ZQSUPER"), QStringLiteral("1357"), false);
    listaDeJuegos(&abierta);
    menu->trigger();
    EXPECT_TRUE(abierta);
}

// SYSDBA passes without the access dialog.
TEST_F(ExchangeMenu, SysdbaSkipsTheAccessCheck) {
    // An empty password makes conectar use the SYSDBA password.
    conectar(QStringLiteral("SYSDBA"), QString());
    bool abierta = false;
    listaDeJuegos(&abierta);
    zvtest::control<QAction>(s->frmOrdenes(), QStringLiteral("Intercambios1"))->trigger();
    EXPECT_TRUE(abierta);
    // The kit list is the one screen shown, so no access dialog came before it.
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmCatIntercambios")});
}

} // namespace
