// Searches of the order screen: the catalogue search with article names and keys at the ERP's
// length, the customer search and the customer editor with every field at its column's length.
#include "Escena.h"

#include "catalogue/CatalogoFixture.h"
#include "customers/ClientesFixture.h"
#include "customers/ControlesClientes.h"
#include "customers/DatosCliente.h"
#include "support/Controles.h"
#include "support/Peek.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace layout {
namespace {

// Articles and customers 990000.. named at their columns' length, in the order screen's company.
void llenar() {
    // A static initialised by a lambda runs once per process, so the rows with ids 990001 onward
    // are inserted only once, however many scenes call llenar.
    static const bool hecho = [] {
        auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
        // All four lengths come from the same company database the rows go into.
        const int articulo = largoDe(*d, QStringLiteral("ARTICULOS"), QStringLiteral("NOMBRE"));
        const int clave = largoDe(*d, QStringLiteral("CLAVES_ARTICULOS"), QStringLiteral("CLAVE_ARTICULO"));
        const int cliente = largoDe(*d, QStringLiteral("CLIENTES"), QStringLiteral("NOMBRE"));
        const int claveCliente =
            largoDe(*d, QStringLiteral("CLAVES_CLIENTES"), QStringLiteral("CLAVE_CLIENTE"));
        // Ten articles and customers, ids 990001 to 990010; keys start three words later than
        // names (i 0: name from "CAFÉ", key from "CON") so a key never repeats its name.
        for (int i = 0; i < 10; ++i) {
            const QVariantMap p{{QStringLiteral("I"), 990001 + i},
                                {QStringLiteral("N"), largo(articulo, i)},
                                {QStringLiteral("C"), largo(clave, i + 3)},
                                {QStringLiteral("NC"), largo(cliente, i)},
                                {QStringLiteral("CC"), largo(claveCliente, i + 3)}};
            zvtest::exec(*d, QStringLiteral("insert into ARTICULOS (ARTICULO_ID, NOMBRE) values (:I, :N)"),
                         p);
            // The key takes the smallest role id found in ROLES_CLAVES_ARTICULOS.
            zvtest::exec(*d,
                         QStringLiteral(
                             "insert into CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                             "ROL_CLAVE_ART_ID) select :I, :C, :I, min(ROL_CLAVE_ART_ID) from "
                             "ROLES_CLAVES_ARTICULOS"),
                         p);
            zvtest::exec(*d, QStringLiteral("insert into CLIENTES (CLIENTE_ID, NOMBRE) values (:I, :NC)"), p);
            // The customer key needs the role parameter R, so it gets its own map instead of p.
            zvtest::exec(
                *d,
                QStringLiteral("insert into CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, "
                               "ROL_CLAVE_CLI_ID) values (:I, :CC, :I, :R)"),
                {{QStringLiteral("I"), 990001 + i},
                 {QStringLiteral("CC"), largo(claveCliente, i + 3)},
                 {QStringLiteral("R"), customers::kRolPrincipal}});
        }
        // A city, its state and country named at full length.
        const QVariantMap c{
            {QStringLiteral("P"), largoDe(*d, QStringLiteral("PAISES"), QStringLiteral("NOMBRE"), 1)},
            {QStringLiteral("E"), largoDe(*d, QStringLiteral("ESTADOS"), QStringLiteral("NOMBRE"), 2)},
            {QStringLiteral("C"), largoDe(*d, QStringLiteral("CIUDADES"), QStringLiteral("NOMBRE"), 3)}};
        // Each row names the id of the one inserted before it, so the order is country, state,
        // city.
        zvtest::exec(*d,
                     QStringLiteral("insert into PAISES (PAIS_ID, NOMBRE, NOMBRE_ABREV) values (990001, :P, "
                                    "'MÉXICO NOR')"),
                     c);
        zvtest::exec(*d,
                     QStringLiteral("insert into ESTADOS (ESTADO_ID, NOMBRE, NOMBRE_ABREV, PAIS_ID) values "
                                    "(990001, :E, 'NUEVO LEÓN', 990001)"),
                     c);
        zvtest::exec(
            *d,
            QStringLiteral("insert into CIUDADES (CIUDAD_ID, NOMBRE, ESTADO_ID) values (990001, :C, 990001)"),
            c);
        return true;
    }();
    (void)hecho;
}

