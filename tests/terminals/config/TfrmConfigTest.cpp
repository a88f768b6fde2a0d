// The preferences screen against a real company database, driven through its controls: the
// wiring from a tap to the editor (terminals::Preferencias, tested on its own) and the database.
#include "terminals/config/TfrmConfig.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "schema/ColourText.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "terminals/config/TerminalDelegate.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using terminals::kColumnasTerminal;
using zvtest::answerMessage;
using zvtest::control;
using zvtest::procesar;
using zvtest::responder;

namespace {

int columnaDe(const char* campo) {
    // Maps a field name to its grid column through kColumnasTerminal, the same table the grid is
    // built from.
    return zvtest::columnaDe(kColumnasTerminal, campo);
}

QTableView* grid(TfrmConfig& f) {
    return control<QTableView>(f, QStringLiteral("wwDBGrid1"));
}

QPushButton* boton(TfrmConfig& f, const char* nombre) {
    return control<QPushButton>(f, QLatin1String(nombre));
}

// The open editor of a grid cell.
QComboBox* editorAbierto(TfrmConfig& f) {
    // The cell editors come from the grid's delegate; the result is null when no editor is open or
    // the open one is not a combo box.
    auto* editores = qobject_cast<terminals::TerminalDelegate*>(grid(f)->itemDelegate());
    if (!editores)
        throw std::runtime_error("the grid has no terminal editors");
    return qobject_cast<QComboBox*>(editores->editorAbierto());
}

// A finger on a check box or radio button, on its box.
void marcar(TfrmConfig& f, const char* nombre) {
    auto* b = control<QAbstractButton>(f, QLatin1String(nombre));
    // Clicks 12 px from the left edge at half the height, so the press lands on the indicator,
    // e.g. (12, 12) on a 24 px high box.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(12, b->height() / 2));
}

// A finger on a cell of the grid.
void tocar(TfrmConfig& f, int row, const char* campo) {
    QTableView* g = grid(f);
    const QModelIndex i = g->model()->index(row, columnaDe(campo));
    // Scrolling first makes visualRect describe an on-screen rectangle; a cell out of view would
    // be clicked outside the viewport.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    // Lets the events of the tap run, such as the editor opening, before the next step looks for
    // it.
    procesar();
}

// Picks a name in the list a lookup cell dropped down.
void elegir(TfrmConfig& f, const QString& texto) {
    auto* combo = editorAbierto(f);
    if (!combo)
        throw std::runtime_error("no list open");
    // Lookup cells drop their list down on a tap; a list that stayed closed means the tap did not
    // open the lookup.
    if (!combo->view()->isVisible())
        throw std::runtime_error("the list did not drop down");
    const int r = combo->findText(texto);
    if (r < 0)
        throw std::runtime_error("not in the list: " + texto.toStdString());
    // Making the row current in the popup and pressing Return commits the choice the way a user's
    // pick does.
    combo->view()->setCurrentIndex(combo->view()->model()->index(r, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    procesar();
}

// Types into the open number or printer cell and confirms with Enter.
void escribir(TfrmConfig& f, const QString& texto) {
    auto* combo = editorAbierto(f);
    if (!combo || !combo->lineEdit())
        throw std::runtime_error("no box open");
    // With the popup up, the keys would go to the list instead of the line edit.
    combo->hidePopup(); // typing goes to the box, not to its list
    QLineEdit* line = combo->lineEdit();
    // Selecting everything makes the typed text replace the old value; for empty text the
    // Backspace deletes the selection and leaves the cell blank.
    line->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, texto);
    QTest::keyClick(line, Qt::Key_Return);
    procesar();
}

int filaConId(TfrmConfig& f, int id) {
    // The row is searched by id because the editor's row order need not follow the order the rows
    // were inserted in.
    const db::RowSet& rs = f.editor().filas();
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.value(r, QStringLiteral("ZORVAN_OVT_TERMINAL_ID")).toInt() == id)
            return r;
    throw std::runtime_error("terminal not in the grid");
}

class TfrmConfigScreen : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        // The theme is set up before any widget is built, and the form is built on the shared
        // connection with a query on the main transaction, which is not started here.
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("prefs"));
        db = zvtest::connect(base);
        principal = std::make_unique<db::Transaction>(*db);
        // varios runs on principal; only the Cerrar test starts that transaction.
        varios = std::make_unique<db::Query>(*db, *principal);
        frm = std::make_unique<TfrmConfig>(*db, *varios, mensaje);
        // fines counts how many times the screen asks to end the program.
        frm->setFinPrograma([this] { ++fines; });
        // The id is read when the screen asks, so a test can set idTerminal after SetUp.
        frm->setTerminal([this] { return idTerminal; });
        // obs is a second connection: it plays the other station and reads only what was
        // committed.
        obs = zvtest::connect(base);
        cajas = names("select NOMBRE from CAJAS order by NOMBRE");
        cajeros = names("select NOMBRE from CAJEROS order by NOMBRE");
        listas = names("select NOMBRE from PRECIOS_EMPRESA order by NOMBRE");
        // Tests put terminals 9001 and 9002 on the first two registers, so two are required.
        ASSERT_GE(cajas.size(), 2);
        ASSERT_GE(cajeros.size(), 1);
        ASSERT_GE(listas.size(), 1);
    }
    void TearDown() override {
        ThemedTest::TearDown();
        // The form is released after the theme's own tear-down.
        frm.reset();
    }

    QStringList names(const char* sql) {
        QStringList out;
        for (const QVariant& v : zvtest::column(*obs, QLatin1String(sql)))
            out << v.toString();
        return out;
    }
    QVariant valor(const QString& sql) { return zvtest::scalar(*obs, sql); }
    QString config(const char* key, const char* column) {
        const QVariant v = valor(QStringLiteral("select %1 from ZORVAN_OVT_CONFIG where CONFIGURACION='%2'")
                                     .arg(QLatin1String(column), QLatin1String(key)));
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    }
    void terminal(int id, const QString& caja, const QString& estatus = QStringLiteral("L")) {
        // Values by position: every new terminal starts with the folder row 3 and the product row
        // 4 that the tests read back, printer NINGUNA and one copy.
        zvtest::exec(*obs, QStringLiteral(
                               "insert into ZORVAN_OVT_TERMINALES values (%1, '%2', '%3', '%4', 3, 4, 4, 5, "
                               "'NINGUNA', '%5', 1)")
                               .arg(id)
                               .arg(caja, cajeros.first(), listas.first(), estatus));
    }

    // Shows the screen; `acciones` works it while it is open, and it is closed with the
    // closing question answered `salida` ("Solo guardar" or "Cerrar").
    void mostrar(const std::function<void(TfrmConfig&)>& acciones,
                 const QString& salida = QStringLiteral("Solo guardar")) {
        // Queued before showModal: when the screen comes up the actions run, the closing
        // question's answer is queued with its text kept in cierre, and close raises that
        // question.
        responder([this, acciones, salida](QDialog&) {
            acciones(*frm);
            answerMessage(salida, &cierre);
            frm->close();
        });
        // Blocks in the modal loop until the responder's close ends it.
        ui::showModal(*frm);
    }

    QString base;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> principal; // the order screen's main transaction
    std::unique_ptr<db::Query> varios;
    TfrmMensaje mensaje;
    std::unique_ptr<TfrmConfig> frm;
    std::unique_ptr<db::Database> obs;
    QStringList cajas, cajeros, listas;
    // Texts of the closing questions answered by mostrar and the Cerrar test.
    QStringList cierre;
    int fines = 0;
    int idTerminal = 0;
};

