// Amounts in decimal from the order screen to the ticket: the screen, the rows stored for the
// order and for its document, and the printed ticket agree with decimal arithmetic (rounded half
// away from zero, once, at each column's scale), and a ticket's lines add up to its total.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "db/Decimal.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/Mundo.h"
#include "tickets/Motor.h"
#include "tickets/Plantilla.h"
#include "ui/NumericKeypad.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace doctest;

namespace {

db::Decimal dec(const QString& texto) {
    return db::Decimal::parse(texto).value();
}

// "$1,234.50" as a number.
db::Decimal impreso(QString texto) {
    // The sign is read before stripping, because the next line removes every '-' together with the
    // '$' and the commas: "-$1,234.50" becomes "1234.50" and comes back as -1234.50.
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    texto.remove(QLatin1Char('-')).remove(QLatin1Char('$')).remove(QLatin1Char(','));
    // trimmed() drops any spaces left around the digits, so "$ 2.01" parses as well as "$2.01".
    // The text must parse, since dec takes the result with value() without a check.
    const db::Decimal d = dec(texto.trimmed());
    return negativo ? -d : d;
}

// The articles of the cases, priced in the terminal's list, and the register the orders are
// booked on. Made once.
struct Articulos {
    // caja is the register made by nuevaCaja with series "M". terminal is the terminal built on
    // that register, which SetUp hands to the station and arrancar checks.
    int caja = 0, terminal = 0;
};

const Articulos& articulos() {
    // A function-local static built by a lambda, so the articles, the customer discount and the
    // terminal are created once per process, on the first call. Every later test and case reuses
    // the same ids.
    static const Articulos a = [] {
        Articulos r;
        const Catalogo& c = Empresa::get().cat;
        auto d = conectarAdmin();
        // The walk-in customer's id is kept in REGISTRY as text and converted with toInt. It is
        // the customer that receives the 10 % discount below.
        const int mostrador =
            scalar(*d, QStringLiteral("select VALOR from REGISTRY where NOMBRE = 'CLIENTE_EVENTUAL_PV_ID'"))
                .toInt();
        r.caja = nuevaCaja(QStringLiteral("M"), 1);
        zvtest::construye(Empresa::get().database, [&](zvtest::Mundo& w) {
            // The walk-in customer takes 10 % off one line of articles.
            const int conDescuento = w.linea(QStringLiteral("Importes con 10 %"));
            w.descuentoCliente(mostrador, {.linea = conDescuento, .porcentaje = 10});
            // Each case is one article. Worked example: IMP-E is 18.965517 without tax; 16 % of it
            // is 3.0344827, rounded to 3.03, and the two add to 22.000000, so the screen, the
            // stored rows and the ticket all show 22.00.
            const struct {
                const char* clave;
                double precio; // the list's price without tax
                bool impuesto, descuento;
            } casos[] = {{"IMP-A", 2.01, false, false},     {"IMP-B", 5.35, false, false},
                         {"IMP-C", 3, false, false},        {"IMP-D", 0.05, false, true},
                         {"IMP-E", 18.965517, true, false}, {"IMP-F", 2.97, false, true}};
            // Each row becomes an article named after its key, reachable by that key under c.rol
            // and priced in c.lista. Only IMP-E carries a tax, and only IMP-D and IMP-F fall in
            // the discounted line.
            for (const auto& l : casos) {
                std::vector<int> impuestos;
                if (l.impuesto)
                    impuestos.push_back(c.iva);
                w.articulo({.nombre = QStringLiteral("Artículo %1").arg(QLatin1String(l.clave)),
                            .claves = {{QLatin1String(l.clave), c.rol}},
                            .linea = l.descuento ? conDescuento : 0,
                            .precios = {{c.lista, l.precio}},
                            .impuestos = impuestos});
            }
            // A station starts only with a folder to show.
            w.folder({.nombre = QStringLiteral("Importes"), .posicion = w.posicionAlFinal()});
            r.terminal =
                w.terminal({.caja = w.nombreDe(QStringLiteral("CAJAS"), QStringLiteral("CAJA_ID"), r.caja),
                            .cajero = kCajeraDocs,
                            .lista = kListaDocs});
        });
        // This company-wide setting is changed once, together with the articles, and is not
        // restored anywhere in this file. The IMP-D and IMP-F cases expect the discounted amounts.
        exec(*d, QStringLiteral(
                     "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'S' where CONFIGURACION = 'CALC_DSCTOS'"));
        return r;
    }();
    return a;
}

class Amounts : public zvtest::StationFixture {
protected:
    // The base SetUp runs first. look is a separate admin connection, used only to read what the
    // station stored. articulos() builds the data on its first call, before the terminal id is
    // handed to the station.
    void SetUp() override {
        StationFixture::SetUp();
        look = conectarAdmin();
        ini().setTerminalId(articulos().terminal);
        const login::ProfileFile file;
        file.create();
        file.append(QStringLiteral("Docs"),
                    {QStringLiteral("0"), zvtest::host(), QStringLiteral("0"), Empresa::get().carpeta});
    }

    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    // The login and company handlers are queued with expect before SecuenciaInicio opens those
    // dialogs. The company list must hold exactly one demo entry.
    void arrancar() {
        expect<TfrmLogear>([](TfrmLogear& f) {
            zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(zvtest::kUserAll);
            QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), zvtest::kUserAllPass);
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
        });
        expect<TfrmEmpresa>([](TfrmEmpresa& f) {
            const auto found = zvtest::control<QListWidget>(f, QStringLiteral("LT"))
                                   ->findItems(zvtest::kCompanyDemo, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            zvtest::control<QListWidget>(f, QStringLiteral("LT"))->setCurrentItem(found.first());
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
        });
        ordenes().SecuenciaInicio();
        // Confirms that the station started on the terminal chosen in SetUp, so the orders land on
        // articulos().caja.
        ASSERT_EQ(ordenes().puesto().idTerminal, articulos().terminal);
    }

