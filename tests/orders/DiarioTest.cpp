// The journal of the open order: the file, the order's hook, and restoring an order from it.
#include "kits/exchange/ValidacionIntercambio.h"
#include "orders/OrdersFixture.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/RestauraOrden.h"
#include "support/Peek.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <sys/stat.h>

using namespace ordtest;
using orders::DiarioOrden;
using orders::FotoOrden;
using orders::ResultadoRestauracion;

namespace orders {
// Readable failures.
void PrintTo(const FotoOrden& f, std::ostream* os) {
    *os << f.empresa.toStdString() << "-" << f.terminalId << " orden " << f.ordenId << " guardada "
        << f.guardada << " cliente " << f.clienteId << " vendedor " << f.vendedorId << " ref \""
        << f.referencia.toStdString() << "\"";
    // googletest looks up PrintTo in the type's namespace to print a FotoOrden when an EXPECT_EQ
    // fails. Each line and each exchange row goes on its own line, and a missing note prints as
    // null, unlike an empty note in quotes.
    for (const LineaFoto& l : f.lineas) {
        *os << "\n  " << l.articuloId << " " << l.clave.toStdString() << " x" << l.unidades.toStdString()
            << " $" << l.precioUnitarioImpto.toStdString() << " -" << l.pctjeDscto.toStdString()
            << "% = " << l.precioTotalNeto.toStdString() << " " << l.rol.toStdString() << " nota "
            << (l.notas ? "\"" + l.notas->toStdString() + "\"" : std::string("null"));
        for (const IntercambioFoto& i : l.intercambios)
            *os << "\n    " << i.componenteId << " -> " << i.artIntercambioId << " x"
                << i.unidades.toStdString() << " nota "
                << (i.notas ? "\"" + i.notas->toStdString() + "\"" : std::string("null"));
    }
}
} // namespace orders

