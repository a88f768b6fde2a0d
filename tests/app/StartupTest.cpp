/*
 * Tests of the order screen's start and close sequence, its error messages and its empty shell,
 * run against real company and system databases. The StartupTest fixture drives one TfrmOrdenes:
 * loginAs sets the fields that Conexion reads, and scalar reads single values through the screen's
 * own query and transaction. Each test first queues the dialog answers and expected message boxes
 * (expect, expectMessageBox). Only then does it call SecuenciaInicio, Conexion, SecuenciaCierre or
 * app::reportError, and it checks the connection, the screen's flags and panels, and rows read
 * through a separate admin connection. FailedStartTest builds its own data folder once for the
 * whole suite, with a company file removed and a system grant revoked, so that the company stage
 * fails.
 */
#include "app/ErrorHandler.h"
#include "app/Program.h"
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ProgramEnd.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/GeneradorOV.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "support/Controles.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <functional>

using namespace zvtest;

namespace {

// The prefix the error handler puts before a server's own message; the tests compare whole texts,
// so kServerSentence plus the server's text must match exactly, newlines included.
const QString kServerSentence =
    QStringLiteral("La base de datos no pudo completar la operación. El servidor respondió:\n\n");

class StartupTest : public StationFixture {
protected:
    // Every helper and test works on this one order screen, so state set by loginAs or Conexion
    // carries into the calls that follow in the same test.
    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // Fills the fields Conexion reads: the data folder prefix, company, user and password. Nothing
    // connects until Conexion is called.
    void loginAs(const QString& company, const QString& user, const QString& pass) {
        TfrmOrdenes& o = ordenes();
        o.Ruta = dataFolderPrefix();
        o.Empresa = company;
        o.Usuario = user;
        o.Pass = pass;
    }

    // Runs one statement on the screen's shared query and returns the first column of the first
    // row. It needs a prior Conexion for an open connection and active transaction, and a failing
    // statement throws db::Error out of open (see ServerErrorStartsWithASpanishSentence).
    QVariant scalar(const QString& sql) {
        db::Query& q = ordenes().ibVarios;
        q.clear();
        q.add(sql);
        q.open();
        const QVariant v = q.field(0).value();
        q.close();
        return v;
    }
};

// The role goes with every user but SYSDBA, however the name was typed.
TEST_F(StartupTest, ConexionOpensTheCompanyWithTheRoleUnlessSysdba) {
    // Users typed in mixed case. The expected role "NONE" means no role was asked for; for example
    // "juan" must end up as current user JUAN with role USUARIO_MICROSIP.
    const struct {
        const char* user;
        QString pass;
        const char* role;
    } cases[] = {{"sysdba", sysdbaPassword(), "NONE"},
                 {"MARIA", kUserLimitedPass, "USUARIO_MICROSIP"},
                 {"juan", kUserAllPass, "USUARIO_MICROSIP"}};
    // Each case reconnects the same screen, so Conexion must replace the previous attachment
    // rather than fail on it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const QString user = QString::fromUtf8(c.user);
        loginAs(kCompanyNorte, user, c.pass);
        ordenes().Conexion();
        ASSERT_TRUE(ordenes().ibBd.connected());
        EXPECT_TRUE(ordenes().ibTrans.active());
        // The connection opens the company database built from the data folder and the company
        // name set by loginAs.
        EXPECT_EQ(ordenes().ibBd.databaseName(), data().companyDb(kCompanyNorte));
        EXPECT_EQ(scalar(QStringLiteral("select current_role from rdb$database")).toString().trimmed(),
                  QString::fromUtf8(c.role));
        EXPECT_EQ(scalar(QStringLiteral("select current_user from rdb$database")).toString().trimmed(),
                  user.toUpper());
        // 21 = ISO8859_1
        EXPECT_EQ(scalar(QStringLiteral("select mon$character_set_id from mon$attachments "
                                        "where mon$attachment_id = current_connection"))
                      .toInt(),
                  21);
        // The server ignores a role its user was not granted, so look at what was asked too.
        QStringList params = {QStringLiteral("user_name=") + user.toUpper(),
                              QStringLiteral("password=") + c.pass, QStringLiteral("lc_ctype=ISO8859_1")};
        // Only the cases with a role add sql_role_name, after lc_ctype and before connect_timeout.
        if (QByteArray(c.role) != "NONE")
            params << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
        // and a limit to an attach whose server does not answer
        params << QStringLiteral("connect_timeout=%1").arg(TfrmOrdenes::kEsperaConexion);
        // Whole-list equality, so both the order and the exact spelling of each parameter are
        // checked, including the upper-cased user and the raw password.
        EXPECT_EQ(ordenes().ibBd.params(), params);
        // Panel 0 shows the database path and panel 1 the upper-cased user, as the status bar
        // reads after a successful Conexion.
        EXPECT_EQ(ordenes().panel(0), data().companyDb(kCompanyNorte));
        EXPECT_EQ(ordenes().panel(1), QStringLiteral("Usuario: ") + user.toUpper());
    }
}

