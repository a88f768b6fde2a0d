// The working order: opening, numbering, saving, cancelling, other stations, kit hook.
#include "orders/OrdersFixture.h"

#include <vector>

using namespace ordtest;

namespace {

// Each call reloads the product list from kFolderTodo and then returns the first row whose article
// id matches, so a caller that reuses a product across later calls keeps its own copy, as the
// numbering test does with cafe. An article missing from that folder throws rather than returning
// a bad row.
const orders::Producto& button(Station& s, int articulo) {
    s.core->productos().CargarArticulos(kFolderTodo);
    for (const orders::Producto& p : s.core->productos().filas())
        if (p.articuloId == articulo)
            return p;
    throw std::runtime_error("no button");
}

// Uses the scalar overload without a station, unlike the scalar(s, …) queries that read through
// one station, so the tests use it for what has been stored for everyone rather than what the
// station's own open transaction sees.
int committedLines(int orderId) {
    return scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(orderId))
        .toInt();
}
int committedHeaders(int orderId) {
    return scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(orderId))
        .toInt();
}

// POSICION values in list order, not sorted, so a caller that needs a fixed order after deletions
// sorts them itself.
QList<int> positions(Station& s) {
    QList<int> out;
    for (int i = 0; i < s.orden().numLineas(); ++i)
        out << s.orden().valor(i, QStringLiteral("POSICION")).toInt();
    return out;
}

} // namespace

TEST(Order, NuevoDrawsTheHeaderIdAndWritesNothing) {
    Station s;
    // Counted first so the later check measures only what Nuevo adds, whatever rows the fixture
    // already holds.
    const int linesBefore = scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt();
    ASSERT_TRUE(s.orden().Nuevo());
    const orders::Encabezado& h = s.orden().encabezado();
    EXPECT_GT(h.id, 0);
    EXPECT_EQ(h.terminalId, kTerminal);
    EXPECT_TRUE(h.clienteId.isNull());
    EXPECT_TRUE(h.importeNeto.isZero());
    EXPECT_EQ(s.orden().nombreCliente(), kNombreMostrador);
    // Nuevo only draws the id; neither a header nor any line is written, not even inside the
    // station's own transaction.
    EXPECT_EQ(
        scalar(s,
               QStringLiteral("select count(*) from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1").arg(h.id))
            .toInt(),
        0);
    EXPECT_EQ(scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt(), linesBefore);
    const int id = h.id;
    EXPECT_FALSE(s.orden().Nuevo()); // an open order stays as it is
    // The refused second call must not draw a fresh id either.
    EXPECT_EQ(s.orden().encabezado().id, id);
}

TEST(Order, LinesAreNumberedByCountNeverMerged) {
    // Every order test that checks amounts or line layout picks calculaDscto explicitly.
    Station s({.calculaDscto = false});
    ASSERT_TRUE(s.orden().Nuevo());
    const orders::Producto cafe = button(s, kCafe);
    // The same product added twice gives two lines of 1 unit each, positions 1 and 2, rather than
    // one line of 2.
    ASSERT_TRUE(s.orden().AgregarPartida(cafe));
    ASSERT_TRUE(s.orden().AgregarPartida(cafe));
    EXPECT_EQ(positions(s), (QList<int>{1, 2}));
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(s.orden().valor(i, QStringLiteral("UNIDADES")).toDouble(), 1);
    EXPECT_EQ(s.orden().actual(), 1); // the cursor on the new, last line
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    // After a delete the count gives a position a remaining line already has.
    s.orden().setActual(0);
    ASSERT_TRUE(s.orden().EliminarPartida());
    ASSERT_TRUE(s.orden().AgregarPartida(cafe));
    QList<int> p = positions(s);
    // Sorted because the list order of the lines after a delete and an add is not what this test
    // checks.
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, (QList<int>{2, 3, 3}));

    // The next order on the same station starts again at 1.
    ASSERT_TRUE(s.orden().Guardar(kVendedor).guardado());
    s.orden().Reiniciar();
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    EXPECT_EQ(positions(s), QList<int>{1});
}

