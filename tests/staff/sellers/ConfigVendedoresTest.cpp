// Seller maintenance against a real company database, driven through its grid and buttons.
#include "db/Database.h"
#include "db/RowSet.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "schema/Claves.h"
#include "staff/Semillas.h"
#include "staff/sellers/ClaveNumerica.h"
#include "staff/sellers/ListaVendedores.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using zvtest::answerMessage;
using zvtest::control;
using zvtest::procesar;
using zvtest::responder;
using zvtest::tap;
using zvtest::tapCell;

namespace {

// ERP sellers of these tests (the demo's own may be there too, whatever their ids).
constexpr int kRosa = 920001;  // not loaded yet
constexpr int kIvan = 920002;  // not loaded yet
constexpr int kOlga = 920003;  // loaded, active, password 4321
constexpr int kPedro = 920004; // loaded, inactive, no password

int columna(const char* campo) {
    return zvtest::columnaDe(staff::kColumnasVendedor, campo);
}

class SellerMaintenance : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("vendedores"));
        db = zvtest::connect(base);
        obs = zvtest::connect(base);
        frm = std::make_unique<TfrmConfigVendedores>(*db, mensaje);
        for (const auto& [id, nombre] :
             std::initializer_list<std::pair<int, const char*>>{{kRosa, "Rosa Íñiguez"},
                                                                {kIvan, "Iván Prueba"},
                                                                {kOlga, "Olga Prueba"},
                                                                {kPedro, "Pedro Prueba"}})
            zvtest::exec(*obs, QStringLiteral("insert into VENDEDORES (VENDEDOR_ID, NOMBRE) values (:I, :N)"),
                         {{QStringLiteral("I"), id}, {QStringLiteral("N"), QString::fromUtf8(nombre)}});
        stafftest::vendedor(*obs, kOlga, QStringLiteral("Olga Prueba"), 4321, QStringLiteral("S"));
        stafftest::vendedor(*obs, kPedro, QStringLiteral("Pedro Prueba"), std::nullopt, QStringLiteral("N"));
    }
    void TearDown() override {
        ThemedTest::TearDown();
        frm.reset();
    }

    QTableView* grid() const { return control<QTableView>(*frm, QStringLiteral("wdbVendedores")); }
    QPushButton* boton(const char* nombre) const { return control<QPushButton>(*frm, QLatin1String(nombre)); }
    // The password entry and its controls.
    QDialog* entrada() const { return control<QDialog>(*frm, QStringLiteral("EntradaClave")); }
    template <class T> T* enEntrada(const char* nombre) const {
        return control<T>(*entrada(), QLatin1String(nombre));
    }
    int fila(int id) const { return frm->vendedores().filaDe(id); }
    QModelIndex celda(int id, const char* campo) const {
        return grid()->model()->index(fila(id), columna(campo));
    }
    bool marcado(int id) const { return celda(id, "ACTIVO").data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    void tocar(int id, const char* campo) {
        ASSERT_GE(fila(id), 0) << "no row for seller " << id;
        tapCell(grid(), fila(id), columna(campo));
    }

    // A tap on the seller's password, whose entry gets `digitos` on its keypad and "Aceptar".
    void clave(int id, const QString& digitos) {
        responder([this, digitos](QDialog&) {
            zvtest::typeOnKeypad(enEntrada<QWidget>("tNumerico"), digitos);
            tap(enEntrada<QPushButton>("pbtnAceptar"));
        });
        tocar(id, "PASS");
    }

    // Every stored row as "ID|VENDEDOR|*|ACTIVO" ("*" when a PIN is stored, "-" when none), NULL as
    // "-".
    QStringList tabla() {
        QStringList out;
        for (const QVariant& v : zvtest::column(
                 *obs, QStringLiteral("select V.ZORVAN_VED_ID || '|' || coalesce(V.VENDEDOR, '-') || '|' || "
                                      "iif(C.ID is null, '-', '*') || '|' || coalesce(V.ACTIVO, '-') from "
                                      "ZORVAN_OVT_VENDEDORES V left join ZORVAN_OVT_CLAVES C on C.TIPO = 'V' "
                                      "and C.ID = V.ZORVAN_VED_ID order by V.ZORVAN_VED_ID")))
            out << v.toString();
        return out;
    }
    bool pin(int id, int valor) {
        return stafftest::claveGuardada(*obs, QStringLiteral("V"), id, QString::number(valor));
    }
    QString guardado(int id) {
        const QString prefijo = QString::number(id) + QLatin1Char('|');
        for (const QString& f : tabla())
            if (f.startsWith(prefijo))
                return f;
        return {};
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
    TfrmMensaje mensaje;
    std::unique_ptr<TfrmConfigVendedores> frm;
};

TEST_F(SellerMaintenance, LoadAddsNewSellersInactiveAndASecondLoadNothing) {
    const int sinFila =
        zvtest::scalar(*obs, QStringLiteral("select count(*) from VENDEDORES V where not exists (select 1 "
                                            "from ZORVAN_OVT_VENDEDORES TV where TV.ZORVAN_VED_ID = "
                                            "V.VENDEDOR_ID)"))
            .toInt();
    ASSERT_GE(sinFila, 2);
    const QStringList antes = tabla();
    QStringList avisos;
    mostrar([&] {
        EXPECT_EQ(grid()->model()->rowCount(), 2) << "rows come only from the table";
        tap(boton("pbtnCargar"));
        EXPECT_EQ(grid()->model()->rowCount(), 2 + sinFila);
        for (const int id : {kRosa, kIvan}) {
            ASSERT_GE(fila(id), 0) << id;
            EXPECT_FALSE(marcado(id)) << id;
            EXPECT_TRUE(frm->vendedores().filas().value(fila(id), QStringLiteral("PASS")).isNull()) << id;
        }
        EXPECT_EQ(celda(kRosa, "VENDEDOR").data().toString(), QStringLiteral("Rosa Íñiguez"));
        EXPECT_EQ(tabla(), antes) << "nothing is stored before Guardar";

        answerMessage(QStringLiteral("Aceptar"), &avisos);
        tap(boton("pbtnCargar"));
        EXPECT_EQ(grid()->model()->rowCount(), 2 + sinFila) << "the second load adds nothing";
        tap(boton("pbtnGuardar"));
        EXPECT_FALSE(frm->isVisible()) << "Guardar closes the screen";
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No hay vendedores nuevos en el sistema.")});
    EXPECT_EQ(tabla().size(), 2 + sinFila);
    EXPECT_EQ(guardado(kRosa), QStringLiteral("920001|Rosa Íñiguez|-|N"));
    EXPECT_EQ(guardado(kIvan), QStringLiteral("920002|Iván Prueba|-|N"));
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|S"));
    EXPECT_TRUE(pin(kOlga, 4321));

    // Stored, they are no longer new.
    avisos.clear();
    mostrar([&] {
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        tap(boton("pbtnCargar"));
        EXPECT_EQ(grid()->model()->rowCount(), 2 + sinFila);
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No hay vendedores nuevos en el sistema.")});
}

// Ticking "Activo" stores 'S', clearing it 'N'; a password typed on the keypad is stored as a
// number. The grid and the entry never show a password.
TEST_F(SellerMaintenance, ActiveFlagAndPasswordAreStored) {
    QStringList vistos;
    mostrar([&] {
        tap(boton("pbtnCargar"));
        clave(kRosa, QStringLiteral("0042"));
        tocar(kRosa, "ACTIVO");
        EXPECT_TRUE(marcado(kRosa));
        tocar(kOlga, "ACTIVO");
        EXPECT_FALSE(marcado(kOlga));
        tocar(kPedro, "ACTIVO");
        tocar(kPedro, "ACTIVO"); // ticked and cleared again
        for (const int id : {kRosa, kOlga, kPedro})
            for (int c = 0; c < grid()->model()->columnCount(); ++c)
                vistos << grid()->model()->index(fila(id), c).data().toString();
        vistos.removeAll(QString());
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(guardado(kRosa), QStringLiteral("920001|Rosa Íñiguez|*|S"));
    EXPECT_TRUE(pin(kRosa, 42));
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|N"));
    EXPECT_TRUE(pin(kOlga, 4321));
    EXPECT_EQ(guardado(kPedro), QStringLiteral("920004|Pedro Prueba|-|N"));
    for (const QString& v : vistos)
        EXPECT_FALSE(v.contains(QStringLiteral("42"))) << v.toStdString();

    // The entry starts empty and hides what is typed; a cancelled entry keeps the password.
    mostrar([&] {
        responder([this](QDialog&) {
            EXPECT_TRUE(enEntrada<QLineEdit>("edClave")->text().isEmpty());
            EXPECT_EQ(enEntrada<QLineEdit>("edClave")->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(enEntrada<QLabel>("lblVendedor")->text().contains(QStringLiteral("Olga Prueba")));
            zvtest::typeOnKeypad(enEntrada<QWidget>("tNumerico"), QStringLiteral("99"));
            tap(enEntrada<QPushButton>("pbtnCancelar"));
        });
        tocar(kOlga, "PASS");
        EXPECT_FALSE(frm->vendedores().filas().hasPendingChanges());
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|N"));
    EXPECT_TRUE(pin(kOlga, 4321));
}

// What a visit does without "Guardar" (loaded rows, ticks, passwords, a removed row) is gone
// when it closes, also for the visits after it.
TEST_F(SellerMaintenance, VisitWithoutSaveLeavesNothing) {
    const QStringList antes = tabla();
    mostrar([&] {
        tap(boton("pbtnCargar"));
        clave(kRosa, QStringLiteral("1234"));
        tocar(kRosa, "ACTIVO");
        clave(kOlga, QStringLiteral("5"));
        grid()->setCurrentIndex(celda(kPedro, "VENDEDOR"));
        tap(boton("pbtnQuitar"));
        EXPECT_EQ(fila(kPedro), -1);
        tap(boton("pbtnCerrar"));
        EXPECT_FALSE(frm->isVisible());
    });
    EXPECT_EQ(tabla(), antes);
    // The next visit starts from what is stored and keeps nothing of the last one either.
    mostrar([&] {
        EXPECT_EQ(grid()->model()->rowCount(), antes.size());
        EXPECT_EQ(fila(kRosa), -1);
        EXPECT_GE(fila(kPedro), 0);
    });
    EXPECT_EQ(tabla(), antes);
    EXPECT_TRUE(db->activeTransactions().empty())
        << "no transaction of the screen stays open on the shared connection";
}

// What a typed password comes to: refused with its reason, or the value to hold.
TEST_F(SellerMaintenance, EditorJudgesTypedPasswords) {
    const QString soloNumeros = QStringLiteral("La clave de un vendedor lleva solo números, del 0 al 9.");
    const QString sinClave = QStringLiteral(
        "Olga Prueba está activo y no tiene clave: no podría iniciar ninguna orden. Escriba su clave o "
        "quite la marca de Activo.");
    const struct {
        int vendedor;
        const char* tecleado; // on a hardware keyboard, which can type anything
        QString aviso;        // empty: accepted
        QVariant valor;       // what to hold when accepted
    } casos[] = {
        {kOlga, "12a", soloNumeros, {}},
        {kOlga, "-5", soloNumeros, {}},
        {kOlga, "2147483648", staff::kClaveFueraDeRango, {}},
        {kOlga, "", sinClave, {}}, // an active seller may not be left without one
        {kOlga, "007", {}, 7},
        {kOlga, "2147483647", {}, 2147483647},
        {kPedro, "", {}, QVariant()}, // an inactive one may
        {kPedro, "0", {}, 0},
    };
    staff::ConfigVendedores e(*db);
    e.abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const staff::ClaveNueva r = e.revisarClave(e.filaDe(c.vendedor), QLatin1String(c.tecleado));
        EXPECT_EQ(r.aviso.msj, c.aviso);
        EXPECT_EQ(r.aceptada(), c.aviso.isEmpty());
        if (r.aceptada()) {
            EXPECT_EQ(r.valor.isNull(), c.valor.isNull());
            EXPECT_EQ(r.valor.toLongLong(), c.valor.toLongLong());
        }
    }
    EXPECT_FALSE(e.pendiente()) << "judging holds nothing";
    e.cerrar();
}

// The entry shows the refusal and stays open, emptied, holding nothing; what it accepts is held.
TEST_F(SellerMaintenance, PasswordEntryRefusesWithReasonAndHoldsWhatItAccepts) {
    const struct {
        const char* tecleado;
        QString aviso;  // empty: accepted
        QVariant valor; // held afterwards
    } casos[] = {
        {"12a", QStringLiteral("La clave de un vendedor lleva solo números, del 0 al 9."), 4321},
        {"007", {}, 7},
    };
    mostrar([&] {
        // The stored password is not read back: the cases start from one held for the seller.
        frm->vendedores().ponerClave(fila(kOlga), 4321);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tecleado);
            QStringList avisos;
            responder([&](QDialog&) {
                zvtest::typeText(enEntrada<QLineEdit>("edClave"), QLatin1String(c.tecleado));
                if (!c.aviso.isEmpty())
                    answerMessage(QStringLiteral("Aceptar"), &avisos);
                QTest::keyClick(enEntrada<QLineEdit>("edClave"), Qt::Key_Return);
                if (!c.aviso.isEmpty()) {
                    EXPECT_TRUE(entrada()->isVisible()) << "a refusal keeps the entry open";
                    EXPECT_TRUE(enEntrada<QLineEdit>("edClave")->text().isEmpty());
                    tap(enEntrada<QPushButton>("pbtnCancelar"));
                }
            });
            tocar(kOlga, "PASS");
            EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
            const QVariant v = frm->vendedores().filas().value(fila(kOlga), QStringLiteral("PASS"));
            EXPECT_EQ(v.toLongLong(), c.valor.toLongLong());
        }
    });
}

// An active seller without a password cannot be saved: the screen says who and stays open.
TEST_F(SellerMaintenance, SaveRefusesActiveSellerWithoutPassword) {
    const QStringList antes = tabla();
    QStringList avisos;
    mostrar([&] {
        tap(boton("pbtnCargar"));
        tocar(kIvan, "ACTIVO");
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        tap(boton("pbtnGuardar"));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(tabla(), antes);
        EXPECT_EQ(grid()->currentIndex(), celda(kIvan, "PASS")) << "the missing password is shown";
        clave(kIvan, QStringLiteral("77"));
        tap(boton("pbtnGuardar"));
        EXPECT_FALSE(frm->isVisible());
    });
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("Iván Prueba está activo y no tiene clave: no podría iniciar "
                                         "ninguna orden. Escriba su clave o quite la marca de Activo.")});
    EXPECT_EQ(guardado(kIvan), QStringLiteral("920002|Iván Prueba|*|S"));
    EXPECT_TRUE(pin(kIvan, 77));
}

// A name changed in the ERP stays as loaded until "Actualizar nombres"; a seller gone from the
// ERP keeps its row and name.
TEST_F(SellerMaintenance, NamesAreUpdatedFromTheErp) {
    zvtest::exec(*obs, QStringLiteral("update VENDEDORES set NOMBRE = 'Olga Renombrada' where VENDEDOR_ID = "
                                      "920003"));
    zvtest::exec(*obs, QStringLiteral("delete from VENDEDORES where VENDEDOR_ID = 920004"));
    QStringList avisos;
    mostrar([&] {
        EXPECT_EQ(celda(kOlga, "VENDEDOR").data().toString(), QStringLiteral("Olga Prueba"));
        tap(boton("pbtnActualizar"));
        EXPECT_EQ(celda(kOlga, "VENDEDOR").data().toString(), QStringLiteral("Olga Renombrada"));
        EXPECT_EQ(celda(kPedro, "VENDEDOR").data().toString(), QStringLiteral("Pedro Prueba"));
        EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|S")) << "held until Guardar";
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        tap(boton("pbtnActualizar"));
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Los nombres ya son los del sistema.")});
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Renombrada|*|S"));
    EXPECT_TRUE(pin(kOlga, 4321));
    EXPECT_EQ(guardado(kPedro), QStringLiteral("920004|Pedro Prueba|-|N"));
}

// A row removed in the grid is deleted by "Guardar"; "Cargar vendedores" brings it back later,
// inactive and without its password.
TEST_F(SellerMaintenance, RemovedRowIsDeletedOnSave) {
    mostrar([&] {
        grid()->setCurrentIndex(celda(kOlga, "VENDEDOR"));
        tap(boton("pbtnQuitar"));
        EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|S"));
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(guardado(kOlga), QString());
    mostrar([&] {
        tap(boton("pbtnCargar"));
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|-|N"));
    EXPECT_TRUE(db->activeTransactions().empty()) << "a screen closed by Guardar keeps none open either";
}

// Clearing the PIN of an inactive seller takes it away from the database.
TEST_F(SellerMaintenance, ClearedPasswordIsRemoved) {
    mostrar([&] {
        tocar(kOlga, "ACTIVO"); // inactive first: an active seller may not be left without one
        responder([this](QDialog&) { tap(enEntrada<QPushButton>("pbtnAceptar")); });
        tocar(kOlga, "PASS");
        EXPECT_FALSE(frm->vendedores().tieneClave(fila(kOlga)));
        tap(boton("pbtnGuardar"));
    });
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|-|N"));
}

// Another station saves the sellers while this screen has edits held: "Guardar" says so, saves
// nothing and stays open with the other station's rows and this screen's edits where they do not
// collide; the next "Guardar" writes both, never what this screen read before.
TEST_F(SellerMaintenance, AnotherStationsSaveIsNotOverwritten) {
    QStringList avisos;
    QStringList antes;
    mostrar([&] {
        tocar(kPedro, "ACTIVO");
        clave(kPedro, QStringLiteral("77"));
        clave(kOlga, QStringLiteral("1111"));
        tap(boton("pbtnCargar"));

        // The other station: Olga inactive with a PIN of its own, and Rosa loaded there first.
        zvtest::exec(*obs,
                     QStringLiteral("update ZORVAN_OVT_VENDEDORES set ACTIVO = 'N' where ZORVAN_VED_ID = "
                                    "920003"));
        {
            auto otra = zvtest::connect(base);
            db::Transaction t(*otra);
            t.start();
            schema::guardarClave(*otra, t, schema::TipoClave::Vendedor, kOlga, QStringLiteral("2222"));
            t.commit();
        }
        stafftest::vendedor(*obs, kRosa, QStringLiteral("Rosa Íñiguez"), 5, QStringLiteral("S"));

        answerMessage(QStringLiteral("Aceptar"), &avisos);
        tap(boton("pbtnGuardar"));
        EXPECT_TRUE(frm->isVisible()) << "nothing saved: the screen stays open";
        antes = tabla();
        EXPECT_FALSE(marcado(kOlga));
        EXPECT_TRUE(marcado(kPedro));
        EXPECT_TRUE(marcado(kRosa));
        tap(boton("pbtnGuardar"));
        EXPECT_FALSE(frm->isVisible());
    });
    // Olga's new PIN and the new row of Rosa gave way to the other station's.
    EXPECT_EQ(avisos, QStringList{db::changedByOtherNotice(false, 2)});
    EXPECT_TRUE(antes.contains(QStringLiteral("920004|Pedro Prueba|-|N")))
        << "the first Guardar saved nothing";
    EXPECT_EQ(guardado(kOlga), QStringLiteral("920003|Olga Prueba|*|N"));
    EXPECT_TRUE(pin(kOlga, 2222)) << "the other station's PIN stays";
    EXPECT_EQ(guardado(kPedro), QStringLiteral("920004|Pedro Prueba|*|S"));
    EXPECT_TRUE(pin(kPedro, 77));
    EXPECT_EQ(guardado(kRosa), QStringLiteral("920001|Rosa Íñiguez|*|S"));
    EXPECT_TRUE(pin(kRosa, 5));
}

// Wrong PINs are counted on the server for every station: after five in a row the seller waits,
// even with the right PIN, and rolling the transaction back takes no try back.
TEST_F(SellerMaintenance, SellerWaitsAfterSeveralWrongPins) {
    auto estacion = zvtest::connect(base, zvtest::kUserLimited, zvtest::kUserLimitedPass);
    auto otra = zvtest::connect(base, zvtest::kUserAll, zvtest::kUserAllPass);
    auto intento = [](db::Database& d, qint64 valor, bool deshacer) {
        db::Transaction t(d);
        t.start();
        const staff::VerificacionClave r = staff::verificarClaveVendedor(d, t, kOlga, valor);
        deshacer ? t.rollback() : t.commit();
        return r;
    };
    EXPECT_TRUE(intento(*estacion, 4321, false).aceptada());
    for (const qint64 malo : {1, 2, 3, 4}) {
        SCOPED_TRACE(malo);
        const staff::VerificacionClave r = intento(malo % 2 ? *estacion : *otra, malo, malo == 2);
        EXPECT_EQ(r.estado, staff::VerificacionClave::Estado::Incorrecta);
        EXPECT_TRUE(r.aviso().vacio());
    }
    const staff::VerificacionClave quinto = intento(*otra, 5, false);
    EXPECT_EQ(quinto.estado, staff::VerificacionClave::Estado::Bloqueada);
    EXPECT_EQ(quinto.aviso().msj,
              QStringLiteral("Demasiados intentos con clave incorrecta. Intente de nuevo en 5 minutos."));
    EXPECT_EQ(intento(*estacion, 4321, false).estado, staff::VerificacionClave::Estado::Bloqueada);
    // Another seller is not held up.
    stafftest::vendedor(*obs, kRosa, QStringLiteral("Rosa Íñiguez"), 8, QStringLiteral("S"));
    db::Transaction t(*estacion);
    t.start();
    EXPECT_TRUE(staff::verificarClaveVendedor(*estacion, t, kRosa, 8).aceptada());
    t.commit();
}

} // namespace
