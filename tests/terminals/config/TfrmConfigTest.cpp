// The preferences screen against a real company database, driven through its controls.
#include "terminals/config/TfrmConfig.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "schema/ColourText.h"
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
using zvtest::procesar;
using zvtest::responder;

namespace {

int columnaDe(const char* campo) {
    return zvtest::columnaDe(kColumnasTerminal, campo);
}

// A finger on a cell of the grid.
void tocar(QTableView* g, int row, const char* campo) {
    const QModelIndex i = g->model()->index(row, columnaDe(campo));
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    procesar();
}

// Picks a name in the list a lookup cell dropped down.
void elegir(TfrmConfig& f, const QString& texto) {
    auto* combo = qobject_cast<QComboBox*>(f.editores().editorAbierto());
    if (!combo)
        throw std::runtime_error("no list open");
    if (!combo->view()->isVisible())
        throw std::runtime_error("the list did not drop down");
    const int r = combo->findText(texto);
    if (r < 0)
        throw std::runtime_error("not in the list: " + texto.toStdString());
    combo->view()->setCurrentIndex(combo->view()->model()->index(r, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    procesar();
}

// Types into the open number or printer cell and confirms with Enter.
void escribir(TfrmConfig& f, const QString& texto) {
    auto* combo = qobject_cast<QComboBox*>(f.editores().editorAbierto());
    if (!combo || !combo->lineEdit())
        throw std::runtime_error("no box open");
    combo->hidePopup(); // typing goes to the box, not to its list
    QLineEdit* line = combo->lineEdit();
    line->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, texto);
    QTest::keyClick(line, Qt::Key_Return);
    procesar();
}

int filaConId(TfrmConfig& f, int id) {
    const db::RowSet& rs = f.terminales().filas();
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.value(r, QStringLiteral("ZORVAN_OVT_TERMINAL_ID")).toInt() == id)
            return r;
    throw std::runtime_error("terminal not in the grid");
}

class Preferencias : public zvtest::ThemedTest {
protected:
    void SetUp() override {
        ThemedTest::SetUp();
        base = zvtest::installedDemo(QStringLiteral("prefs"));
        conectar();
        obs = zvtest::connect(base);
        cajas = names("select NOMBRE from CAJAS order by NOMBRE");
        cajeros = names("select NOMBRE from CAJEROS order by NOMBRE");
        listas = names("select NOMBRE from PRECIOS_EMPRESA order by NOMBRE");
        ASSERT_GE(cajas.size(), 2);
        ASSERT_GE(cajeros.size(), 1);
        ASSERT_GE(listas.size(), 1);
    }
    void TearDown() override {
        ThemedTest::TearDown();
        frm.reset();
    }

    // The station's connection and its screen, anew (what a connection loads when it opens,
    // such as the database's triggers on commit, is then what the database holds now).
    void conectar() {
        frm.reset();
        principal.reset();
        db = zvtest::connect(base);
        principal = std::make_unique<db::Transaction>(*db);
        principal->start();
        frm = std::make_unique<TfrmConfig>(*db, *principal, mensaje);
        frm->setFinPrograma([this] { ++fines; });
        frm->setTerminal([this] { return idTerminal; });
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
        responder([this, acciones, salida](QDialog&) {
            acciones(*frm);
            answerMessage(salida, &cierre);
            frm->close();
        });
        ui::showModal(*frm);
    }