// Same order as the setting keys in claves, index for index.
const char* const kCasillas[] = {"cheImpComponentes", "cheDsctos",        "cheIntercambio",
                                 "cheVistaPrevia",    "cheClaveVendedor", "cheTodaslascajas"};

TEST_F(TfrmConfigScreen, AssignSettingsStoresWhatWasChosen) {
    // Two roles let row 1 differ from the row 0 that "Clave" selects first.
    const QStringList roles = names("select NOMBRE from ROLES_CLAVES_ARTICULOS order by nombre");
    ASSERT_GE(roles.size(), 2) << "the demo has two key roles";
    struct Caso {
        bool marcas[6]; // kCasillas
        bool clave;     // "Clave de artículo"
        int rol;        // row of the role list chosen (also chosen before "Nombre" in the other case)
        QColor color;   // invalid: the picker is cancelled
    };
    // Every box on and every box off, then two alternating patterns, one of which cancels the
    // colour picker.
    const Caso casos[] = {
        {{true, true, true, true, true, true}, true, 1, QColor(Qt::red)},
        {{false, false, false, false, false, false}, false, 1, QColor(0x12, 0x34, 0x56)},
        {{true, false, true, false, true, false}, true, 0, QColor()},
        {{false, true, false, true, false, true}, false, 0, QColor(0x00, 0x80, 0x80)},
    };
    const char* claves[] = {"MOSTRAR_COMPONENTES", "CALC_DSCTOS",        "INTERCAMBIO_AUTO",
                            "VISTA_PREVIA_TK",     "USA_CLAVE_VENDEDOR", "MOSTRAR_DIALOGO_PRINT"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("case with colour ") + c.color.name().toStdString() +
                     (c.clave ? " key" : " name"));
        // Read before each case, because a cancelled picker must leave the colour stored by the
        // previous case.
        const QString colorAntes = config("COLOR_SELECCION", "VALOR_STR");
        QStringList avisos;
        QString rolElegido;
        mostrar([&](TfrmConfig& f) {
            // Only boxes whose state differs are clicked, since a click toggles.
            for (int i = 0; i < 6; ++i)
                if (control<QCheckBox>(f, QLatin1String(kCasillas[i]))->isChecked() != c.marcas[i])
                    marcar(f, kCasillas[i]);
            // Choosing "Clave" first opens the role list with its first role current.
            marcar(f, "opMostrarClave");
            auto* rolesClaves = control<QComboBox>(f, QStringLiteral("dbRolesClaves"));
            EXPECT_TRUE(rolesClaves->isEnabled());
            EXPECT_EQ(rolesClaves->currentIndex(), 0);
            rolesClaves->setCurrentIndex(c.rol);
            rolElegido = rolesClaves->currentText();
            if (!c.clave) {
                // Going back to "Nombre" disables the role list, so the role picked above must not
                // be stored: BOTONES then holds 0.
                marcar(f, "opMostrarNombre");
                EXPECT_FALSE(rolesClaves->isEnabled());
            }
            // Queued ahead of the success message: responders answer modals in the order they
            // open, and Shape1 opens the colour dialog before Button3 shows "Datos guardados".
            responder([&c](QDialog& d) {
                auto* picker = qobject_cast<QColorDialog*>(&d);
                // A fatal assertion only returns from this lambda, and the unanswered picker would
                // stay open.
                ASSERT_NE(picker, nullptr);
                if (c.color.isValid()) {
                    picker->setCurrentColor(c.color);
                    d.accept();
                } else {
                    d.reject();
                }
            });
            QTest::mouseClick(boton(f, "Shape1"), Qt::LeftButton);
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
        });
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(config(claves[i], "VALOR_CHR"), c.marcas[i] ? QStringLiteral("S") : QStringLiteral("N"))
                << claves[i];
        // The role is looked up by the name shown in the list, which is how the stored id is
        // checked.
        const int rolId =
            valor(QStringLiteral("select ROL_CLAVE_ART_ID from ROLES_CLAVES_ARTICULOS where NOMBRE = '%1'")
                      .arg(rolElegido))
                .toInt();
        EXPECT_EQ(config("BOTONES", "VALOR_CHR"), c.clave ? QStringLiteral("C") : QStringLiteral("N"));
        // With "Clave" the role's id is stored in VALOR_INT, with "Nombre" 0.
        EXPECT_EQ(config("BOTONES", "VALOR_INT"), QString::number(c.clave ? rolId : 0));
        // Compared in the text form the setting is stored in.
        EXPECT_EQ(config("COLOR_SELECCION", "VALOR_STR"),
                  c.color.isValid() ? schema::colourToText(c.color) : colorAntes);

        // What was stored is what the screen shows the next time.
        mostrar([&](TfrmConfig& f) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(control<QCheckBox>(f, QLatin1String(kCasillas[i]))->isChecked(), c.marcas[i])
                    << claves[i];
            EXPECT_EQ(control<QRadioButton>(f, QStringLiteral("opMostrarClave"))->isChecked(), c.clave);
            auto* rolesClaves = control<QComboBox>(f, QStringLiteral("dbRolesClaves"));
            EXPECT_EQ(rolesClaves->isEnabled(), c.clave);
            if (c.clave) {
                EXPECT_EQ(rolesClaves->currentText(), rolElegido);
            }
        });
    }
    // Neither exit of the closing question ended the program.
    EXPECT_EQ(fines, 0);
}

