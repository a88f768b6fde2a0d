// The access check against the module users of a real company database.
#include "db/Database.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/Semillas.h"
#include "staff/users/Permisos.h"
#include "staff/users/TfrmAcceso.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using zvtest::answerMessage;
using zvtest::control;
using zvtest::responder;

namespace {

class AccessCheck : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("acceso"));
        db = zvtest::connect(base);
        frm = std::make_unique<TfrmAcceso>(*db, mensaje, teclado, [this] { return login; });
        // ANA and BETO share a password; ANA comes first in name order and holds the
        // opposite rights. CARLOS and ELENA have no password at all.
        // flags: config, mod_formas, config_inter, reimprimir, usuarios, folders, vendedores
        const QStringList todas = {"S", "S", "S", "S", "S", "S", "S"};
        stafftest::usuario(*db, 101, QStringLiteral("ANA"), QStringLiteral("1234"),
                           {"S", "S", "S", "S", "S", "N", "N"});
        stafftest::usuario(*db, 102, QStringLiteral("BETO"), QStringLiteral("1234"),
                           {"N", "N", "N", "N", "N", "S", "S"});
        stafftest::usuario(*db, 103, QStringLiteral("CARLOS"), QString(), todas);
        stafftest::usuario(*db, 104, QStringLiteral("DORA"), QStringLiteral("Abc"),
                           {"s", "-", "", "S", "S", "S", "S"});
        stafftest::usuario(*db, 105, QStringLiteral("ELENA"), QString(), todas);
    }
    void TearDown() override {
        ThemedTest::TearDown();
        frm.reset();
    }

    // One try in the open dialog: the user (empty: none), the password typed in its box, and
    // "Continuar". The messages it raises are answered and recorded.
    void intentar(const QString& usuario, const QString& clave, bool conMensaje) {
        if (!usuario.isEmpty()) {
            const int i = usuarios()->findText(usuario);
            ASSERT_GE(i, 0) << usuario.toStdString();
            usuarios()->setCurrentIndex(i);
        }
        QTest::keyClicks(caja(), clave);
        if (conMensaje)
            answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(boton("btnContinuar"), Qt::LeftButton);
    }

    // The dialog's controls, by their names.
    static QComboBox* usuarios(const TfrmAcceso& a) {
        return control<QComboBox>(a, QStringLiteral("dbUsuario"));
    }
    static QLineEdit* caja(const TfrmAcceso& a) { return control<QLineEdit>(a, QStringLiteral("edClave")); }
    static QPushButton* boton(const TfrmAcceso& a, const char* nombre) {
        return control<QPushButton>(a, QLatin1String(nombre));
    }
    QComboBox* usuarios() const { return usuarios(*frm); }
    QLineEdit* caja() const { return caja(*frm); }
    QPushButton* boton(const char* nombre) const { return boton(*frm, nombre); }

    QString base;
    std::unique_ptr<db::Database> db;
    TfrmMensaje mensaje;
    TfrmTeclado teclado;
    QString login = QStringLiteral("MARIA");
    std::unique_ptr<TfrmAcceso> frm;
    QStringList avisos;
};

TEST_F(AccessCheck, SysdbaPassesWithoutDialogInAnyLetterCase) {
    for (const char* nombre : {"SYSDBA", "sysdba", "SysDba"}) {
        login = QLatin1String(nombre);
        for (const char* permiso : {"CONFIGURACION", "USUARIOS", "FOLDERS"})
            EXPECT_TRUE(frm->Permisos(QLatin1String(permiso))) << nombre << " " << permiso;
    }
    EXPECT_TRUE(ui::shownModals().isEmpty());
}