    QString base;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> principal;
    TfrmMensaje mensaje;
    std::unique_ptr<TfrmConfig> frm;
    std::unique_ptr<db::Database> obs;
    QStringList cajas, cajeros, listas;
    QStringList cierre;
    int fines = 0;
    int idTerminal = 0;
};

TEST_F(Preferencias, AsignarGeneralesGuardaLoElegido) {
    const QStringList roles = names("select NOMBRE from ROLES_CLAVES_ARTICULOS order by nombre");
    ASSERT_GE(roles.size(), 2) << "the demo has two key roles";
    struct Caso {
        bool marcas[6]; // cheImpComponentes, cheDsctos, cheIntercambio, cheVistaPrevia, cheClaveVendedor,
                        // cheTodaslascajas
        bool clave;     // "Clave de artículo"
        int rol;        // row of the role list chosen (also chosen before "Nombre" in the other case)
        QColor color;   // invalid: the picker is cancelled
    };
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
                     (c.clave ? " clave" : " nombre"));
        const QString colorAntes = config("COLOR_SELECCION", "VALOR_STR");
        QStringList avisos;
        QString rolElegido;
        mostrar([&](TfrmConfig& f) {
            QCheckBox* boxes[] = {f.cheImpComponentes, f.cheDsctos,        f.cheIntercambio,
                                  f.cheVistaPrevia,    f.cheClaveVendedor, f.cheTodaslascajas};
            for (int i = 0; i < 6; ++i)
                if (boxes[i]->isChecked() != c.marcas[i])
                    QTest::mouseClick(boxes[i], Qt::LeftButton, {}, QPoint(12, boxes[i]->height() / 2));
            // Choosing "Clave" first opens the role list with its first role current.
            QTest::mouseClick(f.opMostrarClave, Qt::LeftButton, {},
                              QPoint(12, f.opMostrarClave->height() / 2));
            EXPECT_TRUE(f.dbRolesClaves->isEnabled());
            EXPECT_EQ(f.dbRolesClaves->currentIndex(), 0);
            f.dbRolesClaves->setCurrentIndex(c.rol);
            rolElegido = f.dbRolesClaves->currentText();
            if (!c.clave) {
                QTest::mouseClick(f.opMostrarNombre, Qt::LeftButton, {},
                                  QPoint(12, f.opMostrarNombre->height() / 2));
                EXPECT_FALSE(f.dbRolesClaves->isEnabled());
            }
            responder([&c](QDialog& d) {
                auto* picker = qobject_cast<QColorDialog*>(&d);
                ASSERT_NE(picker, nullptr);
                if (c.color.isValid()) {
                    picker->setCurrentColor(c.color);
                    d.accept();
                } else {
                    d.reject();
                }
            });
            QTest::mouseClick(f.Shape1, Qt::LeftButton);
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(f.Button3, Qt::LeftButton);
        });
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(config(claves[i], "VALOR_CHR"), c.marcas[i] ? QStringLiteral("S") : QStringLiteral("N"))
                << claves[i];
        const int rolId =
            valor(QStringLiteral("select ROL_CLAVE_ART_ID from ROLES_CLAVES_ARTICULOS where NOMBRE = '%1'")
                      .arg(rolElegido))
                .toInt();
        EXPECT_EQ(config("BOTONES", "VALOR_CHR"), c.clave ? QStringLiteral("C") : QStringLiteral("N"));
        EXPECT_EQ(config("BOTONES", "VALOR_INT"), QString::number(c.clave ? rolId : 0));
        EXPECT_EQ(config("COLOR_SELECCION", "VALOR_STR"),
                  c.color.isValid() ? schema::colourToText(c.color) : colorAntes);

        // What was stored is what the screen shows the next time.
        mostrar([&](TfrmConfig& f) {
            QCheckBox* boxes[] = {f.cheImpComponentes, f.cheDsctos,        f.cheIntercambio,
                                  f.cheVistaPrevia,    f.cheClaveVendedor, f.cheTodaslascajas};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(boxes[i]->isChecked(), c.marcas[i]) << claves[i];
            EXPECT_EQ(f.opMostrarClave->isChecked(), c.clave);
            EXPECT_EQ(f.dbRolesClaves->isEnabled(), c.clave);
            if (c.clave) {
                EXPECT_EQ(f.dbRolesClaves->currentText(), rolElegido);
            }
        });
    }
    EXPECT_EQ(fines, 0);
}