TEST_F(TfrmConfigScreen, NewTerminalsAreStoredFreeWithGeneratorIds) {
    // gen_id with step 0 reads the generator without moving it, so new ids must fall in (antes,
    // despues].
    const qint64 antes =
        valor(QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database")).toLongLong();
    QStringList avisos;
    QStringList impresoras;
    mostrar([&](TfrmConfig& f) {
        // No terminal yet: the screen starts a new row.
        ASSERT_EQ(f.editor().filas().rowCount(), 1);
        // Fills a row the way a user would: lookups picked from their lists, sizes picked or
        // typed, the printer typed or chosen.
        auto llenar = [&](int row, const QString& caja, const QString& impresora, bool libre) {
            tocar(f, row, "CAJA");
            elegir(f, caja);
            tocar(f, row, "CAJERO");
            elegir(f, cajeros.first());
            tocar(f, row, "PRECIO_EMPRESA");
            elegir(f, listas.last());
            // Sizes picked from the list a tap drops down, or typed.
            tocar(f, row, "PANEL_FLDR_FILA");
            auto* tamanos = editorAbierto(f);
            ASSERT_NE(tamanos, nullptr);
            // Five entries, one per folder row from 1 to 5.
            EXPECT_EQ(tamanos->count(), 5) << "the folder grid has at most 5 rows";
            elegir(f, QStringLiteral("2"));
            const char* numeros[] = {"PANEL_FLDR_COLUMNA", "PANEL_PROD_FILA", "PANEL_PROD_COLUMNA",
                                     "NUM_COPIAS"};
            const char* valores[] = {"6", "4", "5", "2"};
            for (int i = 0; i < 4; ++i) {
                tocar(f, row, numeros[i]);
                escribir(f, QLatin1String(valores[i]));
            }
            tocar(f, row, "IMPRESORA");
            auto* combo = editorAbierto(f);
            ASSERT_NE(combo, nullptr);
            impresoras.clear();
            for (int i = 0; i < combo->count(); ++i)
                impresoras << combo->itemText(i);
            if (libre) {
                escribir(f, impresora); // free text is taken as typed
            } else {
                // A printer from the list is selected and confirmed with Return in the box,
                // without typing.
                combo->setCurrentIndex(combo->findText(impresora));
                QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
                procesar();
            }
        };
        llenar(0, cajas.at(0), QStringLiteral("NINGUNA"), false);
        // "Agregar" adds row 1; the loop above only filled row 0.
        QTest::mouseClick(boton(f, "btnAgregar"), Qt::LeftButton);
        procesar();
        ASSERT_EQ(f.editor().filas().rowCount(), 2);
        llenar(1, cajas.at(1), QStringLiteral("Barra (cocina)"), true);
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    ASSERT_FALSE(impresoras.isEmpty());
    // The list ends with NINGUNA, and it occurs exactly once.
    EXPECT_EQ(impresoras.last(), QStringLiteral("NINGUNA"));
    EXPECT_EQ(impresoras.count(QStringLiteral("NINGUNA")), 1);

    const qint64 despues =
        valor(QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database")).toLongLong();
    db::Transaction t(*obs);
    t.start();
    db::Query q(*obs, t);
    // Ordered by CAJA, which follows the name order of cajas, so the first row belongs to
    // cajas.at(0).
    q.setSql(QStringLiteral("select * from ZORVAN_OVT_TERMINALES order by CAJA"));
    QStringList filas;
    QList<qint64> ids;
    for (q.open(); !q.eof(); q.next()) {
        auto s = [&q](const char* c) { return q.field(QLatin1String(c)).asString(); };
        filas << QStringList{s("CAJA"),
                             s("CAJERO"),
                             s("PRECIO_EMPRESA"),
                             s("PANEL_FLDR_FILA"),
                             s("PANEL_FLDR_COLUMNA"),
                             s("PANEL_PROD_FILA"),
                             s("PANEL_PROD_COLUMNA"),
                             s("IMPRESORA"),
                             s("ESTATUS"),
                             s("NUM_COPIAS")}
                     .join(u'|');
        ids << q.field(QStringLiteral("ZORVAN_OVT_TERMINAL_ID")).asInt64();
    }
    // Shared middle of both rows, e.g. "<cashier>|<list>|2|6|4|5|", followed by printer, status
    // and copies.
    const QString resto = cajeros.first() + u'|' + listas.last() + QStringLiteral("|2|6|4|5|");
    // Stored free ("L") with the two copies typed, and the free-text printer exactly as typed.
    EXPECT_EQ(filas, (QStringList{cajas.at(0) + u'|' + resto + QStringLiteral("NINGUNA|L|2"),
                                  cajas.at(1) + u'|' + resto + QStringLiteral("Barra (cocina)|L|2")}));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    for (qint64 id : ids) {
        // Each id came from the generator during the save.
        EXPECT_GT(id, antes);
        EXPECT_LE(id, despues);
    }
}

// What the editor refuses (every limit is in its own test) keeps the user on the row and is
// refused again by "ASIGNAR GENERALES"; what it accepts is stored.
TEST_F(TfrmConfigScreen, WrongValueKeepsTheRowAndIsNotSaved) {
    terminal(9001, cajas.at(0));
    // A second terminal gives the test another row to move to.
    terminal(9002, cajas.at(1));
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensaje; // empty: accepted
    };
    const Caso casos[] = {
        {"PANEL_FLDR_FILA", "6", "El valor de Filas (Folder) debe estar entre 1 y 5."},
        {"PANEL_FLDR_FILA", "5", ""},
        {"PANEL_PROD_COLUMNA", "", "El campo Columnas (Productos) es requerido."},
        {"NUM_COPIAS", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = '" + c.valor + "'");
        const QString sql =
            QStringLiteral("select %1 from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001")
                .arg(QLatin1String(c.campo));
        const QVariant antes = valor(sql);
        // A non-empty message marks a value the editor refuses.
        const bool rechazo = *c.mensaje != 0;
        QStringList avisos;
        int filaActual = -1;
        int fila = -1;
        mostrar([&](TfrmConfig& f) {
            fila = filaConId(f, 9001);
            const int otra = filaConId(f, 9002);
            tocar(f, fila, c.campo);
            escribir(f, QString::fromUtf8(c.valor));
            // Queued before the tap on the other row: the refusal comes up when the row is left.
            if (rechazo)
                answerMessage(QStringLiteral("Aceptar"), &avisos);
            tocar(f, otra, "PANEL_FLDR_FILA"); // leaving the row
            // After a refusal the current row is still the edited one.
            filaActual = grid(f)->currentIndex().row();
            // "ASIGNAR GENERALES" refuses the same way; otherwise it saves.
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
        });
        if (rechazo) {
            EXPECT_EQ(filaActual, fila) << "the row may not be left";
            // The same message twice: once on leaving the row, once from "ASIGNAR GENERALES".
            EXPECT_EQ(avisos, (QStringList{QString::fromUtf8(c.mensaje), QString::fromUtf8(c.mensaje)}));
            EXPECT_EQ(valor(sql), antes) << "nothing is written";
        } else {
            EXPECT_NE(filaActual, fila);
            EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
            const QVariant ahora = valor(sql);
            // An accepted empty value is stored as NULL, compared here as an empty string.
            EXPECT_EQ(ahora.isNull() ? QString() : ahora.toString(), QString::fromUtf8(c.valor));
        }
    }
}

TEST_F(TfrmConfigScreen, PrinterListEndsWithNingunaOnce) {
    terminal(9001, cajas.at(0));
    // Shown twice, so a second opening does not add NINGUNA again.
    for (int vez = 0; vez < 2; ++vez) {
        QStringList items;
        bool abiertaSola = true;
        mostrar([&](TfrmConfig& f) {
            tocar(f, 0, "IMPRESORA");
            auto* combo = editorAbierto(f);
            ASSERT_NE(combo, nullptr);
            abiertaSola = combo->view()->isVisible();
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        });
        EXPECT_EQ(items, TfrmConfig::listaImpresoras()) << "showing " << vez + 1;
        EXPECT_EQ(items.count(QStringLiteral("NINGUNA")), 1);
        EXPECT_EQ(items.last(), QStringLiteral("NINGUNA"));
        // Unlike the lookup cells, the printer box does not drop down on a tap.
        EXPECT_FALSE(abiertaSola) << "the printer box is for typing as well";
    }
}

// Makes the protected initStyleOption reachable through a pointer to member, which can then be
// called on any QLineEdit.
struct Linea : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Room a line edit leaves for its text, as it lays the text out (QLineEdit's own 2 px a side).
int anchoTexto(QLineEdit* e) {
    QStyleOptionFrame opt;
    (e->*(&Linea::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    // E.g. a 200 px contents rect with no text margins leaves 200 - 4 = 196 px.
    return r.width() - m.left() - m.right() - 2 * 2;
}

// The printer box shows "NINGUNA", every printer of the list and a printer kept from another
// machine whole, in the grid as the screen opens at 1024 x 768.
TEST_F(TfrmConfigScreen, PrinterIsReadWholeWhileEdited) {
    // A name not in this machine's printer list, as if stored from another machine.
    const QString lejana = QStringLiteral("Termica_Cocina_Planta_Alta");
    terminal(9001, cajas.at(0));
    terminal(9002, cajas.at(1));
    zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set IMPRESORA = '%1' where "
                                      "ZORVAN_OVT_TERMINAL_ID = 9002")
                           .arg(lejana));
    const struct {
        int id;
        QString valor;
    } casos[] = {{9001, QStringLiteral("NINGUNA")}, {9002, lejana}};
    mostrar([&](TfrmConfig& f) {
        // Sized inside the 1024 x 768 screen before the grid is measured.
        f.resize(1000, 700);
        procesar();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.valor.toStdString());
            tocar(f, filaConId(f, c.id), "IMPRESORA");
            auto* combo = editorAbierto(f);
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(combo->lineEdit(), nullptr);
            procesar();
            EXPECT_EQ(combo->currentText(), c.valor);
            const QFontMetrics fm(combo->lineEdit()->font());
            const int ancho = anchoTexto(combo->lineEdit());
            // The shown text is checked along with every entry in the list.
            QStringList textos{c.valor};
            for (int i = 0; i < combo->count(); ++i)
                textos << combo->itemText(i);
            for (const QString& t : textos)
                EXPECT_LE(fm.horizontalAdvance(t), ancho) << t.toStdString() << " in " << ancho;
            // Inside the grid.
            EXPECT_LE(combo->geometry().right(), grid(f)->viewport()->width() - 1);
            // Escape closes the editor without committing, so the next case opens a clean cell.
            QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
            procesar();
        }
    });
}

// "Solo guardar" leaves the screen: what was not assigned is dropped, and nothing of it stays
// open on the shared connection.
TEST_F(TfrmConfigScreen, SoloGuardarDropsWhatWasNotAssigned) {
    terminal(9001, cajas.at(0));
    // Row edits, a settings box and a new row, none of them assigned before "Solo guardar".
    mostrar([&](TfrmConfig& f) {
        tocar(f, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("1"));
        tocar(f, 0, "CAJA");
        elegir(f, cajas.at(1));
        marcar(f, "cheDsctos");
        QTest::mouseClick(boton(f, "btnAgregar"), Qt::LeftButton);
        tocar(f, 1, "CAJA");
        elegir(f, cajas.at(0));
    });
    // Only the closing question was shown, with this text.
    EXPECT_EQ(cierre,
              QStringList{QStringLiteral("Se recomienda salga de todas las sesiones y vuelva a entrar.")});
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(fines, 0);
    EXPECT_TRUE(db->connected());
    EXPECT_FALSE(frm->editor().abierta());
    EXPECT_TRUE(db->activeTransactions().empty());
    // Still one terminal with its first register and folder row 3: the new row and the edits were
    // dropped.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt(), 1);
    EXPECT_EQ(
        valor(QStringLiteral("select CAJA || '|' || PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES")).toString(),
        cajas.at(0) + QStringLiteral("|3"));
    EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), QStringLiteral("S"));
}

TEST_F(TfrmConfigScreen, CerrarFreesTheStationsTerminalAndEndsTheProgram) {
    // Both terminals bound; the station's own is 9001, given through idTerminal.
    terminal(9001, cajas.at(0), QStringLiteral("U"));
    terminal(9002, cajas.at(1), QStringLiteral("U"));
    idTerminal = 9001;
    // An order not saved yet in the main transaction is discarded.
    principal->start();
    {
        db::Query q(*db, *principal);
        q.setSql(QStringLiteral(
            "update ZORVAN_OVT_CONFIG set VALOR_INT = 77 where CONFIGURACION = 'CONSECUTIVO'"));
        q.exec();
    }
    // Another screen's transaction still open on the shared connection does not stop the end.
    db::Transaction otraPantalla(*db);
    // Left open on purpose for the whole test.
    otraPantalla.start();
    QStringList botones;
    responder([&](QDialog&) {
        // Records the question and the captions of both its buttons.
        answerMessage(QStringLiteral("Cerrar"), &cierre, &botones);
        frm->close();
    });
    ui::showModal(*frm);
    // The closing question offers both exits.
    EXPECT_EQ(botones, QStringList{QStringLiteral("Cerrar|Solo guardar")});
    EXPECT_EQ(fines, 1);
    // The shared connection is closed, while obs still reads the rows.
    EXPECT_FALSE(db->connected()) << "the shared connection is closed";
    EXPECT_EQ(valor(QStringLiteral(
                  "select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001")),
              QVariant(QStringLiteral("L")));
    EXPECT_EQ(valor(QStringLiteral(
                  "select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9002")),
              QVariant(QStringLiteral("U")))
        << "only the station's own terminal";
    // The uncommitted change was discarded, not committed.
    EXPECT_EQ(config("CONSECUTIVO", "VALOR_INT"), QStringLiteral("1"));
}

// "Datos guardados" only for what was written and committed: a setting whose row is missing
// stops "ASIGNAR GENERALES" with its error (for the error handler to show) and no success.
TEST_F(TfrmConfigScreen, FailedSaveShowsNoSuccess) {
    terminal(9001, cajas.at(0));
    // The missing setting row makes the save fail with a db::Error.
    zvtest::exec(*obs,
                 QStringLiteral("delete from ZORVAN_OVT_CONFIG where CONFIGURACION = 'VISTA_PREVIA_TK'"));
    const QString dsctosAntes = config("CALC_DSCTOS", "VALOR_CHR");
    QString error;
    QStringList avisos;
    mostrar([&](TfrmConfig& f) {
        tocar(f, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("2"));
        marcar(f, "cheDsctos");
        // Queued in case a success message appears; still pending afterwards, it proves none was
        // shown.
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        try {
            // Called directly so the error is caught here instead of reaching the event loop.
            f.Button3Click(); // what "ASIGNAR GENERALES" runs; the error handler shows the error
        } catch (const db::Error& e) {
            error = e.message();
        }
        EXPECT_EQ(ui::pendingResponders(), 1) << "no message was shown";
        // Cleared so the leftover answer does not reply to the closing question mostrar queues
        // next.
        ui::clearResponders();
    });
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("falta la configuración VISTA_PREVIA_TK")))
        << error.toStdString();
    // The checkbox change and the folder row were both left as they were.
    EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), dsctosAntes);
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001"))
            .toInt(),
        3);
}