TEST_F(AccessCheck, EachUserCountsByOwnRowPasswordAndFlags) {
    struct Caso {
        const char* permiso;
        const char* usuario; // "" = none chosen
        const char* clave;
        bool concedido;
        const char* mensaje; // the refusal shown, when refused
        int icono;
    };
    const Caso casos[] = {
        {"CONFIGURACION", "ANA", "1234", true, nullptr, 0},
        {"FOLDERS", "ANA", "1234", false, "Acceso denegado.", 0},
        // Same password as ANA: BETO's own rights count, not the first user's with that password.
        {"FOLDERS", "BETO", "1234", true, nullptr, 0},
        {"VENDEDORES", "BETO", "1234", true, nullptr, 0},
        {"CONFIGURACION", "BETO", "1234", false, "Acceso denegado.", 0},
        {"CONFIGURACION", "ANA", "1235", false, "Clave incorrecta para el usuario, ANA", 0},
        {"REIMPRIMIR", "DORA", "abc", false, "Clave incorrecta para el usuario, DORA", 0},
        {"REIMPRIMIR", "DORA", "Abc", true, nullptr, 0},
        {"CONFIGURACION", "DORA", "Abc", false, "Acceso denegado.", 0}, // 's' is not yes
        {"MOD_FORMAS", "DORA", "Abc", false, "Acceso denegado.", 0},    // NULL flag
        {"INTERCAMBIOS", "DORA", "Abc", false, "Acceso denegado.", 0},  // empty flag
        {"OTRO", "ANA", "1234", false, "Acceso denegado.", 0},
        // No stored password: never chosen successfully, whatever is typed.
        {"CONFIGURACION", "CARLOS", "", false, "Clave incorrecta para el usuario, CARLOS", 0},
        {"CONFIGURACION", "ELENA", "", false, "Clave incorrecta para el usuario, ELENA", 0},
        {"CONFIGURACION", "", "1234", false, "Seleccione usuario", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.permiso) + " as '" + c.usuario + "' with '" + c.clave + "'");
        avisos.clear();
        QString claveQueda;
        bool sigueAbierto = false;
        responder([&](QDialog&) {
            intentar(QLatin1String(c.usuario), QLatin1String(c.clave), !c.concedido);
            if (!c.concedido) {
                // The dialog stays open with what was typed; only a grant or a cancel ends it.
                sigueAbierto = frm->isVisible();
                claveQueda = caja()->text();
                QTest::mouseClick(boton("btnCancelar"), Qt::LeftButton);
            }
        });
        EXPECT_EQ(frm->Permisos(QLatin1String(c.permiso)), c.concedido);
        if (c.concedido) {
            EXPECT_TRUE(avisos.isEmpty());
        } else {
            EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(sigueAbierto);
            EXPECT_EQ(claveQueda, QLatin1String(c.clave));
        }
    }
}

TEST_F(AccessCheck, AfterRefusalAnotherUserMayTry) {
    responder([&](QDialog&) {
        intentar(QStringLiteral("ANA"), QStringLiteral("1234"), true); // ANA may not open folders
        EXPECT_TRUE(caja()->text().size() == 4);
        usuarios()->setCurrentIndex(usuarios()->findText(QStringLiteral("BETO")));
        EXPECT_TRUE(caja()->text().isEmpty()) << "choosing another user empties the password box";
        QTest::keyClicks(caja(), QStringLiteral("1234"));
        QTest::keyClick(caja(), Qt::Key_Return); // Enter runs the check as "Continuar" does
    });
    EXPECT_TRUE(frm->Permisos(QStringLiteral("FOLDERS")));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Acceso denegado.")});
}

TEST_F(AccessCheck, CancelAfterEarlierGrantReturnsFalse) {
    responder([&](QDialog&) { intentar(QStringLiteral("BETO"), QStringLiteral("1234"), false); });
    ASSERT_TRUE(frm->Permisos(QStringLiteral("FOLDERS")));
    QString claveAlAbrir = QStringLiteral("?");
    int elegidoAlAbrir = 0;
    responder([&](QDialog&) {
        claveAlAbrir = caja()->text();
        elegidoAlAbrir = usuarios()->currentIndex();
        QTest::mouseClick(boton("btnCancelar"), Qt::LeftButton);
    });
    EXPECT_FALSE(frm->Permisos(QStringLiteral("FOLDERS")));
    EXPECT_TRUE(claveAlAbrir.isEmpty());
    EXPECT_EQ(elegidoAlAbrir, -1);
    // Closing the window is a cancel as well.
    responder([&](QDialog& d) { d.close(); });
    EXPECT_FALSE(frm->Permisos(QStringLiteral("FOLDERS")));
}

TEST_F(AccessCheck, OnScreenKeyboardTypesPasswordWithoutChecking) {
    QString enCaja;
    responder([&](QDialog&) {
        usuarios()->setCurrentIndex(usuarios()->findText(QStringLiteral("DORA")));
        responder([](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("TfrmTeclado"));
            auto* campo = zvtest::hijo<QLineEdit>(d, "edReferencia");
            EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
            // Shift for the capital, then the letters, on the keys themselves.
            QWidget* letras = zvtest::hijo<QWidget>(d, "tAlfanumerico");
            auto tecla = [letras](const QString& texto) {
                for (QPushButton* b : letras->findChildren<QPushButton*>())
                    if (b->text() == texto || b->objectName() == texto) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
                ADD_FAILURE() << "no key " << texto.toStdString();
            };
            for (const char* k : {"teclaMayusculas", "A", "b", "c"})
                tecla(QLatin1String(k));
            QTest::mouseClick(zvtest::hijo<QPushButton>(d, "pbtnAceptar"), Qt::LeftButton);
        });
        QTest::mouseClick(boton("imgTeclado"), Qt::LeftButton);
        enCaja = caja()->text();
        EXPECT_TRUE(frm->isVisible()) << "the keyboard does not run the check";
        QTest::mouseClick(boton("btnContinuar"), Qt::LeftButton);
    });
    EXPECT_TRUE(frm->Permisos(QStringLiteral("REIMPRIMIR")));
    EXPECT_EQ(enCaja, QStringLiteral("Abc"));
    EXPECT_EQ(ui::shownModals(), (QStringList{QStringLiteral("TfrmAcceso"), QStringLiteral("TfrmTeclado")}));
}

