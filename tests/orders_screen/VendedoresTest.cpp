// Password mode: the seller chooser and the seller's numeric password at "Nuevo".
#include "orders_screen/Guion.h"
#include "staff/sellers/ClaveNumerica.h"
#include "support/Controles.h"
#include "ui/NumericKeypad.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

using namespace scrtest;
using namespace guion;

namespace {

// Adds nothing to Caso; each test below builds its own Estacion from an Opciones, so no station
// state carries from one test to the next.
class ScreenSellers : public Caso {};

// Every row gives the text, the expected state and the value; the value is -1 whenever the state
// is not Valida. 2147483647 is the largest int and 2147483648 is one past it. The 21-digit row
// shows that leading zeros are dropped before the range check. A minus sign makes the text
// non-numeric rather than negative.
TEST(NumericPassword, ReadsDigitsWithinTheIntegerRange) {
    using E = staff::ClaveLeida::Estado;
    // This local struct hides the fixture base Caso inside this test only.
    struct Caso {
        const char* texto;
        E estado;
        int valor;
    };
    const Caso casos[] = {
        {"", E::Vacia, -1},
        {"0", E::Valida, 0},
        {"007", E::Valida, 7},
        {"2147483647", E::Valida, 2147483647},
        {"000000000002147483647", E::Valida, 2147483647},
        {"2147483648", E::FueraDeRango, -1},
        {"99999999999999999999999", E::FueraDeRango, -1},
        {"12a", E::NoNumerica, -1},
        {"-1", E::NoNumerica, -1},
    };
    for (const Caso& c : casos) {
        // Labels any failed expectation with the input text, so a failing row in the table can be
        // found.
        SCOPED_TRACE(c.texto);
        const staff::ClaveLeida r = staff::leeClave(QString::fromLatin1(c.texto));
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.valor, c.valor);
    }
}

// The password dialog's next showing: the digits typed on its keypad, then "Continuar".
void claveTecleada(Estacion& s, const QString& digitos) {
    // The digits are captured by value because the responder runs later, when the dialog appears
    // and after this function has returned. The Estacion is captured by reference, so it must
    // outlive that showing.
    ui::pushResponder([&s, digitos](QDialog&) {
        typeOnKeypad(zvtest::control<QWidget>(s.frmPassVendedor, QStringLiteral("tNumerico")), digitos);
        tap(zvtest::control<QPushButton>(s.frmPassVendedor, QStringLiteral("pbtnContinuar")));
    });
}

// Turning on usaClaveVendedor hides the footer's seller label, combo and image. The combo is still
// filled with all kNumVendedores entries, and its current item stays kAdriana.
TEST_F(ScreenSellers, PasswordModeHidesTheFootersSellerAndListsOnlyActiveSellers) {
    Opciones o;
    o.usaClaveVendedor = true;
    Estacion s(o);
    PantallaOrden& p = *s.p;
    EXPECT_FALSE(zvtest::control<QLabel>(p, "lblVendedor")->isVisible());
    EXPECT_FALSE(zvtest::control<QComboBox>(p, "dbVendedores")->isVisible());
    EXPECT_FALSE(zvtest::control<QPushButton>(p, "imgVendedores")->isVisible());
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->count(), kNumVendedores);
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData().toInt(), kAdriana);
}

// Responders are used in the order they are pushed, and that order must match the order the
// dialogs appear. First comes the chooser's answer, then three rounds of a password dialog
// followed by its error message, then the right password. The three wrong passwords are a short
// one, one off by one and one with an extra digit.
TEST_F(ScreenSellers, WrongPasswordsAreAskedAgainUntilTheRightOne) {
    Opciones o;
    o.usaClaveVendedor = true;
    Estacion s(o);
    PantallaOrden& p = *s.p;
    const int carla = kPrimerVendedor + 4; // "Carla Méndez", password 1005
    eligeVendedor(s.frmVendedores, carla);
    QStringList mensajes;
    QString titulo;
    for (const QString& mala : {QStringLiteral("1"), QStringLiteral("1006"), QStringLiteral("10050")}) {
        // titulo is overwritten on every round; only its last value is checked, because every
        // round shows the same label.
        ui::pushResponder([&s, &titulo, mala](QDialog&) {
            titulo = zvtest::control<QLabel>(s.frmPassVendedor, QStringLiteral("lblUsuario"))->text();
            typeOnKeypad(zvtest::control<QWidget>(s.frmPassVendedor, QStringLiteral("tNumerico")), mala);
            tap(zvtest::control<QPushButton>(s.frmPassVendedor, QStringLiteral("pbtnContinuar")));
        });
        // Answers the error box with pbtnSi, after which the password dialog is shown again for
        // the same seller.
        ui::pushResponder([&mensajes](QDialog& d) {
            mensajes << d.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
            tap(d.findChild<QPushButton*>(QStringLiteral("pbtnSi")));
        });
    }
    // "001005" reads as 1005 under the leading-zero rule tested in leeClave.
    claveTecleada(s, QStringLiteral("001005")); // leading zeros do not count
    // The whole dialog sequence runs inside this tap, so every queued responder has already run
    // when it returns.
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));

    EXPECT_EQ(titulo, QStringLiteral("Carla Méndez escribe tu clave"));
    EXPECT_EQ(mensajes, QStringList(3, QStringLiteral("La clave es incorrecta.")));
    // This is an ASSERT because the later steps add a line and charge, and both need an open
    // order.
    ASSERT_TRUE(s.orden().abierta());
    EXPECT_TRUE(zvtest::control<QTableView>(p, "dbPedidos")->isVisible());
    EXPECT_EQ(zvtest::control<QComboBox>(p, "dbVendedores")->currentData().toInt(), carla);

    // The order is saved with the seller who proved the password.
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    // Charging saves the order into s.guardadas, which is why exactly one saved order is expected.
    tap(zvtest::control<QPushButton>(p, "pbtnCobrar"));
    ASSERT_EQ(s.guardadas.size(), 1u);
    EXPECT_EQ(s.guardadas.front().VendedorID, carla);
}

