/*
 * Checks what one GenerarOV call writes to the ERP tables: the header in DOCTOS_PV, its lines in
 * DOCTOS_PV_DET, the kit-to-component links in SUB_MOVTOS_PV, and the folio stamped back on the
 * working order. Each test makes a register with its own series and counter through the fixture,
 * saves a working order with guardarOrden, and generates it through gen. It then reads the rows
 * back over the separate look connection with the three helpers below, comparing columns with
 * expectColumnas.
 */
#include "documents/DocFixture.h"
#include "documents/Expect.h"
#include "documents/GeneradorOV.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace doctest;

namespace doctest {

// Returns the whole header row as a column map, or an empty map when no document has that id;
// callers assert against the empty map before reading any column.
QVariantMap encabezado(db::Database& d, int doctoPvId) {
    const auto r = rows(d, QStringLiteral("select * from DOCTOS_PV where DOCTO_PV_ID = :ID"),
                        {{QStringLiteral("ID"), doctoPvId}});
    return r.empty() ? QVariantMap() : r.front();
}

// Ordered by line id, so the tests read lines in the order their ids were given; the kit tests
// rely on this to find the components right after their kit.
std::vector<QVariantMap> lineasDocumento(db::Database& d, int doctoPvId) {
    return rows(
        d, QStringLiteral("select * from DOCTOS_PV_DET where DOCTO_PV_ID = :ID order by DOCTO_PV_DET_ID"),
        {{QStringLiteral("ID"), doctoPvId}});
}

// Returns the component line ids linked to a kit line, in ascending order, and an empty list for a
// line that is not a kit. The column read holds each component's DOCTO_PV_DET_ID, which is why the
// kit test compares the two directly.
std::vector<int> componentesDe(db::Database& d, int kitLineId) {
    std::vector<int> out;
    for (const QVariantMap& r :
         rows(d,
              QStringLiteral(
                  "select SUB_MOVTO_PV_ID from SUB_MOVTOS_PV where DOCTO_PV_DET_ID = :K order by 1"),
              {{QStringLiteral("K"), kitLineId}}))
        out.push_back(r.value(QStringLiteral("SUB_MOVTO_PV_ID")).toInt());
    return out;
}

} // namespace doctest

namespace {

using Generation = WithGenerator;

// One coffee line with every optional field set, so that each header and line column the generator
// fills can be checked.
TEST_F(Generation, PlainOrderGivesOneHeaderAndOneLineWithEveryColumn) {
    const int caja = nuevaCaja(QStringLiteral("P"), 12);
    Linea l = lineaCafe();
    // Two coffees at 25 before tax with 10 % off: 2 × 25 × 0.9 = 45 before tax, and 45 × 1.16 =
    // 52.2 with tax. These are the figures the header and line checks below expect.
    l.unidades = 2;
    l.dscto = 10;
    l.total = 52.2;
    l.notas = QStringLiteral("bien caliente");
    // The line's own seller and commission, which the generator must ignore: the line checks
    // expect the order's seller and zero commission.
    l.vendedorLinea = 999999;
    l.comision = 3.5;
    const int orden = guardarOrden({l});

    // Brackets the call so the stored HORA can be checked against the wall clock.
    const QTime before = QTime::currentTime();
    // Mesa 4 is passed as the third argument and comes back as the header's PERSONA.
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(orden, caja, QStringLiteral("Mesa 4")));
    const QTime after = QTime::currentTime();