namespace {

const QString kEmpresa = zvtest::kCompanyDemo;

// The same lookup as in the command tests: the catalogue of kFolderTodo is reloaded on every call,
// and an unknown article throws.
const orders::Producto& button(Station& s, int articulo) {
    s.core->productos().CargarArticulos(kFolderTodo);
    for (const orders::Producto& p : s.core->productos().filas())
        if (p.articuloId == articulo)
            return p;
    throw std::runtime_error("no button");
}

// Articulo returns the combo as an optional value, without loading a folder, so a missing combo
// throws here instead of later.
orders::Producto combo(Station& s) {
    const std::optional<orders::Producto> p = s.core->productos().Articulo(kCombo);
    if (!p)
        throw std::runtime_error("no combo");
    return *p;
}

// Rows of a query inside the station's transaction, columns joined by "|", NULL shown as such.
QStringList rows(Station& s, const QString& sql) {
    db::Query q(*s.db, *s.trans);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cols;
        for (int i = 0; i < q.fieldCount(); ++i)
            cols << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// Runs a statement in the station's transaction, so the station's own queries and commands see its
// effect.
void exec(Station& s, const QString& sql) {
    db::Query q(*s.db, *s.trans);
    q.setSql(sql);
    q.exec();
}

// Everything stored of an order but its ids: lines by position, exchange rows by their line's
// position.
QStringList storedOrder(Station& s, int ordenId) {
    // Ids are left out and each exchange row carries its line's POSICION, so orders stored under
    // different ids compare equal row by row. Exchange rows sort by position, component and
    // substitute.
    QStringList out =
        rows(s, QStringLiteral("select POSICION, ARTICULO_ID, CLAVE_ARTICULO, UNIDADES, "
                               "PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, "
                               "PRECIO_TOTAL_NETO, VENDEDOR_ID, PCTJE_COMIS, ROL, NOTAS from "
                               "ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1 order by POSICION")
                    .arg(ordenId));
    out << rows(
        s, QStringLiteral("select d.POSICION, i.COMPONENTE_ID, i.ART_INTERCAMBIO_ID, i.UNIDADES, i.NOTAS "
                          "from ZORVAN_OVT_TEMP_DET_INTERCABIOS i join ZORVAN_OVT_TEMP_DET d on "
                          "d.ZORVAN_OVT_TEMP_DET_ID = i.ZORVAN_OVT_TEMP_DET_ID where d.ZORVAN_OVT_TEMP_ID "
                          "= %1 order by 1, 2, 3")
               .arg(ordenId));
    return out;
}

// The kit hook the screen sets, without its dialog: base rows in step with the units.
void intercambiosAutomaticos(Station& s) {
    // Each call builds a ValidacionIntercambio for the detail line, its kit and units, and drains
    // it with Siguiente. Any row it yields is reported as a failure.
    s.orden().setValidarIntercambio([&s](int detalle, int kit, double unidades, bool) {
        kits::ValidacionIntercambio v(*s.db, *s.trans, detalle, kit, unidades, false);
        while (v.Siguiente())
            ADD_FAILURE() << "an exchange row holds more than the line needs";
    });
}

FotoOrden ejemplo() {
    FotoOrden f;
    f.empresa = kEmpresa;
    f.terminalId = kTerminal;
    f.ordenId = 123456;
    f.clienteId = kPreferente;
    f.vendedorId = kVendedor;
    f.referencia = QStringLiteral("Mesa 4 «terraza»");
    orders::LineaFoto cafe{kCafe,
                           QStringLiteral("CAF"),
                           QStringLiteral("OV Café"),
                           QStringLiteral("3"),
                           QStringLiteral("116"),
                           QStringLiteral("10"),
                           QStringLiteral("313.2"),
                           QStringLiteral("N"),
                           QStringLiteral("Sin azúcar"),
                           {}};
    orders::LineaFoto vacia = cafe;
    // 0.00001 is the smallest fraction of a unit that is stored, so the file must keep it exactly.
    vacia.unidades = QStringLiteral("0.00001");
    vacia.notas = QString(QLatin1String("")); // an empty note is not no note
    orders::LineaFoto sinNota = cafe;
    sinNota.notas.reset();
    orders::LineaFoto kit{kCombo,
                          QStringLiteral("COMBO"),
                          QStringLiteral("OV Combo"),
                          QStringLiteral("2"),
                          QStringLiteral("139.2"),
                          QStringLiteral("0"),
                          QStringLiteral("278.4"),
                          QStringLiteral("J"),
                          std::nullopt,
                          {}};
    // The exchange rows cover a component kept as itself with no note, one with an empty note, and
    // one swapped for another article with a text note.
    kit.intercambios = {{kCafe, kCafe, QStringLiteral("2"), std::nullopt},
                        {kPan, kPan, QStringLiteral("3"), QString(QLatin1String(""))},
                        {kPan, kGalleta, QStringLiteral("1"), QStringLiteral("tostada")}};
    f.lineas = {cafe, kit, vacia, sinNota};
    return f;
}

} // namespace

// ---- the file

TEST(OrderJournalFile, KeepsEverythingOfTheSnapshot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiarioOrden diario(dir.path());
    // Reading before any write gives nothing, not an empty order.
    EXPECT_FALSE(diario.leer(kEmpresa, kTerminal).has_value());

    FotoOrden f = ejemplo();
    diario.escribir(f);
    // The journal file is placed under the folder the journal was created with.
    EXPECT_TRUE(QFileInfo(diario.archivo(kEmpresa, kTerminal)).absolutePath().startsWith(dir.path()));
    const std::optional<FotoOrden> leida = diario.leer(kEmpresa, kTerminal);
    ASSERT_TRUE(leida.has_value());
    // The whole snapshot comes back equal, and the empty note stays apart from no note.
    EXPECT_EQ(*leida, f);
    ASSERT_TRUE(leida->lineas[2].notas.has_value());
    EXPECT_TRUE(leida->lineas[2].notas->isEmpty());
    EXPECT_FALSE(leida->lineas[3].notas.has_value());

    // A later write replaces the whole journal; after a save it says so.
    f.lineas.pop_back();
    // Dropping a line, marking the order saved and clearing the customer shows that the rewrite
    // replaces everything and does not merge with the old content.
    f.guardada = true;
    f.clienteId = 0;
    diario.escribir(f);
    EXPECT_EQ(diario.leer(kEmpresa, kTerminal), f);
    diario.borrar(kEmpresa, kTerminal);
    EXPECT_FALSE(diario.leer(kEmpresa, kTerminal).has_value());
    // borrar leaves no file in the Ordenes folder, so it removes the file instead of writing an
    // empty one.
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/Ordenes")).entryList(QDir::Files).isEmpty());
}

// The next cashier logs in with another account of the station's group: the journal and its
// folder must be theirs to write, whatever the umask of the account that made them.
TEST(OrderJournalFile, TheGroupCanWriteTheJournal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A umask of 022 would clear the group write bit on whatever is created, so the journal has to
    // grant it itself. The old umask is put back right after the write, so the rest of the run is
    // unaffected.
    const mode_t antes = ::umask(022);
    DiarioOrden diario(dir.path());
    diario.escribir(ejemplo());
    ::umask(antes);
    const QString ruta = diario.archivo(kEmpresa, kTerminal);
    EXPECT_TRUE(QFile::permissions(ruta) & QFileDevice::WriteGroup);
    // Group write is needed on the folder as well as the file, so another account can also create
    // a new journal there.
    EXPECT_TRUE(QFile::permissions(QFileInfo(ruta).absolutePath()) & QFileDevice::WriteGroup);
}

// Company names come from the ERP: names that a file name would confuse keep files of their
// own, and a journal is only ever given back to its own company and terminal.
TEST(OrderJournalFile, NeverAnotherCompanysOrTerminals) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiarioOrden diario(dir.path());
    // The owners differ in case, in path separators, dots, backslashes and underscores, in
    // non-ASCII letters, and in a negative terminal. Each writes its own order id, 1000 + i.
    const QList<QPair<QString, int>> duenos = {
        {kEmpresa, kTerminal},        {kEmpresa, kTerminal + 1},    {QStringLiteral("demo"), kTerminal},
        {QStringLiteral("A/B"), 1},   {QStringLiteral("A_B"), 1},   {QStringLiteral("A_2FB"), 1},
        {QStringLiteral("..\\x"), 1}, {QStringLiteral("Ñandú"), 1}, {QStringLiteral("A-1"), 1},
        {QStringLiteral("A"), -11},
    };
    for (int i = 0; i < duenos.size(); ++i) {
        FotoOrden f = ejemplo();
        f.empresa = duenos[i].first;
        f.terminalId = duenos[i].second;
        f.ordenId = 1000 + i;
        diario.escribir(f);
    }
    const QStringList archivos = QDir(dir.path() + QStringLiteral("/Ordenes")).entryList(QDir::Files);
    // One file per owner: if two names mapped to one file the count would fall short, and the
    // joined file names show which ones.
    EXPECT_EQ(archivos.size(), duenos.size()) << archivos.join(QLatin1Char(' ')).toStdString();
    for (int i = 0; i < duenos.size(); ++i) {
        SCOPED_TRACE(duenos[i].first.toStdString());
        // Each owner reads back only its own order id.
        const std::optional<FotoOrden> f = diario.leer(duenos[i].first, duenos[i].second);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->ordenId, 1000 + i);
    }
    // A company or a terminal that never wrote a journal gets nothing.
    EXPECT_FALSE(diario.leer(zvtest::kCompanyNorte, kTerminal).has_value());
    EXPECT_FALSE(diario.leer(kEmpresa, kTerminal + 2).has_value());

    // Another station's file copied over this one's is not taken for its order.
    const QString mio = diario.archivo(zvtest::kCompanyNorte, kTerminal);
    // A journal copied to another owner's file name is rejected because of what it holds, not
    // where it lies, and it no longer remains at that path afterwards.
    ASSERT_TRUE(QFile::copy(diario.archivo(kEmpresa, kTerminal), mio));
    EXPECT_FALSE(diario.leer(zvtest::kCompanyNorte, kTerminal).has_value());
    EXPECT_FALSE(QFile::exists(mio));
    const QString otraTerminal = diario.archivo(kEmpresa, kTerminal + 5);
    ASSERT_TRUE(QFile::copy(diario.archivo(kEmpresa, kTerminal), otraTerminal));
    EXPECT_FALSE(diario.leer(kEmpresa, kTerminal + 5).has_value());
    // The real journal still reads after the copies are rejected.
    EXPECT_TRUE(diario.leer(kEmpresa, kTerminal).has_value());
}