// The new line is the current one, found by its id: after deletions it may share its POSICION
// with an older line, or sort before one.
TEST(Order, TheNewLineIsCurrentWhereverItSorts) {
    // Trace: three lines at positions 1, 2, 3. One deletion leaves 2, 3, and the new line gets
    // count + 1 = 3, equal to an older one; two deletions leave only 3, and the new line gets 2,
    // sorting ahead of it.
    const struct {
        const char* name;
        int deletions; // of the first line, before the new one is added
    } cases[] = {{"same position as an older line", 1}, {"before an older line", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Station s({.calculaDscto = false});
        ASSERT_TRUE(s.orden().Nuevo());
        for (const int a : {kCafe, kGalleta, kPan})
            ASSERT_TRUE(s.orden().AgregarPartida(button(s, a)));
        for (int i = 0; i < c.deletions; ++i) {
            s.orden().setActual(0);
            ASSERT_TRUE(s.orden().EliminarPartida());
        }
        // Line ids from before the add, so the new line is recognised as the one whose id is not
        // among them, since its position alone cannot tell.
        QList<int> antes;
        for (int i = 0; i < s.orden().numLineas(); ++i)
            antes << s.orden().idLinea(i);
        ASSERT_TRUE(s.orden().AgregarPartida(button(s, kDoble)));
        // Guards the index used by the two checks below.
        ASSERT_GE(s.orden().actual(), 0);
        EXPECT_FALSE(antes.contains(s.orden().idLinea(s.orden().actual())));
        EXPECT_EQ(s.orden().valor(s.orden().actual(), QStringLiteral("ARTICULO_ID")).toInt(), kDoble);
    }
}

TEST(Order, ALineCarriesWhatTheProductSays) {
    Station s({.calculaDscto = false});
    ASSERT_TRUE(s.orden().Nuevo());
    // kPaquete is the kit product here and kPan a plain one, so ROL and TJUEGO must differ between
    // the two lines.
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPaquete)));
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    const int kit = s.orden().idLinea(0);
    // lineColumn reads the stored row by line id, so these checks cover what was written, while
    // valor reads the list the station shows.
    EXPECT_EQ(lineColumn(s, kit, QStringLiteral("ROL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(lineColumn(s, s.orden().idLinea(1), QStringLiteral("ROL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(lineColumn(s, kit, QStringLiteral("ZORVAN_OVT_TEMP_ID")).toInt(), s.orden().encabezado().id);
    EXPECT_EQ(lineColumn(s, kit, QStringLiteral("ARTICULO_ID")).toInt(), kPaquete);
    EXPECT_DOUBLE_EQ(lineColumn(s, kit, QStringLiteral("PCTJE_COMIS")).toDouble(), 0);
    EXPECT_TRUE(lineColumn(s, kit, QStringLiteral("NOTAS")).isNull());
    EXPECT_TRUE(lineColumn(s, kit, QStringLiteral("VENDEDOR_ID")).isNull());
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("TJUEGO")).toString(), QStringLiteral("*"));
    EXPECT_EQ(s.orden().valor(1, QStringLiteral("TJUEGO")).toString(), QString());
    // Ids come from the module's one generator, lines after their header.
    EXPECT_GT(kit, s.orden().encabezado().id);
}

TEST(Order, NothingIsAddedWithoutAnOpenOrder) {
    // No Nuevo was called, so there is no open order and AgregarPartida must refuse and add
    // nothing.
    Station s;
    EXPECT_FALSE(s.orden().AgregarPartida(button(s, kCafe)));
    EXPECT_EQ(s.orden().numLineas(), 0);
}

// The seller check comes first, then the lines; both leave the order as it was.
TEST(Order, GuardarChecks) {
    // One row per attempt: the seller value passed to Guardar, whether an order is opened, whether
    // a line is added, and the notice expected back.
    struct Case {
        QVariant vendedor;
        bool abrir;
        bool linea;
        QString msj;
        messages::MessageIcon icon;
    };
    const QString vend = QStringLiteral("Seleccione el vendedor.");
    const QString art = QStringLiteral("Agregue un artículo.");
    // A null, zero, negative or non-numeric seller is refused with the seller notice even with no
    // order open, which shows the seller check runs first; a valid seller then gets the article
    // notice when there is no order or no line.
    const Case cases[] = {
        {QVariant(), false, false, vend, messages::MessageIcon::Information},
        {QVariant(), true, true, vend, messages::MessageIcon::Information},
        {QVariant(0), true, true, vend, messages::MessageIcon::Information},
        {QVariant(-3), true, true, vend, messages::MessageIcon::Information},
        {QVariant(QStringLiteral("x")), true, true, vend, messages::MessageIcon::Information},
        {QVariant(kVendedor), false, false, art, messages::MessageIcon::Warning},
        {QVariant(kVendedor), true, false, art, messages::MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vendedor.toString().toStdString() << " " << c.abrir << c.linea);
        Station s;
        if (c.abrir) {
            ASSERT_TRUE(s.orden().Nuevo());
        }
        if (c.linea) {
            ASSERT_TRUE(s.orden().AgregarPartida(button(s, kCafe)));
        }
        // Read in every case, but only compared against stored headers when an order was opened.
        const int id = s.orden().encabezado().id;
        const orders::ResultadoGuardar r = s.orden().Guardar(c.vendedor);
        EXPECT_FALSE(r.guardado());
        EXPECT_EQ(r.aviso.msj, c.msj);
        EXPECT_EQ(r.aviso.captionSi, QStringLiteral("Aceptar"));
        EXPECT_EQ(r.aviso.icon, c.icon);
        EXPECT_EQ(s.orden().abierta(), c.abrir);
        // A refused save leaves the station's main transaction running, neither committed nor
        // rolled back.
        EXPECT_TRUE(s.trans->active());
        EXPECT_EQ(s.orden().numLineas(), c.linea ? 1 : 0);
        // Without an open order no id was drawn, so there is no header to look for.
        if (c.abrir) {
            EXPECT_EQ(committedHeaders(id), 0);
        }
    }
}

