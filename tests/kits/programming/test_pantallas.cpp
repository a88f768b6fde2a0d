/*
 * Drives the exchange programming screens as a user would: the kit list, the programming screen of
 * one kit, and the article search, each built on one connection to a fresh company copy. Each
 * screen is modal, so a test queues a responder for it before the tap or call that shows it; the
 * responder works the screen and closes it if the test left it open. A second connection reads
 * what the screens committed through programados, and TearDown checks that no transaction stays
 * open on the screens' connection.
 */
#include "kits/programming/ProgramacionFixture.h"

#include "base/ConfigIni.h"
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "support/Controles.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace progtest;
using zvtest::responder;
using zvtest::tap;
using zvtest::tapCell;

namespace {

// A screen's controls, by the names its users know them by.
template <class T> T* de(const QObject& pantalla, const char* nombre) {
    return zvtest::control<T>(pantalla, QLatin1String(nombre));
}
// Short names for the three kinds of control the tests look up.
QPushButton* boton(const QObject& pantalla, const char* nombre) {
    return de<QPushButton>(pantalla, nombre);
}
QTableView* tabla(const QObject& pantalla, const char* nombre) {
    return de<QTableView>(pantalla, nombre);
}
QLineEdit* texto(const QObject& pantalla, const char* nombre) {
    return de<QLineEdit>(pantalla, nombre);
}

// The three screens on the station's connection, as the program builds them.
struct Pantallas {
    // Members are built in declaration order: the connection first, then each screen after the
    // ones it takes. They are destroyed in reverse, so the screens go before the connection.
    std::unique_ptr<db::Database> ibBd;
    TfrmMensaje mensaje;
    TfrmBusquedaCat busqueda;
    TfrmAddIntercambio programa;
    TfrmCatIntercambios catalogo;
    explicit Pantallas(const QString& bd)
        : ibBd(conecta(bd)), busqueda(*ibBd), programa(*ibBd, mensaje, busqueda), catalogo(*ibBd, programa) {}
};

// "key|name" (or "key|name|units") of every row of a list, as shown.
QStringList filas(const QTableView* t) {
    // Reads the shown text of each cell whatever the column count, so an empty key appears as an
    // empty field before the first bar.
    QStringList out;
    const QAbstractItemModel* m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c)
            celdas << m->index(r, c).data().toString();
        out << celdas.join(QLatin1Char('|'));
    }
    return out;
}
// Used for lists whose row order the tests do not fix.
QStringList ordenadas(const QTableView* t) {
    QStringList f = filas(t);
    f.sort();
    return f;
}
// Rows are matched on column 1, the name. A missing name records a failure and returns -1 so the
// test carries on.
int filaDe(const QTableView* t, const QString& nombre) {
    const QAbstractItemModel* m = t->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString() == nombre)
            return r;
    ADD_FAILURE() << "no row " << nombre.toStdString();
    return -1;
}
// Returns the name of the current row, or an empty string when no row is current.
QString actual(const QTableView* t) {
    const QModelIndex i = t->currentIndex();
    return i.isValid() ? t->model()->index(i.row(), 1).data().toString() : QString();
}

void enter(QLineEdit* e) {
    QTest::keyClick(e, Qt::Key_Return);
}
void escribe(QLineEdit* e, const QString& texto) {
    // The field is focused, cleared and typed into key by key, so the screen sees the text as
    // typed.
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
}

// A system message box: its icon, text and buttons are checked, then `boton` is pressed.
void caja(QMessageBox::Icon icono, const QString& texto, QMessageBox::StandardButtons botones,
          QMessageBox::StandardButton boton) {
    // Fails if the dialog is not a QMessageBox, and expects an empty title.
    responder([=](QDialog& d) {
        auto* b = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(b, nullptr) << d.objectName().toStdString();
        EXPECT_EQ(b->icon(), icono);
        EXPECT_EQ(b->windowTitle(), QString());
        EXPECT_EQ(b->text(), texto);
        EXPECT_EQ(b->standardButtons(), botones);
        b->button(boton)->click();
    });
}

// Compared with the question's whole text, accents and line break included.
const QString kPregunta = QStringLiteral(
    "Este proceso agregara estos intercambios a todos los artículos donde el componente seleccionado "
    "aparezca, los intercambios previamente cargados serán conservados.\n¿Confirma continuar?");