// A wrong password shows the generic connection box and then rethrows the db::Error to the caller,
// leaving neither connection nor transaction open.
TEST_F(StartupTest, ConexionFailureShowsItsBoxAndPassesTheErrorOn) {
    loginAs(kCompanyDemo, kUserLimited, QStringLiteral("equivocada"));
    expectMessageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                     QStringLiteral("Error al tratar de realizar la conexión"));
    EXPECT_THROW(ordenes().Conexion(), db::Error);
    EXPECT_FALSE(ordenes().ibBd.connected());
    EXPECT_FALSE(ordenes().ibTrans.active());
}

// Closing a screen that never connected must finish without errors or dialogs and still mark the
// close as done.
TEST_F(StartupTest, CloseWithoutAConnectionJustEnds) {
    EXPECT_NO_THROW(ordenes().SecuenciaCierre());
    EXPECT_TRUE(ordenes().cierreHecho());
    EXPECT_TRUE(ui::shownModals().isEmpty());
}

// Closing discards the open working order and gives the terminal back.
TEST_F(StartupTest, CloseRollsBackAndReleasesTheTerminal) {
    // An admin connection separate from the station's, used to seed rows and later to read what
    // the station's close committed or rolled back.
    auto admin = connect(data().companyDb(kCompanySur));
    {
        db::Transaction t(*admin);
        db::Query q(*admin, t);
        t.start();
        q.setSql(QStringLiteral(
            "select count(*) from rdb$relations where rdb$relation_name = 'ZORVAN_OVT_TERMINALES'"));
        q.open();
        const bool exists = q.field(0).asInteger() > 0;
        q.close();
        t.commit();
        // The table is created only when missing, so the test works whether or not the company
        // already has the module's tables.
        if (!exists) {
            t.start();
            q.setSql(
                QStringLiteral("create table ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID integer not null, "
                               "CAJA varchar(50), ESTATUS char(1))"));
            q.exec();
            t.commit();
        }
        t.start();
        // Terminal 7001 is committed as in use ('U'); the close must turn it to 'L'.
        q.setSql(QStringLiteral("insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, ESTATUS) "
                                "values (7001, 'Caja prueba', 'U')"));
        q.exec();
        t.commit();
    }

    loginAs(kCompanySur, QStringLiteral("SYSDBA"), sysdbaPassword());
    ordenes().Conexion();
    {
        // puesto() is read into a copy, changed and written back with fijarPuesto, so the screen
        // believes it holds terminal 7001 when it closes.
        terminals::Puesto p = ordenes().puesto();
        p.idTerminal = 7001;
        ordenes().fijarPuesto(p);
    }
    db::Query& w = ordenes().ibVarios;
    w.clear();
    // Inserted through the station's own open transaction and never committed; it exists only if
    // the close commits instead of rolling back.
    w.add(QStringLiteral("insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, ESTATUS) "
                         "values (7002, 'sin guardar', 'U')"));
    w.exec();

    ordenes().SecuenciaCierre();
    EXPECT_FALSE(ordenes().ibBd.connected());

    db::Transaction t(*admin);
    db::Query q(*admin, t);
    t.start();
    // Exactly one row is expected: 7001 released to 'L'. A second row would be 7002, which the
    // rollback should have discarded.
    q.setSql(QStringLiteral("select ZORVAN_OVT_TERMINAL_ID, ESTATUS from ZORVAN_OVT_TERMINALES "
                            "where ZORVAN_OVT_TERMINAL_ID in (7001, 7002)"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 7001);
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("L"));
    q.next();
    EXPECT_TRUE(q.eof()) << "the unsaved row survived the close";
}

