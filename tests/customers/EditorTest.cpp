// The customer editor: loading, validation in its order, the street text, saving, new
// customers, and what a save must never lose or write.
#include "customers/Calle.h"
#include "customers/ClientesFixture.h"
#include "customers/ControlesClientes.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <unistd.h>

using namespace clitest;

namespace {

// An empty fixture; the scripted dialog handling the tests rely on comes from
// zvtest::ScriptedTest.
class CustomerEditor : public zvtest::ScriptedTest {};

// Runs statements through a connection of its own and commits: another program on the ERP.
void otroPrograma(const QStringList& sentencias) {
    // A fresh connection and transaction on each call, committed after the last statement. Its
    // changes are therefore visible to the other connections the tests read through, as if another
    // program had written them.
    auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    for (const QString& s : sentencias) {
        q.setSql(s);
        q.exec();
    }
    t.commit();
}

// Reads through a connection other than the editor's, so only committed data is seen.
QVariant valor(const QString& sql) {
    return scrtest::scalar(sql);
}

// The DEMO company of an ERP that a customer may not go without its currency, payment
// condition, collector, zone, credit limit, state, country and shipping way (devdb --erp-shape
// strict), built once per process.
QString erpEstricto() {
    // The strict database is built once per process, on the first call. The folder name carries
    // the process id so test processes running side by side do not share it, and any leftover
    // folder is removed first.
    static const QString base = [] {
        const QString dir = zvtest::testRoot() + QStringLiteral("/clientes-estricto-%1").arg(::getpid());
        QDir(dir).removeRecursively();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZV_DEVDB_EXE),
                {QStringLiteral("--dir"), dir, QStringLiteral("--host"), zvtest::host(),
                 QStringLiteral("--erp-shape"), QStringLiteral("strict")});
        // The wait is 600000 ms, ten minutes. A timeout, a crash or a non-zero exit code all
        // throw, with devdb's merged output in the message.
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("devdb --erp-shape strict: " + p.readAll().toStdString());
        // The result is a "host:path" database string pointing at the DEMO.fdb the tool created in
        // that folder.
        return zvtest::host() + QLatin1Char(':') + dir + QStringLiteral("/DEMO.fdb");
    }();
    return base;
}

// Fills the new-customer form with a customer named `nombre` and presses "Guardar".
void altaCliente(TfrmCliente& c, const QString& nombre) {
    // Only the name, street, exterior number and postal code are filled; the city is left at
    // whatever the new form starts with.
    campo(c, "edNombre")->setText(nombre);
    campo(c, "edCalle")->setText(QStringLiteral("Juárez"));
    campo(c, "edExt")->setText(QStringLiteral("12"));
    campo(c, "edCP")->setText(QStringLiteral("44100"));
    boton(c, "pbtnAgregar")->click();
}

// Opens the editor on a customer, presses "Modificar", then runs `f` inside the showing.
void edita(Estacion& e, int id, const std::function<void(TfrmCliente&)>& f) {
    // The responder is registered before CargarCliente, because CargarCliente shows the editor
    // modally and the scripted steps run inside that showing. f is captured by value so it
    // outlives the caller's temporary. The button with object name pbtnVerDireccion is clicked
    // before f runs.
    zvtest::responder([&e, f](QDialog&) {
        boton(e.frmCliente, "pbtnVerDireccion")->click();
        f(e.frmCliente);
    });
    e.frmCliente.CargarCliente(id);
}

} // namespace

