// The main window's status bar, its reminder of orders without a document and its menu, as the
// station draws them at 1024 x 768.
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "orders_screen/Guion.h"
#include "support/Controles.h"
#include "ui/PanelRecortado.h"

#include <QAction>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTranslator>

using namespace scrtest;

namespace {

class OrderScreenStatusBar : public guion::Caso {
protected:
    void SetUp() override {
        guion::Caso::SetUp();
        ASSERT_TRUE(home_.isValid());
        base::Home::set(home_.path());
        screens_ = std::make_unique<app::Screens>();
        TfrmOrdenes& o = screens_->frmOrdenes();
        o.setWindowState(Qt::WindowNoState);
        o.resize(1024, 768);
        o.show();
        asentar();
    }
    // Lays the window out without running what its first showing queued (the start-up sequence,
    // which would ask for a login).
    static void asentar() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    void TearDown() override {
        screens_.reset();
        guion::Caso::TearDown();
    }
    TfrmOrdenes& ordenes() { return screens_->frmOrdenes(); }

    QTemporaryDir home_;
    std::unique_ptr<app::Screens> screens_;
};

// The longest name of an ERP list of the test company.
QString masLargo(const char* tabla) {
    return scalar(QStringLiteral("select first 1 NOMBRE from %1 order by char_length(NOMBRE) desc")
                      .arg(QLatin1String(tabla)))
        .toString()
        .trimmed();
}

// A label's whole text, at its own type, fits inside it and inside the window.
void seLeeEntero(QLabel* l, QWidget& ventana) {
    ASSERT_NE(l, nullptr);
    SCOPED_TRACE(l->objectName().toStdString() + ": " + l->text().toStdString());
    EXPECT_TRUE(l->isVisible());
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
    EXPECT_GE(l->mapTo(&ventana, QPoint(0, 0)).x(), 0);
    EXPECT_LE(l->mapTo(&ventana, l->rect().topRight()).x(), ventana.width() - 1);
}

// At 1024 x 768 with the longest register, cashier and price list names, the red reminder and the
// last folio, every panel but the path, the folio and the reminder read whole.
TEST_F(OrderScreenStatusBar, At1024PanelsNoticeAndFolioReadWhole) {
    TfrmOrdenes& o = ordenes();
    ASSERT_EQ(o.width(), 1024);
    const QString ruta = QStringLiteral("servidor.local:/var/lib/firebird/Microsip datos/EMPRESA NORTE.fdb");
    o.setPanel(0, ruta);
    o.setPanel(1, QStringLiteral("Usuario: SUPERVISOR"));
    o.setPanel(2, QStringLiteral("Terminal: ") + masLargo("CAJAS"));
    o.setPanel(3, QStringLiteral("Cajero: ") + masLargo("CAJEROS"));
    o.setPanel(4, QStringLiteral("Lista Precios: ") + masLargo("PRECIOS_EMPRESA"));
    for (int n : {1, 12}) {
        SCOPED_TRACE(n);
        o.MostrarPendientes(n);
        o.MostrarUltimoFolio(QStringLiteral("CN0001234")); // as long as a folio gets
        asentar();
        for (int i = 1; i <= 4; ++i)
            seLeeEntero(o.statusBar()->findChild<QLabel*>(QStringLiteral("estBarraPanel%1").arg(i)), o);
        EXPECT_EQ(o.ultimoFolio(), QStringLiteral("Último folio: CN0001234"));
        seLeeEntero(o.findChild<QLabel*>(QStringLiteral("estBarraUltimoFolio")), o);

        QLabel* aviso = o.avisoPendientes();
        seLeeEntero(aviso, o);
        EXPECT_EQ(aviso->text(), n == 1 ? QStringLiteral("1 orden sin documento")
                                        : QStringLiteral("12 órdenes sin documento"));
        // Clear of the menus beside it.
        const QList<QAction*> menus = o.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_GT(aviso->mapTo(&o, QPoint(0, 0)).x(),
                  o.menuBar()->mapTo(&o, o.menuBar()->actionGeometry(menus.last()).topRight()).x());

        // The path gives way, cut in its middle and whole in its tooltip, but keeps its ends.
        auto* camino = o.statusBar()->findChild<ui::PanelRecortado*>(QStringLiteral("estBarraPanel0"));
        ASSERT_NE(camino, nullptr);
        EXPECT_EQ(camino->toolTip(), ruta);
        EXPECT_TRUE(camino->textoVisible().startsWith(QStringLiteral("se")));
        EXPECT_TRUE(camino->textoVisible().endsWith(QStringLiteral("db")));
        EXPECT_EQ(o.panel(0), ruta);
    }
    o.MostrarPendientes(0);
    EXPECT_FALSE(o.avisoPendientes()->isVisible());
}

struct Menu : QMenu {
    using QMenu::initStyleOption;
};

// What a menu item draws, with Qt's Spanish texts loaded as the program loads them.
TEST_F(OrderScreenStatusBar, MenuShortcutsAreWrittenAsInSpanish) {
    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    TfrmOrdenes& o = ordenes();
    const struct {
        QAction* accion;
        const char* dibujado;
    } casos[] = {
        {zvtest::action(o, "Nuevo1"), "Nuevo\tCtrl+N"},
        {zvtest::action(o, "Cancelar1"), "Cancelar\tCtrl+Y"},
        {zvtest::action(o, "AgregarNota1"), "Agregar Nota\tCtrl+R"},
        {zvtest::action(o, "Cobrar1"), "Cobrar\tF12"},
        {zvtest::action(o, "Reimprimir"), "Reimprimir"},
    };
    for (const auto& c : casos) {
        QMenu* menu = nullptr;
        for (QMenu* m : o.menuBar()->findChildren<QMenu*>())
            if (m->actions().contains(c.accion))
                menu = m;
        ASSERT_NE(menu, nullptr) << c.dibujado;
        QStyleOptionMenuItem opt;
        (menu->*(&Menu::initStyleOption))(&opt, c.accion);
        EXPECT_EQ(opt.text, QString::fromUtf8(c.dibujado));
    }
    QCoreApplication::removeTranslator(&qt);
}

} // namespace