TEST_F(StartupTest, CancelledLoginEndsWithoutTheCompanyScreen) {
    // One saved profile, so the login screen opens with a connection to choose.
    writeProfiles({QStringLiteral("Servidor")});
    expect<TfrmLogear>([](TfrmLogear& f) {
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsCancelar")), Qt::LeftButton);
    });
    // Cancelling the login ends the program through base::ProgramEnd before any company screen,
    // and the login never counts as connected.
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmLogear")});
    EXPECT_FALSE(ordenes().Conecto);
    EXPECT_FALSE(ordenes().ibBd.connected());
}

TEST_F(StartupTest, CancelledCompanyEndsWithoutAConnection) {
    writeProfiles({QStringLiteral("Servidor")});
    expect<TfrmLogear>([](TfrmLogear& f) {
        QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), sysdbaPassword());
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        // Escape on the company list cancels the company screen; the login already succeeded, so
        // Conecto stays true while no shared connection is opened.
        QTest::keyClick(zvtest::control<QListWidget>(f, QStringLiteral("LT")), Qt::Key_Escape);
    });
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    EXPECT_TRUE(ordenes().Conecto);
    EXPECT_FALSE(ordenes().SeleccionoEmpresa);
    EXPECT_FALSE(ordenes().ibBd.connected());
}