// A file that is not a whole journal gives nothing and is moved aside as it was, never deleted;
// the next write starts a new journal.
TEST(OrderJournalFile, AnUnreadableJournalIsSetAside) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiarioOrden diario(dir.path());
    diario.escribir(ejemplo());
    const QString ruta = diario.archivo(kEmpresa, kTerminal);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bueno = f.readAll();
    f.close();

    // Replaces the first occurrence of a piece of the good file. It throws when the piece is
    // missing, so a case can never go on testing an unchanged file.
    auto cambia = [&](const char* de, const char* a) {
        QByteArray b = bueno;
        const qsizetype at = b.indexOf(de);
        if (at < 0)
            throw std::runtime_error(de);
        return b.replace(at, qsizetype(qstrlen(de)), a);
    };
    // Each case breaks the journal one way: a truncated or empty file, bytes that are not JSON
    // (the length is given because of the NUL byte), JSON of the wrong shape, a missing or
    // mistyped field, or another VERSION.
    const struct {
        const char* caso;
        QByteArray contenido;
    } casos[] = {
        {"truncated", bueno.left(bueno.size() / 2)},
        {"empty", QByteArray()},
        {"not json", QByteArray("\x00\x01garbage", 9)},
        {"an array", QByteArray("[]")},
        {"lines missing", cambia("\"PARTIDAS\"", "\"OTRAS\"")},
        {"units not a number", cambia("\"UNIDADES\":\"3\"", "\"UNIDADES\":\"tres\"")},
        {"id not a whole number", cambia("\"ZORVAN_OVT_TEMP_ID\":123456", "\"ZORVAN_OVT_TEMP_ID\":12.5")},
        {"note of another type", cambia("\"NOTAS\":\"Sin azúcar\"", "\"NOTAS\":5")},
        {"another version", cambia("\"VERSION\":1", "\"VERSION\":2")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case uses its own folder, so only its own set-aside file is counted.
        const QTemporaryDir otra;
        DiarioOrden d(otra.path());
        const QString r = d.archivo(kEmpresa, kTerminal);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(r).absolutePath()));
        QFile w(r);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(c.contenido);
        w.close();

        // Reading gives nothing and the file leaves its path. Exactly one file remains, named
        // after the journal plus .ilegible, and it holds the bytes exactly as written.
        EXPECT_FALSE(d.leer(kEmpresa, kTerminal).has_value());
        EXPECT_FALSE(QFile::exists(r));
        const QFileInfoList aparte = QFileInfo(r).dir().entryInfoList(QDir::Files);
        ASSERT_EQ(aparte.size(), 1);
        EXPECT_TRUE(aparte[0].fileName().startsWith(QFileInfo(r).fileName() + QStringLiteral(".ilegible")));
        QFile a(aparte[0].absoluteFilePath());
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), c.contenido);
        a.close();

        // A new write starts a fresh journal beside the set-aside one, so the folder then holds
        // two files.
        d.escribir(ejemplo());
        EXPECT_EQ(d.leer(kEmpresa, kTerminal), ejemplo());
        EXPECT_EQ(QFileInfo(r).dir().entryList(QDir::Files).size(), 2);
    }
    // The same good file still reads.
    EXPECT_EQ(diario.leer(kEmpresa, kTerminal), ejemplo());
}