TEST(Order, GuardarWritesTheHeaderAndCommitsEverything) {
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kCafe)));
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    ASSERT_TRUE(s.orden().Nota(QStringLiteral("Sin azúcar")));
    const int id = s.orden().encabezado().id;
    // The seller is passed as a numeric string here, which Guardar accepts, while the string "x"
    // in GuardarChecks is refused.
    const orders::ResultadoGuardar r = s.orden().Guardar(QVariant(QString::number(kVendedor)));
    ASSERT_TRUE(r.guardado()) << r.aviso.msj.toStdString();
    EXPECT_EQ(r.IdOVTemp, id);
    EXPECT_FALSE(s.orden().abierta());
    EXPECT_FALSE(s.trans->active()); // until the reset after the document

    // The header columns are joined into one string so a single comparison covers them all, with
    // coalesce turning the null customer and folio into the text null.
    EXPECT_EQ(
        column(QStringLiteral("select ZORVAN_OVT_TERMINAL_ID || '|' || VENDEDOR_ID || '|' || "
                              "coalesce(CLIENTE_ID, 'null') || '|' || coalesce(FOLIO, 'null') || '|' || "
                              "IMPORTE_NETO || '|' || TOTAL_IMPUESTOS from ZORVAN_OVT_TEMP where "
                              "ZORVAN_OVT_TEMP_ID = %1")
                   .arg(id)),
        QVariantList{QStringLiteral("77|900401|null|null|143.10|11.30")});
    // Both lines are now committed under the header's id, and the note set with Nota is stored on
    // exactly one of them.
    EXPECT_EQ(committedLines(id), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1 and "
                              "NOTAS = 'Sin azúcar'")
                   .arg(id))
            .toInt(),
        1);

    // The reset: a new main transaction and the walk-in customer again.
    s.orden().AsignarCliente(kPreferente);
    // Reiniciar runs after the customer is set, so the checks below show it brings back the
    // walk-in customer and an empty order with id 0.
    s.orden().Reiniciar();
    EXPECT_TRUE(s.trans->active());
    EXPECT_EQ(s.est().cliente, kMostrador);
    EXPECT_EQ(s.orden().numLineas(), 0);
    EXPECT_EQ(s.orden().encabezado().id, 0);
}

TEST(Order, AnAssignedCustomerIsSavedOnTheHeader) {
    Station s({.calculaDscto = false});
    ASSERT_TRUE(s.orden().Nuevo());
    // The customer is assigned before any line is added and still ends up on the saved header.
    s.orden().AsignarCliente(kPreferente);
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    const int id = s.orden().encabezado().id;
    ASSERT_TRUE(s.orden().Guardar(kVendedor).guardado());
    EXPECT_EQ(
        scalar(QStringLiteral("select CLIENTE_ID from ZORVAN_OVT_TEMP where ZORVAN_OVT_TEMP_ID = %1").arg(id))
            .toInt(),
        kPreferente);
}

