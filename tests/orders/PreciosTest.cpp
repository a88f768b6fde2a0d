// Prices, taxes, discounts and totals against the ERP procedures of the test company.
#include "orders/OrdersFixture.h"

#include "orders/core/Precios.h"

using namespace ordtest;
using orders::Producto;

namespace {

// The product list row of one article, as the buttons of the first folder give it.
Producto product(Station& s, int articulo) {
    s.core->productos().CargarArticulos(kFolderTodo);
    for (const Producto& p : s.core->productos().filas())
        if (p.articuloId == articulo)
            return p;
    ADD_FAILURE() << "article " << articulo << " has no button";
    return {};
}

int addLine(Station& s, int articulo) {
    EXPECT_TRUE(s.orden().AgregarPartida(product(s, articulo)));
    return s.orden().idLinea(s.orden().actual());
}

double stored(Station& s, int line, const char* column) {
    return lineColumn(s, line, QLatin1String(column)).toDouble();
}

} // namespace

TEST(Prices, DiscountedLineAndQuantityAsTheDatabaseStoresThem) {
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    const int line = addLine(s, kCafe); // 116.00 with 10 % for the walk-in customer
    EXPECT_DOUBLE_EQ(stored(s, line, "PCTJE_DSCTO"), 10);
    EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_UNITARIO_IMPTO"), 116);
    EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_TOTAL_NETO"), 104.40);
    ASSERT_TRUE(s.orden().Cantidad(3));
    EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_TOTAL_NETO"), 313.20);
    EXPECT_DOUBLE_EQ(stored(s, line, "UNIDADES"), 3);
}

TEST(Prices, TotalsOfAnOrderWithADiscountedLine) {
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    addLine(s, kCafe); // 104.40, 100.00 without tax
    addLine(s, kPan);  // 50.00, 43.10 without tax
    const orders::Encabezado& h = s.orden().encabezado();
    EXPECT_EQ(h.totalImpuestos, dec("11.30"));
    EXPECT_EQ(h.importeNeto, dec("143.10"));
    EXPECT_EQ(s.orden().importeTotal(), dec("154.40"));

    // As stored by the save, reduced to the columns' two decimals.
    const int id = h.id;
    ASSERT_TRUE(s.orden().Guardar(kVendedor).guardado());
    const QVariantList row = column(QStringLiteral("select TOTAL_IMPUESTOS || '|' || IMPORTE_NETO from "
                                                   "ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1")
                                        .arg(id));
    EXPECT_EQ(row, QVariantList{QStringLiteral("11.30|143.10")});
}

TEST(Prices, AnOrderWithoutLinesTotalsZero) {
    Station s;
    ASSERT_TRUE(s.orden().Nuevo());
    s.orden().CalculaTotales();
    EXPECT_EQ(s.orden().Total(), 0);
    EXPECT_EQ(s.orden().encabezado().importeNeto.toDouble(), 0);
}

// Walk-in customer: the button query's prices. Anyone else: the ERP's procedures (the
// customer's own price, else the customer's list), whatever the buttons say.
TEST(Prices, WalkInPricesFromTheButtonsOthersFromTheProcedures) {
    struct Case {
        int cliente;
        int articulo;
        double precio, precioImpto;
    };
    const Case cases[] = {
        {kMostrador, kCafe, 100, 116},
        {kMostrador, kPan, 43.10, 50},
        {kPreferente, kCafe, 80, 92.80},
        {kPreferente, kPan, 40, 46.40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << " articulo " << c.articulo);
        Station s({.calculaDscto = false});
        ASSERT_TRUE(s.orden().Nuevo());
        s.orden().AsignarCliente(c.cliente);
        const int line = addLine(s, c.articulo);
        EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_UNITARIO"), c.precio);
        EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_UNITARIO_IMPTO"), c.precioImpto);
    }
}

