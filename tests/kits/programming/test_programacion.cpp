#include "kits/programming/ProgramacionFixture.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "kits/programming/ProgramacionIntercambios.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace progtest;
using zvtest::exec;

namespace {

QStringList fixtureInicial() {
    return {triple(kK1, kC, kX), triple(kK3, kD, kX)};
}

} // namespace

// The ERP deletes a component row of one kit: only that kit loses the component's exchanges,
// and only once the kit no longer lists the component at all.
TEST(JuegosDetTrigger, RemovingAComponentDropsItsExchangesOnlyInItsKit) {
    const QString bd = empresa();
    auto d = conecta(bd);
    for (const QString& t : {triple(kK2, kC, kY), triple(kK3, kC, kY)})
        exec(*d, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1)").arg(t));

    exec(*d, QStringLiteral("DELETE FROM JUEGOS_DET WHERE ARTICULO_ID = %1 AND COMPONENTE_ID = %2")
                 .arg(kK1)
                 .arg(kC));
    EXPECT_EQ(programados(*d), (QStringList{triple(kK2, kC, kY), triple(kK3, kC, kY), triple(kK3, kD, kX)}))
        << "K2 and K3 keep their own exchanges of the same component";

    // K3 lists C twice: one row less still leaves C in K3.
    exec(*d, QStringLiteral("DELETE FROM JUEGOS_DET WHERE JUEGO_DET_ID = 930004"));
    EXPECT_EQ(programados(*d), (QStringList{triple(kK2, kC, kY), triple(kK3, kC, kY), triple(kK3, kD, kX)}));

    // The whole kit at once: every exchange of the kit goes, the other kit keeps its own.
    exec(*d, QStringLiteral("DELETE FROM JUEGOS_DET WHERE ARTICULO_ID = %1").arg(kK3));
    EXPECT_EQ(programados(*d), QStringList{triple(kK2, kC, kY)});
}

// Copying to every kit adds each substitute once per kit, also to a kit that lists the
// component twice and to one that has the substitute for another component; again, nothing.
TEST(CopyToAllKits, AddsOncePerKitAndNeverRepeats) {
    const QString bd = empresa();
    auto d = conecta(bd);
    exec(*d, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1)").arg(triple(kK1, kC, kY)));

    kits::ProgramacionIntercambios p(*d);
    p.Cargar(kK1, kC);
    ASSERT_EQ(p.intercambios().size(), 2u);
    EXPECT_EQ(p.CopiarATodos(), 4);
    const QStringList esperados = {triple(kK1, kC, kX), triple(kK1, kC, kY), triple(kK2, kC, kX),
                                   triple(kK2, kC, kY), triple(kK3, kC, kX), triple(kK3, kC, kY),
                                   triple(kK3, kD, kX)};
    EXPECT_EQ(programados(*d), esperados);
    EXPECT_EQ(p.componente(), kC) << "the component stays current";

    EXPECT_EQ(p.CopiarATodos(), 0);
    EXPECT_EQ(programados(*d), esperados);
}

// A kit programmed as a substitute of a component is never copied into itself.
TEST(CopyToAllKits, AKitNeverBecomesItsOwnSubstitute) {
    const QString bd = empresa();
    auto d = conecta(bd);
    exec(*d, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1)").arg(triple(kK1, kC, kK2)));
    kits::ProgramacionIntercambios p(*d);
    p.Cargar(kK1, kC);
    p.CopiarATodos();
    const QStringList r = programados(*d);
    EXPECT_FALSE(r.contains(triple(kK2, kC, kK2)));
    EXPECT_TRUE(r.contains(triple(kK3, kC, kK2)));
}

// Removing a substitute is saved at once and the kit read again on the same component, with
// what another station saved meanwhile; closing the editor leaves no transaction open.
TEST(ExchangeProgramming, RemovingSavesAtOnceAndReadsTheKitAgain) {
    const QString bd = empresa();
    auto d = conecta(bd);
    auto otra = conecta(bd);
    kits::ProgramacionIntercambios p(*d);
    p.Cargar(kK3, kD);
    ASSERT_EQ(p.componente(), kD);
    ASSERT_EQ(p.intercambios().size(), 1u);
    exec(*otra, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1)").arg(triple(kK3, kD, kY)));

    p.EliminaIntercambio(kX);
    EXPECT_EQ(programados(*otra), (QStringList{triple(kK1, kC, kX), triple(kK3, kD, kY)}));
    EXPECT_EQ(p.componente(), kD);
    ASSERT_EQ(p.intercambios().size(), 1u);
    EXPECT_EQ(p.intercambios().front().articuloId, kY);

    p.descartar();
    EXPECT_TRUE(d->activeTransactions().empty());
}

