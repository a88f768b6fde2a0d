// User maintenance against a real company database, driven through the grid.
#include "db/Database.h"
#include "db/Error.h"
#include "db/RowSet.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/Semillas.h"
#include "staff/users/TfrmAcceso.h"
#include "staff/users/TfrmUsuario.h"
#include "staff/users/UsuarioDelegate.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using staff::kColumnasUsuario;
using zvtest::control;
using zvtest::procesar;
using zvtest::responder;

namespace {

// Looks up the grid column of a field in the shared kColumnasUsuario table, so the tests name
// cells by field instead of by position.
int columnaDe(const char* campo) {
    return zvtest::columnaDe(kColumnasUsuario, campo);
}

// Each test gets its own copy of the installed demo company. db is the connection the screen works
// on. obs is a second connection on the same file, used to seed users, to play the other station
// and to read what is stored, apart from the screen's transaction.
class UserMaintenance : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("usuarios"));
        db = zvtest::connect(base);
        obs = zvtest::connect(base);
        frm = std::make_unique<TfrmUsuario>(*db);
        // Seeds user 201 LUIS with password L1 and seven flags, given in the order guardados()
        // prints them, so LUIS reads back as "LUIS|*|SNNNNSN".
        stafftest::usuario(*obs, 201, QStringLiteral("LUIS"), QStringLiteral("L1"),
                           {"S", "N", "N", "N", "N", "S", "N"});
    }
    void TearDown() override {
        ThemedTest::TearDown();
        frm.reset();
    }

    QTableView* grid() const { return control<QTableView>(*frm, QStringLiteral("wdbUsuarios")); }
    QPushButton* boton(const char* nombre) const { return control<QPushButton>(*frm, QLatin1String(nombre)); }
    // Searches the editor's row set rather than the view, and the row number found is then used as
    // a grid row, so both are assumed to list the rows in the same order. It returns -1 when the
    // name is absent, which the tests use to see that a held deletion has left the grid.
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

    // Scrolls first so visualRect gives an on-screen rectangle, then clicks the cell's centre and
    // lets the events run. On a flag column one tap toggles the value: S becomes N, and a NULL
    // becomes S.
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
        // Selects the current text first, so the typed text replaces it instead of being appended.
        // Return then commits the box into the row set.
        ed->selectAll();
        QTest::keyClicks(ed, texto);
        QTest::keyClick(ed, Qt::Key_Return);
        procesar();
    }

    // The stored users as "NAME|*|CONFIG...VENDEDORES", "*" when a password is stored ("-"
    // when none), NULL flags as "-".
    QStringList guardados() {
        // The left join keeps users without a stored password, which show "-". The seven flags are
        // joined with no separator, and ordering by name makes the comparisons independent of
        // insertion order.
        QStringList out;
        const QVariantList rows = zvtest::column(
            *obs,
            QStringLiteral(
                "select U.USUARIO || '|' || iif(C.ID is null, '-', '*') || '|' || coalesce(CONFIG, '-') "
                "|| coalesce(MOD_FORMAS, '-') || coalesce(CONFIG_INTER, '-') || coalesce(REIMPRIMIR, "
                "'-') || coalesce(USUARIOS, '-') || coalesce(FOLDERS, '-') || coalesce(VENDEDORES, "
                "'-') from ZORVAN_OVT_USUARIOS U left join ZORVAN_OVT_CLAVES C on C.TIPO = 'U' and "
                "C.ID = U.ZORVAN_OVT_US_ID order by U.USUARIO"));
        for (const QVariant& v : rows)
            out << v.toString();
        return out;
    }
    int idDe(const QString& usuario) {
        return zvtest::scalar(*obs,
                              QStringLiteral("select ZORVAN_OVT_US_ID from ZORVAN_OVT_USUARIOS where "
                                             "USUARIO = :U"),
                              {{QStringLiteral("U"), usuario}})
            .toInt();
    }
    // Checks the stored password of type 'U' under the user's id, read through obs.
    bool clave(const QString& usuario, const QString& texto) {
        return stafftest::claveGuardada(*obs, QStringLiteral("U"), idDe(usuario), texto);
    }

    // The responder is registered before showModal because showModal does not return until the
    // screen closes. The actions run while the screen is up, and close() ends the modal loop, so
    // every step of a test happens inside one visit.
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