    // One line by its key in the key field, and its quantity through the quantity dialog.
    void agregar(const QString& clave, const QString& unidades) {
        PantallaOrden& p = ordenes().pantalla();
        zvtest::control<QLineEdit>(p, "edCodigo")->setFocus();
        QTest::keyClicks(zvtest::control<QLineEdit>(p, "edCodigo"), clave);
        QTest::keyClick(zvtest::control<QLineEdit>(p, "edCodigo"), Qt::Key_Return);
        // The key alone adds the line with no quantity dialog. The comparison is literal, so "1.0"
        // would still go through the dialog.
        if (unidades == QLatin1String("1"))
            return;
        // The handler is queued before mCantidad opens the dialog. It types the units on the
        // keypad and accepts.
        expect<TfrmUnidades>([unidades](TfrmUnidades& f) {
            zvtest::typeOnKeypad(zvtest::control<ui::NumericKeypad>(f, "tNumerico"), unidades);
            zvtest::tap(zvtest::control<QPushButton>(f, "pbtnAceptar"));
        });
        zvtest::action(ordenes(), "mCantidad")->trigger();
    }

    std::unique_ptr<db::Database> look;
};

// Every field is compared as text. precio is the grid's text with "$ " and a space; unitario is
// the ticket's text with no space.
struct Linea {
    const char* clave;
    const char* unidades;
    const char* precio;   // the grid's "Precio": the unit price with tax
    const char* importe;  // PRECIO_TOTAL_NETO
    const char* unitario; // the ticket's amount per unit (PRECIO_TOTAL_NETO / UNIDADES)
};

struct Caso {
    const char* nombre;
    std::vector<Linea> lineas;
    int veces; // the lines, this many times over
    const char* total;
    const char* impuestos; // TOTAL_IMPUESTOS of the document
};