// Worked cases: the exterior and interior numbers join with '-' ("120-4"); an interior number
// without an exterior one joins the street directly ("Reforma-4"); the colony follows after a
// space; an empty part adds no separator.
TEST(StreetText, ComposesTheStreet) {
    const struct {
        const char *calle, *ext, *in, *col, *esperado;
    } casos[] = {
        {"Reforma", "120", "4", "Centro", "Reforma 120-4 Centro"},
        {"Reforma", "", "4", "Centro", "Reforma-4 Centro"},
        {"Reforma", "120", "", "", "Reforma 120"},
        {"Reforma", "", "", "Centro", "Reforma Centro"},
        {"Reforma", "", "", "", "Reforma"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(customers::Calle(QString::fromLatin1(c.calle), QString::fromLatin1(c.ext),
                                   QString::fromLatin1(c.in), QString::fromLatin1(c.col)),
                  QString::fromLatin1(c.esperado));
}

// Loading fills every box read-only; an unknown id shows nothing; "Guardar" before
// "Modificar" closes without writing; cancel and the close box end the editor's transaction.
TEST_F(CustomerEditor, LoadsReadOnlyAndClosesWithoutWriting) {
    Estacion e;
    // Whatever the order screen holds open on the shared connection, the editor adds only while
    // it is shown.
    const auto abiertas = [&e] { return e.s.db->activeTransactions().size(); };
    // Baseline count of open transactions on the station's shared connection; the order screen may
    // already hold some, so only the difference is checked.
    const size_t antes = abiertas();
    zvtest::responder([&e, &abiertas, antes](QDialog&) {
        TfrmCliente& c = e.frmCliente;
        EXPECT_EQ(campo(c, "edClavePrincipal")->text(), QStringLiteral("ARCOS-01"));
        EXPECT_EQ(campo(c, "edClaveAlterna")->text(), QStringLiteral("ALT-ARCOS"));
        EXPECT_EQ(campo(c, "edNombre")->text(), QStringLiteral("Restaurante Los Arcos"));
        EXPECT_EQ(campo(c, "edContacto1")->text(), QStringLiteral("Lupita"));
        EXPECT_EQ(campo(c, "edCalle")->text(), QStringLiteral("Reforma"));
        EXPECT_EQ(campo(c, "edExt")->text(), QStringLiteral("120"));
        EXPECT_EQ(campo(c, "edCol")->text(), QStringLiteral("Centro"));
        EXPECT_EQ(campo(c, "edCP")->text(), QStringLiteral("06000"));
        EXPECT_EQ(campo(c, "edTelefono1")->text(), QStringLiteral("555-0101"));
        EXPECT_EQ(ciudad(c)->currentData().toInt(), kCiudad);
        EXPECT_EQ(ciudad(c)->currentText(), QStringLiteral("Ciudad Prueba, EP, PP"));
        EXPECT_FALSE(campo(c, "edTelefono1")->isEnabled());
        EXPECT_FALSE(ciudad(c)->isEnabled());
        // While the editor is shown, the loaded record is pending and holds exactly one extra
        // transaction.
        EXPECT_TRUE(c.registro().pendiente());
        EXPECT_EQ(abiertas(), antes + 1);
        // "Guardar" pressed before editing was enabled closes the editor; after CargarCliente
        // returns, the count is back to the baseline.
        boton(c, "pbtnAgregar")->click();
    });
    e.frmCliente.CargarCliente(kArcos);
    EXPECT_FALSE(e.frmCliente.isVisible());
    EXPECT_EQ(abiertas(), antes);

    // No responder is registered, so a dialog showing here would not be answered; the test relies
    // on an unknown id showing nothing and opening no transaction.
    e.frmCliente.CargarCliente(999999999); // nothing shown: no responder is waiting
    EXPECT_EQ(abiertas(), antes);

    // false cancels with the button, true with reject (the close box). Both must drop the typed
    // phone, which the database check below confirms is still 555-0101.
    for (bool cierre : {false, true}) {
        edita(e, kArcos, [cierre](TfrmCliente& c) {
            campo(c, "edTelefono1")->setText(QStringLiteral("555-9999"));
            if (cierre)
                c.reject();
            else
                boton(c, "pbtnCancelar")->click();
        });
        EXPECT_EQ(abiertas(), antes);
    }
    EXPECT_EQ(
        valor(QStringLiteral("select TELEFONO1 from DIRS_CLIENTES where DIR_CLI_ID = 920001")).toString(),
        QStringLiteral("555-0101"));
}

// The four checks in their order: the first failing one is the refusal, nothing is written
// and the showing stays open with what was typed.
TEST(CustomerRecord, ValidationInOrder) {
    using customers::Campo;
    // This test builds no Estacion, so the data has to be prepared directly.
    prepara();
    struct Caso {
        QString clave, alterna, nombre, cp;
        bool sinCiudad;
        QString mensaje;
    };
    const QString arcos = QStringLiteral("Restaurante Los Arcos");
    const QString propio = QStringLiteral("Abarrotes La Esperanza");
    // Each case breaks several rules at once, and only the first check in order may answer. Case 1
    // has a taken principal key, a taken alternate key, another customer's name, no postal code
    // and no city, yet gets the principal-key message. Case 2 shows a principal key clashing with
    // another customer's alternate key. Case 3 shows the customer's own key ESPE-77 is accepted.
    // Cases 5–7 each lack one required field.
    const Caso casos[] = {
        {QStringLiteral("ARCOS-01"),
         QStringLiteral("ALT-ARCOS"),
         arcos,
         {},
         true,
         QStringLiteral("La clave principal ya se encuentra registrada")},
        {QStringLiteral("ALT-ARCOS"),
         {},
         propio,
         QStringLiteral("1"),
         false,
         QStringLiteral("La clave principal ya se encuentra registrada")},
        {QStringLiteral("ESPE-77"),
         QStringLiteral("ARCOS-01"),
         arcos,
         {},
         false,
         QStringLiteral("La clave alterna ya se encuentra registrada")},
        {QStringLiteral("ESPE-77"),
         {},
         arcos,
         {},
         true,
         QStringLiteral("El nombre de cliente ya se encuentra regitrado")},
        {QStringLiteral("ESPE-77"),
         {},
         propio,
         {},
         false,
         QStringLiteral("Complete los campo obligatorios.")},
        {QStringLiteral("ESPE-77"),
         {},
         {},
         QStringLiteral("1"),
         false,
         QStringLiteral("Complete los campo obligatorios.")},
        {QStringLiteral("ESPE-77"),
         {},
         propio,
         QStringLiteral("1"),
         true,
         QStringLiteral("Complete los campo obligatorios.")},
    };
    auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
    customers::RegistroCliente r(*d);
    // The loaded record is reused for every case; each refused Guardar must leave it pending on
    // the same transaction.
    ASSERT_TRUE(r.Cargar(kEsperanza));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje.toStdString() + " / " + k.clave.toStdString());
        customers::DatosCliente& datos = r.datos();
        datos[Campo::ClavePrincipal] = k.clave;
        datos[Campo::ClaveAlterna] = k.alterna;
        datos[Campo::Nombre] = k.nombre;
        datos[Campo::CodigoPostal] = k.cp;
        datos.ciudadId = k.sinCiudad ? QVariant() : QVariant(kCiudad);
        const messages::Aviso a = r.Guardar();
        EXPECT_EQ(a.msj, k.mensaje);
        EXPECT_EQ(a.captionSi, QStringLiteral("Aceptar"));
        EXPECT_FALSE(r.guardado());
        EXPECT_TRUE(r.pendiente());
    }
    // After Cancelar no transaction remains, and the stored postal code and the single key row are
    // as before.
    r.Cancelar();
    EXPECT_TRUE(d->activeTransactions().empty());
    EXPECT_EQ(
        valor(QStringLiteral("select CODIGO_POSTAL from DIRS_CLIENTES where DIR_CLI_ID = 920002")).toString(),
        QStringLiteral("45000"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CLAVES_CLIENTES where CLIENTE_ID = 920002")).toInt(),
              1);
}

// The editor's save writes what it holds and ends its transaction; a showing cancelled, or
// an editor that goes away in the middle of one, leaves nothing open on the connection.
TEST(CustomerRecord, EndsItsTransactionHoweverTheShowingEnds) {
    using customers::Campo;
    prepara();
    auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
    {
        customers::RegistroCliente r(*d);
        // An unknown id returns false, leaves nothing pending and opens no transaction.
        EXPECT_FALSE(r.Cargar(999999999));
        EXPECT_FALSE(r.pendiente());
        EXPECT_TRUE(d->activeTransactions().empty());

        ASSERT_TRUE(r.Cargar(kSinClaves));
        EXPECT_EQ(r.datos()[Campo::Nombre], QStringLiteral("Cocina Sin Claves"));
        EXPECT_EQ(d->activeTransactions().size(), 1u);
        r.datos()[Campo::Contacto2] = QStringLiteral("Doña Meche");
        // A successful Guardar returns an empty notice, marks the record saved and ends its
        // transaction.
        EXPECT_TRUE(r.Guardar().vacio());
        EXPECT_TRUE(r.guardado());
        EXPECT_FALSE(r.pendiente());
        EXPECT_TRUE(d->activeTransactions().empty());

        // Nuevo after a save opens a fresh empty record; Cancelar ends the transaction that
        // opened.
        r.Nuevo();
        EXPECT_TRUE(r.datos()[Campo::Nombre].isEmpty());
        r.Cancelar();
        EXPECT_TRUE(d->activeTransactions().empty());

        ASSERT_TRUE(r.Cargar(kSinClaves));
        r.datos()[Campo::Contacto2] = QStringLiteral("sin guardar");
    }
    // Destroying the record while it was pending wrote nothing and left no transaction open: the
    // contact is still the value saved earlier.
    EXPECT_TRUE(d->activeTransactions().empty());
    EXPECT_EQ(valor(QStringLiteral("select CONTACTO2 from CLIENTES where CLIENTE_ID = %1").arg(kSinClaves))
                  .toString(),
              QStringLiteral("Doña Meche"));
}

// A refused save shows its message (one button, "Aceptar"); the form stays open with what was
// typed, and nothing is written.
TEST_F(CustomerEditor, RefusedSaveIsShownAndTheFormStaysOpen) {
    Estacion e;
    edita(e, kEsperanza, [&](TfrmCliente& c) {
        campo(c, "edClavePrincipal")->setText(QStringLiteral("ARCOS-01"));
        campo(c, "edCP")->setText(QStringLiteral("1"));
        QStringList textos, botones;
        // The message answerer is set up before the click, because the refusal is shown modally
        // inside the click.
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos, &botones);
        boton(c, "pbtnAgregar")->click();
        EXPECT_EQ(textos, QStringList{QStringLiteral("La clave principal ya se encuentra registrada")});
        EXPECT_EQ(botones, QStringList{QStringLiteral("Aceptar|")});
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(campo(c, "edClavePrincipal")->text(), QStringLiteral("ARCOS-01"));
        boton(c, "pbtnCancelar")->click();
    });
    EXPECT_EQ(
        valor(QStringLiteral("select CODIGO_POSTAL from DIRS_CLIENTES where DIR_CLI_ID = 920002")).toString(),
        QStringLiteral("45000"));
}

