// The selection dialog's data: the substitute buttons of both button modes, the chosen rows
// and the units they hold, and how numbers are written in its texts.
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/NumeroGeneral.h"
#include "kits/exchange/SeleccionIntercambio.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace kittest;
using kits::SeleccionIntercambio;

// numeroGeneral follows the default locale's decimal point, so each case is checked under the C
// locale and again under Spanish (Spain). The product cases show that 0.1 * 3, stored as
// 0.30000000000000004, is written "0.3", and that -0.0 is written "0" without a sign.
TEST(GeneralNumberText, NoThousandsNoTrailingZerosSystemSeparator) {
    struct Caso {
        double valor;
        const char* punto;
        const char* coma;
    };
    const Caso casos[] = {
        {2, "2", "2"},
        {0.5, "0.5", "0,5"},
        {2.5, "2.5", "2,5"},
        {1234567, "1234567", "1234567"},
        {0.1 * 3, "0.3", "0,3"}, // a product's float noise is not shown
        {1.25 * 2, "2.5", "2,5"},
        {0.00001, "0.00001", "0,00001"},
        {-0.0, "0", "0"},
        {-1.5, "-1.5", "-1,5"},
    };
    // Keeps the default locale as it was, so it can be put back after the loop and later tests see
    // the same default.
    const QLocale antes;
    for (const Caso& c : casos) {
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(kits::numeroGeneral(c.valor), QLatin1String(c.punto)) << c.valor;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        EXPECT_EQ(kits::numeroGeneral(c.valor), QLatin1String(c.coma)) << c.valor;
    }
    QLocale::setDefault(antes);
}

// One instance holds its test name, the button mode given to setBotones, the kit and component to
// load, and the expected substitute buttons in order.
struct CasoBotones {
    const char* nombre;
    const char* modo;
    int kit, componente;
    std::vector<std::pair<QString, int>> botones; // text, article
};

class SubstituteButtons : public ::testing::TestWithParam<CasoBotones> {};

TEST_P(SubstituteButtons, OnePerProgrammedSubstituteOfThisKitAndComponent) {
    const CasoBotones& caso = GetParam();
    Conexion c;
    SeleccionIntercambio s(*c.db, *c.tr);
    // The mode is set before Carga, which builds the substitutes. As the instances show, "N" gives
    // buttons with the substitutes' names and "C" gives one button per key of kRolBoton.
    s.setBotones(QLatin1String(caso.modo), kRolBoton);
    // A one-unit line of the same kit is loaded. The buttons still depend on the kit and
    // component, as the OtherKit instances show.
    s.Carga(caso.kit, caso.componente, lineaKit(c, caso.kit, 1), 1, 1);
    std::vector<std::pair<QString, int>> botones;
    for (const kits::Sustituto& b : s.sustitutos())
        botones.emplace_back(b.boton, b.idArt);
    EXPECT_EQ(botones, caso.botones);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, SubstituteButtons,
    ::testing::Values(
        CasoBotones{"NamesInNameOrder",
                    "N",
                    kKit,
                    kB,
                    {{QStringLiteral("KT Agua mineral"), kX}, {QStringLiteral("KT Jugo de naranja"), kY}}},
        // X has two keys of the role (two buttons), Y none (no button).
        CasoBotones{
            "KeysOfTheButtonRole", "C", kKit, kB, {{QStringLiteral("XA1"), kX}, {QStringLiteral("XB2"), kX}}},
        CasoBotones{"ComponentWithoutSubstitutes", "N", kKit, kA, {}},
        // The same component in another kit has substitutes of its own: none here.
        CasoBotones{"OtherKitOfTheComponent", "N", kKit2, kB, {}},
        CasoBotones{"OtherKitOfTheComponentByKey", "C", kKit2, kB, {}}),
    [](const auto& p) { return std::string(p.param.nombre); });