TEST_F(Preferencias, TerminalesNuevasSeGuardanLibresConSuIdDelGenerador) {
    const qint64 antes =
        valor(QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database")).toLongLong();
    QStringList avisos;
    QStringList impresoras;
    mostrar([&](TfrmConfig& f) {
        // No terminal yet: the screen starts a new row.
        ASSERT_EQ(f.terminales().filas().rowCount(), 1);
        auto llenar = [&](int row, const QString& caja, const QString& impresora, bool libre) {
            tocar(f.wwDBGrid1, row, "CAJA");
            elegir(f, caja);
            tocar(f.wwDBGrid1, row, "CAJERO");
            elegir(f, cajeros.first());
            tocar(f.wwDBGrid1, row, "PRECIO_EMPRESA");
            elegir(f, listas.last());
            // Sizes picked from the list a tap drops down, or typed.
            tocar(f.wwDBGrid1, row, "PANEL_FLDR_FILA");
            auto* tamanos = qobject_cast<QComboBox*>(f.editores().editorAbierto());
            ASSERT_NE(tamanos, nullptr);
            EXPECT_EQ(tamanos->count(), 5) << "the folder grid has at most 5 rows";
            elegir(f, QStringLiteral("2"));
            const char* numeros[] = {"PANEL_FLDR_COLUMNA", "PANEL_PROD_FILA", "PANEL_PROD_COLUMNA",
                                     "NUM_COPIAS"};
            const char* valores[] = {"6", "4", "5", "2"};
            for (int i = 0; i < 4; ++i) {
                tocar(f.wwDBGrid1, row, numeros[i]);
                escribir(f, QLatin1String(valores[i]));
            }
            tocar(f.wwDBGrid1, row, "IMPRESORA");
            auto* combo = qobject_cast<QComboBox*>(f.editores().editorAbierto());
            ASSERT_NE(combo, nullptr);
            impresoras.clear();
            for (int i = 0; i < combo->count(); ++i)
                impresoras << combo->itemText(i);
            if (libre) {
                escribir(f, impresora); // free text is taken as typed
            } else {
                combo->setCurrentIndex(combo->findText(impresora));
                QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
                procesar();
            }
        };
        llenar(0, cajas.at(0), QStringLiteral("NINGUNA"), false);
        QTest::mouseClick(f.btnAgregar, Qt::LeftButton);
        procesar();
        ASSERT_EQ(f.terminales().filas().rowCount(), 2);
        llenar(1, cajas.at(1), QStringLiteral("Barra (cocina)"), true);
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(f.Button3, Qt::LeftButton);
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    ASSERT_FALSE(impresoras.isEmpty());
    EXPECT_EQ(impresoras.last(), QStringLiteral("NINGUNA"));
    EXPECT_EQ(impresoras.count(QStringLiteral("NINGUNA")), 1);

    const qint64 despues =
        valor(QStringLiteral("select gen_id(ZORVAN_OVT_ID, 0) from rdb$database")).toLongLong();
    db::Transaction t(*obs);
    t.start();
    db::Query q(*obs, t);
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
    const QString resto = cajeros.first() + u'|' + listas.last() + QStringLiteral("|2|6|4|5|");
    EXPECT_EQ(filas, (QStringList{cajas.at(0) + u'|' + resto + QStringLiteral("NINGUNA|L|2"),
                                  cajas.at(1) + u'|' + resto + QStringLiteral("Barra (cocina)|L|2")}));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    for (qint64 id : ids) {
        EXPECT_GT(id, antes);
        EXPECT_LE(id, despues);
    }
}

TEST_F(Preferencias, UnValorFueraDeSusLimitesSeRechazaAlDejarLaFila) {
    terminal(9001, cajas.at(0));
    terminal(9002, cajas.at(1));
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensaje; // empty: accepted
    };
    const Caso casos[] = {
        {"PANEL_FLDR_FILA", "6", "El valor de Filas (Folder) debe estar entre 1 y 5."},
        {"PANEL_FLDR_FILA", "5", ""},
        {"PANEL_FLDR_COLUMNA", "10", "El valor de Col. (Folder) debe estar entre 1 y 9."},
        {"PANEL_PROD_FILA", "0", "El valor de Fila (Productos) debe estar entre 1 y 9."},
        {"PANEL_PROD_COLUMNA", "9", ""},
        {"PANEL_PROD_COLUMNA", "", "El campo Columnas (Productos) es requerido."},
        {"NUM_COPIAS", "", ""},
        {"NUM_COPIAS", "10", "El valor de No.Copias debe estar entre 0 y 9."},
        {"NUM_COPIAS", "9", ""},
        {"NUM_COPIAS", "0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = '" + c.valor + "'");
        const QString sql =
            QStringLiteral("select %1 from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001")
                .arg(QLatin1String(c.campo));
        const QVariant antes = valor(sql);
        const bool rechazo = *c.mensaje != 0;
        QStringList avisos;
        int filaActual = -1;
        int fila = -1;
        mostrar([&](TfrmConfig& f) {
            fila = filaConId(f, 9001);
            const int otra = filaConId(f, 9002);
            tocar(f.wwDBGrid1, fila, c.campo);
            escribir(f, QString::fromUtf8(c.valor));
            if (rechazo)
                answerMessage(QStringLiteral("Aceptar"), &avisos);
            tocar(f.wwDBGrid1, otra, "PANEL_FLDR_FILA"); // leaving the row
            filaActual = f.wwDBGrid1->currentIndex().row();
            // "ASIGNAR GENERALES" refuses the same way; otherwise it saves.
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            QTest::mouseClick(f.Button3, Qt::LeftButton);
        });
        if (rechazo) {
            EXPECT_EQ(filaActual, fila) << "the row may not be left";
            EXPECT_EQ(avisos, (QStringList{QString::fromUtf8(c.mensaje), QString::fromUtf8(c.mensaje)}));
            EXPECT_EQ(valor(sql), antes) << "nothing is written";
        } else {
            EXPECT_NE(filaActual, fila);
            EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
            const QVariant ahora = valor(sql);
            EXPECT_EQ(ahora.isNull() ? QString() : ahora.toString(), QString::fromUtf8(c.valor));
        }
    }
}

TEST_F(Preferencias, LaListaDeImpresorasTerminaEnNingunaUnaSolaVez) {
    terminal(9001, cajas.at(0));
    for (int vez = 0; vez < 2; ++vez) {
        QStringList items;
        bool abiertaSola = true;
        mostrar([&](TfrmConfig& f) {
            tocar(f.wwDBGrid1, 0, "IMPRESORA");
            auto* combo = qobject_cast<QComboBox*>(f.editores().editorAbierto());
            ASSERT_NE(combo, nullptr);
            abiertaSola = combo->view()->isVisible();
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        });
        EXPECT_EQ(items, TfrmConfig::listaImpresoras()) << "showing " << vez + 1;
        EXPECT_EQ(items.count(QStringLiteral("NINGUNA")), 1);
        EXPECT_EQ(items.last(), QStringLiteral("NINGUNA"));
        EXPECT_FALSE(abiertaSola) << "the printer box is for typing as well";
    }
}

struct Linea : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Room a line edit leaves for its text, as it lays the text out (QLineEdit's own 2 px a side).
int anchoTexto(QLineEdit* e) {
    QStyleOptionFrame opt;
    (e->*(&Linea::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

// The printer box shows "NINGUNA", every printer of the list and a printer kept from another
// machine whole, in the grid as the screen opens at 1024 x 768.
TEST_F(Preferencias, LaImpresoraSeLeeEnteraAlEditarla) {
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
        f.resize(1000, 700);
        procesar();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.valor.toStdString());
            tocar(f.wwDBGrid1, filaConId(f, c.id), "IMPRESORA");
            auto* combo = qobject_cast<QComboBox*>(f.editores().editorAbierto());
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(combo->lineEdit(), nullptr);
            procesar();
            EXPECT_EQ(combo->currentText(), c.valor);
            const QFontMetrics fm(combo->lineEdit()->font());
            const int ancho = anchoTexto(combo->lineEdit());
            QStringList textos{c.valor};
            for (int i = 0; i < combo->count(); ++i)
                textos << combo->itemText(i);
            for (const QString& t : textos)
                EXPECT_LE(fm.horizontalAdvance(t), ancho) << t.toStdString() << " in " << ancho;
            // Inside the grid.
            EXPECT_LE(combo->geometry().right(), f.wwDBGrid1->viewport()->width() - 1);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
            procesar();
        }
    });
}

TEST_F(Preferencias, SoloGuardarDescartaLoQueNoSeAsigno) {
    terminal(9001, cajas.at(0));
    mostrar([&](TfrmConfig& f) {
        tocar(f.wwDBGrid1, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("1"));
        tocar(f.wwDBGrid1, 0, "CAJA");
        elegir(f, cajas.at(1));
        QTest::mouseClick(f.cheDsctos, Qt::LeftButton, {}, QPoint(12, f.cheDsctos->height() / 2));
        QTest::mouseClick(f.btnAgregar, Qt::LeftButton);
        tocar(f.wwDBGrid1, 1, "CAJA");
        elegir(f, cajas.at(0));
    });
    EXPECT_EQ(cierre,
              QStringList{QStringLiteral("Se recomienda salga de todas las sesiones y vuelva a entrar.")});
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(fines, 0);
    EXPECT_TRUE(db->connected());
    EXPECT_FALSE(frm->transaccionActiva());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt(), 1);
    EXPECT_EQ(
        valor(QStringLiteral("select CAJA || '|' || PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES")).toString(),
        cajas.at(0) + QStringLiteral("|3"));
    EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), QStringLiteral("S"));
}