TEST(Prices, DiscountsOffAndOn) {
    struct Case {
        bool calcula;
        int cliente;
        int articulo;
        double dscto, neto;
    };
    const Case cases[] = {
        {false, kMostrador, kCafe, 0, 116},   {true, kMostrador, kCafe, 10, 104.40},
        {true, kMostrador, kPan, 0, 50},      {false, kPreferente, kCafe, 0, 92.80},
        {true, kPreferente, kCafe, 5, 88.16}, {true, kMostrador, kGalleta, 0, 11.60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "calcula " << c.calcula << " cliente " << c.cliente << " articulo " << c.articulo);
        Station s({.calculaDscto = c.calcula});
        ASSERT_TRUE(s.orden().Nuevo());
        s.orden().AsignarCliente(c.cliente);
        const int line = addLine(s, c.articulo);
        EXPECT_DOUBLE_EQ(stored(s, line, "PCTJE_DSCTO"), c.dscto);
        EXPECT_DOUBLE_EQ(stored(s, line, "PRECIO_TOTAL_NETO"), c.neto);
    }
}

// Re-pricing for a new customer applies its prices, and its discounts only when discounts are
// on (as the quantity commands do), and keeps each line's exact quantity.
TEST(Prices, RepricingForANewCustomer) {
    for (const bool calcula : {true, false}) {
        SCOPED_TRACE(calcula);
        Station s({.calculaDscto = calcula});
        ASSERT_TRUE(s.orden().Nuevo());
        const int cafe = addLine(s, kCafe);
        ASSERT_TRUE(s.orden().Cantidad(2.5));
        const int pan = addLine(s, kPan);
        s.orden().AsignarCliente(kPreferente);
        s.orden().RecalculaPrecioDscto();

        const double d = calcula ? 5 : 0;
        EXPECT_DOUBLE_EQ(stored(s, cafe, "UNIDADES"), 2.5);
        EXPECT_DOUBLE_EQ(stored(s, cafe, "PRECIO_UNITARIO"), 80);
        EXPECT_DOUBLE_EQ(stored(s, cafe, "PRECIO_UNITARIO_IMPTO"), 92.80);
        EXPECT_DOUBLE_EQ(stored(s, cafe, "PCTJE_DSCTO"), d);
        EXPECT_DOUBLE_EQ(stored(s, cafe, "PRECIO_TOTAL_NETO"),
                         calcula ? 220.40 : 232); // (92.80 - 4.64) * 2.5
        EXPECT_DOUBLE_EQ(stored(s, pan, "PRECIO_UNITARIO"), 40);
        EXPECT_DOUBLE_EQ(stored(s, pan, "PRECIO_TOTAL_NETO"), calcula ? 44.08 : 46.40); // 46.40 less 5 %
        EXPECT_EQ(s.orden().actual(), s.orden().numLineas() - 1);
        EXPECT_NEAR(s.orden().Total(), calcula ? 264.48 : 278.40, 1e-9);
        EXPECT_NEAR(s.orden().encabezado().importeNeto.toDouble(), 80 * 2.5 + 40, 1e-9);

        // The next quantity command keeps the discount re-pricing gave.
        ASSERT_TRUE(s.orden().MasUno());
        EXPECT_DOUBLE_EQ(stored(s, pan, "PCTJE_DSCTO"), d);
    }
}