class ProgrammingScreens : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        base::Home::set(home_.path());
        // Each test gets its own company copy, its own screens and a separate connection, look, to
        // read what the screens committed.
        bd = empresa();
        p = std::make_unique<Pantallas>(bd);
        look = conecta(bd);
    }
    void TearDown() override {
        // Every screen closed: none of them leaves a transaction behind.
        if (p) {
            // Checked only when SetUp got far enough to make the screens.
            EXPECT_TRUE(p->ibBd->activeTransactions().empty());
        }
        p.reset();
        ThemedTest::TearDown();
    }
    // The kit list shown as the menu shows it; `f` works it while it is open.
    void enCatalogo(const std::function<void(TfrmCatIntercambios&)>& f) {
        // The responder is queued before showModal. f may close the list itself, so btnCerrar is
        // tapped only if the list is still visible.
        responder([f](QDialog& d) {
            auto& c = static_cast<TfrmCatIntercambios&>(d);
            f(c);
            if (c.isVisible())
                tap(boton(c, "btnCerrar"));
        });
        ui::showModal(p->catalogo);
    }
    // Queues the work on the programming screen, closed at the end unless `f` closed it.
    static void enPrograma(const std::function<void(TfrmAddIntercambio&)>& f) {
        // Only queues the responder; the screen opens later, from btnIr or whatever the test taps.
        responder([f](QDialog& d) {
            auto& a = static_cast<TfrmAddIntercambio&>(d);
            ASSERT_EQ(d.objectName(), QStringLiteral("TfrmAddIntercambio"));
            f(a);
            if (a.isVisible())
                tap(boton(a, "btnCerrar"));
        });
    }
    static void enBusqueda(const std::function<void(TfrmBusquedaCat&)>& f) {
        responder([f](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("TfrmBusquedaCat"));
            auto& b = static_cast<TfrmBusquedaCat&>(d);
            f(b);
            // Cancelar closes the search when f left it open.
            if (b.isVisible())
                tap(boton(b, "btnCancelar"));
        });
    }
    // Opens the programming screen on one kit from the kit list.
    void programa(const QString& kit, const std::function<void(TfrmAddIntercambio&)>& f) {
        enCatalogo([&](TfrmCatIntercambios& c) {
            escribe(texto(c, "edFiltro"), kit);
            enter(texto(c, "edFiltro"));
            // The kit must be row 0 after filtering, and the programming responder is queued
            // before btnIr opens it.
            ASSERT_EQ(filaDe(tabla(c, "dbJuegos"), kit), 0);
            enPrograma(f);
            tap(boton(c, "btnIr"));
        });
    }

    QTemporaryDir home_;
    QString bd;
    std::unique_ptr<Pantallas> p;
    std::unique_ptr<db::Database> look;
};

// Only active non-stock kits, filtered by any part of the name in any case; Enter moves to the
// list; the go button does nothing on an empty list.
TEST_F(ProgrammingScreens, KitListAndItsFilter) {
    enCatalogo([](TfrmCatIntercambios& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Artículos Tipo Juego/Kit"));
        // K3 has no key, so its row starts with an empty key. The retired kit and the stock kit
        // must not appear.
        const QStringList todos = filas(tabla(c, "dbJuegos"));
        for (const char* k : {"ZQK1|ZQ Combo uno", "ZQK2|ZQ Combo dos", "|ZQ Combo doble"})
            EXPECT_TRUE(todos.contains(QLatin1String(k))) << k;
        for (const QString& f : todos)
            EXPECT_FALSE(f.contains(QStringLiteral("retirado")) || f.contains(QStringLiteral("almacén")))
                << f.toStdString();

        // A lowercase filter still finds the kits, and Enter moves the focus to the list.
        escribe(texto(c, "edFiltro"), QStringLiteral("zq combo"));
        enter(texto(c, "edFiltro"));
        EXPECT_EQ(ordenadas(tabla(c, "dbJuegos")),
                  (QStringList{QStringLiteral("ZQK1|ZQ Combo uno"), QStringLiteral("ZQK2|ZQ Combo dos"),
                               QStringLiteral("|ZQ Combo doble")}));
        EXPECT_EQ(c.focusWidget(), tabla(c, "dbJuegos"));

        // The uppercase "ZQ COMBO DO" keeps both "dos" and "doble" and drops "uno".
        escribe(texto(c, "edFiltro"), QStringLiteral("ZQ COMBO DO"));
        enter(texto(c, "edFiltro"));
        EXPECT_EQ(ordenadas(tabla(c, "dbJuegos")),
                  (QStringList{QStringLiteral("ZQK2|ZQ Combo dos"), QStringLiteral("|ZQ Combo doble")}));

        escribe(texto(c, "edFiltro"), QStringLiteral("no existe zq"));
        enter(texto(c, "edFiltro"));
        EXPECT_EQ(filas(tabla(c, "dbJuegos")), QStringList());
        tap(boton(c, "btnIr")); // nothing opens
    });
}