TEST_F(Preferencias, CerrarLiberaLaTerminalDeLaEstacionYTerminaElPrograma) {
    terminal(9001, cajas.at(0), QStringLiteral("U"));
    terminal(9002, cajas.at(1), QStringLiteral("U"));
    idTerminal = 9001;
    // An order not saved yet in the main transaction is discarded.
    {
        db::Query q(*db, *principal);
        q.setSql(QStringLiteral(
            "update ZORVAN_OVT_CONFIG set VALOR_INT = 77 where CONFIGURACION = 'CONSECUTIVO'"));
        q.exec();
    }
    // Another screen's transaction still open on the shared connection does not stop the end.
    db::Transaction otraPantalla(*db);
    otraPantalla.start();
    QStringList botones;
    responder([&](QDialog&) {
        answerMessage(QStringLiteral("Cerrar"), &cierre, &botones);
        frm->close();
    });
    ui::showModal(*frm);
    EXPECT_EQ(botones, QStringList{QStringLiteral("Cerrar|Solo guardar")});
    EXPECT_EQ(fines, 1);
    EXPECT_FALSE(db->connected()) << "the shared connection is closed";
    EXPECT_EQ(valor(QStringLiteral(
                  "select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001")),
              QVariant(QStringLiteral("L")));
    EXPECT_EQ(valor(QStringLiteral(
                  "select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9002")),
              QVariant(QStringLiteral("U")))
        << "only the station's own terminal";
    EXPECT_EQ(config("CONSECUTIVO", "VALOR_INT"), QStringLiteral("1"));
}

