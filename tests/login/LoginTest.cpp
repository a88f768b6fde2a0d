#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/DataPath.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "login/ControlesInicio.h"
#include "login/ProfileFile.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "support/Gestures.h"
#include "support/Scripted.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zvtest;
using namespace logintest;
using login::ProfileFile;

namespace {

const QString kFailure = QStringLiteral("Error al tratar de realizar la conexión\n"
                                        "Verifique su conexion,Nombre de usuario y contraseña.");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void typeInto(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
}

class LoginTest : public StationFixture {
protected:
    TfrmLogear& login() { return screens().frmLogear(); }
    const login::Sesion& sesion() { return login().resultado(); }
    QString iniText() const { return QString::fromUtf8(readAll(ini().path())); }
};

// First run: the editor comes up by itself, stores the first profile, and the login lists it once.
TEST_F(LoginTest, FirstRunEditorStoresOneProfileAndTheLoginUsesIt) {
    ASSERT_FALSE(QFile::exists(profilePath()));
    expect<TfrmNewConexion>([](TfrmNewConexion& e) {
        EXPECT_EQ(campo(e, "edNombre")->text(), QStringLiteral("Local"));
        EXPECT_TRUE(campo(e, "edNombre")->isEnabled());
        EXPECT_EQ(lista(e, "TipoConexion")->currentIndex(), -1);
        EXPECT_EQ(lista(e, "TipoConexion")->placeholderText(), QStringLiteral("Local"));
        EXPECT_EQ(lista(e, "Protocolo")->placeholderText(), QStringLiteral("TCP/IP"));
#ifdef Q_OS_WIN
        EXPECT_EQ(campo(e, "edCarpeta")->text(), QStringLiteral("C:\\Microsip datos\\"));
#else
        EXPECT_EQ(campo(e, "edCarpeta")->text(), QStringLiteral("/var/lib/firebird/3.0/data/"));
#endif
        // No type chosen, so the folder alone is the data folder: give it the server's form.
        typeInto(campo(e, "edCarpeta"), dataFolderPrefix());
        QTest::mouseClick(boton(e, "btnAceptar"), Qt::LeftButton);
    });
    expect<TfrmLogear>([this](TfrmLogear& f) {
        EXPECT_EQ(lista(f, "cboConexion")->count(), 1);
        EXPECT_EQ(lista(f, "cboConexion")->currentText(), QStringLiteral("Local"));
        EXPECT_EQ(campo(f, "edUsuario")->text(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(f.focusWidget(), campo(f, "edPass"));
        // Showing the screen already wrote the user back.
        EXPECT_TRUE(iniText().contains(QStringLiteral("[Conexion]\nUsuario=SYSDBA")));
        QTest::keyClicks(campo(f, "edPass"), sysdbaPassword());
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_TRUE(sesion().Conecto);
    EXPECT_EQ(sesion().Ruta, dataFolderPrefix());
    EXPECT_EQ(ProfileFile().read(QStringLiteral("Local"))->tipoDeAcceso, QStringLiteral("-1"));
    EXPECT_EQ(ui::shownModals(),
              (QStringList{QStringLiteral("TfrmNewConexion"), QStringLiteral("TfrmLogear")}));
}

// A touch station without a keyboard: the first profile is typed with taps only (name, type,
// server and folder), the editor fits the 1024x768 screen with either keyboard, and the login
// reaches the server and folder exactly as typed.
TEST_F(LoginTest, FirstProfileTypedByTouchOnly) {
    themed(); // the keys' real sizes
    ASSERT_FALSE(QFile::exists(profilePath()));
    expect<TfrmNewConexion>([](TfrmNewConexion& e) {
        QApplication::setActiveWindow(&e);
        EXPECT_TRUE(teclado(e, "tAlfanumerico")->isVisible());
        EXPECT_FALSE(teclado(e, "TouchKeyboard1")->isVisible());
        // What the layout asks for, not what a small test screen gave it.
        const auto cabe = [&e] {
            EXPECT_LE(e.sizeHint().width(), 1024);
            EXPECT_LE(e.sizeHint().height(), 768);
            // ...and gets it, as far as the screen allows, with either keyboard.
            EXPECT_EQ(e.size(), e.sizeHint().boundedTo(e.screen()->availableGeometry().size()));
        };
        cabe();
        EXPECT_EQ(e.focusWidget(), campo(e, "edNombre"));

        eraseOnProfileEditor(e, campo(e, "edNombre"));
        typeOnProfileEditor(e, QStringLiteral("caja "));
        tap(boton(e, "btnTeclado")); // the numeric keypad for the number
        EXPECT_TRUE(teclado(e, "TouchKeyboard1")->isVisible());
        EXPECT_FALSE(teclado(e, "tAlfanumerico")->isVisible());
        cabe();
        typeOnKeypad(teclado(e, "TouchKeyboard1"), QStringLiteral("2"));
        tap(boton(e, "btnTeclado"));
        EXPECT_TRUE(teclado(e, "tAlfanumerico")->isVisible());
        cabe();
        EXPECT_EQ(campo(e, "edNombre")->text(), QStringLiteral("caja 2"));

        tapItem(lista(e, "TipoConexion"), 0); // "Remota"
        ASSERT_EQ(lista(e, "TipoConexion")->currentIndex(), 0);
        ASSERT_TRUE(campo(e, "edServidor")->isEnabled());
        tap(campo(e, "edServidor"));
        typeOnProfileEditor(e, host());

        // A Windows server's folder needs the signs the full keyboard has no key for.
        // At the end of the text: Backspace erases what lies before the cursor.
        tap(campo(e, "edCarpeta"),
            QPoint(campo(e, "edCarpeta")->width() - 4, campo(e, "edCarpeta")->height() / 2));
        eraseOnProfileEditor(e, campo(e, "edCarpeta"));
        typeOnProfileEditor(e, QStringLiteral("c:\\datos_erp\\"));
        EXPECT_EQ(campo(e, "edCarpeta")->text(), QStringLiteral("c:\\datos_erp\\"));
        eraseOnProfileEditor(e, campo(e, "edCarpeta"));
        typeOnProfileEditor(e, data().localPath);
        tap(boton(e, "btnAceptar"));
    });
    expect<TfrmLogear>([](TfrmLogear& f) {
        EXPECT_EQ(lista(f, "cboConexion")->currentText(), QStringLiteral("caja_2"));
        QTest::keyClicks(campo(f, "edPass"), sysdbaPassword());
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    const auto stored = ProfileFile().read(QStringLiteral("caja_2"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tipoDeAcceso, QStringLiteral("0"));
    EXPECT_EQ(stored->nombreDelServidor, host());
    EXPECT_EQ(stored->directorioDeDatos, data().localPath);
    EXPECT_EQ(sesion().Ruta, dataFolderPrefix());
    EXPECT_TRUE(login().IBdb.connected());
}

// Only the second attempt's name and password reach the order screen and CONFIG.INI.
TEST_F(LoginTest, FailedAttemptThenAGoodOne) {
    writeProfiles({QStringLiteral("Norte"), QStringLiteral("Sur")});
    ini().setConexion(1);
    expect<TfrmLogear>([this](TfrmLogear& f) {
        EXPECT_EQ(lista(f, "cboConexion")->currentIndex(), 1);
        typeInto(campo(f, "edUsuario"), QStringLiteral("maria"));
        typeInto(campo(f, "edPass"), QStringLiteral("equivocada"));
        expectMessageBox(QMessageBox::Critical, QString(), kFailure);
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(sesion().Conecto);
        EXPECT_TRUE(sesion().Usuario.isEmpty());
        EXPECT_FALSE(f.IBdb.connected());
        EXPECT_TRUE(f.IBdb.params().isEmpty());
        EXPECT_EQ(ini().usuario(), QStringLiteral("SYSDBA"));

        typeInto(campo(f, "edPass"), kUserLimitedPass);
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_TRUE(sesion().Conecto);
    EXPECT_EQ(sesion().Usuario, QStringLiteral("maria")); // as typed
    EXPECT_EQ(sesion().Pass, kUserLimitedPass);
    EXPECT_EQ(sesion().Ruta, dataFolderPrefix());
    EXPECT_TRUE(login().IBdb.connected());
    EXPECT_EQ(login().IBdb.databaseName(), data().systemDb());
    EXPECT_EQ(login().IBdb.params(), (QStringList{QStringLiteral("user_name=maria"),
                                                  QStringLiteral("password=") + kUserLimitedPass}));
    EXPECT_EQ(ini().usuario(), QStringLiteral("maria"));
    EXPECT_EQ(ini().conexion(), 1);
    EXPECT_FALSE(iniText().contains(kUserLimitedPass)) << "the password reached CONFIG.INI";
}

// The last user name is only remembered: a CONFIG.INI that cannot be written (another account's
// file, here a folder in its place, which even root cannot replace) neither keeps the login
// from showing nor from logging in.
TEST_F(LoginTest, ACONFIGINIThatCannotBeWrittenDoesNotStopTheLogin) {
    writeProfiles({QStringLiteral("Norte")});
    ASSERT_TRUE(QDir().mkpath(ini().path()));
    expect<TfrmLogear>([](TfrmLogear& f) {
        EXPECT_EQ(campo(f, "edUsuario")->text(), QStringLiteral("SYSDBA"));
        typeInto(campo(f, "edUsuario"), kUserLimited);
        typeInto(campo(f, "edPass"), kUserLimitedPass);
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_TRUE(sesion().Conecto);
    EXPECT_EQ(sesion().Usuario, kUserLimited);
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmLogear")});
}

TEST_F(LoginTest, EnterMovesOnAndNeverLogsIn) {
    writeProfiles({QStringLiteral("Norte")});
    expect<TfrmLogear>([](TfrmLogear& f) {
        campo(f, "edUsuario")->setFocus();
        QTest::keyClick(campo(f, "edUsuario"), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), lista(f, "cboConexion"));
        QTest::keyClick(lista(f, "cboConexion"), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), campo(f, "edPass"));
        QTest::keyClicks(campo(f, "edPass"), sysdbaPassword());
        QTest::keyClick(campo(f, "edPass"), Qt::Key_Enter);
        EXPECT_TRUE(f.isVisible());
        EXPECT_NE(f.focusWidget(), campo(f, "edPass"));
        QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Rejected);
    EXPECT_FALSE(sesion().Conecto);
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmLogear")});
}

// The remembered position selects a profile; outside the list nothing is selected and a
// name that is no profile leads to the failure message.
TEST_F(LoginTest, RememberedProfileAndUnknownName) {
    writeProfiles({QStringLiteral("Norte"), QStringLiteral("Sur")});
    for (auto [pos, expected] : {std::pair{0, 0}, {1, 1}, {2, -1}, {-1, -1}}) {
        ini().setConexion(pos);
        expect<TfrmLogear>([expected = expected](TfrmLogear& f) {
            EXPECT_EQ(lista(f, "cboConexion")->currentIndex(), expected);
            if (expected < 0) {
                EXPECT_TRUE(lista(f, "cboConexion")->currentText().isEmpty());
            }
            f.reject();
        });
        login().mostrar();
    }
    ini().setConexion(0);
    expect<TfrmLogear>([](TfrmLogear& f) {
        lista(f, "cboConexion")->setEditText(QStringLiteral("Oriente"));
        QTest::keyClicks(campo(f, "edPass"), sysdbaPassword());
        expectMessageBox(QMessageBox::Critical, QString(), kFailure);
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
        // A typed name that is a profile logs in and counts as no list position.
        lista(f, "cboConexion")->setEditText(QStringLiteral("Sur"));
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_EQ(ini().conexion(), -1);
}

// "Caja 1 Norte" through the editor: stored as Caja_1_Norte, opened as "Caja 1_Norte",
// changed and deleted under Caja_1_Norte.
TEST_F(LoginTest, ProfileWithSpacesThroughTheEditor) {
    writeProfiles({QStringLiteral("Local")});
    TfrmNewConexion& editor = screens().frmNewConexion();
    expect<TfrmLogear>([&](TfrmLogear& f) {
        expect<TfrmNewConexion>([](TfrmNewConexion& e) {
            EXPECT_EQ(lista(e, "TipoConexion")->currentIndex(), 1);
            EXPECT_EQ(lista(e, "Protocolo")->currentIndex(), 0);
            EXPECT_TRUE(campo(e, "edNombre")->isEnabled());
            EXPECT_TRUE(campo(e, "edNombre")->text().isEmpty());
#ifndef Q_OS_WIN
            EXPECT_EQ(campo(e, "edCarpeta")->text(), QStringLiteral("/var/lib/firebird/3.0/data/"));
#endif
            EXPECT_FALSE(campo(e, "edServidor")->isEnabled());
            QTest::keyClicks(campo(e, "edNombre"), QStringLiteral("Caja 1 Norte"));
            QTest::keyClick(lista(e, "TipoConexion"), Qt::Key_Up); // "Remota"
            EXPECT_EQ(lista(e, "TipoConexion")->currentIndex(), 0);
            EXPECT_TRUE(campo(e, "edServidor")->isEnabled());
            EXPECT_TRUE(lista(e, "Protocolo")->isEnabled());
            QTest::keyClicks(campo(e, "edServidor"), QStringLiteral("SRV"));
            QTest::mouseClick(boton(e, "btnAceptar"), Qt::LeftButton);
        });
        accion(f, "NuevaConexion1")->trigger();
        EXPECT_EQ(lista(f, "cboConexion")->count(), 2);
        EXPECT_EQ(lista(f, "cboConexion")->itemText(1), QStringLiteral("Caja_1_Norte"));
        EXPECT_EQ(ProfileFile().dataFolder(QStringLiteral("Caja_1_Norte")),
                  QStringLiteral("SRV:") + ProfileFile::defaultDataFolder());

        lista(f, "cboConexion")->setCurrentIndex(1);
        expect<TfrmNewConexion>([](TfrmNewConexion& e) {
            EXPECT_EQ(campo(e, "edNombre")->text(), QStringLiteral("Caja 1_Norte"));
            EXPECT_FALSE(campo(e, "edNombre")->isEnabled());
            EXPECT_EQ(lista(e, "TipoConexion")->currentIndex(), 0);
            EXPECT_EQ(campo(e, "edServidor")->text(), QStringLiteral("SRV"));
            EXPECT_TRUE(campo(e, "edServidor")->isEnabled());
            typeInto(campo(e, "edServidor"), QStringLiteral("CENTRAL"));
            QTest::keyClick(lista(e, "TipoConexion"), Qt::Key_Down); // "Local"
            EXPECT_FALSE(campo(e, "edServidor")->isEnabled());
            QTest::mouseClick(boton(e, "btnAceptar"), Qt::LeftButton);
        });
        accion(f, "AbrirConexion1")->trigger();
        ASSERT_TRUE(ProfileFile().read(QStringLiteral("Caja_1_Norte")));
        EXPECT_EQ(ProfileFile().read(QStringLiteral("Caja_1_Norte"))->nombreDelServidor,
                  QStringLiteral("CENTRAL"));
        EXPECT_EQ(ProfileFile().dataFolder(QStringLiteral("Caja_1_Norte")), ProfileFile::defaultDataFolder());
        EXPECT_EQ(lista(f, "cboConexion")->count(), 2) << "changing must not add an entry";

        lista(f, "cboConexion")->setCurrentIndex(1);
        expect<TfrmNewConexion>([](TfrmNewConexion& e) {
            QTest::mouseClick(boton(e, "Button2"), Qt::LeftButton); // "Eliminar"
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(ProfileFile().names(), QStringList{QStringLiteral("Local")});
            QTest::mouseClick(boton(e, "Button1"), Qt::LeftButton); // "Cancelar"
        });
        accion(f, "AbrirConexion1")->trigger();
        EXPECT_EQ(lista(f, "cboConexion")->count(), 2) << "deleting does not refill the list";
        QTest::mouseClick(boton(f, "pbsCancelar"), Qt::LeftButton);
    });
    login().mostrar();
    EXPECT_FALSE(editor.isVisible());
}

// A bad value stops the loading where it stands; the fields read before it keep their values.
TEST_F(LoginTest, EditorReportsANonNumericIndexAndKeepsWhatItRead) {
    QDir().mkpath(QFileInfo(profilePath()).absolutePath());
    const struct {
        const char* tipo;
        const char* protocolo;
        int tipoAfter;
        const char* servidorAfter;
    } cases[] = {{"Remota", "0", -1, ""}, {"0", "x", 0, ""}, {"0", "", 0, ""}, {"0", "2", 0, "SRV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        const QByteArray bytes =
            QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)") +
            "<ProgramData><LocalMachine><Software><Microsip><Conexiones><Caja_1><Tipo_de_acceso>" + c.tipo +
            "</Tipo_de_acceso><Nombre_del_servidor>SRV</Nombre_del_servidor><Protocolo>" + c.protocolo +
            "</Protocolo><Directorio_de_datos>C:\\</Directorio_de_datos></Caja_1></Conexiones></Microsip>"
            "</Software></LocalMachine></ProgramData>";
        QFile f(profilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        TfrmNewConexion& e = screens().frmNewConexion();
        e.valoresIniciales();
        e.abrirConexion(QStringLiteral("Caja_1"));
        if (QByteArray(c.servidorAfter).isEmpty()) {
            EXPECT_THROW(e.mostrar(), login::ProfileError);
        } else {
            expect<TfrmNewConexion>([](TfrmNewConexion& d) { d.reject(); });
            e.mostrar();
        }
        EXPECT_EQ(lista(e, "TipoConexion")->currentIndex(), c.tipoAfter);
        EXPECT_EQ(campo(e, "edServidor")->text(), QString::fromUtf8(c.servidorAfter));
        EXPECT_EQ(readAll(profilePath()), bytes);
    }
}

// An unreadable profile file stops the login before it is shown, and stays as it was.
TEST_F(LoginTest, MalformedProfileFileIsReportedAndUntouched) {
    QDir().mkpath(QFileInfo(profilePath()).absolutePath());
    const QByteArray bytes = "<ProgramData><LocalMachine><Software>";
    QFile f(profilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_THROW(login().mostrar(), login::ProfileError);
    EXPECT_TRUE(ui::shownModals().isEmpty());
    EXPECT_EQ(readAll(profilePath()), bytes);
}

// How the attachment reached the database: the server's protocol, or nothing for the embedded
// engine.
QString protocolOf(db::Database& d) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection"));
    q.open();
    return q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// A "Local" profile's folder names no server. The embedded engine would open it without
// checking the password; the login reaches it through this machine's server instead, so a
// wrong password is refused and the right one goes in over the network protocol.
TEST_F(LoginTest, LocalProfileGoesThroughTheServerThatChecksThePassword) {
    // Files the server has not opened yet, which the embedded engine could open too.
    const DataFolder own = freshDataFolder(QStringLiteral("local"));
    const login::ProfileFile file;
    file.create();
    file.append(QStringLiteral("Local"),
                {QStringLiteral("1"), QString(), QStringLiteral("0"), own.localPath});
    const QString ruta = QStringLiteral("localhost:") + own.localPath;
    expect<TfrmLogear>([&](TfrmLogear& f) {
        for (const QString& wrong : {QStringLiteral("equivocada"), QString()}) {
            typeInto(campo(f, "edPass"), wrong);
            expectMessageBox(QMessageBox::Critical, QString(), kFailure);
            QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
            EXPECT_FALSE(sesion().Conecto) << "password \"" << qPrintable(wrong) << "\" let in";
            EXPECT_EQ(f.Ruta, ruta);
        }
        typeInto(campo(f, "edPass"), sysdbaPassword());
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_EQ(sesion().Ruta, ruta);
    EXPECT_EQ(login().IBdb.databaseName(), ruta + QStringLiteral("System/Config.fdb"));
    EXPECT_TRUE(protocolOf(login().IBdb).startsWith(QStringLiteral("TCP")))
        << qPrintable(protocolOf(login().IBdb));
}

// Only a run started with --embedded (the demo) opens a local folder with the embedded engine.
TEST_F(LoginTest, EmbeddedEngineOnlyWhenChosen) {
    struct Embedded {
        Embedded() { base::setEmbeddedEngine(true); }
        ~Embedded() { base::setEmbeddedEngine(false); }
    } embedded;
    // Files of their own: the server must not have them open.
    const DataFolder own = freshDataFolder(QStringLiteral("incrustado"));
    const login::ProfileFile file;
    file.create();
    file.append(QStringLiteral("Demo"), {QStringLiteral("1"), QString(), QStringLiteral("0"), own.localPath});
    expect<TfrmLogear>([](TfrmLogear& f) {
        typeInto(campo(f, "edPass"), sysdbaPassword());
        QTest::mouseClick(boton(f, "pbsAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(login().mostrar(), QDialog::Accepted);
    EXPECT_EQ(sesion().Ruta, own.localPath);
    EXPECT_EQ(protocolOf(login().IBdb), QString());
    login().IBdb.close();
}

} // namespace