// ---- the order's hook

// Every change to the open order calls the hook once, after the change, with the order as it
// now is; a command that changes nothing does not call it.
TEST(OrderJournal, TheHookSeesEveryChangeOnce) {
    Station s({.calculaDscto = true});
    std::vector<FotoOrden> fotos;
    // The hook stores a snapshot on every call, so the number of snapshots is the number of calls.
    s.orden().setAlCambiar([&] { fotos.push_back(s.orden().foto(kEmpresa)); });
    // The exchange hook keeps one base row per kit line, with update or insert matching on the key
    // columns, at twice the line's units; at 2 units the combo holds 4.
    s.orden().setValidarIntercambio([&](int detalle, int, double unidades, bool) {
        exec(s,
             QStringLiteral("update or insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID, "
                            "COMPONENTE_ID, ART_INTERCAMBIO_ID, UNIDADES) values (%1, %2, %3, %4) "
                            "matching (ZORVAN_OVT_TEMP_DET_ID, COMPONENTE_ID, ART_INTERCAMBIO_ID)")
                 .arg(detalle)
                 .arg(kPan)
                 .arg(kPan)
                 .arg(unidades * 2));
    });

    // With no order open nothing is journaled.
    s.orden().AsignarCliente(kMostrador);
    // Neither AsignarCliente nor Cambio may reach the hook while no order is open.
    s.orden().Cambio();
    EXPECT_TRUE(fotos.empty());

    auto& o = s.orden();
    const struct {
        const char* paso;
        std::function<bool()> hacer;
        bool cambia;
    } pasos[] = {
        {"Nuevo", [&] { return o.Nuevo(); }, true},
        {"café", [&] { return o.AgregarPartida(button(s, kCafe)); }, true},
        {"combo", [&] { return o.AgregarPartida(combo(s)); }, true},
        {"galleta", [&] { return o.AgregarPartida(button(s, kGalleta)); }, true},
        {"MasUno", [&] { return o.MasUno(); }, true},
        {"Cantidad", [&] { return o.Cantidad(3); }, true},
        {"Cantidad 0", [&] { return o.Cantidad(0); }, false},
        {"Nota", [&] { return o.Nota(QStringLiteral("dorada")); }, true},
        {"the same note", [&] { return o.Nota(QStringLiteral("dorada")); }, false},
        {"note editor, no edit", [&] { return o.Nota(); }, false},
        {"QuitarNota", [&] { return o.QuitarNota(); }, true},
        {"combo's units",
         [&] {
             // Row 1 is the combo: the lines are café, combo, galleta.
             o.setActual(1);
             return o.MasUno();
         },
         true},
        {"AsignarCliente",
         [&] {
             o.AsignarCliente(kPreferente);
             return true;
         },
         true},
        {"RecalculaPrecioDscto",
         [&] {
             o.RecalculaPrecioDscto();
             return true;
         },
         true},
        {"seller",
         [&] {
             o.setVendedor(QString::number(kVendedor));
             o.Cambio();
             return true;
         },
         true},
        {"reference",
         [&] {
             o.setReferencia(QStringLiteral("Mesa 2"));
             o.Cambio();
             return true;
         },
         true},
        {"MenosUno",
         [&] {
             // Row 2 is galleta at 3 units, which MenosUno brings to 2.
             o.setActual(2);
             return o.MenosUno();
         },
         true},
        {"EliminarPartidaTecla",
         [&] {
             // Deleting café with the key leaves combo and galleta, with the cursor still on row
             // 0.
             o.setActual(0);
             return o.EliminarPartidaTecla();
         },
         true},
        {"AgregarPartida pan", [&] { return o.AgregarPartida(button(s, kPan)); }, true},
        {"MenosUno deletes", [&] { return o.MenosUno(); }, true},
        {"EliminarPartida", [&] { return o.EliminarPartida(); }, true},
    };
    // A step that changes the order must add exactly one snapshot and a step that changes nothing
    // adds none, so the count is checked after every step.
    size_t esperadas = 0;
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        EXPECT_EQ(p.hacer(), p.cambia);
        esperadas += p.cambia ? 1 : 0;
        ASSERT_EQ(fotos.size(), esperadas);
        if (p.cambia) {
            EXPECT_EQ(fotos.back(), o.foto(kEmpresa)); // nothing changed after the hook
        }
    }

    // The last snapshot is the order as stored: only the galleta line is left.
    const FotoOrden& f = fotos.back();
    EXPECT_EQ(f.ordenId, o.encabezado().id);
    EXPECT_EQ(f.terminalId, kTerminal);
    EXPECT_FALSE(f.guardada);
    EXPECT_EQ(f.clienteId, kPreferente);
    EXPECT_EQ(f.vendedorId, kVendedor);
    EXPECT_EQ(f.referencia, QStringLiteral("Mesa 2"));
    // The steps end with pan added and deleted again by MenosUno, which puts the cursor on row 0,
    // so EliminarPartida removes the combo and only galleta is stored. The snapshot's texts are
    // compared with the columns as numbers, and its note's presence with NULL.
    const QStringList bd =
        rows(s, QStringLiteral("select ARTICULO_ID, UNIDADES, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, "
                               "PRECIO_TOTAL_NETO, ROL, NOTAS from ZORVAN_OVT_TEMP_DET "
                               "where ZORVAN_OVT_TEMP_ID = %1 order by POSICION")
                    .arg(o.encabezado().id));
    ASSERT_EQ(f.lineas.size(), size_t(bd.size()));
    ASSERT_EQ(f.lineas.size(), 1u);
    for (size_t i = 0; i < f.lineas.size(); ++i) {
        const QStringList c = bd[int(i)].split(QLatin1Char('|'));
        const orders::LineaFoto& l = f.lineas[i];
        EXPECT_EQ(l.articuloId, c[0].toInt());
        EXPECT_EQ(l.unidades.toDouble(), c[1].toDouble());
        EXPECT_EQ(l.precioUnitarioImpto.toDouble(), c[2].toDouble());
        EXPECT_EQ(l.pctjeDscto.toDouble(), c[3].toDouble());
        EXPECT_EQ(l.precioTotalNeto.toDouble(), c[4].toDouble());
        EXPECT_EQ(l.rol, c[5]);
        EXPECT_EQ(l.notas.has_value(), c[6] != QStringLiteral("<null>"));
    }
    // The kit line's exchange rows followed its units (the snapshot after the combo's MasUno).
    const FotoOrden& conCombo = fotos[8];
    ASSERT_EQ(conCombo.lineas.size(), 3u);
    ASSERT_TRUE(conCombo.lineas[1].juego());
    ASSERT_EQ(conCombo.lineas[1].intercambios.size(), 1u);
    EXPECT_EQ(conCombo.lineas[1].intercambios[0].componenteId, kPan);
    EXPECT_EQ(conCombo.lineas[1].intercambios[0].unidades, QStringLiteral("4"));
    // Numbers are the text of the stored decimal.
    EXPECT_EQ(conCombo.lineas[2].precioUnitarioImpto, QStringLiteral("11.6"));
    // Galleta is at 3 units in this snapshot, hence its 10 % volume discount.
    EXPECT_EQ(conCombo.lineas[2].pctjeDscto, QStringLiteral("10"));
}