// "Datos guardados" only for what was written and committed: a setting whose row is missing
// stops the save with its error, a terminal another station changed after the screen read it
// with the screen's own notice; nothing of it is committed and no success is shown.
TEST_F(Preferencias, SinEscrituraNoHayDatosGuardados) {
    struct Caso {
        const char* nombre;
        bool antes; // the estorbo comes before the screen reads the rows (else while it is open)
        std::function<void(db::Database&)> estorbo; // what another station does
        const char* error;                          // part of the error's text (nullptr: no error)
        const char* aviso;                          // start of the notice shown (nullptr: none)
    };
    const Caso casos[] = {
        {"otra estación cambió la terminal", false,
         [](db::Database& otra) {
             zvtest::exec(otra, QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where "
                                               "ZORVAN_OVT_TERMINAL_ID = 9001"));
         },
         nullptr, "Otra estación guardó cambios en estos datos"},
        {"falta la fila de una configuración", true,
         [](db::Database& otra) {
             zvtest::exec(otra, QStringLiteral(
                                    "delete from ZORVAN_OVT_CONFIG where CONFIGURACION = 'VISTA_PREVIA_TK'"));
         },
         "falta la configuración VISTA_PREVIA_TK", nullptr},
    };
    terminal(9001, cajas.at(0));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString dsctosAntes = config("CALC_DSCTOS", "VALOR_CHR");
        QStringList avisos;
        QString error;
        if (caso.antes)
            caso.estorbo(*obs);
        mostrar([&](TfrmConfig& f) {
            tocar(f.wwDBGrid1, 0, "PANEL_FLDR_FILA");
            escribir(f, QStringLiteral("2"));
            QTest::mouseClick(f.cheDsctos, Qt::LeftButton, {}, QPoint(12, f.cheDsctos->height() / 2));
            if (!caso.antes)
                caso.estorbo(*obs);
            answerMessage(QStringLiteral("Aceptar"), &avisos);
            try {
                f.Button3Click(); // what "ASIGNAR GENERALES" runs; the error handler shows the error
            } catch (const db::Error& e) {
                error = e.message();
            }
            EXPECT_EQ(ui::pendingResponders(), caso.aviso ? 0 : 1) << "which message was shown";
            ui::clearResponders();
        });
        if (caso.error)
            EXPECT_TRUE(error.contains(QString::fromUtf8(caso.error))) << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        if (caso.aviso) {
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_TRUE(avisos.first().startsWith(QString::fromUtf8(caso.aviso)))
                << avisos.first().toStdString();
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
        }
        EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), dsctosAntes);
        EXPECT_EQ(valor(QStringLiteral("select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where "
                                       "ZORVAN_OVT_TERMINAL_ID = 9001"))
                      .toInt(),
                  3);
    }
}