// Wrong PINs in a row lock the seller for a while on every station: even the right PIN is then
// refused, and the cashier is told why instead of "La clave es incorrecta.".
TEST_F(ScreenSellers, ALockedSellerIsToldSoEvenWithTheRightPassword) {
    // Six wrong PINs followed by the right one give seven message boxes. The first must be the
    // ordinary error and the last the lockout text. How many attempts trigger the lockout is not
    // fixed here; only the two ends are checked.
    Opciones o;
    o.usaClaveVendedor = true;
    Estacion s(o);
    PantallaOrden& p = *s.p;
    const int carla = kPrimerVendedor + 4; // password 1005
    eligeVendedor(s.frmVendedores, carla);
    QStringList mensajes;
    const auto anotaMensaje = [&mensajes](QDialog& d) {
        mensajes << d.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
        tap(d.findChild<QPushButton*>(QStringLiteral("pbtnSi")));
    };
    for (int i = 0; i < 6; ++i) {
        claveTecleada(s, QStringLiteral("9999"));
        ui::pushResponder(anotaMensaje);
    }
    claveTecleada(s, QStringLiteral("1005"));
    ui::pushResponder(anotaMensaje);
    // The dialog that follows the seventh message is closed rather than answered, which ends the
    // sequence with no order open.
    ui::pushResponder([](QDialog& d) { d.close(); });
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));

    ASSERT_EQ(mensajes.size(), 7);
    EXPECT_EQ(mensajes.front(), QStringLiteral("La clave es incorrecta."));
    EXPECT_TRUE(mensajes.back().startsWith(QStringLiteral("Demasiados intentos con clave incorrecta.")))
        << mensajes.back().toStdString();
    EXPECT_FALSE(s.orden().abierta());
}

// Each pass builds a fresh Estacion, so a cancelled pass cannot leave dialogs or an order behind
// for the next one. SCOPED_TRACE prints the enumerator's position, 0 to 3.
TEST_F(ScreenSellers, CancellingTheChooserOrThePasswordStartsNoOrder) {
    enum class Como { CancelarElegidor, CerrarElegidor, CancelarClave, CerrarClave };
    for (Como como : {Como::CancelarElegidor, Como::CerrarElegidor, Como::CancelarClave, Como::CerrarClave}) {
        SCOPED_TRACE(int(como));
        Opciones o;
        o.usaClaveVendedor = true;
        Estacion s(o);
        if (como == Como::CancelarElegidor)
            ui::pushResponder([&s](QDialog&) {
                tap(zvtest::control<QPushButton>(s.frmVendedores, QStringLiteral("pbtnCancelar")));
            });
        else if (como == Como::CerrarElegidor)
            ui::pushResponder([](QDialog& d) { d.close(); });
        else {
            // The two password cases first answer the chooser, so the backing out happens in the
            // second dialog.
            eligeVendedor(s.frmVendedores, kAdriana);
            if (como == Como::CancelarClave)
                ui::pushResponder([&s](QDialog&) {
                    // Digits are typed before Cancelar to show that cancelling wins even with a
                    // full entry in the box.
                    typeOnKeypad(zvtest::control<QWidget>(s.frmPassVendedor, QStringLiteral("tNumerico")),
                                 QStringLiteral("1001"));
                    tap(zvtest::control<QPushButton>(s.frmPassVendedor, QStringLiteral("pbtnCancelar")));
                });
            else
                ui::pushResponder([](QDialog& d) { d.close(); });
        }
        tap(zvtest::control<QPushButton>(*s.p, "pbtnNuevo"));
        EXPECT_FALSE(s.orden().abierta());
        EXPECT_FALSE(zvtest::control<QTableView>(*s.p, "dbPedidos")->isVisible());
        // Zero pending responders means every dialog that was expected actually appeared, and
        // nothing extra was left queued.
        EXPECT_EQ(ui::pendingResponders(), 0);
    }
}

