// User maintenance against a real company database, driven through the grid.
#include "db/Database.h"
#include "db/RowSet.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/users/TfrmAcceso.h"
#include "staff/users/TfrmUsuario.h"
#include "staff/users/UsuarioDelegate.h"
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
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using staff::kColumnasUsuario;
using zvtest::procesar;
using zvtest::responder;

namespace {

int columnaDe(const char* campo) {
    return zvtest::columnaDe(kColumnasUsuario, campo);
}

class Usuarios : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("usuarios"));
        db = zvtest::connect(base);
        obs = zvtest::connect(base);
        frm = std::make_unique<TfrmUsuario>(*db);
        zvtest::exec(
            *obs, QStringLiteral("insert into ZORVAN_OVT_USUARIOS values (201, 'LUIS', 'L1', 'S', 'N', 'N', "
                                 "'N', 'N', 'S', 'N')"));
    }
    void TearDown() override {
        ThemedTest::TearDown();
        frm.reset();
    }

    QTableView* grid() const { return frm->wdbUsuarios; }
    int filaDe(const QString& usuario) const {
        const db::RowSet& rs = frm->usuarios().filas();
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.value(r, QStringLiteral("USUARIO")).toString() == usuario)
                return r;
        return -1;
    }
    QModelIndex celda(int row, const char* campo) const {
        return grid()->model()->index(row, columnaDe(campo));
    }

    void tocar(int row, const char* campo) {
        const QModelIndex i = celda(row, campo);
        grid()->scrollTo(i);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(i).center());
        procesar();
    }
    // Taps a text cell (a second tap opens its box when the first only moved there) and types.
    void escribir(int row, const char* campo, const QString& texto) {
        tocar(row, campo);
        auto* ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        if (!ed) {
            tocar(row, campo);
            ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        }
        ASSERT_NE(ed, nullptr) << "no box opened on " << campo;
        ed->selectAll();
        QTest::keyClicks(ed, texto);
        QTest::keyClick(ed, Qt::Key_Return);
        procesar();
    }

    // The stored users as "NAME|PASS|CONFIG|...|VENDEDORES", NULL as "-".
    QStringList guardados() {
        QStringList out;
        const QVariantList rows = zvtest::column(
            *obs, QStringLiteral(
                      "select USUARIO || '|' || coalesce(PASS, '-') || '|' || coalesce(CONFIG, '-') || "
                      "coalesce(MOD_FORMAS, '-') || coalesce(CONFIG_INTER, '-') || coalesce(REIMPRIMIR, "
                      "'-') || coalesce(USUARIOS, '-') || coalesce(FOLDERS, '-') || coalesce(VENDEDORES, "
                      "'-') from ZORVAN_OVT_USUARIOS order by USUARIO"));
        for (const QVariant& v : rows)
            out << v.toString();
        return out;
    }

    void mostrar(const std::function<void()>& acciones) {
        responder([this, acciones](QDialog&) {
            acciones();
            frm->close();
        });
        ui::showModal(*frm);
    }

    QString base;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Database> obs;
    std::unique_ptr<TfrmUsuario> frm;
};