TEST_F(UserMaintenance, NamesAreStoredAndListedInUpperCase) {
    QStringList listados;
    // gen_id with a step of 0 reads the generator's current value without moving it, giving a
    // floor for the id of the new user.
    const qint64 antes =
        zvtest::scalar(*obs, QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database"))
            .toLongLong();
    mostrar([&] {
        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
        procesar();
        // A new row is appended at the end of the grid.
        const int nueva = grid()->model()->rowCount() - 1;
        escribir(nueva, "USUARIO", QStringLiteral("pedro paez"));
        escribir(nueva, "PASS", QStringLiteral("9876"));
        // On a new row every flag starts NULL. This single tap stores S in FOLDERS and leaves the
        // others NULL, which gives "-----S-".
        tocar(nueva, "FOLDERS");
        // Renames the seeded user in the same visit, so one Guardar stores a rename and an insert
        // together.
        escribir(filaDe(QStringLiteral("LUIS")), "USUARIO", QStringLiteral("luisa"));
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
        // The names are read from the grid after Guardar, while the screen is still open, to check
        // that it lists them upper-cased.
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            listados << grid()->model()->index(r, 0).data().toString();
    });
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("LUISA|*|SNNNNSN"), QStringLiteral("PEDRO PAEZ|*|---"
                                                                                          "--S-")}));
    EXPECT_TRUE(clave(QStringLiteral("LUISA"), QStringLiteral("L1"))) << "a name change keeps the password";
    EXPECT_TRUE(clave(QStringLiteral("PEDRO PAEZ"), QStringLiteral("9876")));
    EXPECT_EQ(listados, (QStringList{QStringLiteral("LUISA"), QStringLiteral("PEDRO PAEZ")}));
    const qint64 id =
        zvtest::scalar(*obs, QStringLiteral("select ZORVAN_OVT_US_ID from ZORVAN_OVT_USUARIOS where "
                                            "USUARIO starting with 'PEDRO'"))
            .toLongLong();
    EXPECT_GT(id, antes) << "new ids come from ZORVAN_OVT_ID";
}

TEST_F(UserMaintenance, EditsWaitForSave) {
    const QStringList inicial = guardados();
    QStringList vistos;
    mostrar([&] {
        const int luis = filaDe(QStringLiteral("LUIS"));
        escribir(luis, "PASS", QStringLiteral("nueva"));
        tocar(luis, "CONFIG");   // S -> N
        tocar(luis, "USUARIOS"); // N -> S
        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
        escribir(grid()->model()->rowCount() - 1, "USUARIO", QStringLiteral("marta"));
        // Read through obs while the edits are only held in the screen.
        vistos = guardados();
    });
    EXPECT_EQ(vistos, inicial) << "nothing is stored before Guardar";
    EXPECT_EQ(guardados(), inicial) << "closing without Guardar stores nothing";

    // The next showing starts from what is stored; then Guardar applies the same edits.
    mostrar([&] {
        // Only LUIS remains. The held row "marta" was never stored, so reopening drops it.
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        const int luis = filaDe(QStringLiteral("LUIS"));
        EXPECT_TRUE(celda(luis, "PASS").data().toString().isEmpty()) << "held edits were dropped";
        EXPECT_EQ(celda(luis, "CONFIG").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        escribir(luis, "PASS", QStringLiteral("nueva"));
        tocar(luis, "CONFIG");
        tocar(luis, "USUARIOS");
        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
        escribir(grid()->model()->rowCount() - 1, "USUARIO", QStringLiteral("marta"));
        // A second new row is left blank, and Guardar must not store it as a user.
        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton); // left blank: not a user
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
        EXPECT_TRUE(frm->isVisible()) << "the screen stays open after Guardar";
    });
    EXPECT_EQ(guardados(),
              (QStringList{QStringLiteral("LUIS|*|NNNNSSN"), QStringLiteral("MARTA|-|-------")}));
    EXPECT_TRUE(clave(QStringLiteral("LUIS"), QStringLiteral("nueva")));
    EXPECT_FALSE(clave(QStringLiteral("LUIS"), QStringLiteral("L1")));

    // Deleting is held the same way.
    mostrar([&] {
        grid()->setCurrentIndex(celda(filaDe(QStringLiteral("MARTA")), "USUARIO"));
        QTest::mouseClick(boton("btnQuitar"), Qt::LeftButton);
        // The deletion is held: both users are still stored until Guardar.
        EXPECT_EQ(guardados().size(), 2);
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
    });
    EXPECT_EQ(guardados(), QStringList{QStringLiteral("LUIS|*|NNNNSSN")});
    // Only LUIS's password row is left in ZORVAN_OVT_CLAVES.
    EXPECT_EQ(zvtest::scalar(*obs, QStringLiteral("select count(*) from ZORVAN_OVT_CLAVES")).toInt(), 1)
        << "a deleted user takes its password along";
    EXPECT_TRUE(db->activeTransactions().empty())
        << "the closed screen keeps no transaction open on the shared connection";
}