// Login, company and the shared connection; a company without the module then stops a user
// who is not SYSDBA at the schema check.
TEST_F(StartupTest, LoginAndCompanyOpenTheSharedConnection) {
    writeProfiles({QStringLiteral("Servidor")});
    expect<TfrmLogear>([](TfrmLogear& f) {
        zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->clear();
        // Typed in lower case; the connection parameters must carry it upper-cased (MARIA).
        QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario")), QStringLiteral("maria"));
        QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), kUserLimitedPass);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        // Row 1 of the company list is expected to be kCompanyNorte, as checked after the start
        // sequence.
        zvtest::control<QListWidget>(f, QStringLiteral("LT"))->setCurrentRow(1);
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    expectMessageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                     QStringLiteral("ES NECESARIO CARGAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
    // Unlike the other failures, the schema check stops the start with the shared connection and
    // its transaction still open, which the following checks rely on.
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    EXPECT_FALSE(ordenes().INICIADO);
    EXPECT_EQ(ordenes().Empresa, kCompanyNorte);
    ASSERT_TRUE(ordenes().ibBd.connected());
    EXPECT_EQ(ordenes().ibBd.databaseName(), data().companyDb(kCompanyNorte));
    EXPECT_EQ(ordenes().ibBd.param(QStringLiteral("user_name")), QStringLiteral("MARIA"));
    EXPECT_EQ(ordenes().ibBd.param(QStringLiteral("sql_role_name")), QStringLiteral("USUARIO_MICROSIP"));
    EXPECT_TRUE(ordenes().ibTrans.active());
    // The login and company connections are not the shared one.
    EXPECT_FALSE(screens().frmEmpresa().empresas().connected());
}

// A server error starts with a Spanish sentence, then the server's own text; what the station
// words itself (its own errors, the data layer's, errors that carry their own sentence) stays;
// what the standard library says is not shown.
TEST_F(StartupTest, GeneralErrorHandlerShowsTheErrorText) {
    // Each thrown error with the box text it must produce. A db::Error with a server code gets
    // kServerSentence before its message, while one without a code is shown as it is;
    // DocumentoNoGenerado for order 5 becomes a sentence naming order 5 and the server's text.
    const std::pair<std::exception_ptr, QString> cases[] = {
        {std::make_exception_ptr(db::Error(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), -803)),
         kServerSentence + QStringLiteral("violation of PRIMARY or UNIQUE KEY")},
        {std::make_exception_ptr(
             db::Error(QStringLiteral("lock conflict on no wait transaction"), -913, 335544345)),
         kServerSentence + QStringLiteral("lock conflict on no wait transaction")},
        {std::make_exception_ptr(db::Error(QStringLiteral("La transacción no está activa."))),
         QStringLiteral("La transacción no está activa.")},
        {std::make_exception_ptr(
             documents::DocumentoNoGenerado(5, QStringLiteral("conversion error"), -413, 335544334L, {})),
         QStringLiteral("La orden 5 quedó guardada, pero su documento no se generó: conversion error")},
        {std::make_exception_ptr(base::AppError(QStringLiteral("La cantidad escrita no es válida."))),
         QStringLiteral("La cantidad escrita no es válida.")},
        {std::make_exception_ptr(documents::EncabezadoCancelado()),
         QStringLiteral("Se canceló la orden de venta.")},
        // The standard library's texts are English, for programmers: a Spanish sentence instead.
        {std::make_exception_ptr(std::runtime_error("falló")), app::kErrorInterno},
        {std::make_exception_ptr(
             std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size() (which is 0)")),
         app::kErrorInterno},
        {std::make_exception_ptr(std::bad_alloc()),
         QStringLiteral("No hay memoria suficiente para completar la operación.")},
    };
    // Each reportError must show exactly one critical box with the expected text, which is queued
    // before the call.
    for (const auto& [e, text] : cases) {
        expectMessageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"), text);
        app::reportError(e);
    }
}

// What the server really says about a failed statement reaches the user after the sentence.
TEST_F(StartupTest, ServerErrorStartsWithASpanishSentence) {
    loginAs(kCompanyNorte, QStringLiteral("SYSDBA"), sysdbaPassword());
    ordenes().Conexion();
    std::exception_ptr e;
    QString server;
    try {
        // A real failing statement: the server's message must name the missing table, and
        // errorText must be the sentence followed by that whole message.
        scalar(QStringLiteral("select * from NO_EXISTE"));
    } catch (const db::Error& x) {
        server = x.message();
        e = std::current_exception();
    }
    ASSERT_TRUE(e);
    EXPECT_TRUE(server.contains(QStringLiteral("NO_EXISTE"))) << qPrintable(server);
    EXPECT_EQ(base::errorText(e), kServerSentence + server);
}

// The server drops the station's connection (here: an administrator ends the attachment).
// The error says so plainly, and the general error handler hands it to the reconnection instead
// of showing the server's words on every later tap.
TEST_F(StartupTest, ALostConnectionGoesToTheReconnection) {
    loginAs(kCompanyNorte, QStringLiteral("SYSDBA"), sysdbaPassword());
    ordenes().Conexion();
    // The station's attachment id, read from the server; the admin connection deletes exactly this
    // attachment to drop the station.
    const qint64 mine = scalar(QStringLiteral("select current_connection from rdb$database")).toLongLong();
    EXPECT_EQ(ordenes().ibBd.attachmentId(), mine);
    {
        auto admin = connect(data().companyDb(kCompanyNorte));
        db::Transaction t(*admin);
        t.start();
        db::Query q(*admin, t);
        q.setSql(QStringLiteral("delete from mon$attachments where mon$attachment_id = %1").arg(mine));
        q.exec();
        t.commit();
    }
    std::exception_ptr e;
    try {
        scalar(QStringLiteral("select count(*) from articulos"));
    } catch (const db::Error& x) {
        // The next statement on the dropped attachment must fail with an error flagged as a lost
        // connection, not as an ordinary server error.
        EXPECT_TRUE(x.connectionLost()) << x.message().toStdString();
        e = std::current_exception();
    }
    ASSERT_TRUE(e) << "the dropped connection must fail";
    const QString text = base::errorText(e);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Se perdió la conexión con la base de datos.\n\n")))
        << text.toStdString();

    // No message box: the handler takes it (a box would find no scripted answer and fail).
    int handed = 0;
    // With a handler installed, reportError calls it once instead of showing a box. Clearing it
    // afterwards restores boxes for later reports in the same process.
    app::setConnectionLostHandler([&handed] { ++handed; });
    app::reportError(e);
    app::setConnectionLostHandler({});
    EXPECT_EQ(handed, 1);

    // Letting go of a lost connection needs no server, and a new attachment prepares its
    // statements afresh.
    ordenes().ibBd.abandon();
    EXPECT_FALSE(ordenes().ibBd.connected());
    // Reopening gives a new attachment id, and the same query object must work again on it, so its
    // statements are prepared anew.
    ordenes().ibBd.open();
    ordenes().ibTrans.start();
    EXPECT_GT(scalar(QStringLiteral("select count(*) from articulos")).toInt(), 0);
    EXPECT_NE(ordenes().ibBd.attachmentId(), mine);
    ordenes().SecuenciaCierre();
    EXPECT_FALSE(ordenes().ibBd.connected());
}

// A failure at the company stage shows its messages, then ends the program: nothing later runs
// and no order screen is left waiting with nothing to do.
class FailedStartTest : public StartupTest {
protected:
    // Runs once for the whole suite: a fresh data folder whose Demo company file is deleted and
    // whose company links table can no longer be read by PUBLIC. Both tests below depend on this
    // damaged folder.
    static void SetUpTestSuite() {
        StartupTest::SetUpTestSuite();
        own_ = freshDataFolder(QStringLiteral("arranque-fallido"));
        // The company database is gone, and the system database no longer lets a limited
        // user read her company links.
        QFile::remove(own_.companyFile(kCompanyDemo));
        auto d = connect(own_.systemDb());
        db::Transaction t(*d);
        t.start();
        db::Query q(*d, t);
        q.setSql(QStringLiteral("revoke select on EMPRESAS_USUARIOS from PUBLIC"));
        q.exec();
        t.commit();
    }
    // Each test gets a profile "Servidor" pointing at the suite's own data folder rather than the
    // shared one.
    void SetUp() override {
        StartupTest::SetUp();
        const login::ProfileFile file;
        file.create();
        file.append(QStringLiteral("Servidor"),
                    {QStringLiteral("0"), host(), QStringLiteral("0"), own_.localPath});
    }
    void expectLogin(const QString& user, const QString& pass) {
        // setText replaces whatever user the login screen proposes; the password is typed key by
        // key into edPass.
        expect<TfrmLogear>([=](TfrmLogear& f) {
            zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(user);
            QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), pass);
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
        });
    }
    // The general error handler's box: the Spanish sentence, then the server's text.
    void expectServerError(const QString& serverSays) {
        // Checks only the prefix and that the server's text mentions serverSays, since the full
        // server wording is not fixed; clicking the first button closes the box.
        expect<QMessageBox>([serverSays](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Critical);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Zorvan Velquor"));
            EXPECT_TRUE(box.text().startsWith(kServerSentence)) << qPrintable(box.text());
            EXPECT_TRUE(box.text().contains(serverSays)) << qPrintable(box.text());
            box.buttons().first()->click();
        });
    }
    static DataFolder own_;
};
DataFolder FailedStartTest::own_;

