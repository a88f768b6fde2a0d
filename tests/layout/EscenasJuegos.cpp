// Kits: the exchange dialog of an order line, and the screens that program exchanges, with kit,
// component and substitute names and keys at the ERP's length.
#include "Escena.h"

#include "base/Home.h"
#include "db/Query.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "kits/programming/ProgramacionFixture.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "kits/programming/TfrmBusquedaCat.h"
#include "kits/programming/TfrmCatIntercambios.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "support/Controles.h"
#include "support/Peek.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace layout {
namespace {

// A screen's control by its name.
template <class T> T* de(const QObject& pantalla, const char* nombre) {
    return zvtest::control<T>(pantalla, QLatin1String(nombre));
}

// The order screen behind the dialogs, as they are shown over it.
struct Fondo : QMainWindow {
    Fondo() {
        setGeometry(screen()->availableGeometry());
        show();
    }
};

void intercambio(const Mirar& mirar) {
    using namespace kittest;
    Fondo fondo;
    Conexion c;
    // The kit and its articles renamed inside the station's transaction (rolled back at the end).
    const int n = largoDe(*c.db, QStringLiteral("ARTICULOS"), QStringLiteral("NOMBRE"));
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("update ARTICULOS set NOMBRE = :N where ARTICULO_ID = :I"));
    int semilla = 0;
    const QString componente = largo(n, 1); // B's name, at the foot of the dialog
    for (const int id : {kKit, kB, kX, kY}) {
        q.setParam(QStringLiteral("N"), largo(n, semilla++));
        q.setParam(QStringLiteral("I"), id);
        q.exec();
    }
    TfrmMensaje mensaje(&fondo);
    TfrmUnidades unidades(&fondo);
    TfrmNota nota(&fondo);
    TfrmSeleccionIntercambio frm(std::make_unique<kits::SeleccionIntercambio>(*c.db, *c.tr), mensaje,
                                 unidades, nota, &fondo);
    const int det = lineaKit(c, kKit, 2);
    ponRenglon(c, det, kB, kB, 1);
    ponRenglon(c, det, kB, kX, 2, QStringLiteral("Sin hielo y con popote aparte, para llevar"));
    frm.MuestraOrigen(componente);
    for (const QString& modo : {QStringLiteral("N"), QStringLiteral("C")}) {
        frm.setBotones(modo, kRolBoton);
        ui::pushResponder([&, modo](QDialog& d) {
            mirar(d, QStringLiteral("TfrmSeleccionIntercambio-") +
                         (modo == QStringLiteral("N") ? "nombres" : "claves"));
            frm.QDialog::done(QDialog::Accepted);
        });
        frm.CargarIntercambios(kKit, kB, det, 2, 2);
    }
}

void programacion(const Mirar& mirar) {
    using namespace progtest;
    QTemporaryDir home;
    base::Home::set(home.path());
    Fondo fondo;
    const QString bd = empresa();
    auto ibBd = conecta(bd);
    const int n = largoDe(*ibBd, QStringLiteral("ARTICULOS"), QStringLiteral("NOMBRE"));
    const int c = largoDe(*ibBd, QStringLiteral("CLAVES_ARTICULOS"), QStringLiteral("CLAVE_ARTICULO"));
    int semilla = 0;
    for (const int id : {kK1, kK2, kK3, kC, kD, kX, kY, kW}) {
        zvtest::exec(*ibBd, QStringLiteral("update ARTICULOS set NOMBRE = :N where ARTICULO_ID = :I"),
                     {{QStringLiteral("N"), largo(n, semilla)}, {QStringLiteral("I"), id}});
        zvtest::exec(*ibBd,
                     QStringLiteral("update CLAVES_ARTICULOS set CLAVE_ARTICULO = :C where ARTICULO_ID = :I"),
                     {{QStringLiteral("C"), largo(c, semilla + 7)}, {QStringLiteral("I"), id}});
        ++semilla;
    }
    TfrmMensaje mensaje(&fondo);
    TfrmBusquedaCat busqueda(*ibBd, &fondo);
    TfrmAddIntercambio programa(*ibBd, mensaje, busqueda, &fondo);
    TfrmCatIntercambios catalogo(*ibBd, programa, &fondo);
    ui::pushResponder([&](QDialog& d) {
        de<QLineEdit>(catalogo, "edFiltro")->setText(QStringLiteral("LECHE"));
        QTest::keyClick(de<QLineEdit>(catalogo, "edFiltro"), Qt::Key_Return);
        mirar(d, QStringLiteral("TfrmCatIntercambios"));
        de<QPushButton>(catalogo, "btnTeclado")->click();
        mirar(d, QStringLiteral("TfrmCatIntercambios-teclado"));
        de<QPushButton>(catalogo, "btnTeclado")->click();
        QTableView* juegos = de<QTableView>(catalogo, "dbJuegos");
        juegos->setCurrentIndex(juegos->model()->index(0, 1));
        ui::pushResponder([&](QDialog& p) {
            mirar(p, QStringLiteral("TfrmAddIntercambio"));
            ui::pushResponder([&](QDialog& b) {
                de<QRadioButton>(busqueda, "rNombre")->setChecked(true);
                de<QLineEdit>(busqueda, "edNombre")->setText(QStringLiteral("LECHE"));
                QTest::keyClick(de<QLineEdit>(busqueda, "edNombre"), Qt::Key_Return);
                mirar(b, QStringLiteral("TfrmBusquedaCat"));
                de<QPushButton>(busqueda, "btnTeclado")->click();
                mirar(b, QStringLiteral("TfrmBusquedaCat-teclado"));
                de<QPushButton>(busqueda, "btnCancelar")->click();
            });
            de<QPushButton>(programa, "btnMas")->click();
            de<QPushButton>(programa, "btnCerrar")->click();
        });
        de<QPushButton>(catalogo, "btnIr")->click();
        de<QPushButton>(catalogo, "btnCerrar")->click();
    });
    ui::showModal(catalogo);
}

} // namespace

std::vector<Escena> escenasJuegos() {
    // The exchange buttons keep the screen's fixed grid of 4 x 6: no button of it can hold a
    // 200-character name at a readable size, so a name that long shows its first lines there
    // and whole in the list beside them (checked), as the order screen's tiles do.
    return {{QStringLiteral("TfrmSeleccionIntercambio"), intercambio, {QStringLiteral("dbBotones (tile ")}},
            {QStringLiteral("TfrmCatIntercambios"), programacion}};
}

} // namespace layout
