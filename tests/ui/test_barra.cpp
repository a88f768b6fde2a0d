// The order screen's status bar on a 1024 x 768 station: terminal, cashier and price list are
// read whole; the database path gives up its middle.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "support/Scripted.h"
#include "ui/PanelRecortado.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace zvtest;

namespace {

class StatusPanels : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        themed();
    }
};

TEST_F(StatusPanels, WhatTheCashierReadsWholeAndThePathCutInTheMiddle) {
    // The demo's longest register and cashier, and a path longer than any bar.
    const QString ruta = QStringLiteral("localhost:/srv/firebird/empresas/Microsip datos/Sucursal Centro "
                                        "Histórico/Cafetería La Tertulia/NORTE.fdb");
    const QString textos[] = {ruta,
                              QStringLiteral("Usuario: SYSDBA"),
                              QStringLiteral("Terminal: Caja 3 Para llevar"),
                              QStringLiteral("Cajero: Lucía Ramírez"),
                              QStringLiteral("Lista Precios: Precio de lista"),
                              QString()};
    TfrmOrdenes& o = screens().frmOrdenes();
    o.ensurePolished();
    for (int i = 0; i < TfrmOrdenes::kPanels; ++i)
        o.setPanel(i, textos[i]);
    o.setWindowState(Qt::WindowNoState);
    o.resize(1024, 768);
    // Showing lays the window out at once; the start-up it queues never runs, since no event is
    // processed before the screens go at the end of the test.
    o.show();
    ASSERT_EQ(o.width(), 1024);
    for (int i = 1; i < TfrmOrdenes::kPanels; ++i) {
        SCOPED_TRACE(i);
        const auto* l = hijo<QLabel>(o, qPrintable(QStringLiteral("estBarraPanel%1").arg(i)));
        EXPECT_LE(l->fontMetrics().horizontalAdvance(textos[i]), l->contentsRect().width()) << "cut";
    }

    const auto* p = hijo<ui::PanelRecortado>(o, "estBarraPanel0");
    EXPECT_EQ(o.panel(0), ruta) << "the panel keeps the whole path";
    EXPECT_EQ(p->toolTip(), ruta);
    const QString visible = p->textoVisible();
    EXPECT_LE(p->fontMetrics().horizontalAdvance(visible), p->contentsRect().width());
    EXPECT_GE(p->width(), 150) << "the path still has room to say something";
    ASSERT_TRUE(visible.contains(QChar(0x2026))) << visible.toStdString();
    const QStringList partes = visible.split(QChar(0x2026));
    ASSERT_EQ(partes.size(), 2);
    // Where the database is and which company: both ends.
    // Where the database is, and the company's file whole.
    EXPECT_TRUE(ruta.startsWith(partes[0]) && partes[0].startsWith(QLatin1String("localhost:/")))
        << visible.toStdString();
    EXPECT_EQ(partes[1], QStringLiteral("/NORTE.fdb"));
    o.hide();
}

// A path that fits is shown as it is; a panel too narrow even for the file's name is cut in
// the middle of the whole text.
TEST(CutPanel, NoCutWhenItFits) {
    themed();
    ui::PanelRecortado p(QStringLiteral("C:/Microsip datos/DEMO.fdb"));
    p.resize(p.fontMetrics().horizontalAdvance(p.text()) + 40, 30);
    EXPECT_EQ(p.textoVisible(), p.text());
    p.resize(60, 30);
    EXPECT_NE(p.textoVisible(), p.text());
    EXPECT_TRUE(p.textoVisible().contains(QChar(0x2026)));
}

} // namespace