// A save writes what the editor shows (the city alone, not the stored state and country) and
// leaves what the ERP changed meanwhile in the other columns of the same rows.
TEST_F(CustomerEditor, ModifyKeepsWhatTheErpChangedMeanwhile) {
    Estacion e;
    edita(e, kArcos, [](TfrmCliente& c) {
        // Committed from another connection while the editor holds the loaded rows. The save that
        // follows must write only the editor's own columns, so the credit limit, payment
        // condition, consignee and shipping way set here must survive it.
        otroPrograma(
            {QStringLiteral(
                 "update CLIENTES set LIMITE_CREDITO = 7777, COND_PAGO_ID = 3 where CLIENTE_ID = 920001"),
             QStringLiteral("update DIRS_CLIENTES set NOMBRE_CONSIG = 'Cocina Arcos', VIA_EMBARQUE_ID = 9 "
                            "where DIR_CLI_ID = 920001")});
        campo(c, "edTelefono1")->setText(QStringLiteral("555-2020"));
        // An interior number of 4 makes the stored street "Reforma 120-4 Centro" through the same
        // composition that StreetText checks.
        campo(c, "edInt")->setText(QStringLiteral("4"));
        campo(c, "edContacto2")->setText(QStringLiteral("Don Beto"));
        // Only the city changes; the address's stored state stays kEstado, as the check on
        // ESTADO_ID below shows.
        ciudad(c)->setCurrentIndex(ciudad(c)->findData(kOtraCiudad));
        boton(c, "pbtnAgregar")->click();
    });
    EXPECT_FALSE(e.frmCliente.isVisible());
    const QString dir = QStringLiteral("select %1 from DIRS_CLIENTES where DIR_CLI_ID = 920001");
    EXPECT_EQ(valor(dir.arg(QStringLiteral("TELEFONO1"))).toString(), QStringLiteral("555-2020"));
    EXPECT_EQ(valor(dir.arg(QStringLiteral("CALLE"))).toString(), QStringLiteral("Reforma 120-4 Centro"));
    EXPECT_EQ(valor(dir.arg(QStringLiteral("CIUDAD_ID"))).toInt(), kOtraCiudad);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("ESTADO_ID"))).toInt(), kEstado);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("NOMBRE_CONSIG"))).toString(), QStringLiteral("Cocina Arcos"));
    EXPECT_EQ(valor(dir.arg(QStringLiteral("VIA_EMBARQUE_ID"))).toInt(), 9);
    const QString cli = QStringLiteral("select %1 from CLIENTES where CLIENTE_ID = 920001");
    EXPECT_EQ(valor(cli.arg(QStringLiteral("CONTACTO2"))).toString(), QStringLiteral("Don Beto"));
    EXPECT_DOUBLE_EQ(valor(cli.arg(QStringLiteral("LIMITE_CREDITO"))).toDouble(), 7777);
    EXPECT_EQ(valor(cli.arg(QStringLiteral("COND_PAGO_ID"))).toInt(), 3);
    // The customer keeps its own price list, 920001 (kListaArcos).
    EXPECT_EQ(valor(cli.arg(QStringLiteral("PRECIO_EMPRESA_ID"))).toInt(), 920001);
}

