// The search dialog: both forms, choosing, cancelling and the filter preference.
#include "base/ConfigIni.h"
#include "customers/ClientesFixture.h"
#include "customers/ControlesClientes.h"
#include "support/Scripted.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace clitest;

namespace {

class CustomerSearch : public zvtest::ScriptedTest {};

struct Caso {
    bool porNombre;
    const char* texto;
    QStringList filas;
};

} // namespace

// Parts of words in any case; a customer with two keys is listed once per key; the key form
// leaves out customers without keys, the name form does not.
TEST_F(CustomerSearch, FindsByPartsOfKeysAndNames) {
    Estacion e;
    const Caso casos[] = {
        {false,
         "arcos",
         {QStringLiteral("ALT-ARCOS|Restaurante Los Arcos"),
          QStringLiteral("ARCOS-01|Restaurante Los Arcos")}},
        {false, "pe-7", {QStringLiteral("ESPE-77|Abarrotes La Esperanza")}},
        {true, "ESPERAN", {QStringLiteral("ESPE-77|Abarrotes La Esperanza")}},
        {true, "sin cla", {QStringLiteral("|Cocina Sin Claves")}},
        {true,
         "s aRc",
         {QStringLiteral("ALT-ARCOS|Restaurante Los Arcos"),
          QStringLiteral("ARCOS-01|Restaurante Los Arcos")}},
        {false, "sin cla", {}},
        {false,
         "a_cos",
         {QStringLiteral("ALT-ARCOS|Restaurante Los Arcos"),
          QStringLiteral("ARCOS-01|Restaurante Los Arcos")}},
        {true, "PAPELER", {QStringLiteral("SINDIR|Papelería Sin Dirección")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList vistas;
        zvtest::responder([&](QDialog&) {
            (c.porNombre ? filtro(e.frmBuscar, "rNombre") : filtro(e.frmBuscar, "rClave"))->click();
            QTest::keyClicks(campo(e.frmBuscar, "edCliente"), QString::fromUtf8(c.texto));
            QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
            QStringList todas = filas(e.frmBuscar);
            // Other customers of the company may match too; only ours are compared.
            for (const QString& f : todas)
                if (f.contains(QStringLiteral("Arcos")) || f.contains(QStringLiteral("Esperanza")) ||
                    f.contains(QStringLiteral("Sin ")))
                    vistas << f;
            vistas.sort();
            // Rows found: the grid has the focus; none: the text is selected for the next typing.
            if (todas.isEmpty()) {
                EXPECT_TRUE(campo(e.frmBuscar, "edCliente")->hasSelectedText());
                EXPECT_EQ(campo(e.frmBuscar, "edCliente")->selectedText(),
                          campo(e.frmBuscar, "edCliente")->text());
            } else {
                EXPECT_EQ(e.frmBuscar.focusWidget(), rejilla(e.frmBuscar));
            }
            boton(e.frmBuscar, "pbtnCancelar")->click();
        });
        EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), 0);
        EXPECT_EQ(vistas, c.filas);
    }
}

// A scan longer than the key column (the server would refuse the pattern in English): in the key
// form the key is said not to be there, in the name form nothing is found; the search goes on
// working in the same showing.
TEST_F(CustomerSearch, ATextLongerThanTheColumnFindsNothing) {
    Estacion e;
    const struct {
        bool porNombre;
        int largo;
        QStringList mensajes;
    } casos[] = {
        {false, 40, {QStringLiteral("La clave escrita no fue encontrada.")}},
        {true, 300, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porNombre ? "name" : "key");
        QStringList mensajes;
        zvtest::responder([&](QDialog&) {
            (c.porNombre ? filtro(e.frmBuscar, "rNombre") : filtro(e.frmBuscar, "rClave"))->click();
            if (!c.mensajes.isEmpty())
                zvtest::responder([&mensajes](QDialog& d) {
                    auto* box = qobject_cast<QMessageBox*>(&d);
                    ASSERT_NE(box, nullptr);
                    mensajes << box->text();
                    box->buttons().first()->click();
                });
            campo(e.frmBuscar, "edCliente")->setText(QString(c.largo, QLatin1Char('7')));
            QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
            EXPECT_EQ(rejilla(e.frmBuscar)->model()->rowCount(), 0);
            EXPECT_EQ(campo(e.frmBuscar, "edCliente")->selectedText(),
                      campo(e.frmBuscar, "edCliente")->text());

            QTest::keyClicks(campo(e.frmBuscar, "edCliente"), QStringLiteral("arcos"));
            QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
            EXPECT_EQ(rejilla(e.frmBuscar)->model()->rowCount(), 2);
            boton(e.frmBuscar, "pbtnCancelar")->click();
        });
        EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), 0);
        EXPECT_EQ(mensajes, c.mensajes);
    }
}