TEST(Order, CancelarUndoesEveryLineAndNeverReusesTheId) {
    Station s({.calculaDscto = true});
    ASSERT_TRUE(s.orden().Nuevo());
    const int first = s.orden().encabezado().id;
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kCafe)));
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kGalleta)));
    ASSERT_TRUE(s.orden().MasUno());
    ASSERT_TRUE(s.orden().Nota(QStringLiteral("para llevar")));
    // The header id and both line ids drawn for the first order, so the next order's id can be
    // shown to be above all of them.
    std::vector<int> drawn = {first, s.orden().idLinea(0), s.orden().idLinea(1)};
    s.orden().AsignarCliente(kPreferente);
    // Before cancelling, the station's own transaction already holds both lines: lines are written
    // as they are added, uncommitted.
    ASSERT_EQ(
        scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(first))
            .toInt(),
        2);

    // Cancelar closes the order, starts the main transaction again, and returns the customer to
    // the walk-in one; the lines are gone both inside the station's view and in committed data.
    s.orden().Cancelar();
    EXPECT_FALSE(s.orden().abierta());
    EXPECT_TRUE(s.trans->active());
    EXPECT_EQ(s.est().cliente, kMostrador);
    EXPECT_EQ(s.orden().numLineas(), 0);
    EXPECT_EQ(
        scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(first))
            .toInt(),
        0);
    EXPECT_EQ(committedLines(first), 0);
    EXPECT_EQ(committedHeaders(first), 0);

    // The ids drawn for the cancelled order are not given back, so the new header's id is greater
    // than each of them.
    ASSERT_TRUE(s.orden().Nuevo());
    const int second = s.orden().encabezado().id;
    for (const int old : drawn)
        EXPECT_GT(second, old);
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    ASSERT_TRUE(s.orden().Guardar(kVendedor).guardado());
    EXPECT_EQ(committedHeaders(second), 1);
    EXPECT_EQ(committedHeaders(first), 0);
}

TEST(Order, CancelarWithNoOrderOpenResets) {
    Station s;
    // Even with nothing open, Cancelar still resets the customer and leaves a running transaction.
    s.orden().AsignarCliente(kPreferente);
    s.orden().Cancelar();
    EXPECT_TRUE(s.trans->active());
    EXPECT_EQ(s.est().cliente, kMostrador);
    EXPECT_FALSE(s.orden().abierta());
}

TEST(Order, AnotherStationSeesTheLinesOnlyOnceSaved) {
    Station a({.calculaDscto = false});
    Station b({.calculaDscto = false});
    ASSERT_TRUE(a.orden().Nuevo());
    ASSERT_TRUE(a.orden().AgregarPartida(button(a, kCafe)));
    ASSERT_TRUE(a.orden().AgregarPartida(button(a, kPan)));
    const int id = a.orden().encabezado().id;
    // Committing and restarting b's transaction before each read lets that read see whatever a has
    // committed since b's last one.
    auto seenByB = [&] {
        b.trans->commit();
        b.trans->start();
        return scalar(b,
                      QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                          .arg(id))
            .toInt();
    };
    // a's lines exist only in a's uncommitted transaction at this point.
    EXPECT_EQ(seenByB(), 0);
    // B works on an order of its own meanwhile; ids never collide.
    ASSERT_TRUE(b.orden().Nuevo());
    EXPECT_NE(b.orden().encabezado().id, id);
    b.orden().Cancelar();

    ASSERT_TRUE(a.orden().Guardar(kVendedor).guardado());
    EXPECT_EQ(seenByB(), 2);
}

// The kit hook runs for a new kit line with its id before the line is stored; what it
// throws abandons the line.
TEST(Order, KitLinesCallTheExchangeHookFirst) {
    Station s({.calculaDscto = false});
    // Each call records the hook's arguments plus how many stored rows had that line id at the
    // moment of the call, so 0 shows the hook ran before the line was stored.
    struct Call {
        int detalle, articulo;
        double unidades;
        bool boton;
        int storedRows;
    };
    std::vector<Call> calls;
    s.orden().setValidarIntercambio([&](int detalle, int articulo, double unidades, bool boton) {
        const int rows =
            scalar(s, QStringLiteral(
                          "select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_DET_ID = %1")
                          .arg(detalle))
                .toInt();
        calls.push_back({detalle, articulo, unidades, boton, rows});
    });
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPan)));
    // A plain article line never reaches the hook.
    EXPECT_TRUE(calls.empty()); // not for a plain article
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPaquete)));
    ASSERT_EQ(calls.size(), 1u);
    const int kit = s.orden().idLinea(1);
    EXPECT_EQ(calls[0].detalle, kit);
    EXPECT_EQ(calls[0].articulo, kPaquete);
    EXPECT_EQ(calls[0].unidades, 1);
    EXPECT_FALSE(calls[0].boton);
    EXPECT_EQ(calls[0].storedRows, 0);

    // Quantity changes of the kit line: before the line is stored, with the new units.
    ASSERT_TRUE(s.orden().MasUno());
    // Units follow the change: MasUno takes 1 to 2, Cantidad sets 4, MenosUno takes 4 to 3; of
    // these calls only the MenosUno one passes boton as true.
    ASSERT_TRUE(s.orden().Cantidad(4));
    ASSERT_TRUE(s.orden().MenosUno());
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].unidades, 2);
    EXPECT_FALSE(calls[1].boton);
    EXPECT_EQ(calls[2].unidades, 4);
    EXPECT_FALSE(calls[2].boton);
    EXPECT_EQ(calls[3].unidades, 3);
    EXPECT_TRUE(calls[3].boton);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].detalle, kit);

    // A hook that throws lets the exception out of AgregarPartida, and the kit line is neither
    // listed nor stored: both counts stay at 2.
    s.orden().setValidarIntercambio([](int, int, double, bool) { throw std::runtime_error("intercambio"); });
    EXPECT_THROW(s.orden().AgregarPartida(button(s, kPaquete)), std::runtime_error);
    EXPECT_EQ(s.orden().numLineas(), 2);
    EXPECT_EQ(
        scalar(s, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                      .arg(s.orden().encabezado().id))
            .toInt(),
        2);
}