// A key typed for a role the customer has no row of is added; an emptied box keeps the stored
// key and is not compared with other customers' keys; a customer without a principal address
// gets one.
TEST_F(CustomerEditor, MissingKeysAndAddressAreAdded) {
    Estacion e;
    // Gives another customer a key row with an empty key under the same role as a new alternate
    // key. Had a save compared emptied boxes with other customers' keys, that row would cause a
    // refusal; it is deleted again once both saves are done.
    otroPrograma({QStringLiteral("insert into CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, "
                                 "ROL_CLAVE_CLI_ID) values (920099, '', 920002, 18)")});
    edita(e, kSinDir, [](TfrmCliente& c) {
        EXPECT_TRUE(campo(c, "edCalle")->text().isEmpty());
        // An emptied principal box leaves the stored key SINDIR untouched.
        campo(c, "edClavePrincipal")->clear();
        // This customer has no alternate key row, so this key is inserted as a new row.
        campo(c, "edClaveAlterna")->setText(QStringLiteral("PAPEL-B"));
        campo(c, "edCalle")->setText(QStringLiteral("Juárez"));
        campo(c, "edCP")->setText(QStringLiteral("45300"));
        ciudad(c)->setCurrentIndex(ciudad(c)->findData(kOtraCiudad));
        boton(c, "pbtnAgregar")->click();
    });
    EXPECT_FALSE(e.frmCliente.isVisible());
    // A customer with no key rows, saved with both key boxes empty, must still end with no key
    // rows.
    edita(e, kSinClaves, [](TfrmCliente& c) {
        campo(c, "edTelefono2")->setText(QStringLiteral("333"));
        boton(c, "pbtnAgregar")->click();
    });
    EXPECT_FALSE(e.frmCliente.isVisible());
    otroPrograma({QStringLiteral("delete from CLAVES_CLIENTES where CLAVE_CLIENTE_ID = 920099")});

    const QString clave =
        QStringLiteral("select CLAVE_CLIENTE from CLAVES_CLIENTES where CLIENTE_ID = 920004 and "
                       "ROL_CLAVE_CLI_ID = %1");
    EXPECT_EQ(valor(clave.arg(17)).toString(), QStringLiteral("SINDIR"));
    EXPECT_EQ(valor(clave.arg(18)).toString(), QStringLiteral("PAPEL-B"));
    const QString dir =
        QStringLiteral("select %1 from DIRS_CLIENTES where CLIENTE_ID = 920004 and ES_DIR_PPAL = 'S'");
    EXPECT_EQ(valor(dir.arg(QStringLiteral("CALLE"))).toString(), QStringLiteral("Juárez"));
    // The state and country of the city chosen, not of the customer's other address.
    const int estado =
        valor(QStringLiteral("select ESTADO_ID from CIUDADES where CIUDAD_ID = %1").arg(kOtraCiudad)).toInt();
    // Guards the check below: if both cities shared a state, the state test would prove nothing.
    ASSERT_NE(estado, kEstado);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("ESTADO_ID"))).toInt(), estado);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("PAIS_ID"))).toInt(), kPais);
    // The old non-principal address keeps its street name; the typed street went into a new
    // principal address.
    EXPECT_EQ(
        valor(QStringLiteral("select NOMBRE_CALLE from DIRS_CLIENTES where DIR_CLI_ID = 920004")).toString(),
        QStringLiteral("Bodega"));
    EXPECT_EQ(
        valor(QStringLiteral("select TELEFONO2 from DIRS_CLIENTES where DIR_CLI_ID = 920003")).toString(),
        QStringLiteral("333"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CLAVES_CLIENTES where CLIENTE_ID = 920003")).toInt(),
              0);
}