// The dialog is tested on its own, with its own message form. ClaveVendedor shows it modally and
// returns the accepted number once the single responder presses Continuar with a valid entry.
TEST_F(ScreenSellers, ThePasswordBoxTakesDigitsOnlyMaskedAndRefusesHugeNumbers) {
    TfrmMensaje mensaje;
    TfrmPassVendedor frm(mensaje);
    QStringList mensajes;
    // Records each message box's text and dismisses the box; it is pushed twice below, once for
    // each refusal.
    auto anota = [&mensajes](QDialog& d) {
        mensajes << d.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
        tap(d.findChild<QPushButton*>(QStringLiteral("pbtnSi")));
    };
    QString visto;
    auto* edPass = zvtest::control<QLineEdit>(frm, QStringLiteral("edPass"));
    auto* tNumerico = zvtest::control<QWidget>(frm, QStringLiteral("tNumerico"));
    auto* pbtnContinuar = zvtest::control<QPushButton>(frm, QStringLiteral("pbtnContinuar"));
    // Capturing everything by reference is sound here because ClaveVendedor runs the responder
    // before this scope ends.
    ui::pushResponder([&](QDialog&) {
        EXPECT_EQ(edPass->echoMode(), QLineEdit::Password);
        // Of "4a2.-" only the digits reach the box, so visto must read "42".
        QTest::keyClicks(edPass, QStringLiteral("4a2.-"));
        visto = edPass->text();
        edPass->clear();
        // An empty box shows "Escriba su clave" and keeps the dialog open.
        tap(pbtnContinuar); // empty
        EXPECT_TRUE(frm.isVisible());
        typeOnKeypad(tNumerico, QStringLiteral("2147483648"));
        // One past the largest int shows kClaveFueraDeRango and keeps the dialog open.
        tap(pbtnContinuar); // beyond the integer range
        EXPECT_TRUE(frm.isVisible());
        // The box is selected again: the next digits replace the refused number.
        typeOnKeypad(tNumerico, QStringLiteral("2147483647"));
        tap(pbtnContinuar);
    });
    ui::pushResponder(anota);
    ui::pushResponder(anota);
    EXPECT_EQ(frm.ClaveVendedor(QStringLiteral("Ana")), 2147483647);
    EXPECT_EQ(visto, QStringLiteral("42"));
    EXPECT_EQ(mensajes, (QStringList{QStringLiteral("Escriba su clave"), staff::kClaveFueraDeRango}));
    // The box is emptied once the dialog returns, so the next showing starts blank.
    EXPECT_TRUE(edPass->text().isEmpty());
}

// A page is 6 rows by 4 columns, which is 24 tiles. So tile 23, the 24th, fits in the unscrolled
// view while tile 24 lies wholly outside it, and the vertical scroll bar must be visible.
TEST_F(ScreenSellers, TheChooserPagesBeyondTwentyFourSellers) {
    Opciones o;
    o.usaClaveVendedor = true;
    Estacion s(o);
    TfrmVendedores& frm = s.frmVendedores;
    const int ximena = kPrimerVendedor + kNumVendedores - 1;
    ui::pushResponder([&](QDialog&) {
        ui::TileGrid* g = zvtest::control<ui::TileGrid>(frm, QStringLiteral("dbVendedores"));
        EXPECT_EQ(g->count(), kNumVendedores);
        EXPECT_EQ(g->pageRows(), 6);
        EXPECT_EQ(g->pageColumns(), 4);
        EXPECT_EQ(g->tile(0)->size(), QSize(183, 75));
        EXPECT_EQ(g->selectionColor(), QColor(0xff, 0x80, 0x00));
        // The current index starts at 0, the tile of the combo's seller.
        EXPECT_EQ(g->currentIndex(), 0); // the combo's seller
        EXPECT_TRUE(g->verticalScrollBar()->isVisible());
        // The visible area is built in content coordinates. Its origin is the two scroll bar
        // values and its size is the viewport's, which matches the coordinates tileRect is
        // compared in.
        const QRect vista(QPoint(g->horizontalScrollBar()->value(), g->verticalScrollBar()->value()),
                          g->viewport()->size());
        EXPECT_TRUE(vista.contains(g->tileRect(23)));
        EXPECT_FALSE(vista.intersects(g->tileRect(24)));
        // The grid is scrolled to the end before the click so that the last seller's tile is on
        // screen.
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QTest::mouseClick(g->tile(kNumVendedores - 1), Qt::LeftButton);
    });
    // The password for the last seller, the one clicked in the grid.
    claveTecleada(s, QStringLiteral("1030"));
    tap(zvtest::control<QPushButton>(*s.p, "pbtnNuevo"));
    EXPECT_TRUE(s.orden().abierta());
    EXPECT_EQ(zvtest::control<QComboBox>(*s.p, "dbVendedores")->currentData().toInt(), ximena);
}

} // namespace