// Another station binds a terminal and changes settings and terminals while the screen is open.
// "ASIGNAR GENERALES" then says so and writes nothing; the screen reads the rows again, keeping
// the user's edits that do not collide. The next "ASIGNAR GENERALES" stores them without putting
// back what the other station did: the bound terminal stays in use.
TEST_F(Preferencias, LoQueOtraEstacionGuardoMientrasTantoNoSePisa) {
    terminal(9001, cajas.at(0));
    terminal(9002, cajas.at(1));
    const bool dsctos = config("CALC_DSCTOS", "VALOR_CHR") == QStringLiteral("S");
    const bool vista = config("VISTA_PREVIA_TK", "VALOR_CHR") == QStringLiteral("S");
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    QStringList avisos;
    QString error;
    mostrar([&](TfrmConfig& f) {
        tocar(f.wwDBGrid1, filaConId(f, 9001), "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("2"));
        tocar(f.wwDBGrid1, filaConId(f, 9002), "PANEL_PROD_FILA");
        escribir(f, QStringLiteral("6"));
        QTest::mouseClick(f.cheDsctos, Qt::LeftButton, {}, QPoint(12, f.cheDsctos->height() / 2));

        // The other station: binds 9001 and gives it another printer, sets 9002's product rows
        // (the user changed them too) and the preview setting (the user left it alone).
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U', IMPRESORA = "
                                          "'Barra' where ZORVAN_OVT_TERMINAL_ID = 9001"));
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set PANEL_PROD_FILA = 7 where "
                                          "ZORVAN_OVT_TERMINAL_ID = 9002"));
        zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = '%1' where "
                                          "CONFIGURACION = 'VISTA_PREVIA_TK'")
                               .arg(sn(!vista)));

        answerMessage(QStringLiteral("Aceptar"), &avisos);
        try {
            f.Button3Click();
        } catch (const db::Error& e) {
            error = e.message();
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
            << avisos.first().toStdString();
        EXPECT_TRUE(
            avisos.first().contains(QStringLiteral("Un cambio suyo quedó con el valor de la otra estación")))
            << avisos.first().toStdString();
        EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), sn(dsctos)) << "nothing written yet";
        EXPECT_EQ(
            valor(
                QStringLiteral(
                    "select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001"))
                .toInt(),
            3);

        // On screen: the user's edits beside the other station's.
        const db::RowSet& rs = f.terminales().filas();
        const int uno = filaConId(f, 9001), dos = filaConId(f, 9002);
        EXPECT_EQ(rs.value(uno, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 2);
        EXPECT_EQ(rs.value(uno, QStringLiteral("IMPRESORA")).toString(), QStringLiteral("Barra"));
        EXPECT_EQ(rs.value(dos, QStringLiteral("PANEL_PROD_FILA")).toInt(), 7);
        EXPECT_EQ(f.cheDsctos->isChecked(), !dsctos);
        EXPECT_EQ(f.cheVistaPrevia->isChecked(), !vista);

        avisos.clear();
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        f.Button3Click();
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    });
    const QString fila = QStringLiteral(
        "select ESTATUS || '|' || IMPRESORA || '|' || PANEL_FLDR_FILA || '|' || PANEL_PROD_FILA from "
        "ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1");
    EXPECT_EQ(valor(fila.arg(9001)).toString(), QStringLiteral("U|Barra|2|4"));
    EXPECT_EQ(valor(fila.arg(9002)).toString(), QStringLiteral("L|NINGUNA|3|7"));
    EXPECT_EQ(config("CALC_DSCTOS", "VALOR_CHR"), sn(!dsctos));
    EXPECT_EQ(config("VISTA_PREVIA_TK", "VALOR_CHR"), sn(!vista));
}