// Long texts show whole, wrapped in boxes as tall as they need, typed with the keyboard shown
// on demand; whatever is typed or pasted, a field stays one line of its column's length, and
// the field being typed into stays in view above the keyboard.
TEST_F(CustomerEditor, LongTextsWrapAndStayOneLine) {
    Estacion e;
    zvtest::responder([&e](QDialog&) {
        TfrmCliente& c = e.frmCliente;
        // Multi-line boxes are shown in place of the line edits, which stay hidden; text is kept
        // the same both ways between a box and its line edit.
        auto* nombre = c.findChild<QPlainTextEdit*>(QStringLiteral("edNombreCaja"));
        auto* calle = c.findChild<QPlainTextEdit*>(QStringLiteral("edCalleCaja"));
        auto* email = c.findChild<QPlainTextEdit*>(QStringLiteral("edEmailCaja"));
        ASSERT_TRUE(nombre && calle && email);
        EXPECT_TRUE(nombre->isVisible());
        EXPECT_FALSE(campo(c, "edNombre")->isVisible());
        EXPECT_FALSE(teclado(c)->isVisible());
        // The keyboard is hidden until its button is tapped.
        zvtest::tap(boton(c, "btnTeclado"));
        EXPECT_TRUE(teclado(c)->isVisible());

        // The window must be active and the box focused for the keyboard's key presses to reach
        // it.
        QApplication::setActiveWindow(&c);
        nombre->setFocus(Qt::MouseFocusReason);
        // "Intro" adds no line break: the keys give "fonda", then a space, then "rosa", all on one
        // line.
        zvtest::press(teclado(c),
                      {QStringLiteral("f"), QStringLiteral("o"), QStringLiteral("n"), QStringLiteral("d"),
                       QStringLiteral("a"), QStringLiteral("Intro"), QStringLiteral("Espacio"),
                       QStringLiteral("r"), QStringLiteral("o"), QStringLiteral("s"), QStringLiteral("a")});
        EXPECT_EQ(campo(c, "edNombre")->text(), QStringLiteral("fonda rosa"));
        EXPECT_EQ(nombre->height(), 48) << "one line";

        const int alto = nombre->height();
        // 250 characters are typed but only 190 are taken: with the 10 characters of "fonda rosa"
        // already there, the box stops at 200 characters.
        QTest::keyClicks(nombre, QString(250, QLatin1Char('x')));
        EXPECT_EQ(campo(c, "edNombre")->text(),
                  QStringLiteral("fonda rosa") + QString(190, QLatin1Char('x')));
        EXPECT_EQ(nombre->toPlainText(), campo(c, "edNombre")->text());
        // Lets the pending resize run before the new height is checked.
        QApplication::processEvents();
        EXPECT_GT(nombre->height(), alto);
        // All of it in view: the box is as tall as its wrapped text.
        QTextCursor inicio(nombre->document());
        // The first and last cursor positions must both lie inside the viewport, so the wrapped
        // text is fully in view without scrolling.
        QTextCursor fin(nombre->document());
        fin.movePosition(QTextCursor::End);
        EXPECT_GE(nombre->cursorRect(inicio).top(), 0);
        EXPECT_LE(nombre->cursorRect(fin).bottom(), nombre->viewport()->height());

        // Both "\n" and "\r\n" in pasted text become single spaces, giving "Juárez 120 Centro".
        QGuiApplication::clipboard()->setText(QStringLiteral("Juárez\n120\r\nCentro"));
        calle->setFocus(Qt::MouseFocusReason);
        calle->paste();
        EXPECT_EQ(campo(c, "edCalle")->text(), QStringLiteral("Juárez 120 Centro"));

        campo(c, "edCalle")->setText(QStringLiteral("Reforma"));
        EXPECT_EQ(calle->toPlainText(), QStringLiteral("Reforma"));
        // Enabling or disabling the fields covers the boxes as well as the hidden line edits.
        c.ActivarCampos(false);
        EXPECT_FALSE(calle->isEnabled());
        c.ActivarCampos(true);
        EXPECT_TRUE(calle->isEnabled());

        // The last field, below the keyboard's top: scrolled into view when it takes the focus.
        email->setFocus(Qt::MouseFocusReason);
        // Events are processed so the scroll triggered by the focus change has happened before the
        // positions are measured.
        QApplication::processEvents();
        const QRect visible = zvtest::control<QScrollArea>(c, QStringLiteral("scrForma"))->viewport()->rect();
        // The e-mail box is mapped into the scroll area's viewport coordinates so it can be
        // compared with the visible rectangle.
        const QRect caja(email->mapTo(zvtest::control<QScrollArea>(c, QStringLiteral("scrForma"))->viewport(),
                                      QPoint(0, 0)),
                         email->size());
        EXPECT_TRUE(visible.contains(caja)) << "the e-mail box is out of view";
        boton(c, "pbtnCancelar")->click();
    });
    // A new-customer showing that is cancelled returns 0.
    EXPECT_EQ(e.frmCliente.InsertaCliente(), 0);
}