// A hook that throws does not take the change back: the error reaches the caller after it.
TEST(OrderJournal, AThrowingHookLeavesTheChangeMade) {
    Station s({.calculaDscto = false});
    ASSERT_TRUE(s.orden().Nuevo());
    s.orden().setAlCambiar([] { throw std::runtime_error("disco lleno"); });
    // The hook runs after the change is stored, so when it throws, the pan line stays both in
    // memory and in the table.
    EXPECT_THROW(s.orden().AgregarPartida(button(s, kPan)), std::runtime_error);
    ASSERT_EQ(s.orden().numLineas(), 1);
    EXPECT_EQ(
        rows(s, QStringLiteral("select ARTICULO_ID from ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1")
                    .arg(s.orden().encabezado().id)),
        QStringList{QString::number(kPan)});
    EXPECT_THROW(s.orden().Cantidad(4), std::runtime_error);
    EXPECT_EQ(lineColumn(s, s.orden().idLinea(0), QStringLiteral("UNIDADES")).toDouble(), 4);
    // The new quantity also stays: 4 pan make 200, so 50 each with no discount.
    EXPECT_DOUBLE_EQ(s.orden().Total(), 200);
}

// ---- restoring

// An order lost with its transaction comes back from the journal as it was: the same lines,
// units, keys, notes (none, empty, text), prices for its customer, exchange rows with a chosen
// substitute, totals, seller and reference. The restore itself journals nothing and opens no
// exchange dialog; the screen's hooks are back afterwards.
TEST(OrderJournal, RestoreGivesBackTheSameOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiarioOrden diario(dir.path());

    QStringList original;
    double total = 0;
    {
        Station a({.calculaDscto = true});
        // Each change is written to the journal as it happens, which is the state a lost
        // connection would leave behind.
        a.orden().setAlCambiar([&] { diario.escribir(a.orden().foto(kEmpresa)); });
        intercambiosAutomaticos(a);
        auto& o = a.orden();
        ASSERT_TRUE(o.Nuevo());
        ASSERT_TRUE(o.AgregarPartida(button(a, kCafe)));
        ASSERT_TRUE(o.Cantidad(3));
        ASSERT_TRUE(o.Nota(QStringLiteral("Sin azúcar")));
        o.AsignarCliente(kPreferente);
        o.RecalculaPrecioDscto();
        ASSERT_TRUE(o.AgregarPartida(combo(a)));
        // The kit line's id is read at the cursor right after the combo is added.
        const int kit = o.idLinea(o.actual());
        ASSERT_TRUE(o.Cantidad(2));
        // The exchange dialog gives one of the four kPan away for a kGalleta, with a note.
        exec(a,
             QStringLiteral("update ZORVAN_OVT_TEMP_DET_INTERCABIOS set UNIDADES = 3 where "
                            "ZORVAN_OVT_TEMP_DET_ID = %1 and COMPONENTE_ID = %2 and ART_INTERCAMBIO_ID = %2")
                 .arg(kit)
                 .arg(kPan));
        exec(a, QStringLiteral(
                    "insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID, COMPONENTE_ID, "
                    "ART_INTERCAMBIO_ID, UNIDADES, NOTAS) values (%1, %2, %3, 1, 'bien tostada')")
                    .arg(kit)
                    .arg(kPan)
                    .arg(kGalleta));
        // Cambio journals the exchange rows that were changed directly in the table.
        o.Cambio();
        ASSERT_TRUE(o.AgregarPartida(button(a, kGalleta)));
        ASSERT_TRUE(o.MasUno()); // the volume discount
        ASSERT_TRUE(o.AgregarPartida(button(a, kPan)));
        // An empty note is put on pan in place and stored through Nota(), so the journal must keep
        // it as empty and not as null.
        o.lineas().setValue(o.actual(), QStringLiteral("NOTAS"), QString(QLatin1String("")));
        ASSERT_TRUE(o.Nota());
        o.setVendedor(kVendedor);
        o.setReferencia(QStringLiteral("Mesa 4"));
        o.Cambio();

        // The stored rows and the total are taken before Cancelar drops every line.
        original = storedOrder(a, o.encabezado().id);
        total = o.Total();
        // There are four lines plus three exchange rows. The fourth string, pan's line, ends in
        // '|' because its NOTAS is empty and not <null>.
        ASSERT_EQ(original.size(), 4 + 3);
        ASSERT_TRUE(original[3].endsWith(QLatin1Char('|'))) << original[3].toStdString(); // empty note
        // The connection goes; every line with it.
        o.Cancelar();
    }

    const std::optional<FotoOrden> f = diario.leer(kEmpresa, kTerminal);
    ASSERT_TRUE(f.has_value());
    Station b({.calculaDscto = true});
    int journaled = 0;
    int exchangeHook = 0;
    // Counters take the place of the screen's hooks, and the restore must call neither.
    b.orden().setAlCambiar([&] { ++journaled; });
    b.orden().setValidarIntercambio([&](int, int, double, bool) { ++exchangeHook; });

    const ResultadoRestauracion r = orders::restaurarOrden(*b.core, *f);
    EXPECT_EQ(r.tipo, ResultadoRestauracion::Tipo::Restaurada);
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.mensajes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.lineas, 4);
    ASSERT_TRUE(b.orden().abierta());
    // The restored order gets a new id, but everything else it stores matches the original.
    EXPECT_NE(b.orden().encabezado().id, f->ordenId);
    EXPECT_EQ(storedOrder(b, b.orden().encabezado().id), original);
    EXPECT_DOUBLE_EQ(b.orden().Total(), total);
    EXPECT_EQ(b.est().cliente, kPreferente);
    EXPECT_EQ(b.orden().encabezado().clienteId.toInt(), kPreferente);
    EXPECT_EQ(b.orden().vendedor().toInt(), kVendedor);
    EXPECT_EQ(b.orden().referencia(), QStringLiteral("Mesa 4"));

    // The restored order's snapshot is the journaled one under its new id.
    FotoOrden nueva = b.orden().foto(kEmpresa);
    // With the old id put back, the snapshot must equal the journaled one.
    nueva.ordenId = f->ordenId;
    EXPECT_EQ(nueva, *f);

    EXPECT_EQ(journaled, 0);
    EXPECT_EQ(exchangeHook, 0);
    // After the restore the hooks work again: Cambio journals once, and adding a combo calls the
    // exchange hook once.
    b.orden().Cambio();
    EXPECT_EQ(journaled, 1);
    ASSERT_TRUE(b.orden().AgregarPartida(combo(b)));
    EXPECT_EQ(exchangeHook, 1);
}