// Another station changes a terminal the user edited and a setting the user left alone while
// the screen is open (how the editor merges is in its own test). "ASIGNAR GENERALES" says so,
// and the grid and the settings show the rows read again with the user's edits; the next
// "ASIGNAR GENERALES" stores them.
TEST_F(TfrmConfigScreen, ConflictShowsTheNoticeAndTheRowsReadAgain) {
    terminal(9001, cajas.at(0));
    const bool dsctos = config("CALC_DSCTOS", "VALOR_CHR") == QStringLiteral("S");
    const bool vista = config("VISTA_PREVIA_TK", "VALOR_CHR") == QStringLiteral("S");
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    QStringList avisos;
    mostrar([&](TfrmConfig& f) {
        tocar(f, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("2"));
        marcar(f, "cheDsctos");
        // The other station commits a printer change to the edited terminal and a flip of a
        // setting the user left alone, while the screen is open.
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set IMPRESORA = 'Barra' where "
                                          "ZORVAN_OVT_TERMINAL_ID = 9001"));
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = '%1' where "
                                          "CONFIGURACION = 'VISTA_PREVIA_TK'")
                               .arg(sn(!vista)));

        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
        // The first "ASIGNAR GENERALES" shows the conflict notice, not a success.
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
            << avisos.first().toStdString();
        QAbstractItemModel* m = grid(f)->model();
        // The grid holds the rows read again: the user's folder row 2 next to the other station's
        // printer.
        EXPECT_EQ(m->index(0, columnaDe("PANEL_FLDR_FILA")).data().toInt(), 2);
        EXPECT_EQ(m->index(0, columnaDe("IMPRESORA")).data().toString(), QStringLiteral("Barra"));
        EXPECT_EQ(control<QCheckBox>(f, QStringLiteral("cheDsctos"))->isChecked(), !dsctos);
        EXPECT_EQ(control<QCheckBox>(f, QStringLiteral("cheVistaPrevia"))->isChecked(), !vista);

        avisos.clear();
        // The second save stores the held edits without undoing the other station's.
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    });
    EXPECT_EQ(valor(QStringLiteral("select IMPRESORA || '|' || PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES "
                                   "where ZORVAN_OVT_TERMINAL_ID = 9001"))
                  .toString(),
              QStringLiteral("Barra|2"));
    EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), sn(!dsctos));
    EXPECT_EQ(config("VISTA_PREVIA_TK", "VALOR_CHR"), sn(!vista));
}

TEST_F(TfrmConfigScreen, BlankNewRowIsNotSaved) {
    QStringList avisos;
    mostrar([&](TfrmConfig& f) {
        // Without terminals the screen starts with a single blank row.
        ASSERT_EQ(f.editor().filas().rowCount(), 1);
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(boton(f, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    // The blank row is not inserted, and the save still reports success.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt(), 0);
}

TEST_F(TfrmConfigScreen, NoErpRegistersEndsTheProgram) {
    // Leaves the company with no registers; FOLIOS_CAJAS is emptied first.
    zvtest::exec(*obs, QStringLiteral("delete from FOLIOS_CAJAS"));
    zvtest::exec(*obs, QStringLiteral("delete from CAJAS"));
    QStringList avisos, botones;
    // Queued before Cargar, which shows the message itself without the form being shown.
    answerMessage(QStringLiteral("Salir"), &avisos, &botones);
    frm->Cargar();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No existen cajas registradas.")});
    // Only "Salir" is offered; the empty side is the hidden second button.
    EXPECT_EQ(botones, QStringList{QStringLiteral("Salir|")});
    EXPECT_EQ(fines, 1);
    // Ending the program also closes the shared connection.
    EXPECT_FALSE(db->connected());
}

} // namespace