// A field's text at its length, of the characters it holds: digits for numbers and phones, an
// RFC's letters and digits, a lower-case address for the e-mail, words for the rest.
QString textoCampo(customers::Campo c, int n) {
    using customers::Campo;
    // Repeats the pattern past n and cuts it, e.g. n 12 with "4505012345": 12/10+1 = 2 copies, 20
    // characters, left(12) gives "450501234545".
    const auto repite = [n](const QString& patron) {
        return patron.repeated(n / int(patron.size()) + 1).left(n);
    };
    switch (c) {
    case Campo::Telefono1:
    case Campo::Telefono2:
    case Campo::Fax:
        return repite(QStringLiteral("(33) 3812-4567 ext. 1234 "));
    case Campo::CodigoPostal:
    case Campo::NumExterior:
    case Campo::NumInterior:
        return repite(QStringLiteral("4505012345"));
    case Campo::Rfc:
        return repite(QStringLiteral("GODE561231HDFRRN09"));
    case Campo::Email:
        return repite(QStringLiteral("facturacion.sucursal.norte@cafeteria-mexico.com.mx;"));
    default:
        // The field's enum value is the starting word, so text fields of one customer differ.
        return largo(n, int(c));
    }
}

void catalogo(const Mirar& mirar) {
    llenar();
    cattest::Estacion e;
    TfrmBuscarCatalogo& d = e.frm;
    // Queued before BuscarCatalogo opens the dialog, so it is waiting when the modal shows; the
    // references it captures stay valid because the call runs inside this function.
    ui::pushResponder([&](QDialog& dlg) {
        zvtest::control<QLineEdit>(d, QStringLiteral("edDato"))
            ->setText(QStringLiteral("LECHE DESLACTOSADA"));
        zvtest::control<QPushButton>(d, QStringLiteral("btnBuscar"))->click();
        // Waits for the results to fill the grid before the screen is looked at.
        cattest::espera(d);
        mirar(dlg, QStringLiteral("TfrmBuscarCatalogo"));
        zvtest::control<QPushButton>(d, QStringLiteral("pbtnCancelar"))->click();
    });
    d.BuscarCatalogo();
}

void clientes(const Mirar& mirar) {
    llenar();
    clitest::Estacion e;
    TfrmBuscarCliente& b = e.frmBuscar;
    TfrmCliente& c = e.frmCliente;
    // The outer responder works the customer search; the editor's responder is queued inside it,
    // just before the click that opens the editor.
    ui::pushResponder([&](QDialog& dlg) {
        clitest::filtro(b, "rNombre")->click();
        QTest::keyClicks(clitest::campo(b, "edCliente"), QStringLiteral("LECHE DESLACTOSADA"));
        QTest::keyClick(clitest::campo(b, "edCliente"), Qt::Key_Return);
        mirar(dlg, QStringLiteral("TfrmBuscarCliente"));
        // A new customer with every field filled to its column's length.
        ui::pushResponder([&](QDialog& editor) {
            // Each field, in enum order, is found by its control name and filled to the length of
            // the column it is saved in, read from the station's database; a missing control
            // throws.
            for (int i = 0; i < customers::kNumCampos; ++i) {
                const customers::DescCampo& dc = customers::desc(customers::Campo(i));
                auto* campo = editor.findChild<QLineEdit*>(QLatin1String(dc.control));
                if (!campo)
                    throw std::runtime_error(std::string("no field ") + dc.control);
                campo->setText(textoCampo(customers::Campo(i), largoDe(*e.s.db, QLatin1String(dc.tabla),
                                                                       QLatin1String(dc.columna))));
            }
            QComboBox* ciudades = clitest::ciudad(c);
            // Picks the city llenar inserted at full length; when the list does not hold it, the
            // last city is taken instead.
            const int ciudad = ciudades->findData(990001);
            ciudades->setCurrentIndex(ciudad >= 0 ? ciudad : ciudades->count() - 1);
            mirar(editor, QStringLiteral("TfrmCliente"));
            clitest::boton(c, "pbtnCancelar")->click();
        });
        // Opens the editor, where the inner responder runs; cancelling afterwards closes the
        // search dialog so SeleccionaCliente returns.
        clitest::boton(b, "imgNuevoCliente")->click();
        clitest::boton(b, "pbtnCancelar")->click();
    });
    b.SeleccionaCliente();
}

} // namespace

// Two scenes, each named after the form it shows.
std::vector<Escena> escenasBusquedas() {
    return {{QStringLiteral("TfrmBuscarCatalogo"), catalogo},
            {QStringLiteral("TfrmBuscarCliente"), clientes}};
}

} // namespace layout