// The kit list reads what is stored when it opens, filtered by any part of the name in any
// case, and holds no transaction once it closes.
TEST(KitList, OpensOnWhatIsStoredAndClosesItsTransaction) {
    const QString bd = empresa();
    auto d = conecta(bd);
    kits::ListaJuegos l(*d);
    const auto ids = [&l](const QString& filtro) {
        std::vector<int> out;
        for (const kits::FilaArticulo& f : l.Consulta(filtro))
            out.push_back(f.articuloId);
        std::sort(out.begin(), out.end());
        return out;
    };
    l.abrir();
    EXPECT_EQ(ids(QStringLiteral("zq COMBO")), (std::vector<int>{kK1, kK2, kK3}));
    EXPECT_EQ(ids(QStringLiteral("zq combo DO")), (std::vector<int>{kK2, kK3}));
    l.cerrar();
    EXPECT_TRUE(l.juegos().empty());
    EXPECT_TRUE(d->activeTransactions().empty());

    exec(*d, QStringLiteral("UPDATE ARTICULOS SET ESTATUS = 'B' WHERE ARTICULO_ID = %1").arg(kK2));
    l.abrir();
    EXPECT_EQ(ids(QStringLiteral("zq combo")), (std::vector<int>{kK1, kK3}));
    l.cerrar();
    EXPECT_TRUE(d->activeTransactions().empty());
}

// Two stations add the same substitute at the same moment: the second is told nothing, its
// transaction goes on, and the table holds the row once.
TEST(RepeatedExchanges, TwoConnectionsAddTheSameRow) {
    const QString bd = empresa();
    auto a = conecta(bd);
    auto b = conecta(bd);
    db::Transaction ta(*a);
    ta.start(); // its snapshot does not see what b commits next
    db::Transaction tb(*b);
    tb.start();
    db::Query qb(*b, tb);
    ASSERT_TRUE(kits::insertaIntercambio(qb, kK2, kC, kW));
    tb.commit();

    db::Query qa(*a, ta);
    EXPECT_FALSE(kits::insertaIntercambio(qa, kK2, kC, kW));
    EXPECT_TRUE(kits::insertaIntercambio(qa, kK2, kC, kY)) << "the transaction is still usable";
    ta.commit();
    EXPECT_EQ(programados(*a), (QStringList{triple(kK1, kC, kX), triple(kK2, kC, kY), triple(kK2, kC, kW),
                                            triple(kK3, kD, kX)}));

    // Whatever writes the table, a second equal row is refused.
    EXPECT_THROW(
        exec(*a, QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (%1)").arg(triple(kK1, kC, kX))),
        db::Error);
}

// The search adds a substitute once; an existing one, the kit itself and the component
// itself are skipped without a word.
TEST(CatalogueSearch, AddingSkipsWhatIsProgrammedTheKitAndTheComponent) {
    const QString bd = empresa();
    auto d = conecta(bd);
    kits::BusquedaCatalogo b(*d);
    b.Cargar(kK1, kC);
    EXPECT_TRUE(b.AgregarIntercambio(kY));
    EXPECT_FALSE(b.AgregarIntercambio(kY));
    EXPECT_FALSE(b.AgregarIntercambio(kX));
    EXPECT_FALSE(b.AgregarIntercambio(kK1));
    EXPECT_FALSE(b.AgregarIntercambio(kC));
    QStringList esperados = fixtureInicial() << triple(kK1, kC, kY);
    esperados.sort();
    EXPECT_EQ(programados(*d), esperados);
}

// A scan longer than any key is not a server error: nothing is found and the search says why.
TEST(CatalogueSearch, AKeyLongerThanTheColumnIsNotFound) {
    const QString bd = empresa();
    auto d = conecta(bd);
    kits::BusquedaCatalogo b(*d);
    b.Cargar(kK1, kC);
    const QString larga(60, QLatin1Char('7'));
    EXPECT_TRUE(b.Buscar(kits::BusquedaCatalogo::Modo::Clave, larga, false).empty());
    EXPECT_TRUE(b.demasiadoLarga());
    // The next search works on the same reader and clears the flag.
    b.Buscar(kits::BusquedaCatalogo::Modo::Nombre, QStringLiteral("A"), true);
    EXPECT_FALSE(b.demasiadoLarga());
}