// The kit's name on top, its components with the key the kit names and units, the first
// component's substitutes; choosing another component shows its own; "Guardar" only tells.
TEST_F(ProgrammingScreens, ComponentsSubstitutesAndGuardar) {
    programa(QStringLiteral("ZQ Combo doble"), [](TfrmAddIntercambio& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Programar Intercambios"));
        EXPECT_EQ(de<QLabel>(a, "lblArticulo")->text(), QStringLiteral("ZQ Combo doble"));
        // K3 lists C twice, so Refresco shows on two rows. K3's components name no key, so every
        // key cell is empty.
        EXPECT_EQ(ordenadas(tabla(a, "dbComponentes")),
                  (QStringList{QStringLiteral("|ZQ Papas|1"), QStringLiteral("|ZQ Refresco|1"),
                               QStringLiteral("|ZQ Refresco|1")}));
        tapCell(tabla(a, "dbComponentes"), filaDe(tabla(a, "dbComponentes"), QStringLiteral("ZQ Papas")));
        EXPECT_EQ(filas(tabla(a, "dbIntercambios")), QStringList{QStringLiteral("ZQX1|ZQ Qzagua")});
        // K3's C has no substitute even though K1's C has X, because substitutes belong to a kit
        // and component.
        tapCell(tabla(a, "dbComponentes"), filaDe(tabla(a, "dbComponentes"), QStringLiteral("ZQ Refresco")));
        EXPECT_EQ(filas(tabla(a, "dbIntercambios")), QStringList());

        QStringList textos, botones;
        // Set before Guardar so the message is answered with Aceptar and its text and buttons are
        // recorded.
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos, &botones);
        tap(boton(a, "btnGuardar"));
        EXPECT_EQ(textos, QStringList{QStringLiteral("Guardado correctamente.")});
        EXPECT_EQ(botones, QStringList{QStringLiteral("Aceptar|")});
    });
    programa(QStringLiteral("ZQ Combo dos"), [](TfrmAddIntercambio& a) {
        // K2 names the key ZQC for C, and the first component is current when the screen opens.
        EXPECT_EQ(filas(tabla(a, "dbComponentes")), QStringList{QStringLiteral("ZQC|ZQ Refresco|2")});
        EXPECT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Refresco"));
    });
}

// "+" opens the search captioned with the component; what "Aplicar" adds shows at once with
// the same component still chosen; "-" removes the chosen substitute and keeps the component.
TEST_F(ProgrammingScreens, AddingAndRemovingKeepTheComponent) {
    programa(QStringLiteral("ZQ Combo uno"), [this](TfrmAddIntercambio& a) {
        tapCell(tabla(a, "dbComponentes"), filaDe(tabla(a, "dbComponentes"), QStringLiteral("ZQ Papas")));
        // Queued before btnMas, which opens the search for the chosen component.
        enBusqueda([](TfrmBusquedaCat& b) {
            EXPECT_EQ(b.windowTitle(), QStringLiteral("ZQ Papas"));
            escribe(texto(b, "edNombre"), QStringLiteral("zq"));
            enter(texto(b, "edNombre"));
            tapCell(tabla(b, "dbArticulos"), filaDe(tabla(b, "dbArticulos"), QStringLiteral("ZQ Jugo")));
            tapCell(tabla(b, "dbArticulos"), filaDe(tabla(b, "dbArticulos"), QStringLiteral("ZQ Té")));
            tap(boton(b, "btnAplicar"));
        });
        tap(boton(a, "btnMas"));
        EXPECT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Papas"));
        EXPECT_EQ(ordenadas(tabla(a, "dbIntercambios")),
                  (QStringList{QStringLiteral("ZQW|ZQ Té"), QStringLiteral("ZQY|ZQ Jugo")}));
        // Read on the other connection, which shows that Y and W for K1's D are committed at once.
        EXPECT_EQ(programados(*look), (QStringList{triple(kK1, kC, kX), triple(kK1, kD, kY),
                                                   triple(kK1, kD, kW), triple(kK3, kD, kX)}));

        tapCell(tabla(a, "dbIntercambios"), filaDe(tabla(a, "dbIntercambios"), QStringLiteral("ZQ Té")));
        // Removes the chosen Té; the next press removes the remaining Jugo.
        tap(boton(a, "btnMenos"));
        EXPECT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Papas"));
        EXPECT_EQ(filas(tabla(a, "dbIntercambios")), QStringList{QStringLiteral("ZQY|ZQ Jugo")});
        tap(boton(a, "btnMenos"));
        EXPECT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Papas"));
        EXPECT_EQ(filas(tabla(a, "dbIntercambios")), QStringList());
        tap(boton(a, "btnMenos")); // an empty list changes nothing
        // Back to the fixture's two exchanges, so nothing else was written.
        EXPECT_EQ(programados(*look), (QStringList{triple(kK1, kC, kX), triple(kK3, kD, kX)}));
    });
}