    // Counter 12 on series P gives P00000012 once justified to nine characters.
    EXPECT_EQ(doc.folio, QStringLiteral("P00000012"));
    const QVariantMap h = encabezado(*look, doc.doctoPvId);
    ASSERT_FALSE(h.isEmpty());
    expectColumnas(h,
                   {{QStringLiteral("DOCTO_PV_ID"), doc.doctoPvId},
                    {QStringLiteral("TIPO_DOCTO"), QStringLiteral("O")},
                    {QStringLiteral("ALMACEN_ID"), cat.almacen},
                    {QStringLiteral("SUCURSAL_ID"), cat.sucursal},
                    {QStringLiteral("CAJA_ID"), caja},
                    {QStringLiteral("CAJERO_ID"), cat.cajero},
                    {QStringLiteral("VENDEDOR_ID"), cat.vendedor},
                    {QStringLiteral("CLIENTE_ID"), cat.cliente},
                    {QStringLiteral("MONEDA_ID"), cat.moneda},
                    {QStringLiteral("PERSONA"), QStringLiteral("Mesa 4")},
                    {QStringLiteral("FOLIO"), QStringLiteral("P00000012")},
                    {QStringLiteral("FECHA"), QDate::currentDate()},
                    {QStringLiteral("APLICADO"), QStringLiteral("S")},
                    {QStringLiteral("TIPO_DSCTO"), QStringLiteral("P")},
                    {QStringLiteral("DSCTO_IMPORTE"), 0},
                    {QStringLiteral("DSCTO_PCTJE"), 0},
                    {QStringLiteral("ESTATUS"), QStringLiteral("P")},
                    // 52.20 with 16 % tax included, as the ERP's totals procedure splits it
                    {QStringLiteral("IMPORTE_NETO"), 45.0},
                    {QStringLiteral("TOTAL_IMPUESTOS"), 7.2},
                    {QStringLiteral("IMPUESTO_INCLUIDO"), QStringLiteral("S")},
                    {QStringLiteral("TOTAL_FPGC"), 0},
                    {QStringLiteral("IMPORTE_DONATIVO"), 0},
                    {QStringLiteral("TICKET_EMITIDO"), QStringLiteral("N")},
                    {QStringLiteral("TIPO_CAMBIO"), 1},
                    {QStringLiteral("SISTEMA_ORIGEN"), QStringLiteral("PV")},
                    {QStringLiteral("CARGAR_SUN"), QStringLiteral("S")},
                    {QStringLiteral("CFDI_CERTIFICADO"), QStringLiteral("N")},
                    {QStringLiteral("ES_FAC_GLOBAL"), QStringLiteral("N")},
                    // sent as NULL; the ERP's trigger stamps who made it
                    {QStringLiteral("USUARIO_CREADOR"), zvtest::kUserAll}},
                   QStringLiteral("header"));
    // Columns the generator leaves unset; each must read back as NULL.
    Columnas nulls;
    for (const char* c : {"ALMACEN_ID_FAC_GLOBAL",
                          "CLAVE_CLIENTE",
                          "CLAVE_CLIENTE_FAC",
                          "CLIENTE_FAC_ID",
                          "CONTABILIZADO",
                          "DESCRIPCION",
                          "DIR_CLI_ID",
                          "EMAIL_ENVIO",
                          "ENVIADO",
                          "ES_CFD",
                          "FECHA_FIN_FAC_GLOBAL",
                          "FECHA_HORA_CANCELACION",
                          "FECHA_HORA_ENVIO",
                          "FECHA_INI_FAC_GLOBAL",
                          "FORMA_EMITIDA",
                          "FORMA_GLOBAL_EMITIDA",
                          "IMPUESTO_SUSTITUIDO_ID",
                          "IMPUESTO_SUSTITUTO_ID",
                          "INCL_FACTURADOS_FAC_GLOBAL",
                          "MODALIDAD_FACTURACION",
                          "REFER_RETING",
                          "TIPO_GEN_FAC",
                          "UNID_COMPROM",
                          "USUARIO_AUT_CANCELACION",
                          "USUARIO_AUT_CREACION",
                          "USUARIO_AUT_MODIF",
                          "USUARIO_CANCELACION"})
        nulls.push_back({QString::fromLatin1(c), QVariant()});
    expectColumnas(h, nulls, QStringLiteral("header"));
    const QTime hora = h.value(QStringLiteral("HORA")).toTime();
    // If the clock wraps past midnight during the call, before is later than after and the range
    // check would mean nothing, so it is skipped. One millisecond of slack is allowed before the
    // start.
    if (before <= after) { // not across midnight
        EXPECT_GE(before.msecsTo(hora), -1) << hora.toString().toStdString();
        EXPECT_GE(hora.msecsTo(after), 0) << hora.toString().toStdString();
    }