// Either row of a customer with two keys gives the customer; Enter in the grid and a double
// tap choose as "Guardar" does.
TEST_F(CustomerSearch, ChoosingAnyWayGivesTheRowsCustomer) {
    Estacion e;
    for (int forma = 0; forma < 3; ++forma) {
        SCOPED_TRACE(forma);
        zvtest::responder([&](QDialog&) {
            filtro(e.frmBuscar, "rClave")->click();
            QTest::keyClicks(campo(e.frmBuscar, "edCliente"), QStringLiteral("arcos"));
            QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
            ASSERT_EQ(rejilla(e.frmBuscar)->model()->rowCount(), 2);
            const QModelIndex fila = rejilla(e.frmBuscar)->model()->index(forma % 2, 1);
            rejilla(e.frmBuscar)->setCurrentIndex(fila);
            if (forma == 0)
                boton(e.frmBuscar, "pbtnAgregar")->click();
            else if (forma == 1)
                QTest::keyClick(rejilla(e.frmBuscar), Qt::Key_Return);
            else
                emit rejilla(e.frmBuscar)->doubleClicked(fila);
        });
        EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), kArcos);
        EXPECT_EQ(e.frmBuscar.nombreElegido(), QStringLiteral("Restaurante Los Arcos"));
    }
}

// Each showing starts empty: "Guardar" before a search gives 0, even right after a search
// that found rows in the previous showing. Esc gives 0 too.
TEST_F(CustomerSearch, StartsEmptyAndCancelGivesNothing) {
    Estacion e;
    zvtest::responder([&](QDialog&) { busca(e.frmBuscar, true, QStringLiteral("esperanza"), 0); });
    ASSERT_EQ(e.frmBuscar.SeleccionaCliente(), kEsperanza);

    zvtest::responder([&](QDialog&) {
        EXPECT_EQ(rejilla(e.frmBuscar)->model()->rowCount(), 0);
        EXPECT_TRUE(campo(e.frmBuscar, "edCliente")->text().isEmpty());
        boton(e.frmBuscar, "pbtnAgregar")->click();
    });
    EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), 0);

    zvtest::responder([&](QDialog&) {
        QTest::keyClicks(campo(e.frmBuscar, "edCliente"), QStringLiteral("ESPE"));
        QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
        QTest::keyClick(rejilla(e.frmBuscar), Qt::Key_Escape);
    });
    EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), 0);
}

// The on-screen keyboard types the search.
TEST_F(CustomerSearch, OnScreenKeyboardTypesTheSearch) {
    Estacion e;
    zvtest::responder([&](QDialog&) {
        filtro(e.frmBuscar, "rNombre")->click();
        e.frmBuscar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e.frmBuscar));
        zvtest::press(teclado(e.frmBuscar), {QStringLiteral("a"), QStringLiteral("r"), QStringLiteral("c"),
                                             QStringLiteral("o"), QStringLiteral("s")});
        EXPECT_EQ(campo(e.frmBuscar, "edCliente")->text(), QStringLiteral("arcos"));
        QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
        boton(e.frmBuscar, "pbtnAgregar")->click();
    });
    EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), kArcos);
}

// CONFIG.INI [BuscarCliente] Filtro: read when shown, written when closed; an unknown value
// leaves the choice as it was.
TEST_F(CustomerSearch, FilterPreference) {
    Estacion e;
    base::ConfigIni ini;
    ini.setFiltroCliente(1);
    zvtest::responder([&](QDialog&) {
        EXPECT_TRUE(filtro(e.frmBuscar, "rNombre")->isChecked());
        filtro(e.frmBuscar, "rClave")->click();
        boton(e.frmBuscar, "pbtnCancelar")->click();
    });
    e.frmBuscar.SeleccionaCliente();
    EXPECT_EQ(ini.filtroCliente(), 0);

    ini.setFiltroCliente(7);
    zvtest::responder([&](QDialog&) {
        EXPECT_TRUE(filtro(e.frmBuscar, "rClave")->isChecked());
        filtro(e.frmBuscar, "rNombre")->click();
        e.frmBuscar.reject(); // the close box
    });
    e.frmBuscar.SeleccionaCliente();
    EXPECT_EQ(ini.filtroCliente(), 1);
}

// "Ver dirección" opens the editor read-only for the current row; the list stays.
TEST_F(CustomerSearch, SeeAddressOpensTheEditorReadOnly) {
    Estacion e;
    zvtest::responder([&](QDialog&) {
        filtro(e.frmBuscar, "rNombre")->click();
        QTest::keyClicks(campo(e.frmBuscar, "edCliente"), QStringLiteral("esperanza"));
        QTest::keyClick(campo(e.frmBuscar, "edCliente"), Qt::Key_Return);
        zvtest::responder([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("TfrmCliente"));
            EXPECT_EQ(campo(e.frmCliente, "edNombre")->text(), QStringLiteral("Abarrotes La Esperanza"));
            EXPECT_EQ(campo(e.frmCliente, "edClavePrincipal")->text(), QStringLiteral("ESPE-77"));
            EXPECT_FALSE(campo(e.frmCliente, "edNombre")->isEnabled());
            boton(e.frmCliente, "pbtnCancelar")->click();
        });
        boton(e.frmBuscar, "pbtnVerDireccion")->click();
        EXPECT_EQ(filas(e.frmBuscar), QStringList{QStringLiteral("ESPE-77|Abarrotes La Esperanza")});
        boton(e.frmBuscar, "pbtnAgregar")->click();
    });
    EXPECT_EQ(e.frmBuscar.SeleccionaCliente(), kEsperanza);
}