// Copy to every kit: "No" changes nothing; "Si" copies and says "Terminado"; a second copy adds
// nothing (no repeated rows, not even in the kit that lists the component twice).
TEST_F(ProgrammingScreens, CopyToAllKitsAsksAndNeverRepeats) {
    const QStringList antes = programados(*look);
    // After the copy every kit that lists C has X for it: K2 gains one, and K3 gains only one even
    // though it lists C twice.
    const QStringList despues = {triple(kK1, kC, kX), triple(kK2, kC, kX), triple(kK3, kC, kX),
                                 triple(kK3, kD, kX)};
    programa(QStringLiteral("ZQ Combo uno"), [&](TfrmAddIntercambio& a) {
        ASSERT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Refresco"));
        // The question is answered No first, and nothing changes.
        caja(QMessageBox::Question, kPregunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        tap(boton(a, "btnAddAll"));
        EXPECT_EQ(programados(*look), antes);

        // Run twice: the second copy finds every exchange already present and must leave the same
        // list.
        for (int vez = 0; vez < 2; ++vez) {
            caja(QMessageBox::Question, kPregunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            caja(QMessageBox::Information, QStringLiteral("Terminado"), QMessageBox::Ok, QMessageBox::Ok);
            tap(boton(a, "btnAddAll"));
            EXPECT_EQ(programados(*look), despues) << "copy " << vez + 1;
            EXPECT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Refresco"));
            EXPECT_EQ(filas(tabla(a, "dbIntercambios")), QStringList{QStringLiteral("ZQX1|ZQ Qzagua")});
        }
    });
}

// Searching by key or name, from the start of the text or anywhere, in any case. Neither the kit
// nor the component is offered, nor an article given low; by name, the key of role 17 shows.
TEST_F(ProgrammingScreens, SearchByKeyAndByName) {
    // Traced on the fixture: a key search from the start for "zq" finds ZQK2, ZQW, ZQX1 and ZQY,
    // but not K1's own key, C's key ZQC or the low article's ZQB. Searching anywhere, "ZQX" finds
    // X once per key, AZQX included. By name, X shows its role-17 key ZQX1, while Té, which has
    // only a key of the other role, shows an empty key.
    const struct {
        const char* caso;
        bool porNombre;
        bool cualquierPos;
        const char* texto;
        QStringList filas; // sorted "key|name"
    } casos[] = {
        {"key from the start",
         false,
         false,
         "zq",
         {"ZQK2|ZQ Combo dos", "ZQW|ZQ Té", "ZQX1|ZQ Qzagua", "ZQY|ZQ Jugo"}},
        {"key from the start, narrower", false, false, "zqx", {"ZQX1|ZQ Qzagua"}},
        {"key anywhere: once per key", false, true, "ZQX", {"AZQX|ZQ Qzagua", "ZQX1|ZQ Qzagua"}},
        {"key that only the component has", false, false, "zqc", {}},
        {"name from the start", true, false, "zq qzagua", {"ZQX1|ZQ Qzagua"}},
        {"name inside, from the start", true, false, "qzagua", {}},
        {"name anywhere", true, true, "QZAGUA", {"ZQX1|ZQ Qzagua"}},
        {"name without a key of role 17", true, false, "zq t", {"|ZQ Té"}},
        {"names of kits and of an article that is no kit",
         true,
         true,
         "zq combo d",
         {"ZQK2|ZQ Combo dos", "|ZQ Combo de almacén", "|ZQ Combo doble"}},
    };
    programa(QStringLiteral("ZQ Combo uno"), [&](TfrmAddIntercambio& a) {
        ASSERT_EQ(actual(tabla(a, "dbComponentes")), QStringLiteral("ZQ Refresco"));
        enBusqueda([&](TfrmBusquedaCat& b) {
            EXPECT_TRUE(de<QRadioButton>(b, "rClave")->isChecked()) << "key is the default";
            for (const auto& c : casos) {
                SCOPED_TRACE(c.caso);
                // The radio button is tapped each time. The check box is tapped only when its
                // state differs, since a tap toggles it.
                tap(de<QRadioButton>(b, c.porNombre ? "rNombre" : "rClave"));
                if (de<QCheckBox>(b, "chkCualquierPos")->isChecked() != c.cualquierPos)
                    tap(de<QCheckBox>(b, "chkCualquierPos"));
                escribe(texto(b, "edNombre"), QLatin1String(c.texto));
                enter(texto(b, "edNombre"));
                QStringList esperadas;
                for (const QString& f : c.filas)
                    esperadas << f;
                EXPECT_EQ(ordenadas(tabla(b, "dbArticulos")), esperadas);
                // With no rows the text stays selected for retyping; with rows the focus moves to
                // the list.
                if (esperadas.isEmpty()) {
                    EXPECT_EQ(texto(b, "edNombre")->selectedText(), QLatin1String(c.texto))
                        << "ready for another text";
                } else {
                    EXPECT_EQ(b.focusWidget(), tabla(b, "dbArticulos"));
                }
            }
        });
        // btnMas opens the search, which runs the responder queued above.
        tap(boton(a, "btnMas"));
    });
}

// The option is remembered in CONFIG.INI each time it is clicked and read at each showing;
// an empty text makes the button beep and Enter do nothing; closing empties the text.
TEST_F(ProgrammingScreens, OptionRememberedAndEmptyText) {
    // The copy starts with the option off, so the first tap is what stores it.
    ASSERT_FALSE(base::ConfigIni().busquedaCualquierPos());
    enBusqueda([](TfrmBusquedaCat& b) {
        EXPECT_FALSE(de<QCheckBox>(b, "chkCualquierPos")->isChecked());
        tap(de<QCheckBox>(b, "chkCualquierPos"));
        EXPECT_TRUE(base::ConfigIni().busquedaCualquierPos());
        const int antes = ui::beepCount();
        // Pressed with an empty text, it gives one beep more.
        tap(boton(b, "btnBuscar"));
        EXPECT_EQ(ui::beepCount(), antes + 1);
        enter(texto(b, "edNombre"));
        EXPECT_EQ(filas(tabla(b, "dbArticulos")), QStringList());
        // Anywhere is on, so "azq" finds X by its key AZQX.
        escribe(texto(b, "edNombre"), QStringLiteral("azq"));
        tap(boton(b, "btnBuscar"));
        EXPECT_EQ(filas(tabla(b, "dbArticulos")), QStringList{QStringLiteral("AZQX|ZQ Qzagua")});
    });
    // Cargar shows the search screen, which runs the responder queued above; once the screen is
    // closed the text is empty.
    p->busqueda.Cargar(kK2, kC, QStringLiteral("ZQ Refresco"));
    EXPECT_TRUE(texto(p->busqueda, "edNombre")->text().isEmpty());
    enBusqueda([](TfrmBusquedaCat& b) {
        EXPECT_TRUE(de<QCheckBox>(b, "chkCualquierPos")->isChecked()) << "read again at the next showing";
        EXPECT_EQ(filas(tabla(b, "dbArticulos")), QStringList());
    });
    // Shows the search again for the second responder.
    p->busqueda.Cargar(kK2, kC, QStringLiteral("ZQ Refresco"));
}

// Three chosen articles, one already programmed: two rows more, no message.
TEST_F(ProgrammingScreens, ApplyingSeveralSkipsTheProgrammedOne) {
    // Anywhere is on here. X is already programmed for K1's C, so applying three articles adds
    // only Y and W, and no message responder is queued.
    enBusqueda([](TfrmBusquedaCat& b) {
        tap(de<QCheckBox>(b, "chkCualquierPos"));
        escribe(texto(b, "edNombre"), QStringLiteral("zq"));
        enter(texto(b, "edNombre"));
        for (const char* n : {"ZQ Qzagua", "ZQ Jugo", "ZQ Té"})
            tapCell(tabla(b, "dbArticulos"), filaDe(tabla(b, "dbArticulos"), QString::fromUtf8(n)));
        tap(boton(b, "btnAplicar"));
    });
    // Opens the search on K1's C, the component the additions go to.
    p->busqueda.Cargar(kK1, kC, QStringLiteral("ZQ Refresco"));
    EXPECT_EQ(programados(*look), (QStringList{triple(kK1, kC, kX), triple(kK1, kC, kY), triple(kK1, kC, kW),
                                               triple(kK3, kD, kX)}));
}

} // namespace
