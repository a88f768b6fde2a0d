// Terminals: the terminal choice and the preferences screen with registers, cashiers, price
// lists and key roles named at the ERP's longest.
#include "Escena.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/TestEnv.h"
#include "terminals/binding/BindingFixture.h"
#include "terminals/config/TerminalDelegate.h"
#include "terminals/config/TfrmConfig.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QTableView>

namespace layout {
namespace {

// ERP rows named at their columns' length, and a free terminal on them; ids from 960000 on.
struct Nombres {
    QString caja, cajero, lista, rol;
};

// Each of the four names comes from largoDe with its own seed, semilla to semilla + 3, so the
// calls with seeds 0 and 5 in preferencias use the seed ranges 0–3 and 5–8, which do not overlap.
Nombres nombresLargos(db::Database& d, int semilla) {
    return {largoDe(d, QStringLiteral("CAJAS"), QStringLiteral("NOMBRE"), semilla),
            largoDe(d, QStringLiteral("CAJEROS"), QStringLiteral("NOMBRE"), semilla + 1),
            largoDe(d, QStringLiteral("PRECIOS_EMPRESA"), QStringLiteral("NOMBRE"), semilla + 2),
            largoDe(d, QStringLiteral("ROLES_CLAVES_ARTICULOS"), QStringLiteral("NOMBRE"), semilla + 3)};
}

// Inserts one row in each ERP table under the same id, then the terminal row that refers to them
// by name; the register takes the lowest ALMACEN_ID found in ALMACENES.
void agregaTerminal(db::Database& d, int id, const Nombres& n, const QString& impresora) {
    const QVariantMap p{{QStringLiteral("ID"), id},           {QStringLiteral("CAJA"), n.caja},
                        {QStringLiteral("CAJERO"), n.cajero}, {QStringLiteral("LISTA"), n.lista},
                        {QStringLiteral("ROL"), n.rol},       {QStringLiteral("IMPRESORA"), impresora}};
    zvtest::exec(
        d,
        QStringLiteral("insert into CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) select :ID, :CAJA, min(ALMACEN_ID) "
                       "from ALMACENES"),
        p);
    zvtest::exec(d, QStringLiteral("insert into CAJEROS (CAJERO_ID, NOMBRE) values (:ID, :CAJERO)"), p);
    zvtest::exec(
        d, QStringLiteral("insert into PRECIOS_EMPRESA (PRECIO_EMPRESA_ID, NOMBRE) values (:ID, :LISTA)"), p);
    zvtest::exec(
        d, QStringLiteral("insert into ROLES_CLAVES_ARTICULOS (ROL_CLAVE_ART_ID, NOMBRE) values (:ID, :ROL)"),
        p);
    // The terminal row is inserted without a column list, so its values must follow the table's
    // column order; the parameters carry the register, cashier and list names rather than their
    // ids.
    zvtest::exec(
        d,
        QStringLiteral("insert into ZORVAN_OVT_TERMINALES values (:ID, :CAJA, :CAJERO, :LISTA, 2, 6, 4, 5, "
                       ":IMPRESORA, 'L', 9)"),
        p);
}

// The terminal goes into the site's `otra` database before the station is built on the site's
// path; alMostrar is set before mostrar so the look is in place when the screen appears.
void selCaja(const Mirar& mirar) {
    bindtest::Sitio sitio(QStringLiteral("layout-selcaja"));
    agregaTerminal(*sitio.otra, 960001, nombresLargos(*sitio.otra, 0), QStringLiteral("NINGUNA"));
    bindtest::Estacion est(sitio.ruta);
    alMostrar(mirar, QStringLiteral("TfrmSelCaja"));
    est.frmSelCaja->mostrar();
}

void preferencias(const Mirar& mirar) {
    auto d = zvtest::connect(zvtest::installedDemo(QStringLiteral("layout-config")));
    const Nombres n = nombresLargos(*d, 0);
    agregaTerminal(*d, 960001, n, QStringLiteral("Termica_Cocina_Planta_Alta"));
    agregaTerminal(*d, 960002, nombresLargos(*d, 5), QStringLiteral("NINGUNA"));
    // Points the BOTONES setting at the first terminal, the one with the long printer name.
    zvtest::exec(*d, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'C', VALOR_INT = 960001 where "
                                    "CONFIGURACION = 'BOTONES'"));
    db::Transaction principal(*d);
    db::Query varios(*d, principal);
    TfrmMensaje mensaje;
    TfrmConfig config(*d, varios, mensaje);
    // Replaces the end-of-program action with one that does nothing.
    config.setFinPrograma([] {});
    // Runs while the modal is up: it looks at the dialog, taps cell 0,0 to drop down the register
    // list, and looks again; it then closes that popup and ends the edit before rejecting. The
    // responder for the exit question is pushed before dlg.reject() so it is waiting when that
    // question appears.
    ui::pushResponder([&](QDialog& dlg) {
        mirar(dlg, QStringLiteral("TfrmConfig"));
        // A register's list dropped down on the long name.
        auto* grid = zvtest::control<QTableView>(config, QStringLiteral("wwDBGrid1"));
        auto* editores = qobject_cast<terminals::TerminalDelegate*>(grid->itemDelegate());
        zvtest::tapCell(grid, 0, 0);
        mirar(dlg, QStringLiteral("TfrmConfig-caja"));
        // The open editor is only closed as a combo box when it is one.
        if (auto* c = qobject_cast<QComboBox*>(editores->editorAbierto()))
            c->hidePopup();
        editores->terminarEdicion();
        ui::pushResponder([](QDialog& m) { m.reject(); }); // "¿Desea salir del programa?"
        dlg.reject();
    });
    // Blocks until the responder rejects the dialog.
    ui::showModal(config);
}

} // namespace

// The first member of each scene is its name, which nombreDeEscena turns into the test name.
std::vector<Escena> escenasTerminales() {
    return {{QStringLiteral("TfrmSelCaja"), selCaja}, {QStringLiteral("TfrmConfig"), preferencias}};
}

} // namespace layout