// A password shows as the same mask whatever its length, stored or typed; its box opens empty
// (the stored one is never read back) and hides what is typed; leaving it empty keeps the password.
TEST_F(UserMaintenance, PasswordShowsAsMask) {
    // Uses the same two-tap opening as escribir(), but returns the box without typing into it.
    auto abrirClave = [this](int row) {
        tocar(row, "PASS");
        auto* ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        if (!ed) {
            tocar(row, "PASS");
            ed = qobject_cast<QLineEdit*>(frm->findChild<UsuarioDelegate*>()->editorAbierto());
        }
        return ed;
    };
    // Asks the delegate for the text it would paint into the cell, so the mask is checked without
    // rendering pixels.
    auto mostrada = [this](int row) {
        QStyleOptionViewItem opcion;
        const QModelIndex i = celda(row, "PASS");
        frm->findChild<UsuarioDelegate*>()->initStyleOption(&opcion, i);
        return opcion.text;
    };
    mostrar([&] {
        const int luis = filaDe(QStringLiteral("LUIS"));
        EXPECT_EQ(mostrada(luis), UsuarioDelegate::mascara());
        QLineEdit* ed = abrirClave(luis);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->echoMode(), QLineEdit::Password);
        EXPECT_EQ(ed->maxLength(), 8);
        EXPECT_TRUE(ed->text().isEmpty());
        QTest::keyClick(ed, Qt::Key_Return);
        procesar();
        // Return on the empty box must leave the row set with no pending change.
        EXPECT_FALSE(frm->usuarios().filas().hasPendingChanges()) << "an empty box keeps the password";

        ed = abrirClave(luis);
        ASSERT_NE(ed, nullptr);
        QTest::keyClicks(ed, QStringLiteral("secreta1"));
        QTest::keyClick(ed, Qt::Key_Return);
        procesar();
        EXPECT_EQ(mostrada(luis), UsuarioDelegate::mascara());

        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
        procesar();
        // The mask appears only where a password exists, so a fresh row paints an empty cell.
        EXPECT_TRUE(mostrada(grid()->model()->rowCount() - 1).isEmpty()) << "a new user has none";
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
    });
    EXPECT_TRUE(clave(QStringLiteral("LUIS"), QStringLiteral("secreta1")));
}

// The user is saved through the screen. Then TfrmAcceso, on the same connection, is asked for two
// permissions: ROSA has only VENDEDORES set, so VENDEDORES is granted and USUARIOS is denied.
TEST_F(UserMaintenance, SavedUserCountsInTheNextAccessCheck) {
    mostrar([&] {
        QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
        const int nueva = grid()->model()->rowCount() - 1;
        escribir(nueva, "USUARIO", QStringLiteral("rosa"));
        escribir(nueva, "PASS", QStringLiteral("4321"));
        tocar(nueva, "VENDEDORES");
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
    });
    TfrmMensaje mensaje;
    TfrmTeclado teclado;
    TfrmAcceso acceso(*db, mensaje, teclado, [] { return QStringLiteral("JUAN"); });
    for (const char* permiso : {"VENDEDORES", "USUARIOS"}) {
        const bool espera = qstrcmp(permiso, "VENDEDORES") == 0;
        QStringList avisos;
        responder([&](QDialog&) {
            auto* usuario = control<QComboBox>(acceso, QStringLiteral("dbUsuario"));
            usuario->setCurrentIndex(usuario->findText(QStringLiteral("ROSA")));
            QTest::keyClicks(control<QLineEdit>(acceso, QStringLiteral("edClave")), QStringLiteral("4321"));
            // For the denied permission, the answer to the message dialog is queued before
            // Continuar is pressed so that the denial text is captured. Cancelar then closes the
            // access dialog, which would otherwise be left open.
            if (!espera)
                zvtest::answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(control<QPushButton>(acceso, QStringLiteral("btnContinuar")), Qt::LeftButton);
            if (!espera)
                QTest::mouseClick(control<QPushButton>(acceso, QStringLiteral("btnCancelar")),
                                  Qt::LeftButton);
        });
        EXPECT_EQ(acceso.Permisos(QLatin1String(permiso)), espera) << permiso;
        EXPECT_EQ(avisos, espera ? QStringList() : QStringList{QStringLiteral("Acceso denegado.")})
            << permiso;
    }
}

