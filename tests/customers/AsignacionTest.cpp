// "Asignar Cliente" on the order screen: its questions, the label, the prices that follow,
// the walk-in customer after save and cancel, and the document of the assigned customer.
#include "customers/ClientesFixture.h"
#include "customers/ControlesClientes.h"
#include "documents/GeneradorOV.h"
#include "orders_screen/ScreenFixture.h" // the whole order screen, through to its documents
#include "support/Controles.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace clitest;

namespace {

class CustomerAssignment : public zvtest::ScriptedTest {};

// A line of the product with that key on the open order; its id.
int agrega(Estacion& e, const char* clave) {
    const auto r = e.s.toma->BuscarClave(QString::fromLatin1(clave));
    if (r.tipo != orders::ResultadoProducto::Tipo::Agregado)
        throw std::runtime_error(std::string("not added: ") + clave);
    e.s.p->refrescaOrden();
    return e.s.orden().idLinea(e.s.orden().numLineas() - 1);
}

double guardado(Estacion& e, int linea, const char* columna) {
    return scrtest::scalar(
               e.s, QStringLiteral("select %1 from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = %2")
                        .arg(QString::fromLatin1(columna))
                        .arg(linea))
        .toDouble();
}

// Queues the search (by name, first row) and the answers to the two questions.
void asigna(Estacion& e, const QString& nombre, const QString& reemplazar, const QString& conservar,
            QStringList* textos) {
    zvtest::responder([&e, nombre](QDialog&) { busca(e.frmBuscar, true, nombre, 0); });
    zvtest::answerMessage(reemplazar, textos);
    if (reemplazar == QStringLiteral("Si"))
        zvtest::answerMessage(conservar, textos);
}

struct Caso {
    const char* nota;
    bool calculaDscto;
    const char* cliente;
    int clienteId;
    const char* conservar;
    double precio, precioImpto, dscto, neto;
    double dsctoMasUno; // the customer's own discount for two
};

} // namespace

// Both answers to the prices question, for a customer with its own price list and for one
// with a discount, with discounts on and off. A discount found by re-pricing stays through
// the next "Mas Uno" (both follow the discounts setting).
TEST_F(CustomerAssignment, PricesFollowTheAnswers) {
    const Caso casos[] = {
        {"own list, repriced", true, "los arcos", kArcos, "No", 80, 92.80, 0, 92.80, 0},
        {"own list, kept", true, "los arcos", kArcos, "Si", 100, 116, 10, 104.40, 0},
        {"discount, repriced", true, "esperanza", kEsperanza, "No", 100, 116, 20, 92.80, 20},
        {"discount, kept", true, "esperanza", kEsperanza, "Si", 100, 116, 10, 104.40, 20},
        {"discount off, repriced", false, "esperanza", kEsperanza, "No", 100, 116, 0, 116, 0},
        {"discount off, kept", false, "los arcos", kArcos, "Si", 100, 116, 0, 116, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        scrtest::Opciones o;
        o.calculaDscto = c.calculaDscto;
        Estacion e(o);
        e.s.p->pbtnNuevoClick();
        const int cafe = agrega(e, "CAFE");
        QStringList textos;
        asigna(e, QString::fromLatin1(c.cliente), QStringLiteral("Si"), QString::fromLatin1(c.conservar),
               &textos);
        e.s.p->AsignarCliente1Click();
        EXPECT_EQ(textos,
                  (QStringList{QStringLiteral("¿Desea reemplazar los datos relacionados del cliente?"),
                               QStringLiteral("¿Desea conservar los precios y descuentos?")}));
        EXPECT_EQ(e.s.toma->estacion().cliente, c.clienteId);
        EXPECT_EQ(e.s.orden().encabezado().clienteId.toInt(), c.clienteId);
        EXPECT_DOUBLE_EQ(guardado(e, cafe, "PRECIO_UNITARIO"), c.precio);
        EXPECT_DOUBLE_EQ(guardado(e, cafe, "PRECIO_UNITARIO_IMPTO"), c.precioImpto);
        EXPECT_DOUBLE_EQ(guardado(e, cafe, "PCTJE_DSCTO"), c.dscto);
        EXPECT_DOUBLE_EQ(guardado(e, cafe, "PRECIO_TOTAL_NETO"), c.neto);
        EXPECT_NEAR(e.s.orden().Total(), c.neto, 1e-9);

        e.s.p->MasUno1Click();
        EXPECT_DOUBLE_EQ(guardado(e, cafe, "PCTJE_DSCTO"), c.dsctoMasUno);
    }
}

// The label shows the assigned customer; "No" to the first question changes nothing; the
// customer image runs the same command.
TEST_F(CustomerAssignment, LabelAndReplaceQuestion) {
    Estacion e;
    e.s.p->pbtnNuevoClick();
    const int cafe = agrega(e, "CAFE");
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), scrtest::kNombreMostrador);

    asigna(e, QStringLiteral("arcos"), QStringLiteral("No"), {}, nullptr);
    zvtest::control<QPushButton>(*e.s.p, "imgNuevoCliente")->click();
    EXPECT_EQ(e.s.toma->estacion().cliente, scrtest::kMostrador);
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), scrtest::kNombreMostrador);
    EXPECT_TRUE(e.s.orden().encabezado().clienteId.isNull());
    EXPECT_DOUBLE_EQ(guardado(e, cafe, "PRECIO_TOTAL_NETO"), 104.40);

    asigna(e, QStringLiteral("arcos"), QStringLiteral("Si"), QStringLiteral("Si"), nullptr);
    zvtest::control<QPushButton>(*e.s.p, "imgNuevoCliente")->click();
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), QStringLiteral("Restaurante Los Arcos"));
    EXPECT_TRUE(zvtest::control<QLabel>(*e.s.p, "lblCliente")->isVisible());

    // Nothing chosen: no question at all.
    zvtest::responder([&e](QDialog&) { boton(e.frmBuscar, "pbtnCancelar")->click(); });
    e.s.p->AsignarCliente1Click();
    EXPECT_EQ(e.s.toma->estacion().cliente, kArcos);
}