    const auto lines = lineasDocumento(*look, doc.doctoPvId);
    // A plain article makes exactly one line.
    ASSERT_EQ(lines.size(), 1u);
    // The line takes its own id, not the header's.
    EXPECT_NE(lines[0].value(QStringLiteral("DOCTO_PV_DET_ID")).toInt(), doc.doctoPvId);
    expectColumnas(lines[0],
                   {{QStringLiteral("DOCTO_PV_ID"), doc.doctoPvId},
                    {QStringLiteral("ARTICULO_ID"), cat.cafe},
                    {QStringLiteral("CLAVE_ARTICULO"), QStringLiteral("DOC-CAFE")},
                    {QStringLiteral("UNIDADES"), 2},
                    {QStringLiteral("PRECIO_UNITARIO"), 25},
                    {QStringLiteral("PRECIO_UNITARIO_IMPTO"), 29},
                    {QStringLiteral("PRECIO_TOTAL_NETO"), 52.2},
                    {QStringLiteral("PCTJE_DSCTO"), 10},
                    {QStringLiteral("ROL"), QStringLiteral("N")},
                    {QStringLiteral("NOTAS"), QStringLiteral("bien caliente")},
                    // the order's seller and no commission, whatever the working line says
                    {QStringLiteral("VENDEDOR_ID"), cat.vendedor},
                    {QStringLiteral("PCTJE_COMIS"), 0},
                    // -1 asks the ERP for the next position
                    {QStringLiteral("POSICION"), 1},
                    {QStringLiteral("UNIDADES_DEV"), 0},
                    {QStringLiteral("IMPUESTO_POR_UNIDAD"), 0},
                    {QStringLiteral("ES_TRAN_ELECT"), QStringLiteral("N")},
                    {QStringLiteral("PRECIO_MODIFICADO"), QStringLiteral("N")},
                    {QStringLiteral("ESTATUS_TRAN_ELECT"), QVariant()},
                    {QStringLiteral("TIPO_CONTAB_UNID"), QVariant()}},
                   QStringLiteral("line"));
    // A plain article gets no component links.
    EXPECT_TRUE(componentesDe(*look, lines[0].value(QStringLiteral("DOCTO_PV_DET_ID")).toInt()).empty());
}

TEST_F(Generation, KitLineIsFollowedByItsLinkedComponents) {
    const int caja = nuevaCaja(QStringLiteral("K"), 1);
    const int orden = guardarOrden({lineaCombo(), lineaCafe()});
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(orden, caja));

    const auto lines = lineasDocumento(*look, doc.doctoPvId);
    // The combo with its three exchange rows plus one coffee gives the kit, three components and
    // the coffee.
    ASSERT_EQ(lines.size(), 5u);
    std::vector<QString> roles;
    for (const auto& l : lines)
        roles.push_back(l.value(QStringLiteral("ROL")).toString());
    // J marks the kit, C each component and N the plain line.
    EXPECT_EQ(roles, (std::vector<QString>{QStringLiteral("J"), QStringLiteral("C"), QStringLiteral("C"),
                                           QStringLiteral("C"), QStringLiteral("N")}));
    // The kit is one unit at 100 before tax and 116 with it, and it takes the order's seller and
    // position 1.
    const QVariantMap& kit = lines[0];
    expectColumnas(kit,
                   {{QStringLiteral("ARTICULO_ID"), cat.combo},
                    {QStringLiteral("CLAVE_ARTICULO"), QStringLiteral("DOC-COMBO")},
                    {QStringLiteral("UNIDADES"), 1},
                    {QStringLiteral("PRECIO_UNITARIO"), 100},
                    {QStringLiteral("PRECIO_UNITARIO_IMPTO"), 116},
                    {QStringLiteral("PRECIO_TOTAL_NETO"), 116},
                    {QStringLiteral("VENDEDOR_ID"), cat.vendedor},
                    {QStringLiteral("POSICION"), 1}},
                   QStringLiteral("kit"));

    // Exchange rows come in no particular order: match component lines by article.
    struct Want {
        QVariant clave;
        double unidades;
        QVariant nota;
    };
    // Keyed by the article each component line carries; only the third entry expects a note on its
    // line.
    std::map<int, Want> want{{cat.compA, {QStringLiteral("DOC-HUEVO"), 1, QVariant()}},
                             {cat.compB, {QStringLiteral("DOC-AMER"), 1, QVariant()}},
                             {cat.sustX, {QStringLiteral("DOC-TE"), 1, QString::fromUtf8("sin azúcar")}}};
    std::vector<int> componentIds;
    for (size_t i = 1; i <= 3; ++i) {
        const QVariantMap& c = lines[i];
        const int art = c.value(QStringLiteral("ARTICULO_ID")).toInt();
        ASSERT_TRUE(want.count(art)) << art;
        const Want& w = want.at(art);
        // Components are priced at zero, have no seller and sit at position 0, so only the kit
        // line carries the amount.
        expectColumnas(c,
                       {{QStringLiteral("DOCTO_PV_ID"), doc.doctoPvId},
                        {QStringLiteral("CLAVE_ARTICULO"), w.clave},
                        {QStringLiteral("UNIDADES"), w.unidades},
                        {QStringLiteral("NOTAS"), w.nota},
                        {QStringLiteral("PRECIO_UNITARIO"), 0},
                        {QStringLiteral("PRECIO_UNITARIO_IMPTO"), 0},
                        {QStringLiteral("PRECIO_TOTAL_NETO"), 0},
                        {QStringLiteral("PCTJE_DSCTO"), 0},
                        {QStringLiteral("ROL"), QStringLiteral("C")},
                        {QStringLiteral("VENDEDOR_ID"), QVariant()},
                        {QStringLiteral("POSICION"), 0},
                        {QStringLiteral("UNIDADES_DEV"), 0},
                        {QStringLiteral("IMPUESTO_POR_UNIDAD"), 0},
                        {QStringLiteral("PCTJE_COMIS"), 0},
                        {QStringLiteral("ES_TRAN_ELECT"), QStringLiteral("N")},
                        {QStringLiteral("PRECIO_MODIFICADO"), QStringLiteral("N")},
                        {QStringLiteral("ESTATUS_TRAN_ELECT"), QVariant()},
                        {QStringLiteral("TIPO_CONTAB_UNID"), QVariant()}},
                       QStringLiteral("component %1").arg(art));
        want.erase(art);
        componentIds.push_back(c.value(QStringLiteral("DOCTO_PV_DET_ID")).toInt());
    }
    // Sorted so the list matches componentesDe, which returns the ids in ascending order.
    std::sort(componentIds.begin(), componentIds.end());
    EXPECT_EQ(componentesDe(*look, kit.value(QStringLiteral("DOCTO_PV_DET_ID")).toInt()), componentIds);
    // The coffee is the order's second shown line, so it gets position 2; the components' zero
    // positions are not counted.
    EXPECT_EQ(lines[4].value(QStringLiteral("POSICION")).toInt(), 2);
    EXPECT_TRUE(componentesDe(*look, lines[4].value(QStringLiteral("DOCTO_PV_DET_ID")).toInt()).empty());

    // Components carry no amount: the totals are those of the kit and the coffee.
    const QVariantMap h = encabezado(*look, doc.doctoPvId);
    // 145 is the kit's 116 plus one coffee at 29 with tax; the components add nothing.
    EXPECT_NEAR(h.value(QStringLiteral("IMPORTE_NETO")).toDouble() +
                    h.value(QStringLiteral("TOTAL_IMPUESTOS")).toDouble(),
                145.0, 1e-6);
}