// What can no longer be sold stays out and is named, what costs something else comes back at
// today's price and is named with both prices, a customer that is gone leaves the walk-in one.
TEST(OrderJournal, RestoreNamesWhatChanged) {
    FotoOrden f;
    {
        Station a({.calculaDscto = true});
        auto& o = a.orden();
        ASSERT_TRUE(o.Nuevo());
        ASSERT_TRUE(o.AgregarPartida(button(a, kCafe)));
        ASSERT_TRUE(o.AgregarPartida(button(a, kPan)));
        ASSERT_TRUE(o.AgregarPartida(button(a, kGalleta)));
        ASSERT_TRUE(o.Cantidad(3));
        ASSERT_TRUE(o.AgregarPartida(button(a, kPan)));
        // The snapshot is taken before Cancelar: café 1, pan 1, galleta 3 at 10 %, and pan 1
        // again.
        f = o.foto(kEmpresa);
        o.Cancelar();
    }
    ASSERT_EQ(f.lineas.size(), 4u);
    ASSERT_EQ(f.lineas[2].pctjeDscto, QStringLiteral("10"));
    // A customer id above every existing one stands for a customer that is gone.
    f.clienteId = scalar(QStringLiteral("select max(CLIENTE_ID) + 1000 from CLIENTES")).toInt();

    // The catalogue changed meanwhile (inside the new station's transaction, so nobody else sees it).
    Station b({.calculaDscto = true});
    // Three catalogue changes: café gets a new list price, pan gets status 'B', and galleta loses
    // its volume discounts.
    exec(b, QStringLiteral("update PRECIOS_ARTICULOS set PRECIO = 110 where ARTICULO_ID = %1 and "
                           "PRECIO_EMPRESA_ID = %2")
                .arg(kCafe)
                .arg(kLista));
    exec(b, QStringLiteral("update ARTICULOS set ESTATUS = 'B' where ARTICULO_ID = %1").arg(kPan));
    exec(b, QStringLiteral("delete from DSCTOS_VOLUMEN where ARTICULO_ID = %1").arg(kGalleta));

    const ResultadoRestauracion r = orders::restaurarOrden(*b.core, f);
    ASSERT_EQ(r.tipo, ResultadoRestauracion::Tipo::Restaurada);
    // The customer message comes first, then one message per journaled line in order, so pan is
    // named twice. Only café and galleta are added, and galleta keeps its 3 units and price but
    // drops from 10 % to 0 %.
    EXPECT_EQ(
        r.mensajes,
        (QStringList{QStringLiteral("El cliente de la orden (número %1) ya no existe; la orden quedó con el "
                                    "cliente de mostrador.")
                         .arg(f.clienteId),
                     QStringLiteral("«OV Café»: el precio cambió de $116.00 a $127.60."),
                     QStringLiteral("«OV Pan» ya no se puede vender; no se agregó."),
                     QStringLiteral("«OV Galleta»: el descuento cambió de 10% a 0%."),
                     QStringLiteral("«OV Pan» ya no se puede vender; no se agregó.")}));
    EXPECT_EQ(r.lineas, 2);
    // Without the customer, the station falls back to the walk-in customer and the header's
    // customer is NULL.
    EXPECT_EQ(b.est().cliente, kMostrador);
    EXPECT_TRUE(b.orden().encabezado().clienteId.isNull());
    EXPECT_EQ(rows(b, QStringLiteral("select ARTICULO_ID, UNIDADES, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO from "
                                     "ZORVAN_OVT_TEMP_DET where ZORVAN_OVT_TEMP_ID = %1 order by POSICION")
                          .arg(b.orden().encabezado().id)),
              (QStringList{QStringLiteral("%1|1|127.6|10").arg(kCafe),
                           QStringLiteral("%1|3|11.6|0").arg(kGalleta)}));
}