// Without an open order the command says so and opens nothing.
TEST_F(CustomerAssignment, WithoutAnOpenOrder) {
    Estacion e;
    QStringList textos, botones;
    zvtest::answerMessage(QStringLiteral("Aceptar"), &textos, &botones);
    e.s.p->AsignarCliente1Click();
    EXPECT_EQ(textos, QStringList{QStringLiteral("Inicie antes una venta")});
    EXPECT_EQ(botones, QStringList{QStringLiteral("Aceptar|")});
    EXPECT_FALSE(ui::shownModals().contains(QStringLiteral("TfrmBuscarCliente")));
}

// Saving keeps the customer on the order and its document; afterwards, and after a cancel,
// the station is back on the walk-in customer.
TEST_F(CustomerAssignment, SaveGeneratesTheCustomersDocumentThenWalkInAgain) {
    Estacion e;
    e.s.p->pbtnNuevoClick();
    agrega(e, "CAFE");
    asigna(e, QStringLiteral("esperanza"), QStringLiteral("Si"), QStringLiteral("No"), nullptr);
    e.s.p->AsignarCliente1Click();
    e.s.p->pbtnCobrarClick();
    ASSERT_EQ(e.s.guardadas.size(), 1u);
    const OrdenGuardada g = e.s.guardadas.back();
    EXPECT_EQ(g.ClienteID, kEsperanza);
    EXPECT_EQ(
        scrtest::scalar(QStringLiteral("select CLIENTE_ID from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1")
                            .arg(g.IdOVTemp))
            .toInt(),
        kEsperanza);
    EXPECT_EQ(e.s.toma->estacion().cliente, scrtest::kMostrador);
    EXPECT_FALSE(zvtest::control<QLabel>(*e.s.p, "lblCliente")->isVisible());

    documents::DatosOV datos;
    datos.idOVTemp = g.IdOVTemp;
    datos.almacenId = kAlmacen;
    datos.cajeroId = kCajero;
    datos.cajaId = kCaja;
    datos.clienteId = g.ClienteID;
    datos.vendedorId = g.VendedorID;
    documents::GeneradorOV gen(*e.s.db);
    const documents::DocumentoGenerado doc = gen.GenerarOV(datos);
    EXPECT_EQ(
        scrtest::scalar(
            QStringLiteral("select CLIENTE_ID from DOCTOS_PV where DOCTO_PV_ID = %1").arg(doc.doctoPvId))
            .toInt(),
        kEsperanza);
    EXPECT_DOUBLE_EQ(
        scrtest::scalar(
            QStringLiteral("select PCTJE_DSCTO from DOCTOS_PV_DET where DOCTO_PV_ID = %1").arg(doc.doctoPvId))
            .toDouble(),
        20);

    e.s.p->pbtnNuevoClick();
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), scrtest::kNombreMostrador);
    agrega(e, "CAFE");
    asigna(e, QStringLiteral("arcos"), QStringLiteral("Si"), QStringLiteral("Si"), nullptr);
    e.s.p->AsignarCliente1Click();
    ASSERT_EQ(e.s.toma->estacion().cliente, kArcos);
    e.s.p->pbtnCancelClick();
    EXPECT_EQ(e.s.toma->estacion().cliente, scrtest::kMostrador);
    e.s.p->pbtnNuevoClick();
    EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "lblCliente")->text(), scrtest::kNombreMostrador);
    EXPECT_TRUE(e.s.orden().encabezado().clienteId.isNull());
}