TEST_F(Amounts, ScreenRowsAndTicketAgreeInDecimal) {
    // 2.01 × 0.5 = 1.005 and 5.35 × 0.5 = 2.675 both sit exactly on the half, where binary doubles
    // fall just below it. Decimal rounding gives 1.01 and 2.68, and their unit amounts are 1.01 /
    // 0.5 = 2.02 and 2.68 / 0.5 = 5.36.
    const Linea a{"IMP-A", "0.5", "$ 2.01", "1.01", "$2.02"};
    const Linea b{"IMP-B", "0.5", "$ 5.35", "2.68", "$5.36"};
    // IMP-C: 3 × 0.125 = 0.375, rounded to 0.38, with a unit amount of 0.38 / 0.125 = 3.04. IMP-D:
    // 0.05 less 10 % is 0.045, rounded to 0.05. IMP-F: 2 × 2.97 = 5.94, less 10 % is 5.346,
    // rounded to 5.35, and the unit amount 2.675 rounds to 2.68. Forty lines: 20 × (1.01 + 2.68) =
    // 73.80.
    const Caso casos[] = {
        {"2.01 x 0.5 is 1.005", {a}, 1, "1.01", "0.00"},
        {"5.35 x 0.5 is 2.675", {b}, 1, "2.68", "0.00"},
        {"0.125 x 3", {{"IMP-C", "0.125", "$ 3.00", "0.38", "$3.04"}}, 1, "0.38", "0.00"},
        {"10 % off 0.05 is 0.045", {{"IMP-D", "1", "$ 0.05", "0.05", "$0.05"}}, 1, "0.05", "0.00"},
        {"16 % on 18.965517", {{"IMP-E", "1", "$ 22.00", "22.00", "$22.00"}}, 1, "22.00", "3.03"},
        {"a unit amount of 2.675", {{"IMP-F", "2", "$ 2.97", "5.35", "$2.68"}}, 1, "5.35", "0.00"},
        {"forty lines", {a, b}, 20, "73.80", "0.00"},
    };
    arrancar();
    TfrmOrdenes& o = ordenes();
    PantallaOrden& p = o.pantalla();
    const tickets::Plantilla plantilla =
        tickets::cargarPlantilla(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/Ticket.xml"));
    // Where the template prints each line's amount, its amount per unit, and the total.
    double xImporte = -1, xUnitario = -1, xTotal = -1;
    // The x positions are taken from the same template that composes the ticket below, so printed
    // traces can be sorted into columns by x alone.
    for (const tickets::Elemento& e : plantilla.banda(tickets::Banda::Tipo::Encabezado)->elementos) {
        if (e.tipo == tickets::Elemento::Tipo::Campo && e.texto == QLatin1String("PRECIO_TOTAL_NETO"))
            xImporte = e.x;
        if (e.tipo == tickets::Elemento::Tipo::Expresion && e.texto.contains(QLatin1String("/ UNIDADES")))
            xUnitario = e.x;
    }
    for (const tickets::Elemento& e : plantilla.banda(tickets::Banda::Tipo::Resumen)->elementos)
        if (e.tipo == tickets::Elemento::Tipo::Campo && e.texto == QLatin1String("TOTAL"))
            xTotal = e.x;
    // A position left at -1 means the template lacks that element, and the case loop would match
    // nothing.
    ASSERT_GE(xImporte, 0);
    ASSERT_GE(xUnitario, 0);
    ASSERT_GE(xTotal, 0);

    // Every case runs in the same session, each on a new order booked on the same register.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<Linea> lineas;
        // The case's lines are repeated veces times in their order, so "forty lines" alternates a
        // and b.
        for (int i = 0; i < c.veces; ++i)
            lineas.insert(lineas.end(), c.lineas.begin(), c.lineas.end());
        zvtest::action(o, "Nuevo1")->trigger();
        for (const Linea& l : lineas)
            agregar(QLatin1String(l.clave), QLatin1String(l.unidades));
        // The order id is read before Cobrar1, while the order is still the current one.
        const int orden = o.toma().orden().encabezado().id;
        ASSERT_EQ(o.toma().orden().numLineas(), int(lineas.size()));

        // --- the screen
        for (int row = 0; row < int(lineas.size()); ++row)
            EXPECT_EQ(zvtest::control<QTableView>(p, "dbPedidos")->model()->index(row, 3).data().toString(),
                      QLatin1String(lineas[size_t(row)].precio))
                << "row " << row;
        EXPECT_EQ(zvtest::control<QLabel>(p, "dbTotal")->text(),
                  QStringLiteral("$ ") + dec(QLatin1String(c.total)).toGroupedString(2));

        // --- saved, with its document: the folio message of a terminal that prints nothing
        QString folio;
        expect<TfrmMensaje>([&folio](TfrmMensaje& m) {
            // The folio is whatever follows the first ": " in the message. An empty folio means
            // the message never appeared.
            folio = zvtest::control<QLabel>(m, "lblMensaje")->text().section(QStringLiteral(": "), 1);
            QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
        });
        zvtest::action(o, "Cobrar1")->trigger();
        ASSERT_FALSE(folio.isEmpty());

        // --- the stored rows: the order's and its document's
        const std::vector<QVariantMap> propias = rows(
            *look,
            QStringLiteral("select PRECIO_TOTAL_NETO from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = :O "
                           "order by POSICION"),
            {{QStringLiteral("O"), orden}});
        // The document is found by its folio and register. The join repeats the header columns on
        // every row, so they are read from row 0.
        const std::vector<QVariantMap> documento =
            rows(*look,
                 QStringLiteral(
                     "select d.PRECIO_TOTAL_NETO, v.DOCTO_PV_ID, v.IMPORTE_NETO, v.TOTAL_IMPUESTOS from "
                     "DOCTOS_PV_DET d join DOCTOS_PV v on v.DOCTO_PV_ID = d.DOCTO_PV_ID where v.FOLIO = "
                     ":F and v.CAJA_ID = :C order by d.POSICION"),
                 {{QStringLiteral("F"), folio}, {QStringLiteral("C"), articulos().caja}});
        ASSERT_EQ(propias.size(), lineas.size());
        ASSERT_EQ(documento.size(), lineas.size());
        for (size_t i = 0; i < lineas.size(); ++i) {
            const db::Decimal importe = dec(QLatin1String(lineas[i].importe));
            // asDecimal compares decimals, so a stored 1.01 equals the literal exactly, with no
            // floating-point tolerance.
            EXPECT_EQ(db::Field({}, propias[i].value(QStringLiteral("PRECIO_TOTAL_NETO"))).asDecimal(),
                      importe)
                << "line " << i;
            EXPECT_EQ(db::Field({}, documento[i].value(QStringLiteral("PRECIO_TOTAL_NETO"))).asDecimal(),
                      importe)
                << "document line " << i;
        }
        const db::Decimal neto =
            db::Field({}, documento[0].value(QStringLiteral("IMPORTE_NETO"))).asDecimal();
        const db::Decimal impuestos =
            db::Field({}, documento[0].value(QStringLiteral("TOTAL_IMPUESTOS"))).asDecimal();
        // For IMP-E, a net of 18.97 plus 3.03 of tax gives the case's 22.00.
        EXPECT_EQ(neto + impuestos, dec(QLatin1String(c.total)));
        EXPECT_EQ(impuestos, dec(QLatin1String(c.impuestos)));
        const std::vector<QVariantMap> encabezado = rows(
            *look,
            QStringLiteral(
                "select IMPORTE_NETO, TOTAL_IMPUESTOS from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :O"),
            {{QStringLiteral("O"), orden}});
        ASSERT_EQ(encabezado.size(), 1u);
        // The order's own two header amounts add up to the lines to the cent, whatever they
        // split into (a discount lowers its taxes).
        EXPECT_EQ(db::Field({}, encabezado[0].value(QStringLiteral("IMPORTE_NETO"))).asDecimal() +
                      db::Field({}, encabezado[0].value(QStringLiteral("TOTAL_IMPUESTOS"))).asDecimal(),
                  dec(QLatin1String(c.total)));

        // --- the ticket as the default template prints it
        documents::GeneradorOV gen(*look);
        documents::AjustesTicket ajustes;
        // With printer "NINGUNA" the generator still returns the ticket data, and composing it
        // needs no printer.
        ajustes.impresora = QStringLiteral("NINGUNA");
        const documents::ResultadoTicket r =
            gen.ImprimirTicket(documento[0].value(QStringLiteral("DOCTO_PV_ID")).toInt(), ajustes);
        const tickets::Composicion ticket = tickets::componer(plantilla, r.datos, {});
        QStringList importes, unitarios, totales;
        for (const auto& pagina : ticket.paginas)
            for (const tickets::Trazo& t : pagina) {
                if (t.tipo != tickets::Trazo::Tipo::Texto)
                    continue;
                // The +1 on both sides keeps qFuzzyCompare usable for an x of zero, where it
                // cannot compare. The traces are taken in page order, so importes[i] is line i.
                if (qFuzzyCompare(t.mm.x() + 1, xImporte + 1))
                    importes << t.texto;
                else if (qFuzzyCompare(t.mm.x() + 1, xUnitario + 1))
                    unitarios << t.texto;
                else if (qFuzzyCompare(t.mm.x() + 1, xTotal + 1))
                    totales << t.texto;
            }
        ASSERT_EQ(importes.size(), qsizetype(lineas.size()));
        ASSERT_EQ(unitarios.size(), qsizetype(lineas.size()));
        // Exactly one text trace may stand at the total's x.
        ASSERT_EQ(totales.size(), 1);
        db::Decimal suma;
        for (size_t i = 0; i < lineas.size(); ++i) {
            EXPECT_EQ(importes[qsizetype(i)], QStringLiteral("$") + QLatin1String(lineas[i].importe))
                << "line " << i;
            EXPECT_EQ(unitarios[qsizetype(i)], QLatin1String(lineas[i].unitario)) << "line " << i;
            // Printed amounts are parsed back to decimals, so the sum is exact: forty lines give
            // 73.80, equal to the printed total.
            suma += impreso(importes[qsizetype(i)]);
        }
        EXPECT_EQ(totales.first(), QStringLiteral("$") + dec(QLatin1String(c.total)).toGroupedString(2));
        EXPECT_EQ(suma, impreso(totales.first())) << "the ticket's lines add up to its total";
    }
}

} // namespace