TEST(ExchangeSelection, UnitsChosenLeaveOutOneArticleOnlyWhenAsked) {
    Conexion c;
    const int det = lineaKit(c, kKit, 2);
    ponRenglon(c, det, kB, kB, 1.5);
    ponRenglon(c, det, kB, kX, 2);
    ponRenglon(c, det, kA, kA, 2); // another component: never counted
    SeleccionIntercambio s(*c.db, *c.tr);
    // 4 units are required, 2 line units times 2 per kit. B's rows hold 1.5 + 2 = 3.5. Leaving out
    // X drops its 2 and gives 1.5, while leaving out Y drops nothing because Y has no row.
    // pendientes is 4 - 3.5 = 0.5, and A's row is not one of the two rows.
    s.Carga(kKit, kB, det, 2, 2);
    EXPECT_EQ(s.requeridas(), 4);
    EXPECT_EQ(s.UnidadesSeleccionada(0), 3.5);
    EXPECT_EQ(s.UnidadesSeleccionada(kX), 1.5);
    EXPECT_EQ(s.UnidadesSeleccionada(kY), 3.5);
    EXPECT_EQ(s.pendientes(), 0.5);
    EXPECT_EQ(s.numRenglones(), 2);

    SeleccionIntercambio vacio(*c.db, *c.tr);
    // A new line with no rows for B starts with 0 units chosen.
    vacio.Carga(kKit, kB, lineaKit(c, kKit, 1), 2, 1);
    EXPECT_EQ(vacio.UnidadesSeleccionada(0), 0);
}

// Each action is in the table at once, adds to an existing row instead of a second one, and
// touches only the current line and component.
TEST(ExchangeSelection, ActionsWriteAtOnceToTheirOwnRows) {
    Conexion c;
    const int det = lineaKit(c, kKit, 2);
    const int otra = lineaKit(c, kKit, 2);
    ponRenglon(c, det, kA, kA, 2);
    ponRenglon(c, det, kB, kB, 2);
    ponRenglon(c, otra, kB, kB, 4);
    SeleccionIntercambio s(*c.db, *c.tr);
    s.Carga(kKit, kB, det, 2, 2);

    s.Agrega(1, kX);
    // The second Agrega adds to X's row, giving 1 + 0.5 = 1.5 in a single row.
    s.Agrega(0.5, kX);
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 2}, {{kB, kB}, 2}, {{kB, kX}, 1.5}}));
    s.MenosUno(s.renglonDe(kB));
    // B's base row of 2 goes to 1 and is then deleted rather than kept at 0.
    s.MenosUno(s.renglonDe(kB)); // at 1: the row goes
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 2}, {{kB, kX}, 1.5}}));
    s.FijaUnidades(s.renglonDe(kX), 3);
    // The note is set only in the model. Aplica writes it to the table, after which TNOTA shows
    // "*" for the row.
    s.renglones().setValue(s.renglonDe(kX), QStringLiteral("NOTAS"), QStringLiteral("sin hielo"));
    s.Aplica();
    EXPECT_EQ(nota(c, det, kB, kX).toString(), QStringLiteral("sin hielo"));
    EXPECT_EQ(s.renglones().value(s.renglonDe(kX), QStringLiteral("TNOTA")).toString(), QStringLiteral("*"));
    // 3 units are chosen against 4 required.
    EXPECT_EQ(s.ReglaCierre(), SeleccionIntercambio::Cierre::Faltan);
    // CompletaBase puts the missing 4 - 3 = 1 unit into a new base row B/B.
    s.CompletaBase();
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 2}, {{kB, kB}, 1}, {{kB, kX}, 3}}));
    EXPECT_EQ(s.ReglaCierre(), SeleccionIntercambio::Cierre::Completo);
    s.QuitarNota(s.renglonDe(kX));
    EXPECT_TRUE(nota(c, det, kB, kX).isNull());

    // Inicializar deletes this component's rows on this line alone. A's row and the other line's B
    // row stay.
    s.Inicializar();
    EXPECT_EQ(s.numRenglones(), 0);
    EXPECT_EQ(renglones(c, det), (Renglones{{{kA, kA}, 2}}));
    EXPECT_EQ(renglones(c, otra), (Renglones{{{kB, kB}, 4}}));
}

TEST(ExchangeSelection, ClosingRuleComparesAtTheStoredScale) {
    Conexion c;
    const int det = lineaKit(c, kKit, 3);
    SeleccionIntercambio s(*c.db, *c.tr);
    // 0.1 * 3 is required, which is 0.30000000000000004 as a double. Choosing 0.3 still counts as
    // complete because both sides are compared at the stored scale, while 0.00001 more is enough
    // to exceed it.
    s.Carga(kKit, kB, det, 0.1, 3); // 0.30000000000000004 required
    s.Agrega(0.3, kB);
    EXPECT_EQ(s.ReglaCierre(), SeleccionIntercambio::Cierre::Completo);
    s.Agrega(0.00001, kX);
    EXPECT_EQ(s.ReglaCierre(), SeleccionIntercambio::Cierre::Excede);
}

} // namespace