// Another station saves the users while this screen has edits held: "Guardar" says so and saves
// nothing, reads the other station's rows and keeps the edits of this screen where they do not
// collide; the second "Guardar" then writes both, never what this screen read before.
TEST_F(UserMaintenance, AnotherStationsSaveIsNotOverwritten) {
    // Two more users with every flag N, so each of the three shows a different kind of collision.
    stafftest::usuario(*obs, 202, QStringLiteral("PEPE"), QStringLiteral("P1"),
                       {"N", "N", "N", "N", "N", "N", "N"});
    stafftest::usuario(*obs, 203, QStringLiteral("RUTH"), QStringLiteral("R1"),
                       {"N", "N", "N", "N", "N", "N", "N"});
    QString aviso;
    QStringList antesDeGuardar;
    mostrar([&] {
        const int luis = filaDe(QStringLiteral("LUIS"));
        tocar(luis, "MOD_FORMAS"); // N -> S
        const int pepe = filaDe(QStringLiteral("PEPE"));
        escribir(pepe, "USUARIO", QStringLiteral("pepa"));
        escribir(pepe, "PASS", QStringLiteral("nueva"));
        grid()->setCurrentIndex(celda(filaDe(QStringLiteral("RUTH")), "USUARIO"));
        QTest::mouseClick(boton("btnQuitar"), Qt::LeftButton);

        // The other station: LUIS loses CONFIG and FOLDERS, PEPE is renamed and gets a password of
        // its own, RUTH is left alone.
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_USUARIOS set CONFIG = 'N', FOLDERS = 'N' where "
                                          "ZORVAN_OVT_US_ID = 201"));
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_USUARIOS set USUARIO = 'JOSE' where "
                                          "ZORVAN_OVT_US_ID = 202"));
        // Moves the change time of PEPE's password forward by one minute (starting from now when
        // it was NULL), so it no longer matches what the screen read.
        zvtest::exec(*obs,
                     QStringLiteral("update ZORVAN_OVT_CLAVES set CAMBIO = dateadd(1 minute to "
                                    "coalesce(CAMBIO, current_timestamp)) where TIPO = 'U' and ID = 202"));

        // The first Guardar must raise a warning box. The stored rows are read while that box is
        // still open, before it is dismissed.
        responder([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            aviso = box->text();
            antesDeGuardar = guardados();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
        EXPECT_TRUE(frm->isVisible());
        // The grid holds the other station's rows with this screen's edits over them.
        const int l = filaDe(QStringLiteral("LUIS"));
        ASSERT_GE(l, 0);
        // CONFIG and FOLDERS come from the other station, and MOD_FORMAS from this screen's own
        // toggle.
        EXPECT_EQ(celda(l, "CONFIG").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(celda(l, "MOD_FORMAS").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(celda(l, "FOLDERS").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_GE(filaDe(QStringLiteral("JOSE")), 0);
        EXPECT_EQ(filaDe(QStringLiteral("RUTH")), -1) << "the deletion is still held";
        QTest::mouseClick(boton("btnGuardar"), Qt::LeftButton);
    });
    // PEPE's new name and password gave way to the other station's.
    EXPECT_EQ(aviso, db::changedByOtherNotice(false, 2));
    EXPECT_EQ(antesDeGuardar, (QStringList{QStringLiteral("JOSE|*|NNNNNNN"), QStringLiteral("LUIS|*|NNNNNNN"),
                                           QStringLiteral("RUTH|*|NNNNNNN")}))
        << "the first Guardar saved nothing";
    // LUIS was SNNNNSN. The other station's CONFIG=N and FOLDERS=N give NNNNNNN, then this
    // screen's MOD_FORMAS toggle gives NSNNNNN. RUTH's held deletion is applied, and JOSE keeps
    // the other station's name.
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("JOSE|*|NNNNNNN"), QStringLiteral("LUIS|*|NSNNNNN")}));
    EXPECT_TRUE(clave(QStringLiteral("JOSE"), QStringLiteral("P1"))) << "the other station's password stays";
}

