/*
 * Exercises the ticket engine from end to end: a template, from an XML string or a shipped file,
 * is composed with ticket rows into pages of strokes. It is written as a PDF in a temporary
 * directory and read back as positioned words, an image count and decoded bar codes. The fixture
 * registers the document's script functions once per suite and skips its tests when the external
 * PDF and bar-code readers are absent. Helpers build a full ticket row and wrap bands in a small
 * page, so each case states only its bands and rows. Two tests drive the expression evaluator
 * directly for timeouts and exact decimals.
 */
#include "db/Decimal.h"
#include "documents/Ticket.h"
#include "support/Printers.h"
#include "tickets/Evaluador.h"
#include "tickets/Motor.h"
#include "tickets/PdfLeido.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tktest;

namespace {

// Every template read and every Contexto gets this name, so the error tests can compare
// ErrorPlantilla::archivo() against it.
const QString kArchivo = QStringLiteral("prueba.xml");

// The document part of a ticket row, then the line, then the component (null on a line's row).
QVariantMap fila(const QString& articulo, double unidades, double precioImpto, double total, double dscto = 0,
                 const QVariant& componente = {}, const QVariant& unidadesComp = {},
                 const QVariant& notas = {}, const QVariant& notaComp = {}) {
    // Company, sale and total fields repeat unchanged on every row, with SUBTOTAL 1000, IVA 160
    // and TOTAL 1160 whatever the lines. Net unit prices use the same 1.16 ratio: precioImpto 116
    // gives PRECIO_UNITARIO 100. A component sets ROL to "J" and UNI_MED_COMP to "PZA", and a
    // line's own row has ROL "N" and null component fields.
    return {
        {QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Cafetería La Esquina")},
        {QStringLiteral("RFC_EMPRESA"), QStringLiteral("CES010101AB1")},
        {QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Av. Juárez 12")},
        {QStringLiteral("FOLIO"), QStringLiteral("A00000123")},
        {QStringLiteral("FECHA"), QDate(2026, 2, 3)},
        {QStringLiteral("HORA"), QTime(14, 5)},
        {QStringLiteral("CAJA"), QStringLiteral("Caja Uno")},
        {QStringLiteral("CAJERO"), QStringLiteral("Lucía")},
        {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
        {QStringLiteral("CLIENTE"), QVariant()},
        {QStringLiteral("DOMICILIO"), QVariant()},
        {QStringLiteral("SUBTOTAL"), 1000.0},
        {QStringLiteral("IVA"), 160.0},
        {QStringLiteral("TOTAL"), 1160.0},
        {QStringLiteral("CLAVE_ARTICULO"), QStringLiteral("K1")},
        {QStringLiteral("ARTICULO"), articulo},
        {QStringLiteral("UNIDAD_VENTA"), QStringLiteral("PZA")},
        {QStringLiteral("UNIDADES"), unidades},
        {QStringLiteral("PRECIO_UNITARIO"), precioImpto / 1.16},
        {QStringLiteral("PRECIO_UNITARIO_IMPTO"), precioImpto},
        {QStringLiteral("IMPORTE_TOT_SIN_IMPTO"), unidades * precioImpto / 1.16},
        {QStringLiteral("PRECIO_TOTAL_NETO"), total},
        {QStringLiteral("NOTAS"), notas},
        {QStringLiteral("PCTJE_DSCTO"), dscto},
        {QStringLiteral("ROL"), componente.isNull() ? QStringLiteral("N") : QStringLiteral("J")},
        {QStringLiteral("COMPONENTE"), componente},
        {QStringLiteral("UNI_MED_COMP"), componente.isNull() ? QVariant() : QVariant(QStringLiteral("PZA"))},
        {QStringLiteral("UNIDADES_COMP"), unidadesComp},
        {QStringLiteral("NOTA_COMPONENTE"), notaComp},
    };
}

// The paper is 80 wide and 120 tall with a 1 margin, in millimetres as the Positions test reads
// them, so the printable area is 78 by 118 and element x runs from 0 to 78.
QString plantilla(const QString& bandas) {
    return QStringLiteral("<plantilla version=\"1\"><papel ancho=\"80\" alto=\"120\" margen=\"1\"/>") +
           bandas + QStringLiteral("</plantilla>");
}

// Everything lives on the heap together, so the temporary directory, and the PDF in it, stays
// until the caller drops the Render.
struct Render {
    QTemporaryDir dir;
    QString pdf;
    tickets::Composicion comp;
    PdfLeido leido;
};

// Contexto is taken by value and its archivo is overwritten, so callers need only set the fields
// they test. A failed write is reported with EXPECT, and the read still runs, so later checks fail
// with their own messages.
std::unique_ptr<Render> render(const tickets::Plantilla& p, const std::vector<QVariantMap>& filas,
                               tickets::Contexto c = {}) {
    auto r = std::make_unique<Render>();
    r->pdf = r->dir.filePath(QStringLiteral("ticket.pdf"));
    tickets::Datos d;
    d.filas = filas;
    c.archivo = kArchivo;
    r->comp = tickets::componer(p, d, c);
    EXPECT_TRUE(tickets::escribirPdf(r->comp, r->pdf));
    r->leido = leerPdf(r->pdf);
    return r;
}

std::unique_ptr<Render> render(const QString& xml, const std::vector<QVariantMap>& filas,
                               tickets::Contexto c = {}) {
    // The string is parsed under kArchivo, as a file of that name would be, before composing.
    return render(tickets::leerPlantilla(xml.toUtf8(), kArchivo), filas, c);
}

class TicketEngine : public ::testing::Test {
protected:
    // Registered once, before any template runs an expression that calls a document function such
    // as JustificaFolio.
    static void SetUpTestSuite() { documents::registrarFuncionesTicket(); }
    void SetUp() override {
        // Text positions and bar codes are read by external tools. Without them the checks cannot
        // run, so each test is skipped rather than failed.
        if (!herramientas())
            GTEST_SKIP() << "poppler-utils and zbar-tools are missing (scripts/setup.sh installs them)";
    }
};

// Each case: a template, the rows, and the words the ticket must show in this order.
TEST_F(TicketEngine, TemplatesAndRowsToText) {
    // texto is compared with PdfLeido::texto(), where the expected strings show the words in
    // reading order joined by single spaces.
    struct Caso {
        const char* nombre;
        QString bandas;
        std::vector<QVariantMap> filas;
        QString texto;
    };
    // One header band per document line: the article, the units under "#,0.###" so 2 prints "2",
    // and the net total right-aligned.
    const QString grupo = QStringLiteral(
        "<banda tipo=\"encabezado\" alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"40\" alto=\"4\" "
        "nombre=\"ARTICULO\"/>"
        "<campo x=\"40\" y=\"0\" ancho=\"10\" alto=\"4\" nombre=\"UNIDADES\" formato=\"#,0.###\"/>"
        "<campo x=\"50\" y=\"0\" ancho=\"28\" alto=\"4\" nombre=\"PRECIO_TOTAL_NETO\" "
        "formato=\"$#,0.00;-$#,0.00\" "
        "alineacion=\"derecha\"/></banda>");
    // The detail band runs once for each component row. In the expression, UNIDADES_COMP 1.0 joins
    // as "1", because a script number without a fraction prints no decimals.
    const QString detalle = QStringLiteral("<banda tipo=\"detalle\" alto=\"4\"><expresion x=\"5\" y=\"0\" "
                                           "ancho=\"70\" alto=\"4\">\"- \" + UNIDADES_COMP + "
                                           "\" \" + COMPONENTE</expresion></banda>");
    // In the kit case the component rows come before the line's own row, yet the line heads the
    // group and its components follow. Two rows of one article still make two groups.
    // JustificaFolio turns "a123" into "A00000123" and "57" into "000000057", nine characters
    // each. In the blank case, the 0 discount on the first row prints nothing and the null NOTAS
    // on the second row collapses its space.
    const Caso casos[] = {
        {"fixed text, field, expression and format",
         QStringLiteral(
             "<banda tipo=\"titulo\" alto=\"20\">"
             "<texto x=\"0\" y=\"0\" ancho=\"78\" alto=\"4\">Régimen General</texto>"
             "<campo x=\"0\" y=\"5\" ancho=\"78\" alto=\"4\" nombre=\"RFC_EMPRESA\"/>"
             "<expresion x=\"0\" y=\"10\" ancho=\"78\" alto=\"4\">\"Caja: \" + CAJA</expresion>"
             "<campo x=\"0\" y=\"15\" ancho=\"78\" alto=\"4\" nombre=\"TOTAL\" formato=\"$#,0.00;-$#,0.00\"/>"
             "</banda>"),
         {fila(QStringLiteral("Café"), 1, 10, 10)},
         QStringLiteral("Régimen General CES010101AB1 Caja: Caja Uno $1,160.00")},
        {"the document's functions in expressions",
         QStringLiteral(
             "<banda tipo=\"titulo\" alto=\"5\"><expresion x=\"0\" y=\"0\" ancho=\"78\" alto=\"4\">"
             "JustificaFolio(\"a123\") + \" \" + JustificaFolio(\"57\")</expresion></banda>"),
         {fila(QStringLiteral("Café"), 1, 10, 10)},
         QStringLiteral("A00000123 000000057")},
        {"one group per document line, also for two lines of one article",
         grupo,
         {fila(QStringLiteral("Café"), 2, 50, 100), fila(QStringLiteral("Café"), 1, 50, 45, 10),
          fila(QStringLiteral("Pan"), 3, 10, 30)},
         QStringLiteral("Café 2 $100.00 Café 1 $45.00 Pan 3 $30.00")},
        {"a kit's components under its line, the line's row heading the group",
         grupo + detalle,
         {fila(QStringLiteral("Combo"), 1, 80, 80, 0, QStringLiteral("Café"), 1.0),
          fila(QStringLiteral("Combo"), 1, 80, 80, 0, QStringLiteral("Pan dulce"), 2.0),
          fila(QStringLiteral("Combo"), 1, 80, 80), fila(QStringLiteral("Jugo"), 1, 30, 30)},
         QStringLiteral("Combo 1 $80.00 - 1 Café - 2 Pan dulce Jugo 1 $30.00")},
        {"blank when zero, and an empty item that collapses",
         QStringLiteral("<banda tipo=\"encabezado\" alto=\"12\">"
                        "<campo x=\"0\" y=\"0\" ancho=\"30\" alto=\"4\" nombre=\"ARTICULO\"/>"
                        "<campo x=\"30\" y=\"0\" ancho=\"30\" alto=\"4\" nombre=\"PCTJE_DSCTO\" "
                        "formato=\"#,0.00;-#,0.00\" "
                        "vacioSiCero=\"si\"/>"
                        "<campo x=\"0\" y=\"4\" ancho=\"78\" alto=\"4\" nombre=\"NOTAS\" contraer=\"si\"/>"
                        "<texto x=\"0\" y=\"8\" ancho=\"78\" alto=\"4\">fin</texto></banda>"),
         {fila(QStringLiteral("Café"), 1, 10, 10, 0, {}, {}, QStringLiteral("sin azúcar")),
          fila(QStringLiteral("Té"), 1, 10, 9, 10)},
         QStringLiteral("Café sin azúcar fin Té 10.00 fin")},
        {"summary from the last row",
         grupo + QStringLiteral(
                     "<banda tipo=\"resumen\" alto=\"5\"><texto x=\"0\" y=\"0\" ancho=\"20\" alto=\"4\">"
                     "Total:</texto><campo x=\"20\" y=\"0\" ancho=\"58\" alto=\"4\" nombre=\"TOTAL\" "
                     "formato=\"$#,0.00;-$#,0.00\"/></banda>"),
         {fila(QStringLiteral("Café"), 1, 10, 10)},
         QStringLiteral("Café 1 $10.00 Total: $1,160.00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case builds a fresh template, PDF and temporary directory.
        const auto r = render(plantilla(c.bandas), c.filas);
        EXPECT_EQ(r->leido.texto(), c.texto);
    }
}

// Where the words land: alignment, growth of wrapped text and what it pushes down.
TEST_F(TicketEngine, Positions) {
    // Coordinates are inside the margin, so x=10 lands 11 from the page edge. The wrapping text at
    // y=10 grows past its 4 of height, and DEBAJO at y=14 must move down below it.
    const QString xml = plantilla(QStringLiteral(
        "<banda tipo=\"titulo\" alto=\"30\">"
        "<texto x=\"0\" y=\"0\" ancho=\"78\" alto=\"4\" alineacion=\"derecha\">DERECHA</texto>"
        "<texto x=\"0\" y=\"5\" ancho=\"78\" alto=\"4\" alineacion=\"centro\">CENTRO</texto>"
        "<texto x=\"10\" y=\"10\" ancho=\"20\" alto=\"4\" ajuste=\"si\">uno dos tres cuatro cinco seis siete "
        "ocho</texto>"
        "<texto x=\"0\" y=\"14\" ancho=\"78\" alto=\"4\">DEBAJO</texto>"
        "<texto x=\"50\" y=\"2\" ancho=\"20\" alto=\"4\" tamano=\"14\" negrita=\"si\">GRANDE</texto>"
        "</banda>"));
    const auto r = render(xml, {fila(QStringLiteral("Café"), 1, 10, 10)});
    const PdfLeido& l = r->leido;
    const Palabra* derecha = l.buscar(QStringLiteral("DERECHA"));
    const Palabra* centro = l.buscar(QStringLiteral("CENTRO"));
    const Palabra* uno = l.buscar(QStringLiteral("uno"));
    const Palabra* ocho = l.buscar(QStringLiteral("ocho"));
    const Palabra* debajo = l.buscar(QStringLiteral("DEBAJO"));
    const Palabra* grande = l.buscar(QStringLiteral("GRANDE"));
    ASSERT_TRUE(derecha && centro && uno && ocho && debajo && grande) << l.texto().toStdString();
    // 1 mm margin: the printable width runs from 1 to 79 mm.
    EXPECT_NEAR(derecha->x1, 79, 1.0);
    // A centred word spanning 0 to 78 inside a margin of 1 has its middle at 1 + 39 = 40.
    EXPECT_NEAR((centro->x0 + centro->x1) / 2, 40, 1.0);
    // x=10 plus the margin gives 11. The looser y tolerance leaves room for the font's ascent
    // above the glyphs.
    EXPECT_NEAR(uno->x0, 11, 0.8);
    EXPECT_NEAR(uno->y0, 11, 1.5);
    EXPECT_GT(ocho->y0, uno->y1) << "the long text wraps inside its 20 mm";
    // The box ends at 10 + 20 + 1 = 31, with half a millimetre allowed for glyph edges.
    EXPECT_LT(ocho->x1, 31.5);
    EXPECT_GT(debajo->y0, ocho->y0) << "what lies below a growing text moves down";
    // Size 14 must make the word at least one and a half times as tall as a default-size word.
    EXPECT_GT(grande->y1 - grande->y0, 1.5 * (centro->y1 - centro->y0)) << "font size";
}

// Image, line and Code 39 bar code come out in the PDF; the bar code reads back as the folio.
TEST_F(TicketEngine, ImageLineAndBarCode) {
    // The image source "logo" comes from Contexto::logo. The line has zero height, so only its
    // thickness shows. The bar code's content is an expression, here the FOLIO field.
    const QString xml = plantilla(QStringLiteral(
        "<banda tipo=\"titulo\" alto=\"40\">"
        "<imagen x=\"20\" y=\"0\" ancho=\"38\" alto=\"15\" fuente=\"logo\" alineacion=\"centro\"/>"
        "<linea x=\"0\" y=\"16\" ancho=\"78\" alto=\"0\" grosor=\"0.3\"/>"
        "<barras x=\"5\" y=\"18\" ancho=\"68\" alto=\"12\">FOLIO</barras>"
        "</banda>"));
    // A solid 200 by 80 picture is enough for the PDF to carry exactly one image.
    QImage logo(200, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    tickets::Contexto c;
    c.logo = logo;
    const auto r = render(xml, {fila(QStringLiteral("Café"), 1, 10, 10)}, c);
    EXPECT_EQ(imagenes(r->pdf), 1);
    // Each decoded code comes as type and text. A00000123 is the row's FOLIO.
    EXPECT_EQ(codigos(r->pdf), QStringList{QStringLiteral("CODE-39:A00000123")});
    ASSERT_EQ(r->comp.paginas.size(), 1u);
    int lineas = 0;
    // Strokes keep the template's own rectangle, without the margin: the line element's x, y,
    // ancho and alto exactly.
    for (const tickets::Trazo& t : r->comp.paginas[0])
        if (t.tipo == tickets::Trazo::Tipo::Linea) {
            ++lineas;
            EXPECT_EQ(t.mm, QRectF(0, 16, 78, 0));
        }
    EXPECT_EQ(lineas, 1);

    // Without a logo the image takes its place and prints nothing.
    const auto sin = render(xml, {fila(QStringLiteral("Café"), 1, 10, 10)});
    // The same template without a logo composes, and the PDF then holds no image.
    EXPECT_EQ(imagenes(sin->pdf), 0);
}

// A long ticket goes on to more pages; a group kept together is never split.
TEST_F(TicketEngine, PagesKeepGroupsTogether) {
    // The header band is marked juntos, so the engine keeps a line's header and its component
    // details on one page.
    const QString xml = plantilla(QStringLiteral(
        "<banda tipo=\"encabezado\" alto=\"5\" juntos=\"si\"><campo x=\"0\" y=\"0\" ancho=\"78\" alto=\"4\" "
        "nombre=\"ARTICULO\"/></banda>"
        "<banda tipo=\"detalle\" alto=\"5\"><campo x=\"5\" y=\"0\" ancho=\"70\" alto=\"4\" "
        "nombre=\"COMPONENTE\"/></banda>"));
    std::vector<QVariantMap> filas;
    // Thirty kits, each with three component rows followed by the line's row, 120 rows in all.
    for (int i = 1; i <= 30; ++i) {
        const QString kit = QStringLiteral("Kit%1").arg(i);
        for (int k = 1; k <= 3; ++k)
            filas.push_back(fila(kit, 1, 10, 10, 0, QStringLiteral("Comp%1x%2").arg(i).arg(k), 1.0));
        filas.push_back(fila(kit, 1, 10, 10));
    }
    const auto r = render(xml, filas);
    // 118 mm per page, 20 mm per group: five groups a page, six pages.
    EXPECT_EQ(r->leido.paginas, 6);
    // A group takes 5 + 3 × 5 = 20 of the 120 - 2 = 118 printable height. A sixth group would
    // start at 100 and have only 18 left, room for its header and two components. Keeping it
    // together moves the whole group to the next page, so every component must share its header's
    // page.
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        // indice gives the header word's position in palabras, whose page the components are
        // compared with.
        const int cabeza = r->leido.indice(QStringLiteral("Kit%1").arg(i));
        ASSERT_GE(cabeza, 0);
        for (int k = 1; k <= 3; ++k) {
            const Palabra* comp = r->leido.buscar(QStringLiteral("Comp%1x%2").arg(i).arg(k));
            ASSERT_NE(comp, nullptr);
            EXPECT_EQ(comp->pagina, r->leido.palabras[cabeza].pagina);
        }
    }
}

// Failures in a template's content name the file and the reason.
TEST_F(TicketEngine, ExpressionAndBarCodeFailures) {
    // Each case has a single band whose content is fine as XML and fails only when composed with
    // the row. The reason is matched by prefix, because text after it, such as the script error's
    // message, may vary.
    struct Caso {
        const char* nombre;
        const char* banda;
        const char* motivo;
    };
    const Caso casos[] = {
        {"unknown field",
         "<banda tipo=\"titulo\" alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"10\" alto=\"4\" "
         "nombre=\"NO_EXISTE\"/></banda>",
         "el campo NO_EXISTE no está en los datos del ticket"},
        {"failing expression",
         "<banda tipo=\"titulo\" alto=\"5\"><expresion x=\"0\" y=\"0\" ancho=\"10\" alto=\"4\">NO_EXISTE + "
         "1</expresion></banda>",
         "la expresión \"NO_EXISTE + 1\" falla: ReferenceError"},
        {"expression that never ends",
         "<banda tipo=\"titulo\" alto=\"5\"><expresion x=\"0\" y=\"0\" ancho=\"10\" alto=\"4\">while "
         "(true) {}</expresion></banda>",
         "la expresión \"while (true) {}\" se detuvo porque tardaba demasiado"},
        {"bar code that never ends",
         "<banda tipo=\"titulo\" alto=\"5\"><barras x=\"0\" y=\"0\" ancho=\"60\" alto=\"4\">for (;;) "
         "FOLIO</barras></banda>",
         "la expresión \"for (;;) FOLIO\" se detuvo porque tardaba demasiado"},
        {"text Code 39 cannot hold",
         "<banda tipo=\"titulo\" alto=\"5\"><barras x=\"0\" y=\"0\" ancho=\"60\" "
         "alto=\"4\">\"ñ#\"</barras></banda>",
         "el código de barras no puede representar \"ñ#\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const tickets::Plantilla p =
            tickets::leerPlantilla(plantilla(QString::fromUtf8(c.banda)).toUtf8(), kArchivo);
        tickets::Datos d;
        d.filas = {fila(QStringLiteral("Café"), 1, 10, 10)};
        tickets::Contexto ctx;
        ctx.archivo = kArchivo;
        try {
            tickets::componer(p, d, ctx);
            // Reaching this line means composition accepted content it should have refused.
            ADD_FAILURE() << "composed";
        } catch (const tickets::ErrorPlantilla& e) {
            EXPECT_EQ(e.archivo(), kArchivo);
            EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
        }
    }
}

// After an expression was stopped, the same engine runs the next ones.
TEST(ExpressionEvaluator, AStoppedExpressionLeavesTheEngineWorking) {
    // A 200 ms budget stops both endless loops. The second one also reads the row field TOTAL
    // inside the loop.
    tickets::Evaluador js(std::chrono::milliseconds(200));
    js.fijarFila({{QStringLiteral("TOTAL"), 12.5}});
    for (const char* infinita : {"while (true) {}", "var a = 0; for (;;) { a += TOTAL; }"}) {
        SCOPED_TRACE(infinita);
        EXPECT_THROW(js.evaluar(QString::fromUtf8(infinita), kArchivo), tickets::ErrorPlantilla);
        // After each stopped loop, the same evaluator still sees the row and returns 12.5 × 2 =
        // 25.
        EXPECT_EQ(js.evaluar(QStringLiteral("TOTAL * 2"), kArchivo).toDouble(), 25.0);
    }
}

// Amounts come from the database as exact decimals: an expression works with them as numbers
// (a sum adds, a zero is false), not as objects or text.
TEST(ExpressionEvaluator, DecimalFieldsAreNumbers) {
    // Decimal::fromRaw(1250, 2) is 12.50. Taken as text, TOTAL + 1 would give "12.501" instead of
    // 13.5. A zero Decimal taken as an object would be truthy and give "con".
    tickets::Evaluador js;
    js.fijarFila({{QStringLiteral("TOTAL"), QVariant::fromValue(db::Decimal::fromRaw(1250, 2))},
                  {QStringLiteral("DSCTO"), QVariant::fromValue(db::Decimal::fromRaw(0, 2))}});
    EXPECT_EQ(js.evaluar(QStringLiteral("TOTAL + 1"), kArchivo).toDouble(), 13.5);
    EXPECT_EQ(js.evaluar(QStringLiteral("DSCTO ? 'con' : 'sin'"), kArchivo).toString(),
              QStringLiteral("sin"));
}

// The templates that ship with the program: the layout, its formats, the reprint marks.
TEST_F(TicketEngine, DefaultTemplates) {
    // ZV_TICKET_TEMPLATES_DIR is a build-time macro holding the folder of the templates that ship
    // with the program.
    const QDir dir(QStringLiteral(ZV_TICKET_TEMPLATES_DIR));
    // The kit line has two components, one with a note, and its own row carries the note "para
    // llevar". The second line has 3 units at 116 with a 10% discount: the net unit is 104.40 and
    // the total is 348 less 34.80, or 313.20.
    const std::vector<QVariantMap> filas = {
        fila(QStringLiteral("Combo desayuno"), 2, 87, 174, 0, QStringLiteral("Café americano"), 2.0),
        fila(QStringLiteral("Combo desayuno"), 2, 87, 174, 0, QStringLiteral("Concha"), 2.0, {},
             QStringLiteral("tibia")),
        fila(QStringLiteral("Combo desayuno"), 2, 87, 174, 0, {}, {}, QStringLiteral("para llevar")),
        fila(QStringLiteral("Café americano"), 3, 116, 313.2, 10),
    };
    tickets::Contexto c;
    // The print time appears as 4/feb 9:03. The sale's own date and hour, 3/feb 14:05, show only
    // on a reprint as "Venta:".
    c.impresion = QDateTime(QDate(2026, 2, 4), QTime(9, 3));
    struct Caso {
        const char* archivo;
        bool reimpresion;
        QStringList frases; // in this order
        QStringList ausentes;
    };
    // The plain template prints no components, so "Concha" must be absent, and neither reprint
    // mark appears on a first print.
    const Caso casos[] = {
        {"Ticket.xml",
         false,
         {QStringLiteral("Cafetería La Esquina"), QStringLiteral("Régimen General de Ley Personas Morales"),
          QStringLiteral("CES010101AB1"), QStringLiteral("Av. Juárez 12"), QStringLiteral("Caja: Caja Uno"),
          QStringLiteral("Cajero: Lucía"), QStringLiteral("4/feb/2026 9:03"),
          QStringLiteral("*** ORDEN DE VENTA ***"), QStringLiteral("Vendedor: ANA"),
          QStringLiteral("Combo desayuno 2 x $87.00 $87.00 $174.00"),
          QStringLiteral("Café americano 3 x $116.00 10.00 $104.40 $313.20"),
          QStringLiteral("Total: $1,160.00")},
         {QStringLiteral("REIMPRESIÓN"), QStringLiteral("Venta:"), QStringLiteral("Concha")}},
        {"TicketComponentes.xml",
         true,
         {QStringLiteral("*** REIMPRESIÓN ***"), QStringLiteral("4/feb/2026 9:03"),
          QStringLiteral("Venta: 3/feb/2026 14:05"),
          QStringLiteral("Combo desayuno 2 x $87.00 $87.00 $174.00"), QStringLiteral("para llevar"),
          QStringLiteral("2 PZA Café americano"), QStringLiteral("2 PZA Concha tibia"),
          QStringLiteral("Café americano 3 x $116.00 10.00 $104.40 $313.20"),
          QStringLiteral("Total: $1,160.00")},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo);
        c.reimpresion = k.reimpresion;
        const auto r = render(tickets::cargarPlantilla(dir.filePath(QLatin1String(k.archivo))), filas, c);
        const QString t = r->leido.texto();
        // Phrases are searched in order, each after the end of the previous match. A missed phrase
        // does not move the position, so the remaining phrases are still checked.
        qsizetype desde = 0;
        for (const QString& f : k.frases) {
            const qsizetype i = t.indexOf(f, desde);
            EXPECT_GE(i, 0) << f.toStdString() << " after position " << desde << " in: " << t.toStdString();
            if (i >= 0)
                desde = i + f.size();
        }
        for (const QString& f : k.ausentes)
            EXPECT_FALSE(t.contains(f)) << f.toStdString();
        EXPECT_EQ(codigos(r->pdf), QStringList{QStringLiteral("CODE-39:A00000123")});
        EXPECT_EQ(r->leido.paginas, 1);
        // The amounts end at the right edge of the printable width.
        const Palabra* total = r->leido.buscar(QStringLiteral("$1,160.00"));
        ASSERT_NE(total, nullptr);
        EXPECT_NEAR(total->x1, 88.96, 1.0);
    }
}

// Registers, cashiers and sellers are named at up to 50 characters: on the default templates
// their lines wrap inside the paper instead of running off its edge, and what follows moves down.
TEST_F(TicketEngine, DefaultTemplatesWrapLongNames) {
    // Three names of exactly 50 characters, the longest allowed. The asserts catch an edit that
    // changes a literal's length.
    const QString caja = QStringLiteral("CAJA PRINCIPAL DEL MOSTRADOR SUCURSAL NORTE NUMERO");
    const QString cajero = QStringLiteral("MARIA GUADALUPE HERNANDEZ DE LA ROSA Y MONTENEGROS");
    const QString vendedor = QStringLiteral("JOSE FRANCISCO MARTINEZ GUTIERREZ DEL CASTILLO REY");
    ASSERT_EQ(caja.size(), 50);
    ASSERT_EQ(cajero.size(), 50);
    ASSERT_EQ(vendedor.size(), 50);
    QVariantMap f = fila(QStringLiteral("Café americano"), 1, 116, 116);
    f[QStringLiteral("CAJA")] = caja;
    f[QStringLiteral("CAJERO")] = cajero;
    f[QStringLiteral("VENDEDOR")] = vendedor;
    const QDir dir(QStringLiteral(ZV_TICKET_TEMPLATES_DIR));
    for (const char* archivo : {"Ticket.xml", "TicketComponentes.xml"}) {
        SCOPED_TRACE(archivo);
        const auto r = render(tickets::cargarPlantilla(dir.filePath(QLatin1String(archivo))), {f});
        const QString t = r->leido.texto();
        qsizetype desde = 0;
        // The same ordered search also shows that each label stays joined to its full name across
        // the wrap.
        for (const QString& frase :
             {QStringLiteral("Caja: ") + caja, QStringLiteral("Cajero: ") + cajero,
              QStringLiteral("*** ORDEN DE VENTA ***"), QStringLiteral("Vendedor: ") + vendedor,
              QStringLiteral("Café americano")}) {
            const qsizetype i = t.indexOf(frase, desde);
            EXPECT_GE(i, 0) << frase.toStdString() << " after position " << desde
                            << " in: " << t.toStdString();
            if (i >= 0)
                desde = i + frase.size();
        }
        // No word may end past the right edge the default templates print to, with 0.3 of
        // tolerance.
        for (const Palabra& p : r->leido.palabras)
            EXPECT_LE(p.x1, 88.96 + 0.3) << p.texto.toStdString() << " runs off the paper";
        // Each name took a second line.
        const Palabra* c = r->leido.buscar(QStringLiteral("Caja:"));
        const Palabra* n = r->leido.buscar(QStringLiteral("NUMERO"));
        ASSERT_TRUE(c && n);
        EXPECT_GT(n->y0, c->y1 - 0.5);
    }
}

} // namespace