TEST_F(Usuarios, LosNombresSeGuardanYSeListanEnMayusculas) {
    QStringList listados;
    const qint64 antes =
        zvtest::scalar(*obs, QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database"))
            .toLongLong();
    mostrar([&] {
        QTest::mouseClick(frm->btnAgregar, Qt::LeftButton);
        procesar();
        const int nueva = grid()->model()->rowCount() - 1;
        escribir(nueva, "USUARIO", QStringLiteral("pedro paez"));
        escribir(nueva, "PASS", QStringLiteral("9876"));
        tocar(nueva, "FOLDERS");
        escribir(filaDe(QStringLiteral("LUIS")), "USUARIO", QStringLiteral("luisa"));
        QTest::mouseClick(frm->btnGuardar, Qt::LeftButton);
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            listados << grid()->model()->index(r, 0).data().toString();
    });
    EXPECT_EQ(guardados(),
              (QStringList{QStringLiteral("LUISA|L1|SNNNNSN"), QStringLiteral("PEDRO PAEZ|9876|---"
                                                                              "--S-")}));
    EXPECT_EQ(listados, (QStringList{QStringLiteral("LUISA"), QStringLiteral("PEDRO PAEZ")}));
    const qint64 id =
        zvtest::scalar(*obs, QStringLiteral("select ZORVAN_OVT_US_ID from ZORVAN_OVT_USUARIOS where "
                                            "USUARIO starting with 'PEDRO'"))
            .toLongLong();
    EXPECT_GT(id, antes) << "new ids come from ZORVAN_OVT_ID";
}

TEST_F(Usuarios, LasEdicionesEsperanAGuardar) {
    const QStringList inicial = guardados();
    QStringList vistos;
    mostrar([&] {
        const int luis = filaDe(QStringLiteral("LUIS"));
        escribir(luis, "PASS", QStringLiteral("nueva"));
        tocar(luis, "CONFIG");   // S -> N
        tocar(luis, "USUARIOS"); // N -> S
        QTest::mouseClick(frm->btnAgregar, Qt::LeftButton);
        escribir(grid()->model()->rowCount() - 1, "USUARIO", QStringLiteral("marta"));
        vistos = guardados();
    });
    EXPECT_EQ(vistos, inicial) << "nothing is stored before Guardar";
    EXPECT_EQ(guardados(), inicial) << "closing without Guardar stores nothing";

    // The next showing starts from what is stored; then Guardar applies the same edits.
    mostrar([&] {
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        const int luis = filaDe(QStringLiteral("LUIS"));
        EXPECT_EQ(celda(luis, "PASS").data().toString(), QStringLiteral("**")) << "held edits were dropped";
        EXPECT_EQ(celda(luis, "CONFIG").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        escribir(luis, "PASS", QStringLiteral("nueva"));
        tocar(luis, "CONFIG");
        tocar(luis, "USUARIOS");
        QTest::mouseClick(frm->btnAgregar, Qt::LeftButton);
        escribir(grid()->model()->rowCount() - 1, "USUARIO", QStringLiteral("marta"));
        QTest::mouseClick(frm->btnAgregar, Qt::LeftButton); // left blank: not a user
        QTest::mouseClick(frm->btnGuardar, Qt::LeftButton);
        EXPECT_TRUE(frm->isVisible()) << "the screen stays open after Guardar";
    });
    EXPECT_EQ(guardados(),
              (QStringList{QStringLiteral("LUIS|nueva|NNNNSSN"), QStringLiteral("MARTA|-|-------")}));

    // Deleting is held the same way.
    mostrar([&] {
        grid()->setCurrentIndex(celda(filaDe(QStringLiteral("MARTA")), "USUARIO"));
        QTest::mouseClick(frm->btnQuitar, Qt::LeftButton);
        EXPECT_EQ(guardados().size(), 2);
        QTest::mouseClick(frm->btnGuardar, Qt::LeftButton);
    });
    EXPECT_EQ(guardados(), QStringList{QStringLiteral("LUIS|nueva|NNNNSSN")});
    // The closed screen keeps no transaction open on the shared connection.
    EXPECT_NO_THROW(db->close());
}

TEST_F(Usuarios, LaClaveSeMuestraConAsteriscos) {
    mostrar([&] {
        const int luis = filaDe(QStringLiteral("LUIS"));
        const QModelIndex pass = celda(luis, "PASS");
        EXPECT_EQ(pass.data().toString(), QStringLiteral("**"));
        tocar(luis, "PASS");
        auto* ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        if (!ed) {
            tocar(luis, "PASS");
            ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        }
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->echoMode(), QLineEdit::Password);
        EXPECT_EQ(ed->maxLength(), 8);
        EXPECT_EQ(ed->text(), QStringLiteral("L1"));
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("secreta1"));
        QTest::keyClick(ed, Qt::Key_Return);
        procesar();
        EXPECT_EQ(pass.data().toString(), QStringLiteral("********"));
    });
}

TEST_F(Usuarios, UnUsuarioGuardadoCuentaEnLaSiguienteVerificacion) {
    mostrar([&] {
        QTest::mouseClick(frm->btnAgregar, Qt::LeftButton);
        const int nueva = grid()->model()->rowCount() - 1;
        escribir(nueva, "USUARIO", QStringLiteral("rosa"));
        escribir(nueva, "PASS", QStringLiteral("4321"));
        tocar(nueva, "VENDEDORES");
        QTest::mouseClick(frm->btnGuardar, Qt::LeftButton);
    });
    TfrmMensaje mensaje;
    TfrmTeclado teclado;
    TfrmAcceso acceso(*db, mensaje, teclado, [] { return QStringLiteral("JUAN"); });
    for (const char* permiso : {"VENDEDORES", "USUARIOS"}) {
        const bool espera = qstrcmp(permiso, "VENDEDORES") == 0;
        QStringList avisos;
        responder([&](QDialog&) {
            acceso.dbUsuario->setCurrentIndex(acceso.dbUsuario->findText(QStringLiteral("ROSA")));
            QTest::keyClicks(acceso.edClave, QStringLiteral("4321"));
            if (!espera)
                zvtest::answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(acceso.btnContinuar, Qt::LeftButton);
            if (!espera)
                QTest::mouseClick(acceso.btnCancelar, Qt::LeftButton);
        });
        EXPECT_EQ(acceso.Permisos(QLatin1String(permiso)), espera) << permiso;
        EXPECT_EQ(avisos, espera ? QStringList() : QStringList{QStringLiteral("Acceso denegado.")})
            << permiso;
    }
}

} // namespace
