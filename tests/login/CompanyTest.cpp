#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "login/ControlesInicio.h"
#include "login/SystemDb.h"
#include "login/TfrmEmpresa.h"
#include "support/Gestures.h"
#include "ui/Modal.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zvtest;
using namespace logintest;

namespace {

QStringList itemsOf(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

class CompanyTest : public StationFixture {
protected:
    TfrmEmpresa& empresa() { return screens().frmEmpresa(); }
    // What the login handed over.
    login::Sesion sesion;
    const login::EleccionEmpresa& elegida() { return empresa().resultado(); }

    void loggedInAs(const QString& user, const QString& pass) {
        sesion.Conecto = true;
        sesion.Ruta = dataFolderPrefix();
        sesion.Usuario = user;
        sesion.Pass = pass;
    }

    static void runOnSystemDb(const DataFolder& folder, const QStringList& statements) {
        auto d = connect(folder.systemDb());
        db::Transaction t(*d);
        db::Query q(*d, t);
        t.start();
        for (const QString& s : statements) {
            q.setSql(s);
            q.exec();
        }
        t.commit();
    }
};

// Every company for SYSDBA (however typed) and for access 'T'; only the linked ones otherwise.
// The remembered position picks the entry of the sorted list.
TEST_F(CompanyTest, CompaniesOfEachUserWithTheRememberedPosition) {
    const struct {
        QString user;
        QString pass;
        QStringList companies;
    } cases[] = {
        {QStringLiteral("sysdba"), sysdbaPassword(), {kCompanyDemo, kCompanyNorte, kCompanySur}},
        {kUserAll, kUserAllPass, {kCompanyDemo, kCompanyNorte, kCompanySur}},
        {kUserLimited.toLower(), kUserLimitedPass, {kCompanyDemo, kCompanyNorte}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        loggedInAs(c.user, c.pass);
        ini().setEmpresa(1);
        expect<TfrmEmpresa>([&](TfrmEmpresa& f) {
            EXPECT_EQ(itemsOf(empresas(f)), c.companies);
            EXPECT_EQ(empresas(f)->currentRow(), 1);
            EXPECT_EQ(f.focusWidget(), boton(f, "btnAceptar"));
            // The list is read: nothing stays pending on the system database while it is shown.
            EXPECT_TRUE(f.empresas().connected());
            EXPECT_TRUE(f.empresas().database().activeTransactions().empty());
            QTest::mouseClick(boton(f, "btnAceptar"), Qt::LeftButton);
        });
        EXPECT_EQ(empresa().mostrar(sesion), QDialog::Accepted);
        EXPECT_TRUE(elegida().SeleccionoEmpresa);
        EXPECT_EQ(elegida().Empresa, c.companies.at(1));
        EXPECT_FALSE(empresa().empresas().connected());
    }
}

// The user's row is the one of that name: "_" and "%" in a name are characters like any other,
// never a pattern that hands over another user's companies. Case does not count.
TEST_F(CompanyTest, TheUsersRowIsFoundByItsWholeName) {
    const struct {
        QString user;
        QStringList companies;
    } cases[] = {
        {QStringLiteral("juan"), {kCompanyDemo, kCompanyNorte, kCompanySur}},
        {QStringLiteral("Maria"), {kCompanyDemo, kCompanyNorte}},
        {QStringLiteral("J_AN"), {}},
        {QStringLiteral("MAR_A"), {}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("JU%"), {}},
    };
    auto d = connect(data().systemDb());
    db::Transaction t(*d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(login::companiesOf(*d, t, c.user), c.companies);
    }
}

TEST_F(CompanyTest, PositionOutsideTheListSelectsNothingAndAceptarOnlyBeeps) {
    loggedInAs(kUserLimited, kUserLimitedPass);
    ini().setEmpresa(2); // MARIA has two companies
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        EXPECT_EQ(empresas(f)->currentRow(), -1);
        const int beeps = ui::beepCount();
        QTest::mouseClick(boton(f, "btnAceptar"), Qt::LeftButton);
        EXPECT_EQ(ui::beepCount(), beeps + 1);
        EXPECT_TRUE(f.isVisible());
        // Enter in the list chooses like "Aceptar".
        empresas(f)->setCurrentRow(0);
        QTest::keyClick(empresas(f), Qt::Key_Return);
    });
    EXPECT_EQ(empresa().mostrar(sesion), QDialog::Accepted);
    EXPECT_EQ(elegida().Empresa, kCompanyDemo);
    EXPECT_EQ(ini().empresa(), 0);
}

// The server's order does not matter, case does not either, and the remembered position
// follows the sorted list. A link to a company that is gone gives an empty entry.
TEST_F(CompanyTest, ListIsSortedAndAnEmptyEntryOnlyBeeps) {
    const DataFolder own = freshDataFolder(QStringLiteral("company-sort"));
    runOnSystemDb(
        own, {QStringLiteral("insert into EMPRESAS (EMPRESA_ID, NOMBRE_CORTO) values (901, 'abarrotes')"),
              QStringLiteral("insert into EMPRESAS (EMPRESA_ID, NOMBRE_CORTO) values (902, 'Cafe')"),
              QStringLiteral("insert into EMPRESAS_USUARIOS (EMPRESA_ID, USUARIO_ID) "
                             "select 999, USUARIO_ID from USUARIOS where NOMBRE = 'MARIA'")});
    QStringList sorted;
    {
        auto d = connect(own.systemDb());
        db::Transaction t(*d);
        sorted = login::companiesOf(*d, t, QStringLiteral("SYSDBA"));
    }
    EXPECT_EQ(sorted, (QStringList{"abarrotes", "Cafe", kCompanyDemo, kCompanyNorte, kCompanySur}));

    loggedInAs(kUserLimited, kUserLimitedPass);
    sesion.Ruta = own.serverPrefix;
    ini().setEmpresa(0);
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        EXPECT_EQ(itemsOf(empresas(f)), (QStringList{QString(), kCompanyDemo, kCompanyNorte}));
        EXPECT_EQ(empresas(f)->currentRow(), 0);
        const int beeps = ui::beepCount();
        QTest::mouseClick(boton(f, "btnAceptar"), Qt::LeftButton);
        EXPECT_EQ(ui::beepCount(), beeps + 1);
        QTest::mouseClick(boton(f, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(empresa().mostrar(sesion), QDialog::Rejected);
    EXPECT_FALSE(elegida().SeleccionoEmpresa);
}

// One station, users with different lists: the remembered company is the one chosen, by its
// name, never the entry at another user's position. JUAN sees a company that sorts before
// MARIA's (its database does not even exist); MARIA's choice must not turn into it.
TEST_F(CompanyTest, RememberedCompanyIsANameNotAnotherUsersPosition) {
    const DataFolder own = freshDataFolder(QStringLiteral("company-users"));
    runOnSystemDb(
        own, {QStringLiteral("insert into EMPRESAS (EMPRESA_ID, NOMBRE_CORTO) values (903, 'ALMACEN')")});
    const auto elige = [&](const QString& user, const QString& pass, const QString& expected,
                           const QString& choose) {
        SCOPED_TRACE(user.toStdString() + " after " + ini().empresaNombre().toStdString());
        loggedInAs(user, pass);
        sesion.Ruta = own.serverPrefix;
        expect<TfrmEmpresa>([&](TfrmEmpresa& f) {
            EXPECT_EQ(empresas(f)->currentItem() && empresas(f)->currentItem()->isSelected()
                          ? empresas(f)->currentItem()->text()
                          : QString(),
                      expected);
            empresas(f)->setCurrentItem(empresas(f)->findItems(choose, Qt::MatchExactly).value(0));
            tap(boton(f, "btnAceptar"));
        });
        EXPECT_EQ(empresa().mostrar(sesion), QDialog::Accepted);
        EXPECT_EQ(elegida().Empresa, choose);
    };
    // An older CONFIG.INI holds the position only: it still preselects.
    ini().setEmpresa(1);
    elige(kUserLimited, kUserLimitedPass, kCompanyNorte, kCompanyNorte);
    EXPECT_EQ(ini().empresa(), 1); // the specified key keeps its meaning
    EXPECT_EQ(ini().empresaNombre(), kCompanyNorte);
    // Position 1 of JUAN's list (ALMACEN, DEMO, NORTE, SUR) is DEMO; the name gives NORTE.
    elige(kUserAll, kUserAllPass, kCompanyNorte, kCompanySur);
    EXPECT_EQ(ini().empresa(), 3);
    // SUR is not in MARIA's list, and position 3 is not either: nothing is preselected.
    elige(kUserLimited, kUserLimitedPass, QString(), kCompanyDemo);
    // JUAN's list holds DEMO at position 1; MARIA chose it at position 0 (ALMACEN for JUAN).
    elige(kUserAll, kUserAllPass, kCompanyDemo, kCompanyDemo);
}

TEST_F(CompanyTest, FailureShowsItsMessageAndPassesTheErrorOn) {
    loggedInAs(kUserLimited, QStringLiteral("equivocada"));
    expectMessageBox(QMessageBox::Critical, QString(),
                     QStringLiteral("Error al tratar de realizar la conexión"));
    EXPECT_THROW(empresa().mostrar(sesion), db::Error);
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("SystemMessageBox")});
    EXPECT_FALSE(elegida().SeleccionoEmpresa);
}

} // namespace