// The users are read again for each check; while the dialog waits for a finger it holds no
// transaction on the shared connection.
TEST_F(AccessCheck, UsersAreReadAgainForEachCheck) {
    QStringList lista;
    size_t abiertas = 1;
    responder([&](QDialog&) {
        for (int i = 0; i < usuarios()->count(); ++i)
            lista << usuarios()->itemText(i);
        abiertas = db->activeTransactions().size();
        QTest::mouseClick(boton("btnCancelar"), Qt::LeftButton);
    });
    frm->Permisos(QStringLiteral("USUARIOS"));
    EXPECT_EQ(lista, (QStringList{"ANA", "BETO", "CARLOS", "DORA", "ELENA"}));
    EXPECT_EQ(abiertas, 0u);

    stafftest::usuario(*db, 106, QStringLiteral("AARON"), QStringLiteral("77"),
                       {"N", "N", "N", "N", "S", "N", "N"});
    responder([&](QDialog&) { intentar(QStringLiteral("AARON"), QStringLiteral("77"), false); });
    EXPECT_TRUE(frm->Permisos(QStringLiteral("USUARIOS")));
    EXPECT_TRUE(db->activeTransactions().empty()) << "the grant was committed";
}

// Wrong passwords are counted on the server for every station: after five in a row the user
// waits, whichever station tries next and even with the right password, and a client that rolls
// its transaction back does not take its tries back.
TEST_F(AccessCheck, UserWaitsOnEveryStationAfterSeveralWrongPasswords) {
    const QString bloqueado = QStringLiteral(
        "Demasiados intentos con clave incorrecta para el usuario, ANA. Intente de nuevo en 5 minutos.");
    auto otraEstacion = zvtest::connect(base, zvtest::kUserAll, zvtest::kUserAllPass);
    TfrmAcceso otra(*otraEstacion, mensaje, teclado, [] { return zvtest::kUserAll; });
    auto propia = zvtest::connect(base, zvtest::kUserLimited, zvtest::kUserLimitedPass);
    const staff::UsuarioModulo ana{101, QStringLiteral("ANA")};

    // Two wrong tries of a client of its own, each rolled back.
    for (int i = 0; i < 2; ++i) {
        db::Transaction t(*propia);
        t.start();
        EXPECT_EQ(staff::verificar(*propia, t, &ana, QStringLiteral("0000"), QStringLiteral("CONFIGURACION"))
                      .veredicto,
                  staff::Veredicto::ClaveIncorrecta);
        t.rollback();
    }
    // Two more on this station, the fifth on the other one.
    const struct {
        TfrmAcceso* estacion;
        const char* clave;
        QString aviso;
    } intentos[] = {
        {frm.get(), "1111", QStringLiteral("Clave incorrecta para el usuario, ANA")},
        {frm.get(), "2222", QStringLiteral("Clave incorrecta para el usuario, ANA")},
        {&otra, "3333", bloqueado},
        {frm.get(), "1234", bloqueado}, // the right one waits as well
        {&otra, "1234", bloqueado},
    };
    for (const auto& i : intentos) {
        SCOPED_TRACE(i.clave);
        avisos.clear();
        TfrmAcceso& a = *i.estacion;
        responder([&](QDialog&) {
            usuarios(a)->setCurrentIndex(usuarios(a)->findText(QStringLiteral("ANA")));
            QTest::keyClicks(caja(a), QLatin1String(i.clave));
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(boton(a, "btnContinuar"), Qt::LeftButton);
            QTest::mouseClick(boton(a, "btnCancelar"), Qt::LeftButton);
        });
        EXPECT_FALSE(a.Permisos(QStringLiteral("CONFIGURACION")));
        EXPECT_EQ(avisos, QStringList{i.aviso});
    }
    // Another user is not held up.
    responder([&](QDialog&) { intentar(QStringLiteral("BETO"), QStringLiteral("1234"), false); });
    EXPECT_TRUE(frm->Permisos(QStringLiteral("FOLDERS")));

    // Once the wait is over (moved back here instead of waiting), the right password passes and
    // the count starts again.
    zvtest::exec(*db, QStringLiteral("update ZORVAN_OVT_INTENTOS set BLOQUEO_HASTA = dateadd(-1 second to "
                                     "current_timestamp) where TIPO = 'U' and ID = 101"));
    responder([&](QDialog&) { intentar(QStringLiteral("ANA"), QStringLiteral("1234"), false); });
    EXPECT_TRUE(frm->Permisos(QStringLiteral("CONFIGURACION")));
    EXPECT_EQ(
        zvtest::scalar(*db, QStringLiteral("select FALLOS from ZORVAN_OVT_INTENTOS where TIPO = 'U' and "
                                           "ID = 101"))
            .toInt(),
        0);
}

} // namespace
