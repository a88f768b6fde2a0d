// Screenshots of the order screen as a station shows it, for people to check:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/orders_screen/order_screen_shots
//   /work/shots/orders/1920
#include "orders_screen/ScreenFixture.h"
#include "support/Controles.h"
#include "support/Mundo.h"
#include "ui/Modal.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <cstdio>

namespace {

// The output folder, taken from argv[1], or "shots" when no argument is given.
QString gOut;

// Unlike the start-up shots, no exposure wait is done here; the caller waits once, before the
// first picture.
void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    std::printf("%-26s %4dx%d\n", qPrintable(name), w.width(), w.height());
}

// A café's folders of its own beside the fixture's, with names as long as a shop gives them.
void enriquece() {
    // Adds products to the demo company database before any Estacion is built, so every station
    // below sees them.
    zvtest::construye(scrtest::company().companyDb(zvtest::kCompanyDemo), [](zvtest::Mundo& w) {
        // Every added product goes in line kLineaPan, with one price in list kLista and the tax
        // kIva.
        const auto articulo = [&w](const QString& nombre, double precio) {
            return w.articulo({.nombre = nombre,
                               .linea = scrtest::kLineaPan,
                               .precios = {{scrtest::kLista, precio}},
                               .impuestos = {scrtest::kIva}});
        };
        const struct {
            const char* folder;
            std::vector<std::pair<const char*, double>> articulos;
        } folders[] = {
            {"Bebidas",
             {{"Americano grande", 38},
              {"Capuchino de avellana", 52},
              {"Chocolate caliente", 45},
              {"Té chai latte", 49},
              {"Agua de jamaica", 25},
              {"Limonada mineral", 32},
              {"Espresso doble", 36},
              {"Latte de vainilla", 50},
              {"Malteada de fresa", 58}}},
            {"Sándwiches y baguettes",
             {{"Baguette de pavo, queso manchego y chipotle", 89},
              {"Sándwich club con papas", 95},
              {"Panini de jamón serrano y queso de cabra", 105},
              {"Cuernito de jamón y queso", 62}}},
            {"Postres",
             {{"Pastel de tres leches con fresas", 65},
              {"Pay de queso con zarzamora", 59},
              {"Brownie con helado de vainilla", 70}}},
            {"Bebidas frías",
             {{"Frappé de moka con crema batida", 68},
              {"Té helado de durazno", 40},
              {"Smoothie de mango y maracuyá", 62}}},
        };
        int posicion = 0;
        for (const auto& f : folders) {
            const QString nombre = QString::fromUtf8(f.folder);
            // A folder whose name equals kFolderBebidas reuses kFolderBebidasId; any other name
            // creates a new folder. The ternary only runs the branch it picks, so posicion grows
            // only for new folders. If the first name matches, the other three get positions 1, 2
            // and 3.
            const int folder = nombre == scrtest::kFolderBebidas
                                   ? scrtest::kFolderBebidasId
                                   : w.folder({.nombre = nombre, .posicion = ++posicion});
            for (const auto& [articuloNombre, precio] : f.articulos)
                w.articuloEnFolder(folder, articulo(QString::fromUtf8(articuloNombre), precio));
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);
    // The screen size is passed to each Estacion so that its layout matches the display being
    // captured.
    const QSize pantalla = app.primaryScreen()->size();
    std::printf("screen %dx%d\n", pantalla.width(), pantalla.height());
    enriquece();

    {
        scrtest::Estacion s({}, pantalla);
        PantallaOrden& p = *s.p;
        s.ventana->setWindowTitle(QStringLiteral("Zorvan Velquor v1.8 2026"));
        s.ventana->showMaximized();
        if (!QTest::qWaitForWindowExposed(s.ventana.get()))
            return 1;
        save(*s.ventana, QStringLiteral("orden_reposo"));

        // The information panel of a discounted product, no order open.
        int cafe = 0;
        // Finds the tile index of kCafe. If several match, the last one wins; if none does, index
        // 0 is used.
        for (int i = 0; i < s.toma->productos().count(); ++i)
            if (s.toma->productos().at(i).articuloId == scrtest::kCafe)
                cafe = i;
        p.dbCampoClick(cafe);
        save(*s.ventana, QStringLiteral("consulta_descuento"));

        // An open order of several lines, one discounted, one with a note, one of two units.
        p.pbtnNuevoClick();
        // Adds four lines from the first folder, including the discounted product. It then adds
        // the second folder's first button twice and one more unit.
        for (int i : {0, cafe, 3, 4})
            p.dbCampoClick(i);
        p.botonFldrClick(1);
        p.dbCampoClick(0);
        p.dbCampoClick(0);
        p.MasUno1Click();
        // Fills in the note dialog that Nota1Click opens for the selected first row, then accepts
        // it.
        ui::pushResponder([&s](QDialog& d) {
            zvtest::control<QPlainTextEdit>(s.frmNota, "dbNota")
                ->setPlainText(QStringLiteral("Sin azúcar, leche deslactosada"));
            d.accept();
        });
        zvtest::control<QTableView>(p, "dbPedidos")->selectRow(0);
        p.Nota1Click();
        zvtest::control<QLineEdit>(p, "edReferencia")->setText(QStringLiteral("Mesa 4"));
        save(*s.ventana, QStringLiteral("orden_abierta"));

        // The line menu from the options image.
        zvtest::control<QMenu>(p, "pMenu")
            ->popup(zvtest::control<QPushButton>(p, "imgOpciones")
                        ->mapToGlobal(zvtest::control<QPushButton>(p, "imgOpciones")->rect().bottomLeft()));
        if (!QTest::qWaitForWindowExposed(zvtest::control<QMenu>(p, "pMenu")))
            return 1;
        // A grab of the window leaves out the popup menu, which is its own top-level window. So
        // the menu's own grab is painted onto the window picture at the menu's position mapped
        // into the window.
        QPixmap fondo = s.ventana->grab();
        {
            // The painter lives in a block so that it ends before the pixmap is saved.
            QPainter pintor(&fondo);
            pintor.drawPixmap(s.ventana->mapFromGlobal(zvtest::control<QMenu>(p, "pMenu")->pos()),
                              zvtest::control<QMenu>(p, "pMenu")->grab());
        }
        fondo.save(gOut + QStringLiteral("/menu_lineas.png"));
        std::printf("%-26s\n", "menu_lineas");
        zvtest::control<QMenu>(p, "pMenu")->hide();
        p.pbtnCancelClick();

        // The demo's long names: sandwiches and desserts, enough lines for the scroll bar.
        p.pbtnNuevoClick();
        const QStringList folders = {QStringLiteral("Sándwiches y baguettes"), QStringLiteral("Postres"),
                                     QStringLiteral("Bebidas frías")};
        // Each folder is found by its tile text, and every one of its buttons is added, giving
        // enough lines for the order list to scroll.
        for (const QString& f : folders)
            for (int i = 0; i < zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->count(); ++i)
                if (zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->tileText(i) == f) {
                    p.botonFldrClick(i);
                    for (int b = 0; b < zvtest::control<ui::TileGrid>(p, "dbBotones")->count(); ++b)
                        p.dbCampoClick(b);
                }
        save(*s.ventana, QStringLiteral("orden_nombres_largos"));
        // The seller list dropped down.
        zvtest::control<QComboBox>(p, "dbVendedores")->showPopup();
        // The combo's list is shown in its own top-level window, which is waited for here and
        // painted on below, like the menu.
        if (!QTest::qWaitForWindowExposed(zvtest::control<QComboBox>(p, "dbVendedores")->view()->window()))
            return 1;
        QPixmap conLista = s.ventana->grab();
        if (QWidget* lista = zvtest::control<QComboBox>(p, "dbVendedores")->view()->window();
            lista && lista->isVisible()) {
            QPainter pintor(&conLista);
            pintor.drawPixmap(s.ventana->mapFromGlobal(lista->pos()), lista->grab());
        }
        conLista.save(gOut + QStringLiteral("/lista_vendedores.png"));
        std::printf("%-26s\n", "lista_vendedores");
        zvtest::control<QComboBox>(p, "dbVendedores")->hidePopup();
        p.pbtnCancelClick();
    }
    {
        // A second station, with seller passwords turned on, for the chooser and password dialogs.
        scrtest::Opciones o;
        o.usaClaveVendedor = true;
        scrtest::Estacion s(o, pantalla);
        s.ventana->showMaximized();
        // Saves the chooser that Nuevo opens and rejects it, so no order is started.
        ui::pushResponder([](QDialog& d) {
            save(d, QStringLiteral("elegidor_vendedores"));
            d.reject();
        });
        s.p->pbtnNuevoClick();
        // Fills the chooser again and shows it directly. 10000 is set on the scroll bar, which
        // keeps it within range, so the last page is shown.
        s.frmVendedores.setVendedores(s.toma->vendedores().filas(), scrtest::kAdriana);
        ui::pushResponder([](QDialog& d) {
            zvtest::control<ui::TileGrid>(d, QStringLiteral("dbVendedores"))
                ->verticalScrollBar()
                ->setValue(10000);
            save(d, QStringLiteral("elegidor_vendedores_final"));
            d.reject();
        });
        s.frmVendedores.Vendedor();
        // Shows the password dialog directly for one seller, with four digits typed so the masking
        // is visible.
        ui::pushResponder([](QDialog& d) {
            QTest::keyClicks(zvtest::control<QLineEdit>(d, QStringLiteral("edPass")), QStringLiteral("1234"));
            save(d, QStringLiteral("clave_vendedor"));
            d.reject();
        });
        s.frmPassVendedor.ClaveVendedor(QStringLiteral("Carla Méndez"));
    }

    // The exit status is 1 when any dialog appeared without a responder.
    const int unexpected = int(ui::unexpectedModals().size());
    if (unexpected)
        std::printf("unexpected dialogs: %s\n", qPrintable(ui::unexpectedModals().join(u',')));
    return unexpected == 0 ? 0 : 1;
}