// SYSDBA picks the company whose file was deleted: first the generic connection box, then a
// Spanish box naming the company and the path where its database was looked for.
TEST_F(FailedStartTest, CompanyDatabaseThatCannotBeOpened) {
    expectLogin(QStringLiteral("SYSDBA"), sysdbaPassword());
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        auto* LT = zvtest::control<QListWidget>(f, QStringLiteral("LT"));
        LT->setCurrentItem(LT->findItems(kCompanyDemo, Qt::MatchExactly).value(0));
        QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
    expectMessageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                     QStringLiteral("Error al tratar de realizar la conexión"));
    // Then the shop is told, in Spanish, which company's database is missing and where it was
    // looked for; the server's English "I/O error" is not what it reads.
    expectMessageBox(
        QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
        QStringLiteral("No se encontró la base de datos de la empresa «%1» en ").arg(kCompanyDemo) +
            own_.companyDb(kCompanyDemo) + QLatin1Char('.'));
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    // The company was chosen, yet nothing stays connected and the station never counts as started.
    EXPECT_TRUE(ordenes().SeleccionoEmpresa);
    EXPECT_FALSE(ordenes().ibBd.connected());
    EXPECT_FALSE(ordenes().INICIADO);
}

// A limited user's company list is refused by the system database: the start ends before the
// company screen and the login's company connection is closed.
TEST_F(FailedStartTest, CompanyListRefusedBySystemDatabase) {
    expectLogin(kUserLimited, kUserLimitedPass);
    // This box is expected with an empty title, unlike the other connection boxes.
    expectMessageBox(QMessageBox::Critical, QString(),
                     QStringLiteral("Error al tratar de realizar la conexión"));
    expectServerError(QStringLiteral("EMPRESAS_USUARIOS"));
    EXPECT_THROW(ordenes().SecuenciaInicio(), base::ProgramEnd);
    EXPECT_TRUE(ordenes().Conecto);
    EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmEmpresa")));
    EXPECT_FALSE(screens().frmEmpresa().empresas().connected());
    EXPECT_FALSE(ordenes().ibBd.connected());
}