// A line the database refuses in the middle of a re-pricing takes back the lines before it: the
// order keeps its old prices everywhere, the list shows what is stored, and the re-pricing can
// be made once the line is accepted.
TEST(Prices, RepricingIsAllOrNothing) {
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    const int cafe = addLine(s, kCafe);
    const int pan = addLine(s, kPan);
    const int galleta = addLine(s, kGalleta);
    s.orden().setActual(1);
    ASSERT_TRUE(s.orden().Nota(kNotaPrecioFijo));
    const db::Decimal totalAntes = s.orden().importeTotal();
    const struct {
        int linea;
        const char *antes, *despues;
    } lineas[] = {{cafe, "100", "80"}, {pan, "43.1", "40"}, {galleta, "10", nullptr}};

    s.orden().AsignarCliente(kPreferente);
    try {
        s.orden().RecalculaPrecioDscto();
        ADD_FAILURE() << "the refused line did not fail the re-pricing";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Precio rechazado por la prueba")))
            << e.message().toStdString();
    }
    ASSERT_EQ(s.orden().numLineas(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const int id = s.orden().idLinea(row);
        const QString guardado = lineColumn(s, id, QStringLiteral("PRECIO_UNITARIO")).toString();
        for (const auto& l : lineas) {
            if (l.linea == id) {
                EXPECT_EQ(guardado, QLatin1String(l.antes));
            }
        }
        EXPECT_EQ(s.orden().decimal(row, QStringLiteral("PRECIO_UNITARIO")).toShortString(), guardado)
            << "the list shows what is stored";
    }
    EXPECT_EQ(s.orden().importeTotal(), totalAntes);

    s.orden().setActual(1);
    ASSERT_TRUE(s.orden().QuitarNota());
    s.orden().RecalculaPrecioDscto();
    for (const auto& l : lineas) {
        if (l.despues) {
            EXPECT_EQ(lineColumn(s, l.linea, QStringLiteral("PRECIO_UNITARIO")).toString(),
                      QLatin1String(l.despues));
        }
    }
}

TEST(Prices, DiscountTextOfTheInformationPanel) {
    EXPECT_EQ(orders::textoDescuento(dec("116"), dec("10")), QStringLiteral("$ 104.40 Dscto. 10%"));
    EXPECT_EQ(orders::textoDescuento(dec("1160"), dec("12.5")), QStringLiteral("$ 1,015.00 Dscto. 12.5%"));
    EXPECT_EQ(orders::textoDescuento(dec("50"), dec("0")), QStringLiteral("$ 50.00 Dscto. 0%"));
    // In decimal, half away from zero: 0.05 less 10 % is 0.045, shown as 0.05.
    EXPECT_EQ(orders::textoDescuento(dec("0.05"), dec("10")), QStringLiteral("$ 0.05 Dscto. 10%"));
}

// A tap with no order open shows the product; the discount only when discounts are on.
TEST(Prices, InformationPanelWithNoOrderOpen) {
    struct Case {
        bool calcula;
        int articulo;
        bool conDescuento, tachado;
        QString texto;
    };
    const Case cases[] = {
        {true, kCafe, true, true, QStringLiteral("$ 104.40 Dscto. 10%")},
        {true, kPan, true, false, QStringLiteral("$ 50.00 Dscto. 0%")},
        {false, kCafe, false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "calcula " << c.calcula << " articulo " << c.articulo);
        Station s({.calculaDscto = c.calcula});
        s.core->productos().CargarArticulos(kFolderTodo);
        int index = -1;
        for (int i = 0; i < s.core->productos().count(); ++i)
            if (s.core->productos().at(i).articuloId == c.articulo)
                index = i;
        ASSERT_GE(index, 0);
        const orders::ResultadoProducto r = s.core->TocarProducto(index);
        EXPECT_EQ(r.tipo, orders::ResultadoProducto::Tipo::Consulta);
        EXPECT_EQ(s.core->productos().actual(), index);
        ASSERT_EQ(r.descuento.has_value(), c.conDescuento);
        if (r.descuento) {
            EXPECT_EQ(r.descuento->tachado, c.tachado);
            EXPECT_EQ(r.descuento->texto, c.texto);
        }
        EXPECT_EQ(scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt(),
                  scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt());
    }
}

namespace {

// Guards the run against the other ERP shape: its procedures really are declared otherwise,
// so the cases above prove that nothing is bound by position.
TEST(Prices, TheErpDeclaresItsProceduresAsThisRunExpects) {
    const struct {
        const char* procedure;
        const char* standardFirst;
        const char* reorderedFirst;
    } cases[] = {{"GET_PRECIO_ARTCLI_MON", "V_CLIENTE_ID", "V_FECHA_VENTA"},
                 {"PRECIO_CON_IMPTO", "V_PRECIO", "V_OPERACION"},
                 {"CALC_TOTALES_DOCTO_PV", "V_DOCTO_PV_ID", "V_IMPTO_INCLUIDO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        const QString first =
            scalar(QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters where "
                                  "rdb$procedure_name = '%1' and rdb$parameter_type = 0 and "
                                  "rdb$parameter_number = 0")
                       .arg(QLatin1String(c.procedure)))
                .toString();
        EXPECT_EQ(first, QLatin1String(zvtest::erpShapeReordered() ? c.reorderedFirst : c.standardFirst));
    }
}

} // namespace