// An order whose header was committed is not added again: the caller makes its document, or
// only drops the journal when it has its folio.
TEST(OrderJournal, ASavedOrderIsNotRestored) {
    FotoOrden f;
    {
        Station a({.calculaDscto = false});
        ASSERT_TRUE(a.orden().Nuevo());
        ASSERT_TRUE(a.orden().AgregarPartida(button(a, kPan)));
        // Guardar commits the header, so the snapshot taken afterwards says guardada.
        ASSERT_TRUE(a.orden().Guardar(kVendedor).guardado());
        f = a.orden().foto(kEmpresa);
    }
    EXPECT_TRUE(f.guardada);
    ASSERT_GT(f.ordenId, 0);
    EXPECT_EQ(f.lineas.size(), 1u);

    // Each restore runs in a fresh Station; the line counts before and after show that it adds no
    // line, and it must also open no order.
    auto restaura = [&] {
        Station b;
        const int lineas = scalar(b, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt();
        const ResultadoRestauracion r = orders::restaurarOrden(*b.core, f);
        EXPECT_FALSE(b.orden().abierta());
        EXPECT_EQ(scalar(b, QStringLiteral("select count(*) from ZORVAN_OVT_TEMP_DET")).toInt(), lineas);
        return r;
    };
    ResultadoRestauracion r = restaura();
    EXPECT_EQ(r.tipo, ResultadoRestauracion::Tipo::YaGuardada);
    // Without a folio the result still says the order was saved, but it has no folio to give.
    EXPECT_FALSE(r.conFolio());

    // The folio is written through a connection of its own and not a station's transaction, so the
    // next restore reads it and returns it.
    auto d = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    zvtest::exec(
        *d, QStringLiteral("update ZORVAN_OVT_TEMP set FOLIO = 'DIA000001' where ZORVAN_OVT_TEMP_ID = %1")
                .arg(f.ordenId));
    r = restaura();
    EXPECT_EQ(r.tipo, ResultadoRestauracion::Tipo::YaGuardada);
    EXPECT_TRUE(r.conFolio());
    EXPECT_EQ(r.folio, QStringLiteral("DIA000001"));
}