// Texts the ERP's columns cannot hold are refused with the field's name, before anything is
// written.
TEST_F(CustomerEditor, RefusesTextsTheColumnsCannotHold) {
    Estacion e;
    edita(e, kEsperanza, [](TfrmCliente& c) {
        // The phone holds a character the column cannot store. The name change in the same save
        // must not be written either, as the NOMBRE check afterwards confirms.
        campo(c, "edTelefono1")->setText(QStringLiteral("555 ☎ 12"));
        campo(c, "edNombre")->setText(QStringLiteral("Abarrotes La Esperanza Norte"));
        QStringList textos;
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos);
        boton(c, "pbtnAgregar")->click();
        EXPECT_EQ(textos, QStringList{QStringLiteral(
                              "El campo «Telefono 1» tiene un carácter que no se puede guardar: «☎».")});
        EXPECT_TRUE(c.isVisible());
        boton(c, "pbtnCancelar")->click();
    });
    EXPECT_EQ(valor(QStringLiteral("select NOMBRE from CLIENTES where CLIENTE_ID = 920002")).toString(),
              QStringLiteral("Abarrotes La Esperanza"));

    // The boxes stop at their length; the rule holds for any text handed to the core.
    customers::RegistroCliente r(*e.s.db);
    ASSERT_TRUE(r.Cargar(kEsperanza));
    // 101 characters, one more than the 100 the message gives for the colony, set directly on the
    // core record so the length rule is tested without any input box.
    r.datos()[customers::Campo::Colonia] = QString(101, QLatin1Char('x'));
    EXPECT_EQ(r.Guardar().msj, QStringLiteral("El campo «Colonia» admite hasta 100 caracteres."));
    r.Cancelar();
    // The refused save wrote nothing, so the colony is still null.
    EXPECT_TRUE(
        valor(QStringLiteral("select COLONIA from DIRS_CLIENTES where DIR_CLI_ID = 920002")).isNull());
}

