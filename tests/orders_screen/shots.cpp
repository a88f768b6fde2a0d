// Screenshots of the order screen as a station shows it, for people to check:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/orders_screen/order_screen_shots
//   /work/shots/orders/1920
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "orders_screen/ScreenFixture.h"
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

QString gOut;

void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = gOut + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    std::printf("%-26s %4dx%d\n", qPrintable(name), w.width(), w.height());
}

// The demo's own lines become folders, so that the screen looks like a café's.
const char* const kFolders = R"SQL(
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) SELECT P.ARTICULO_ID, 910001, P.PRECIO FROM PRECIOS_ARTICULOS P JOIN PRECIOS_EMPRESA E ON E.PRECIO_EMPRESA_ID = P.PRECIO_EMPRESA_ID WHERE E.NOMBRE = 'Precio de lista' AND P.ARTICULO_ID < 910000;
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) SELECT 920000 + LINEA_ARTICULO_ID, SUBSTRING(NOMBRE FROM 1 FOR 50), LINEA_ARTICULO_ID FROM LINEAS_ARTICULOS WHERE LINEA_ARTICULO_ID < 910000 AND NOMBRE NOT IN ('Bebidas', 'Panadería');
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) SELECT -1, 920000 + LINEA_ARTICULO_ID, ARTICULO_ID FROM ARTICULOS WHERE LINEA_ARTICULO_ID < 910000;
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) SELECT -1, 910201, ARTICULO_ID FROM ARTICULOS WHERE ARTICULO_ID < 910000 AND ARTICULO_ID IN (SELECT FIRST 9 ARTICULO_ID FROM ARTICULOS WHERE ESTATUS <> 'B' ORDER BY ARTICULO_ID);
)SQL";

void enriquece() {
    auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
    db::Transaction t(*d);
    t.start();
    db::ScriptRunner(*d, t).run(QString::fromUtf8(kFolders));
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(gOut);
    ui::setScripted(true);
    const QSize pantalla = app.primaryScreen()->size();
    std::printf("screen %dx%d\n", pantalla.width(), pantalla.height());
    enriquece();

    {
        scrtest::Estacion s({}, pantalla);
        PantallaOrden& p = *s.p;
        s.ventana->setWindowTitle(QStringLiteral("Zorvan Velquor v1.8 2026"));
        s.ventana->showMaximized();
        QTest::qWait(50);
        save(*s.ventana, QStringLiteral("orden_reposo"));

        // The information panel of a discounted product, no order open.
        int cafe = 0;
        for (int i = 0; i < s.toma->productos().count(); ++i)
            if (s.toma->productos().at(i).articuloId == scrtest::kCafe)
                cafe = i;
        p.dbCampoClick(cafe);
        save(*s.ventana, QStringLiteral("consulta_descuento"));

        // An open order of several lines, one discounted, one with a note, one of two units.
        p.pbtnNuevoClick();
        for (int i : {0, cafe, 3, 4})
            p.dbCampoClick(i);
        p.botonFldrClick(1);
        p.dbCampoClick(0);
        p.dbCampoClick(0);
        p.MasUno1Click();
        ui::pushResponder([&s](QDialog& d) {
            s.frmNota.dbNota->setPlainText(QStringLiteral("Sin azúcar, leche deslactosada"));
            d.accept();
        });
        p.dbPedidos->selectRow(0);
        p.Nota1Click();
        p.edReferencia->setText(QStringLiteral("Mesa 4"));
        save(*s.ventana, QStringLiteral("orden_abierta"));

        // The line menu from the options image.
        p.pMenu->popup(p.imgOpciones->mapToGlobal(p.imgOpciones->rect().bottomLeft()));
        QTest::qWait(50);
        QApplication::processEvents();
        QPixmap fondo = s.ventana->grab();
        {
            QPainter pintor(&fondo);
            pintor.drawPixmap(s.ventana->mapFromGlobal(p.pMenu->pos()), p.pMenu->grab());
        }
        fondo.save(gOut + QStringLiteral("/menu_lineas.png"));
        std::printf("%-26s\n", "menu_lineas");
        p.pMenu->hide();
        p.pbtnCancelClick();

        // The demo's long names: sandwiches and desserts, enough lines for the scroll bar.
        p.pbtnNuevoClick();
        const QStringList folders = {QStringLiteral("Sándwiches y baguettes"), QStringLiteral("Postres"),
                                     QStringLiteral("Bebidas frías")};
        for (const QString& f : folders)
            for (int i = 0; i < p.dbBotonFldr->count(); ++i)
                if (p.dbBotonFldr->tileText(i) == f) {
                    p.botonFldrClick(i);
                    for (int b = 0; b < p.dbBotones->count(); ++b)
                        p.dbCampoClick(b);
                }
        save(*s.ventana, QStringLiteral("orden_nombres_largos"));
        // The seller list dropped down.
        p.dbVendedores->showPopup();
        QTest::qWait(400);
        QPixmap conLista = s.ventana->grab();
        if (QWidget* lista = p.dbVendedores->view()->window(); lista && lista->isVisible()) {
            QPainter pintor(&conLista);
            pintor.drawPixmap(s.ventana->mapFromGlobal(lista->pos()), lista->grab());
        }
        conLista.save(gOut + QStringLiteral("/lista_vendedores.png"));
        std::printf("%-26s\n", "lista_vendedores");
        p.dbVendedores->hidePopup();
        p.pbtnCancelClick();
    }
    {
        scrtest::Opciones o;
        o.usaClaveVendedor = true;
        scrtest::Estacion s(o, pantalla);
        s.ventana->showMaximized();
        ui::pushResponder([](QDialog& d) {
            save(d, QStringLiteral("elegidor_vendedores"));
            d.reject();
        });
        s.p->pbtnNuevoClick();
        s.frmVendedores.setVendedores(s.toma->vendedores().filas(), scrtest::kAdriana);
        ui::pushResponder([&s](QDialog& d) {
            s.frmVendedores.dbVendedores->verticalScrollBar()->setValue(10000);
            save(d, QStringLiteral("elegidor_vendedores_final"));
            d.reject();
        });
        s.frmVendedores.Vendedor();
        ui::pushResponder([&s](QDialog& d) {
            QTest::keyClicks(s.frmPassVendedor.edPass, QStringLiteral("1234"));
            save(d, QStringLiteral("clave_vendedor"));
            d.reject();
        });
        s.frmPassVendedor.ClaveVendedor(QStringLiteral("Carla Méndez"));
    }

    const int unexpected = int(ui::unexpectedModals().size());
    if (unexpected)
        std::printf("unexpected dialogs: %s\n", qPrintable(ui::unexpectedModals().join(u',')));
    return unexpected == 0 ? 0 : 1;
}
