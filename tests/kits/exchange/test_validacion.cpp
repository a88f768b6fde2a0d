// ValidarIntercambio without its dialog: the base-row bookkeeping, the steps handed to the
// dialog, and the refusal to store negative units.
#include "db/Query.h"
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/ValidacionIntercambio.h"

#include <gtest/gtest.h>

namespace {

using namespace kittest;
using kits::Motivo;
using kits::ValidacionIntercambio;

struct Renglon {
    int componente, articulo;
    double unidades;
};

struct CasoBase {
    const char* nombre;
    std::vector<Renglon> antes;
    double uniTot;
    Renglones despues;
};

class Bookkeeping : public ::testing::TestWithParam<CasoBase> {};

// Without the dialog every component's rows add up to the required units, and only the base
// row moves.
TEST_P(Bookkeeping, BaseRowTakesWhatTheOtherRowsLeave) {
    const CasoBase& caso = GetParam();
    Conexion c;
    const int det = lineaKit(c, kKit, caso.uniTot);
    for (const Renglon& r : caso.antes)
        ponRenglon(c, det, r.componente, r.articulo, r.unidades);

    ValidacionIntercambio v(*c.db, *c.tr, det, kKit, caso.uniTot, false);
    EXPECT_FALSE(v.Siguiente().has_value());
    EXPECT_EQ(renglones(c, det), caso.despues);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, Bookkeeping,
    ::testing::Values(
        CasoBase{"NewLine", {}, 1, {{{kA, kA}, 1}, {{kB, kB}, 2}}},
        // "Mas Uno" after B was exchanged once: the whole increase goes to the base row.
        CasoBase{"RaiseKeepsExchanges",
                 {{kA, kA, 1}, {kB, kB, 1}, {kB, kX, 1}},
                 2,
                 {{{kA, kA}, 2}, {{kB, kB}, 3}, {{kB, kX}, 1}}},
        // After "Inicializar" removed every B row.
        CasoBase{"ComponentWithoutRowsGetsOneBaseRow", {{kA, kA, 1}}, 1, {{{kA, kA}, 1}, {{kB, kB}, 2}}},
        CasoBase{"MissingBaseRowIsInsertedBesideExchanges",
                 {{kA, kA, 1}, {kB, kX, 1}},
                 1,
                 {{{kA, kA}, 1}, {{kB, kB}, 1}, {{kB, kX}, 1}}},
        CasoBase{"LoweringWithinTheRoom",
                 {{kA, kA, 3}, {kB, kB, 4}, {kB, kX, 2}},
                 2,
                 {{{kA, kA}, 2}, {{kB, kB}, 2}, {{kB, kX}, 2}}},
        CasoBase{"FractionalUnits", {}, 1.5, {{{kA, kA}, 1.5}, {{kB, kB}, 3}}}),
    [](const auto& p) { return std::string(p.param.nombre); });

TEST(ExchangeValidation, KitWithoutComponentsGetsNoRows) {
    Conexion c;
    const int det = lineaKit(c, kKitVacio, 1);
    ValidacionIntercambio v(*c.db, *c.tr, det, kKitVacio, 1, true);
    EXPECT_TRUE(v.componentes().empty());
    EXPECT_FALSE(v.Siguiente().has_value());
    EXPECT_EQ(cuentaRenglones(c, det), 0);
}

// With the dialog wanted every component is handed out in turn; one whose dialog could not be
// shown gets its base row silently, one that was shown is left as the user left it.
TEST(ExchangeValidation, DialogStepsComeInComponentOrder) {
    Conexion c;
    const int det = lineaKit(c, kKit, 1);
    ValidacionIntercambio v(*c.db, *c.tr, det, kKit, 1, true);

    std::vector<int> pedidos;
    while (const auto paso = v.Siguiente()) {
        EXPECT_EQ(paso->motivo, Motivo::Pedido);
        EXPECT_EQ(paso->componente.kitId, kKit);
        EXPECT_EQ(paso->uniPrincipal, 1);
        pedidos.push_back(paso->componente.componenteId);
        if (paso->componente.componenteId == kA) {
            EXPECT_EQ(paso->componente.unidades, 1);
            EXPECT_EQ(paso->componente.nombre, QStringLiteral("KT Papas"));
            v.NoMostrado();
        }
        EXPECT_FALSE(renglones(c, det).count({kB, kB}))
            << "nothing is written for a component the dialog took";
    }
    EXPECT_EQ(pedidos, componentes(c, kKit));
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}}));
}

// The exchanges already hold more than the lowered line needs: nothing negative is stored, the
// component is handed back for the dialog, and the components around it are still done.
TEST(ExchangeValidation, ExcessIsHandedToTheDialogInsteadOfANegativeBaseRow) {
    struct Caso {
        const char* nombre;
        std::vector<Renglon> antes;
        bool conDialogo;
    };
    const Caso casos[] = {
        {"base row present", {{kA, kA, 3}, {kB, kB, 1}, {kB, kX, 5}}, false},
        {"no base row", {{kA, kA, 3}, {kB, kX, 5}}, false},
        {"dialog wanted but not shown", {{kA, kA, 3}, {kB, kB, 1}, {kB, kX, 5}}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Conexion c;
        const int det = lineaKit(c, kKit, 2);
        Renglones b;
        for (const Renglon& r : caso.antes) {
            ponRenglon(c, det, r.componente, r.articulo, r.unidades);
            if (r.componente == kB)
                b[{r.componente, r.articulo}] = r.unidades;
        }

        ValidacionIntercambio v(*c.db, *c.tr, det, kKit, 2, caso.conDialogo);
        std::vector<std::pair<int, Motivo>> pasos;
        while (const auto paso = v.Siguiente()) {
            pasos.emplace_back(paso->componente.componenteId, paso->motivo);
            if (paso->motivo == Motivo::Pedido)
                v.NoMostrado();
        }
        const std::vector<std::pair<int, Motivo>> esperados =
            caso.conDialogo ? std::vector<std::pair<int, Motivo>>{{kA, Motivo::Pedido},
                                                                  {kB, Motivo::Pedido},
                                                                  {kB, Motivo::Exceso}}
                            : std::vector<std::pair<int, Motivo>>{{kB, Motivo::Exceso}};
        EXPECT_EQ(pasos, esperados);

        Renglones esperado = b;
        esperado[{kA, kA}] = 2;
        EXPECT_EQ(renglones(c, det), esperado);
    }
}

TEST(ExchangeValidation, ExactlyFullExchangesLeaveAZeroBaseRow) {
    Conexion c;
    const int det = lineaKit(c, kKit, 1);
    ponRenglon(c, det, kB, kX, 2);
    ValidacionIntercambio v(*c.db, *c.tr, det, kKit, 1, false);
    EXPECT_FALSE(v.Siguiente().has_value());
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 1}, {{kB, kB}, 0}, {{kB, kX}, 2}}));
}

} // namespace