// A new customer from the search dialog, right after another customer was edited: its own
// rows with the fixed values, both keys and the principal address; the customer edited before
// is untouched; the new one is in the list, ready to be chosen for the open order.
TEST_F(CustomerEditor, NewCustomerAfterEditingAnother) {
    Estacion e;
    // A saved edit of another customer first, so the new-customer save later runs right after it
    // on the same editor.
    edita(e, kArcos, [](TfrmCliente& c) {
        campo(c, "edFax")->setText(QStringLiteral("555-3030"));
        boton(c, "pbtnAgregar")->click();
    });
    const QString antes =
        valor(QStringLiteral("select NOMBRE || '|' || coalesce(CONTACTO1, '') from CLIENTES where "
                             "CLIENTE_ID = 920001"))
            .toString();
    const int clavesArcos =
        valor(QStringLiteral("select count(*) from CLAVES_CLIENTES where CLIENTE_ID = 920001")).toInt();

    // An order is started and BuscarClave is called with CAFE before the customer assignment; the
    // result is ignored.
    e.s.p->pbtnNuevoClick();
    (void)e.s.toma->BuscarClave(QStringLiteral("CAFE"));
    // Nested responders: the outer one acts in the search dialog; the inner one is registered
    // before imgNuevoCliente is clicked, because the editor opens modally inside that click.
    zvtest::responder([&e](QDialog&) {
        zvtest::responder([](QDialog& d) {
            auto& c = static_cast<TfrmCliente&>(d);
            EXPECT_TRUE(campo(c, "edNombre")->isEnabled());
            EXPECT_TRUE(campo(c, "edNombre")->text().isEmpty());
            // A new customer starts with the city box at index 0, so the city is chosen explicitly
            // below.
            EXPECT_EQ(ciudad(c)->currentIndex(), 0);
            campo(c, "edClavePrincipal")->setText(QStringLiteral("NUEVO-1"));
            campo(c, "edClaveAlterna")->setText(QStringLiteral("NUEVO-ALT"));
            campo(c, "edNombre")->setText(QStringLiteral("Taquería El Nuevo"));
            campo(c, "edContacto1")->setText(QStringLiteral("Chayo"));
            campo(c, "edCalle")->setText(QStringLiteral("Allende"));
            campo(c, "edExt")->setText(QStringLiteral("9"));
            campo(c, "edCP")->setText(QStringLiteral("45400"));
            ciudad(c)->setCurrentIndex(ciudad(c)->findData(kCiudad));
            boton(c, "pbtnAgregar")->click();
        });
        boton(e.frmBuscar, "imgNuevoCliente")->click();
        // After the save the search list holds only the new customer's row.
        EXPECT_EQ(filas(e.frmBuscar), QStringList{QStringLiteral("NUEVO-1|Taquería El Nuevo")});
        // The two questions of the assignment come once the dialog is closed.
        zvtest::answerMessage(QStringLiteral("Si"), nullptr);
        zvtest::answerMessage(QStringLiteral("No"), nullptr);
        boton(e.frmBuscar, "pbtnAgregar")->click();
    });
    // Runs the station's hook, which shows the search dialog scripted above.
    e.s.p->AsignarCliente1Click();

    const int nuevo = e.s.toma->estacion().cliente;
    ASSERT_NE(nuevo, scrtest::kMostrador);
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), QStringLiteral("Taquería El Nuevo"));
    const QString cli = QStringLiteral("select %2 from CLIENTES where CLIENTE_ID = %1").arg(nuevo);
    // Values a new customer gets without any box for them; each mismatch names its column.
    const std::pair<const char*, const char*> fijos[] = {
        {"NOMBRE", "Taquería El Nuevo"}, {"CONTACTO1", "Chayo"}, {"COBRAR_IMPUESTOS", "S"},
        {"EMITIR_EDOCTA", "S"},          {"ESTATUS", "A"},       {"GENERAR_INTERESES", "S"},
        {"RETIENE_IMPUESTOS", "N"},      {"SUJETO_IEPS", "N"},
    };
    for (const auto& [columna, esperado] : fijos)
        EXPECT_EQ(valor(cli.arg(QString::fromLatin1(columna))).toString(), QString::fromUtf8(esperado))
            << columna;
    const QString clave = QStringLiteral(
        "select CLAVE_CLIENTE from CLAVES_CLIENTES where CLIENTE_ID = %1 and ROL_CLAVE_CLI_ID = %2");
    // Role 17 holds the principal key and role 18 the alternate key, as in the key check for
    // SinDir above.
    EXPECT_EQ(valor(clave.arg(nuevo).arg(17)).toString(), QStringLiteral("NUEVO-1"));
    EXPECT_EQ(valor(clave.arg(nuevo).arg(18)).toString(), QStringLiteral("NUEVO-ALT"));
    const QString dir = QStringLiteral("select %2 from DIRS_CLIENTES where CLIENTE_ID = %1").arg(nuevo);
    // Street "Allende" with exterior number 9 and nothing else composes to "Allende 9".
    EXPECT_EQ(valor(dir.arg(QStringLiteral("CALLE"))).toString(), QStringLiteral("Allende 9"));
    EXPECT_EQ(valor(dir.arg(QStringLiteral("ES_DIR_PPAL"))).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(dir.arg(QStringLiteral("ESTADO_ID"))).toInt(), kEstado);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("PAIS_ID"))).toInt(), kPais);
    EXPECT_EQ(valor(dir.arg(QStringLiteral("CIUDAD_ID"))).toInt(), kCiudad);

    // The customer edited before keeps its name, contact and number of keys; its fax change from
    // the earlier save is there.
    EXPECT_EQ(valor(QStringLiteral(
                        "select NOMBRE || '|' || coalesce(CONTACTO1, '') from CLIENTES where CLIENTE_ID = "
                        "920001"))
                  .toString(),
              antes);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CLAVES_CLIENTES where CLIENTE_ID = 920001")).toInt(),
              clavesArcos);
    EXPECT_EQ(valor(QStringLiteral("select FAX from DIRS_CLIENTES where DIR_CLI_ID = 920001")).toString(),
              QStringLiteral("555-3030"));

    // Charging saves one order, and it carries the new customer's id.
    e.s.p->pbtnCobrarClick();
    ASSERT_EQ(e.s.guardadas.size(), 1u);
    EXPECT_EQ(e.s.guardadas.back().ClienteID, nuevo);

    // The same keys again are refused: keys are unique among all customers.
    zvtest::responder([&e](QDialog&) {
        // The editor is shown through InsertaCliente below; a principal key already used by the
        // new customer must be refused and nothing written.
        campo(e.frmCliente, "edClavePrincipal")->setText(QStringLiteral("NUEVO-1"));
        campo(e.frmCliente, "edNombre")->setText(QStringLiteral("Otro nuevo"));
        campo(e.frmCliente, "edCalle")->setText(QStringLiteral("Allende"));
        campo(e.frmCliente, "edCP")->setText(QStringLiteral("1"));
        QStringList textos;
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos);
        boton(e.frmCliente, "pbtnAgregar")->click();
        EXPECT_EQ(textos, QStringList{QStringLiteral("La clave principal ya se encuentra registrada")});
        boton(e.frmCliente, "pbtnCancelar")->click();
    });
    EXPECT_EQ(e.frmCliente.InsertaCliente(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CLIENTES where NOMBRE = 'Otro nuevo'")).toInt(), 0);
}

// An ERP that refuses a customer without its currency, payment condition, collector, zone,
// credit limit and shipping way takes a new one from the editor: each comes from the row the
// ERP marks as its default. Where the ERP marks none, the editor says so and writes nothing.
TEST_F(CustomerEditor, NewCustomerTakesTheErpDefaultsWhereTheErpRequiresThem) {
    // A separate strict database, reached as a user with full rights rather than through a
    // station.
    const QString base = erpEstricto();
    auto d = zvtest::connect(base, zvtest::kUserAll, zvtest::kUserAllPass);
    // Proves this database really refuses a customer without the required values; otherwise the
    // rest of the test would prove nothing.
    EXPECT_THROW(zvtest::exec(*d, QStringLiteral("insert into CLIENTES (CLIENTE_ID, NOMBRE) values "
                                                 "(gen_id(ID_CATALOGOS, 1), 'Cliente sin datos')")),
                 db::Error)
        << "this ERP requires them";
    // The editor runs on this connection with its own message dialog, outside any station.
    TfrmMensaje mensaje;
    TfrmCliente frm(*d, mensaje);
    zvtest::responder(
        [](QDialog& dlg) { altaCliente(static_cast<TfrmCliente&>(dlg), QStringLiteral("Fonda Doña Rosa")); });
    const int id = frm.InsertaCliente();
    ASSERT_NE(id, 0);

    // Each required column of the new customer must equal the id of the row the ERP marks as its
    // default; for the currency that is the local currency.
    const std::pair<const char*, const char*> predeterminados[] = {
        {"MONEDA_ID", "select MONEDA_ID from MONEDAS where ES_MONEDA_LOCAL = 'S'"},
        {"COND_PAGO_ID", "select COND_PAGO_ID from CONDICIONES_PAGO where ES_PREDET = 'S'"},
        {"COBRADOR_ID", "select COBRADOR_ID from COBRADORES where ES_PREDET = 'S'"},
        {"ZONA_CLIENTE_ID", "select ZONA_CLIENTE_ID from ZONAS_CLIENTES where ES_PREDET = 'S'"},
    };
    const QVariantMap cliente{{QStringLiteral("ID"), id}};
    for (const auto& [columna, predeterminado] : predeterminados) {
        const QVariant esperado = zvtest::scalar(*d, QString::fromLatin1(predeterminado));
        // Without a default row in the database the comparison would be meaningless, so the test
        // stops here.
        ASSERT_FALSE(esperado.isNull()) << columna;
        EXPECT_EQ(
            zvtest::scalar(
                *d,
                QStringLiteral("select %1 from CLIENTES where CLIENTE_ID = :ID").arg(QLatin1String(columna)),
                cliente)
                .toInt(),
            esperado.toInt())
            << columna;
    }
    EXPECT_DOUBLE_EQ(
        zvtest::scalar(*d, QStringLiteral("select LIMITE_CREDITO from CLIENTES where CLIENTE_ID = :ID"),
                       cliente)
            .toDouble(),
        0);
    EXPECT_EQ(
        zvtest::scalar(*d, QStringLiteral("select VIA_EMBARQUE_ID from DIRS_CLIENTES where CLIENTE_ID = :ID"),
                       cliente)
            .toInt(),
        zvtest::scalar(*d, QStringLiteral("select VIA_EMBARQUE_ID from VIAS_EMBARQUE where ES_PREDET = 'S'"))
            .toInt());

    // Clears every default payment condition, so the next new customer has nothing to take for
    // that column.
    zvtest::exec(*d, QStringLiteral("update CONDICIONES_PAGO set ES_PREDET = 'N'"));
    QStringList textos;
    zvtest::responder([&textos](QDialog& dlg) {
        auto& c = static_cast<TfrmCliente&>(dlg);
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos);
        altaCliente(c, QStringLiteral("Cocina Sin Condición"));
        EXPECT_TRUE(c.isVisible()) << "the form stays open with what was typed";
        boton(c, "pbtnCancelar")->click();
    });
    // The refused new customer gives 0, and its message names the field and its column; no row
    // with that name exists.
    EXPECT_EQ(frm.InsertaCliente(), 0);
    EXPECT_EQ(textos,
              QStringList{QStringLiteral("No se puede dar de alta el cliente: la empresa exige «Condición "
                                         "de pago» (CLIENTES.COND_PAGO_ID) y no tiene uno marcado como "
                                         "predeterminado.")});
    EXPECT_EQ(zvtest::scalar(
                  *d, QStringLiteral("select count(*) from CLIENTES where NOMBRE = 'Cocina Sin Condición'"))
                  .toInt(),
              0);
}