// A kit line whose change cannot be undone (its savepoint is gone when the exchange step fails)
// says so, after the error that stopped it: a half-made change is never passed over in silence.
TEST(Order, AnUndoThatFailsIsReported) {
    Station s({.calculaDscto = false});
    ASSERT_TRUE(s.orden().Nuevo());
    ASSERT_TRUE(s.orden().AgregarPartida(button(s, kPaquete)));
    // commitRetaining ends the savepoint the command would roll back to, so the throw below leaves
    // a change that cannot be undone.
    s.orden().setValidarIntercambio([&s](int, int, double, bool) {
        s.trans->commitRetaining(); // ends every savepoint of the transaction
        throw db::Error(QStringLiteral("el intercambio falló"));
    });
    // MasUno must throw; the message keeps the hook's text first and then adds the undo failure.
    try {
        s.orden().MasUno();
        ADD_FAILURE() << "the failed exchange step did not stop the command";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("el intercambio falló")))
            << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("no se pudo deshacer"))) << e.message().toStdString();
    }
    // The list shows the line as stored.
    ASSERT_EQ(s.orden().numLineas(), 1);
    EXPECT_EQ(s.orden().valor(0, QStringLiteral("UNIDADES")).toString(),
              lineColumn(s, s.orden().idLinea(0), QStringLiteral("UNIDADES")).toString());
}

TEST(Order, TheIdleScreenListsAfterASave) {
    Station s;
    // The pan folder is loaded first, so the count of 8 below can only come from RecargarListas
    // switching back to the first folder, kFolderTodo.
    s.core->productos().CargarArticulos(kFolderPan);
    s.core->RecargarListas(false);
    ASSERT_FALSE(s.core->folders().filas().empty());
    EXPECT_EQ(s.core->folders().filas().front().nombre, kFolderTodo);
    EXPECT_EQ(s.core->folders().filas().at(1).nombre, kFolderPan);
    EXPECT_EQ(s.core->productos().count(), 8); // the first folder's buttons
    // RecargarListas also fills the seller list.
    EXPECT_GT(s.core->vendedores().filas().size(), 3u);
}

TEST(Order, SellerListsAndPasswords) {
    Station s;
    // Cargar(true) returns only the two sellers active for the module, ordered by name;
    // Cargar(false) returns every row of VENDEDORES.
    const auto& activos = s.core->vendedores().Cargar(true);
    ASSERT_EQ(activos.size(), 2u); // only those active for the module, by name
    EXPECT_EQ(activos[0].id, kVendedor);
    EXPECT_EQ(activos[0].nombre, QStringLiteral("OV Ana"));
    EXPECT_EQ(activos[1].id, kVendedorSinClave);
    const int todos = scalar(QStringLiteral("select count(*) from VENDEDORES")).toInt();
    EXPECT_EQ(int(s.core->vendedores().Cargar(false).size()), todos);

    // LeerClave returns an empty optional for an unknown seller, and acepta accepts only the
    // seller's own number, so 0 is refused even for a seller with no password.
    const auto ana = s.core->vendedores().LeerClave(kVendedor);
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->vendedor, QStringLiteral("OV Ana"));
    EXPECT_TRUE(ana->acepta(1234));
    EXPECT_FALSE(ana->acepta(1235));
    EXPECT_FALSE(ana->acepta(0));
    const auto carla = s.core->vendedores().LeerClave(kVendedorSinClave);
    ASSERT_TRUE(carla.has_value());
    EXPECT_FALSE(carla->acepta(0)); // no password set lets no number through
    EXPECT_FALSE(s.core->vendedores().LeerClave(424242).has_value());
}