// The editor holds its one transaction from abrir() to cerrar() and nothing else: "Guardar" stores
// the held users (a blank new row is not one) and leaves it open on the rows as stored.
TEST_F(UserMaintenance, EditorHoldsItsTransactionOnlyForTheVisit) {
    // Works on the editor directly, without the screen, to count the transactions it holds on db.
    staff::Usuarios e(*db);
    EXPECT_FALSE(e.abierto());
    e.abrir();
    EXPECT_TRUE(e.abierto());
    EXPECT_EQ(db->activeTransactions().size(), 1u);
    const int nora = e.filas().appendRow();
    e.asignarId(nora);
    e.filas().setValue(nora, QStringLiteral("USUARIO"), QStringLiteral("nora"));
    e.filas().setValue(nora, QStringLiteral("PASS"), QStringLiteral("n1"));
    // A second appended row is left blank. Guardar skips it, so only NORA is added.
    e.asignarId(e.filas().appendRow());
    EXPECT_TRUE(e.pendiente());
    EXPECT_EQ(guardados(), QStringList{QStringLiteral("LUIS|*|SNNNNSN")}) << "held until guardar()";

    EXPECT_TRUE(e.guardar().guardado());
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("LUIS|*|SNNNNSN"), QStringLiteral("NORA|*|-------")}));
    EXPECT_TRUE(clave(QStringLiteral("NORA"), QStringLiteral("n1")));
    EXPECT_FALSE(e.pendiente());
    EXPECT_EQ(e.filas().rowCount(), 2) << "the rows as stored, the blank one gone";
    EXPECT_TRUE(e.abierto());
    EXPECT_EQ(db->activeTransactions().size(), 1u);

    // cerrar() empties the rows and ends the transaction. After it, db holds none.
    e.cerrar();
    EXPECT_FALSE(e.abierto());
    EXPECT_EQ(e.filas().rowCount(), 0);
    EXPECT_TRUE(db->activeTransactions().empty());
}

// The grant that opens the screen for an ERP user belongs to that station's connection and ends
// when the screen closes.
TEST_F(UserMaintenance, GrantBelongsToTheStationAndEndsOnClose) {
    // Two connections as the same ERP user, standing for two stations. Before any access check,
    // neither may read the view.
    auto estacion = zvtest::connect(base, zvtest::kUserAll, zvtest::kUserAllPass);
    auto otra = zvtest::connect(base, zvtest::kUserAll, zvtest::kUserAllPass);
    const QString leer = QStringLiteral("select count(*) from ZORVAN_OVT_USUARIOS_LEER");
    EXPECT_THROW(zvtest::scalar(*estacion, leer), db::Error);

    TfrmMensaje mensaje;
    TfrmTeclado teclado;
    TfrmAcceso acceso(*estacion, mensaje, teclado, [] { return zvtest::kUserAll; });
    TfrmUsuario pantalla(*estacion);
    // SUPER has only the fifth flag, USUARIOS, set to S.
    stafftest::usuario(*obs, 204, QStringLiteral("SUPER"), QStringLiteral("s3"),
                       {"N", "N", "N", "N", "S", "N", "N"});
    responder([&](QDialog&) {
        auto* usuario = control<QComboBox>(acceso, QStringLiteral("dbUsuario"));
        usuario->setCurrentIndex(usuario->findText(QStringLiteral("SUPER")));
        QTest::keyClicks(control<QLineEdit>(acceso, QStringLiteral("edClave")), QStringLiteral("s3"));
        QTest::mouseClick(control<QPushButton>(acceso, QStringLiteral("btnContinuar")), Qt::LeftButton);
    });
    ASSERT_TRUE(acceso.Permisos(QStringLiteral("USUARIOS")));
    // The view now lists LUIS and SUPER, but only on the connection that passed the check.
    EXPECT_EQ(zvtest::scalar(*estacion, leer).toInt(), 2);
    EXPECT_THROW(zvtest::scalar(*otra, leer), db::Error) << "another station's connection has no grant";

    responder([&](QDialog&) {
        // The screen on the granted connection lists the same two users.
        EXPECT_EQ(control<QTableView>(pantalla, QStringLiteral("wdbUsuarios"))->model()->rowCount(), 2);
        pantalla.close();
    });
    ui::showModal(pantalla);
    EXPECT_THROW(zvtest::scalar(*estacion, leer), db::Error) << "closing the screen ends the grant";
}

} // namespace