TEST_F(Generation, ComponentWithoutKeyGetsNullKey) {
    const int caja = nuevaCaja(QStringLiteral("S"), 1);
    Linea k = lineaCombo();
    // Two exchange rows. The checks expect the second one's component line to carry article
    // sustSinClave and 2 units.
    k.intercambios = {{cat.compA, cat.compA, 1, {}}, {cat.compB, cat.sustSinClave, 2, {}}};
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(guardarOrden({k}), caja));
    const auto lines = lineasDocumento(*look, doc.doctoPvId);
    ASSERT_EQ(lines.size(), 3u);
    // Exchange rows come back in no fixed order, so each component is identified by its article.
    for (size_t i = 1; i < 3; ++i) {
        const bool sinClave = lines[i].value(QStringLiteral("ARTICULO_ID")).toInt() == cat.sustSinClave;
        expectColumnas(lines[i],
                       {{QStringLiteral("CLAVE_ARTICULO"),
                         sinClave ? QVariant() : QVariant(QStringLiteral("DOC-HUEVO"))},
                        {QStringLiteral("UNIDADES"), sinClave ? 2 : 1}},
                       QStringLiteral("component"));
    }
}

TEST_F(Generation, KitWithoutExchangeRowsGetsNoComponents) {
    const int caja = nuevaCaja(QStringLiteral("E"), 1);
    Linea k = lineaCombo();
    // With no exchange rows, the kit line is written alone and still keeps its kit role.
    k.intercambios.clear();
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(guardarOrden({k}), caja));
    const auto lines = lineasDocumento(*look, doc.doctoPvId);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(QStringLiteral("ROL")).toString(), QStringLiteral("J"));
}