// A terminal another station holds (its binding not committed yet) is not waited for beyond the
// lock time-out: the screen says so and keeps every edit, which a later "ASIGNAR GENERALES"
// stores once the row is free.
TEST_F(Preferencias, UnaTerminalRetenidaPorOtraEstacionNoSePierdeLoEditado) {
    terminal(9001, cajas.at(0));
    // Transactions started from here on wait a second for a held row, not ten.
    struct Espera {
        int antes = db::Transaction::lockTimeout();
        Espera() { db::Transaction::setLockTimeout(1); }
        ~Espera() { db::Transaction::setLockTimeout(antes); }
    } espera;
    db::Transaction otra(*obs);
    otra.start();
    QStringList avisos;
    mostrar([&](TfrmConfig& f) {
        tocar(f.wwDBGrid1, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("2"));
        {
            db::Query q(*obs, otra);
            q.setSql(QStringLiteral(
                "update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = 9001"));
            q.exec();
        }
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        EXPECT_NO_THROW(f.Button3Click());
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(
            avisos.first().startsWith(QStringLiteral("Otra estación está guardando estos mismos datos")))
            << avisos.first().toStdString();
        EXPECT_EQ(f.terminales().filas().value(0, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 2);

        otra.rollback();
        avisos.clear();
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        f.Button3Click();
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    });
    EXPECT_EQ(
        valor(QStringLiteral("select ESTATUS || '|' || PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where "
                             "ZORVAN_OVT_TERMINAL_ID = 9001"))
            .toString(),
        QStringLiteral("L|2"));
}

// A commit the ERP refuses (its own check when the transaction commits) leaves every edit held:
// "ASIGNAR GENERALES" again, once the ERP accepts, stores them instead of reporting success for
// nothing.
TEST_F(Preferencias, UnaConfirmacionRechazadaConservaLoEditado) {
    terminal(9001, cajas.at(0));
    zvtest::runScript(base, QStringLiteral(R"SQL(
CREATE EXCEPTION E_RECHAZO 'Rechazado por el ERP al confirmar';
CREATE SEQUENCE RECHAZAR_COMMIT;
SET TERM ^ ;
CREATE TRIGGER T_TERMINAL_TOCADA FOR ZORVAN_OVT_TERMINALES AFTER INSERT OR UPDATE OR DELETE AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'TOCADA', '1');
END^
CREATE TRIGGER T_RECHAZO ON TRANSACTION COMMIT AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'TOCADA') = '1' AND GEN_ID(RECHAZAR_COMMIT, 0) > 0) THEN
    EXCEPTION E_RECHAZO;
END^
SET TERM ; ^
SET GENERATOR RECHAZAR_COMMIT TO 1;
)SQL"));
    conectar();
    QStringList avisos;
    QString error;
    mostrar([&](TfrmConfig& f) {
        tocar(f.wwDBGrid1, 0, "PANEL_FLDR_FILA");
        escribir(f, QStringLiteral("2"));
        try {
            f.Button3Click();
        } catch (const db::Error& e) {
            error = e.message();
        }
        EXPECT_TRUE(error.contains(QStringLiteral("Rechazado por el ERP al confirmar")))
            << error.toStdString();
        EXPECT_EQ(
            valor(
                QStringLiteral(
                    "select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001"))
                .toInt(),
            3);

        // The ERP accepts again (a sequence: seen at once, whatever a transaction's snapshot).
        zvtest::exec(*obs, QStringLiteral("SET GENERATOR RECHAZAR_COMMIT TO 0"));
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        f.Button3Click();
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001"))
            .toInt(),
        2);
}

TEST_F(Preferencias, UnaFilaNuevaSinDatosNoSeGuarda) {
    QStringList avisos;
    mostrar([&](TfrmConfig& f) {
        ASSERT_EQ(f.terminales().filas().rowCount(), 1);
        answerMessage(QStringLiteral("Aceptar"), &avisos);
        QTest::mouseClick(f.Button3, Qt::LeftButton);
    });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Datos guardados")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt(), 0);
}

TEST_F(Preferencias, SinCajasDelErpElProgramaTermina) {
    zvtest::exec(*obs, QStringLiteral("delete from FOLIOS_CAJAS"));
    zvtest::exec(*obs, QStringLiteral("delete from CAJAS"));
    QStringList avisos, botones;
    answerMessage(QStringLiteral("Salir"), &avisos, &botones);
    frm->Cargar();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No existen cajas registradas.")});
    EXPECT_EQ(botones, QStringList{QStringLiteral("Salir|")});
    EXPECT_EQ(fines, 1);
    EXPECT_FALSE(db->connected());
}

} // namespace