// Qt's own buttons and dialogs speak Spanish once the program has set itself up.
TEST_F(StartupTest, QtOwnTextsAreSpanish) {
    // Fails when Qt's Spanish translation cannot be loaded; the message names the package that
    // provides it.
    ASSERT_TRUE(app::loadQtTranslations(*QCoreApplication::instance()))
        << "qtbase_es missing (scripts/setup.sh installs qt6-translations-l10n)";
    const struct {
        QMessageBox::StandardButtons buttons;
        QStringList captions;
    } cases[] = {
        {QMessageBox::Ok, {QStringLiteral("Aceptar")}},
        {QMessageBox::Retry | QMessageBox::Cancel,
         {QStringLiteral("Reintentar"), QStringLiteral("Cancelar")}},
        {QMessageBox::Yes | QMessageBox::No, {QStringLiteral("Sí"), QStringLiteral("No")}},
    };
    for (const auto& c : cases) {
        QStringList captions;
        // Mnemonic '&' marks are stripped and both lists are sorted, so only the captions are
        // compared, not their order or their shortcuts.
        expect<QMessageBox>([&captions](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons())
                captions << b->text().remove(QLatin1Char('&'));
            box.buttons().first()->click();
        });
        ui::messageBox(QMessageBox::Information, QStringLiteral("Zorvan Velquor"), QStringLiteral("x"),
                       c.buttons);
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
    // Removes and deletes every installed translator so later tests in the same process see Qt's
    // untranslated texts again.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

TEST_F(StartupTest, OrderScreenShell) {
    TfrmOrdenes& o = ordenes();
    // The shell is checked before any login: its title, maximized state and the initial texts of
    // every status panel.
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Zorvan Velquor v1.8 2026"));
    EXPECT_TRUE(o.windowState() & Qt::WindowMaximized);
    const QStringList initial = {
        QStringLiteral("Conexion"), QStringLiteral("Usuario: ?"), QStringLiteral("CAJA SELECCIONADA"),
        QStringLiteral("Caja"),     QStringLiteral("Cajero"),     QString()};
    for (int i = 0; i < TfrmOrdenes::kPanels; ++i)
        EXPECT_EQ(o.panel(i), initial.at(i)) << i;
    // Every screen exists once, parented to the main window, hidden.
    const QStringList names = {"TfrmLogear",
                               "TfrmEmpresa",
                               "TfrmConfig",
                               "TfrmNewConexion",
                               "TfrmFolderAddArt",
                               "TfrmMensaje",
                               "TfrmSelCaja",
                               "TfrmNota",
                               "TfrmOV",
                               "TfrmUnidades",
                               "TfrmReferencia",
                               "TfrmAyudaInfo",
                               "TfrmSeleccionIntercambio",
                               "TfrmAddIntercambio",
                               "TfrmCatIntercambios",
                               "TfrmBusquedaCat",
                               "TfrmBuscarCatalogo",
                               "TfrmBuscarCliente",
                               "TfrmCliente",
                               "TfrmVendedores",
                               "TfrmFolders",
                               "TfrmUsuario",
                               "TfrmPassVendedor",
                               "TfrmConfigVendedores",
                               "TfrmReimprimir",
                               "TfrmAcceso",
                               "TfrmTeclado",
                               "TfrmOrdenesPendientes",
                               "TfrmModificarTicket"};
    // Only direct QDialog children are counted, so each listed screen must be parented to the
    // order window, exactly once.
    QStringList found;
    for (QObject* c : o.children())
        if (auto* d = qobject_cast<QDialog*>(c))
            found << d->objectName();
    found.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(found, expected);

    // Every command of the main menu has its code: none is left inert.
    QStringList inert;
    // Walks submenus recursively; a leaf action that is neither a separator nor enabled counts as
    // inert. For example, a disabled command two menus deep is reported by its object name.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator() && !a->isEnabled())
                inert << a->objectName();
        }
    };
    for (QAction* a : o.menuBar()->actions())
        if (a->menu())
            walk(a->menu());
    EXPECT_TRUE(inert.isEmpty()) << inert.join(QLatin1Char(' ')).toStdString();

    // The responder rejects whatever dialog opens next, so "AcercaDe1" must open TfrmAyudaInfo and
    // no other modal.
    ui::pushResponder([](QDialog& d) { d.reject(); });
    zvtest::action(o, "AcercaDe1")->trigger();
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmAyudaInfo")});
}

} // namespace