TEST_F(Generation, LinesFollowTheOrderScreensPositions) {
    const int caja = nuevaCaja(QStringLiteral("O"), 1);
    Linea pan = lineaCafe(), cafe = lineaCafe(), combo = lineaCombo();
    pan.articulo = cat.pan;
    pan.clave = QStringLiteral("DOC-PAN");
    // Screen positions 3, 1 and 2 go to the bread, the coffee and the combo. They are saved as
    // bread, combo, coffee, so the document must follow position, not save order.
    pan.posicion = 3;
    cafe.posicion = 1;
    combo.posicion = 2;
    // Written in another order than shown.
    const documents::DocumentoGenerado doc = gen->GenerarOV(datos(guardarOrden({pan, combo, cafe}), caja));
    std::vector<int> articles, positions;
    for (const auto& l : lineasDocumento(*look, doc.doctoPvId)) {
        // Components carry position 0, so they are left out of the position check.
        if (l.value(QStringLiteral("ROL")).toString() == QStringLiteral("C"))
            continue;
        articles.push_back(l.value(QStringLiteral("ARTICULO_ID")).toInt());
        positions.push_back(l.value(QStringLiteral("POSICION")).toInt());
    }
    EXPECT_EQ(articles, (std::vector<int>{cat.cafe, cat.combo, cat.pan}));
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    // The kit's components sit right after it.
    const auto lines = lineasDocumento(*look, doc.doctoPvId);
    // Coffee, combo, three components and bread make six lines, with the components at indices 2
    // to 4.
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 2; i <= 4; ++i)
        EXPECT_EQ(lines[i].value(QStringLiteral("ROL")).toString(), QStringLiteral("C"));
}

TEST_F(Generation, ConsecutiveSavesTakeConsecutiveFolios) {
    const int caja = nuevaCaja(QStringLiteral("T"), 8);
    // Counter 8 gives T00000008 and moves to 9 once the first save commits; the second save takes
    // 9 and leaves the counter at 10.
    const auto a = gen->GenerarOV(datos(guardarOrden({lineaCafe()}), caja));
    EXPECT_EQ(consecutivo(caja), 9);
    const auto b = gen->GenerarOV(datos(guardarOrden({lineaCombo()}), caja));
    EXPECT_EQ(a.folio, QStringLiteral("T00000008"));
    EXPECT_EQ(b.folio, QStringLiteral("T00000009"));
    // The header's stored FOLIO matches the folio the call returned.
    EXPECT_EQ(encabezado(*look, b.doctoPvId).value(QStringLiteral("FOLIO")).toString(), b.folio);
    EXPECT_EQ(consecutivo(caja), 10);
}

TEST_F(Generation, WorkingOrderIsStampedAndKeepsItsLines) {
    const int caja = nuevaCaja(QStringLiteral("W"), 30);
    const int orden = guardarOrden({lineaCombo(), lineaCafe()});
    const auto doc = gen->GenerarOV(datos(orden, caja));
    const auto o = rows(*look, QStringLiteral("select * from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = :ID"),
                        {{QStringLiteral("ID"), orden}});
    ASSERT_EQ(o.size(), 1u);
    // The folio is stamped on the working order, while its customer and seller stay as they were
    // saved.
    expectColumnas(o[0],
                   {{QStringLiteral("FOLIO"), QStringLiteral("W00000030")},
                    {QStringLiteral("CLIENTE_ID"), cat.cliente},
                    {QStringLiteral("VENDEDOR_ID"), cat.vendedor}},
                   QStringLiteral("working order"));
    EXPECT_EQ(doc.folio, QStringLiteral("W00000030"));
    // Its two lines remain after the save; generating the document does not remove them.
    EXPECT_EQ(
        scalar(*look,
               QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = :ID"),
               {{QStringLiteral("ID"), orden}})
            .toInt(),
        2);
    // The combo's three exchange rows remain linked to the order's lines.
    EXPECT_EQ(scalar(*look,
                     QStringLiteral(
                         "select count(*) from ZORVAN_OVT_TEMP_DET_INTERCABIOS i join ZORVAN_OVT_TEMP_DET d "
                         "on d.ZORVAN_OVT_TEMP_DET_ID = i.ZORVAN_OVT_TEMP_DET_ID where "
                         "d.ZORVAN_OVT_TEMP_ID = :ID"),
                     {{QStringLiteral("ID"), orden}})
                  .toInt(),
              3);
}

} // namespace
