#include "app/core/ConexionEmpresa.h"
#include "base/AppError.h"
#include "db/Error.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// The station's one connection: it alone starts and ends the main transaction.
namespace {

using zvtest::DataFolder;

class CompanyConnection : public ::testing::Test {
protected:
    void SetUp() override { datos = zvtest::moduleCompany(QStringLiteral("conexion-empresa")); }
    void abrir() {
        c.abrir(datos.serverPrefix + zvtest::kCompanyDemo + QStringLiteral(".fdb"), QStringLiteral("sysdba"),
                zvtest::sysdbaPassword(), zvtest::kCompanyDemo);
    }
    DataFolder datos;
    app::ConexionEmpresa c;
};

TEST_F(CompanyConnection, OpensWithTheMainTransactionStartedAndAutoStarting) {
    abrir();
    ASSERT_TRUE(c.ibBd.connected());
    EXPECT_TRUE(c.ibTrans.active());
    auto otra = zvtest::connect(datos.companyDb(zvtest::kCompanyDemo));
    const bool hay =
        zvtest::scalar(*otra, QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt() > 0;
    EXPECT_EQ(c.hayTerminales(), hay);
    // Ended between sales, the next read starts it again.
    c.terminarOciosa();
    EXPECT_FALSE(c.ibTrans.active());
    EXPECT_EQ(c.hayTerminales(), hay);
    EXPECT_TRUE(c.ibTrans.active());
}

// Between sales a screen's transaction left open is rolled back and the main one's work kept.
TEST_F(CompanyConnection, IdleEndRollsBackScreensAndCommitsTheMainTransaction) {
    abrir();
    c.ibVarios.clear();
    c.ibVarios.add(QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'S' where CONFIGURACION = "
                                  "'USA_CLAVE_VENDEDOR'"));
    c.ibVarios.exec();
    db::Transaction pantalla(c.ibBd);
    pantalla.start();
    db::Query q(c.ibBd, pantalla);
    q.setSql(QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'X' where CONFIGURACION = 'BOTONES'"));
    q.exec();

    c.terminarOciosa();

    EXPECT_TRUE(c.ibBd.activeTransactions().empty());
    EXPECT_FALSE(c.ocupada());
    auto otra = zvtest::connect(datos.companyDb(zvtest::kCompanyDemo));
    EXPECT_EQ(zvtest::scalar(*otra, QStringLiteral("select VALOR_CHR from ZORVAN_OVT_CONFIG where "
                                                   "CONFIGURACION = 'USA_CLAVE_VENDEDOR'"))
                  .toString(),
              QStringLiteral("S"));
    EXPECT_NE(zvtest::scalar(*otra, QStringLiteral("select VALOR_CHR from ZORVAN_OVT_CONFIG where "
                                                   "CONFIGURACION = 'BOTONES'"))
                  .toString(),
              QStringLiteral("X"));
    EXPECT_TRUE(c.usaClaveVendedor());
}

// A company file the server cannot open is named for the user; the server's own error is kept
// as the cause.
TEST_F(CompanyConnection, AMissingCompanyIsNamedWithItsPath) {
    const QString path = datos.serverPrefix + QStringLiteral("NOEXISTE.fdb");
    try {
        c.abrir(path, QStringLiteral("SYSDBA"), zvtest::sysdbaPassword(), QStringLiteral("NOEXISTE"));
        FAIL() << "a missing company file opened";
    } catch (const base::AppError& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("No se encontró la base de datos de la empresa «NOEXISTE» en %1.").arg(path));
        ASSERT_TRUE(e.cause());
        EXPECT_THROW(std::rethrow_exception(e.cause()), db::Error);
    }
    EXPECT_FALSE(c.ibBd.connected());
}

// The close gives the terminal back in the main transaction, or rolls it back, and detaches.
TEST_F(CompanyConnection, CloseRunsTheReleaseOnlyWithABoundTerminalAndDetaches) {
    for (const bool ligada : {false, true}) {
        SCOPED_TRACE(ligada ? "bound" : "not bound");
        abrir();
        c.ibVarios.clear();
        c.ibVarios.add(QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'S' where CONFIGURACION = "
                                      "'USA_CLAVE_VENDEDOR'"));
        c.ibVarios.exec();
        int liberaciones = 0;
        c.cerrar(ligada, [&] {
            ++liberaciones;
            c.ibTrans.commit();
        });
        EXPECT_EQ(liberaciones, ligada ? 1 : 0);
        EXPECT_FALSE(c.ibBd.connected());
        auto otra = zvtest::connect(datos.companyDb(zvtest::kCompanyDemo));
        const QString valor =
            zvtest::scalar(*otra, QStringLiteral("select VALOR_CHR from ZORVAN_OVT_CONFIG "
                                                 "where CONFIGURACION = 'USA_CLAVE_VENDEDOR'"))
                .toString();
        // Not bound: the main transaction's work is undone; bound: the release committed it.
        EXPECT_EQ(valor == QStringLiteral("S"), ligada);
    }
}

} // namespace
