// Module users and sellers: the access check and the users' grid with the longest user names,
// the seller chooser, the seller maintenance and the seller's password with the longest ERP
// seller names.
#include "Escena.h"

#include "db/Database.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/sellers/ListaVendedores.h"
#include "staff/sellers/TfrmConfigVendedores.h"
#include "staff/sellers/TfrmPassVendedor.h"
#include "staff/sellers/TfrmVendedores.h"
#include "staff/users/TfrmAcceso.h"
#include "staff/users/TfrmUsuario.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/TestEnv.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace layout {
namespace {

// Module users 970001.. named at the column's length, each with every permission.
std::unique_ptr<db::Database> conUsuarios(const QString& grupo) {
    // Each scene passes its own group to installedDemo. Twelve users, ids 970001 to 970012, are
    // inserted with names of seed i and 'S' in every permission column.
    auto d = zvtest::connect(zvtest::installedDemo(grupo));
    const int n = largoDe(*d, QStringLiteral("ZORVAN_OVT_USUARIOS"), QStringLiteral("USUARIO"));
    for (int i = 0; i < 12; ++i)
        zvtest::exec(
            *d,
            QStringLiteral("insert into ZORVAN_OVT_USUARIOS (ZORVAN_OVT_US_ID, USUARIO, CONFIG, MOD_FORMAS, "
                           "CONFIG_INTER, REIMPRIMIR, USUARIOS, FOLDERS, VENDEDORES) values (:I, :U, 'S', "
                           "'S', 'S', 'S', 'S', 'S', 'S')"),
            {{QStringLiteral("I"), 970001 + i}, {QStringLiteral("U"), largo(n, i)}});
    // The caller takes the connection and keeps it while its screen uses *d.
    return d;
}

void acceso(const Mirar& mirar) {
    auto d = conUsuarios(QStringLiteral("layout-acceso"));
    TfrmMensaje mensaje;
    TfrmTeclado teclado;
    // The last argument is a callback that always returns MARIA.
    TfrmAcceso f(*d, mensaje, teclado, [] { return QStringLiteral("MARIA"); });
    ui::pushResponder([&](QDialog& dlg) {
        auto* usuario = zvtest::control<QComboBox>(f, QStringLiteral("dbUsuario"));
        // The last user in the list is picked, count() - 1; on an empty list that index is -1,
        // which leaves none chosen.
        usuario->setCurrentIndex(usuario->count() - 1);
        zvtest::control<QLineEdit>(f, QStringLiteral("edClave"))->setText(QStringLiteral("12345678"));
        mirar(dlg, QStringLiteral("TfrmAcceso"));
        zvtest::control<QPushButton>(f, QStringLiteral("btnCancelar"))->click();
    });
    f.Permisos(QStringLiteral("CONFIGURACION"));
}

void usuarios(const Mirar& mirar) {
    auto d = conUsuarios(QStringLiteral("layout-usuarios"));
    TfrmUsuario f(*d);
    alMostrar(mirar, QStringLiteral("TfrmUsuario"));
    ui::showModal(f);
}

// ERP sellers 970101.. named at the column's length; the first ones also in the module.
std::unique_ptr<db::Database> conVendedores(const QString& grupo, int enModulo) {
    // Twenty-four sellers, ids 970101 to 970124, get names of seed i; the same map p feeds the
    // module insert, so a module row's id and VENDEDOR equal the ERP seller's id and name, all
    // with ACTIVO 'N'. With enModulo 12 only 970101 to 970112 are in the module.
    auto d = zvtest::connect(zvtest::installedDemo(grupo));
    const int n = largoDe(*d, QStringLiteral("VENDEDORES"), QStringLiteral("NOMBRE"));
    for (int i = 0; i < 24; ++i) {
        const QVariantMap p{{QStringLiteral("I"), 970101 + i}, {QStringLiteral("N"), largo(n, i)}};
        zvtest::exec(*d, QStringLiteral("insert into VENDEDORES (VENDEDOR_ID, NOMBRE) values (:I, :N)"), p);
        if (i < enModulo)
            zvtest::exec(
                *d,
                QStringLiteral("insert into ZORVAN_OVT_VENDEDORES (ZORVAN_VED_ID, VENDEDOR, ACTIVO) values "
                               "(:I, :N, 'N')"),
                p);
    }
    return d;
}

void elegirVendedor(const Mirar& mirar) {
    // erp() gives only the column length; the sellers are built in memory and no rows are
    // inserted.
    const int n = largoDe(erp(), QStringLiteral("VENDEDORES"), QStringLiteral("NOMBRE"));
    std::vector<staff::Vendedor> filas;
    // Exactly kFilas times kColumnas sellers, one per cell of the grid; the first one's id is
    // passed along with the list.
    for (int i = 0; i < TfrmVendedores::kFilas * TfrmVendedores::kColumnas; ++i)
        filas.push_back({970101 + i, largo(n, i)});
    TfrmVendedores f;
    f.setVendedores(filas, filas.front().id);
    alMostrar(mirar, QStringLiteral("TfrmVendedores"));
    f.Vendedor();
}

void claveVendedor(const Mirar& mirar) {
    // One seller name, seed 4, is passed to ClaveVendedor with no database rows behind it.
    const QString nombre = largoDe(erp(), QStringLiteral("VENDEDORES"), QStringLiteral("NOMBRE"), 4);
    TfrmMensaje mensaje;
    TfrmPassVendedor f(mensaje);
    ui::pushResponder([&](QDialog& d) {
        zvtest::control<QLineEdit>(f, QStringLiteral("edPass"))->setText(QStringLiteral("99999999"));
        mirar(d, QStringLiteral("TfrmPassVendedor"));
        zvtest::control<QPushButton>(f, QStringLiteral("pbtnCancelar"))->click();
    });
    f.ClaveVendedor(nombre);
}

void mantenimiento(const Mirar& mirar) {
    // Twelve of the 24 sellers are already in the module when the screen opens, so the first
    // capture shows those and the second, after pbtnCargar, the ERP's list.
    auto d = conVendedores(QStringLiteral("layout-vendedores"), 12);
    TfrmMensaje mensaje;
    TfrmConfigVendedores f(*d, mensaje);
    ui::pushResponder([&](QDialog& dlg) {
        mirar(dlg, QStringLiteral("TfrmConfigVendedores"));
        // Every ERP seller, their names at full length.
        zvtest::control<QPushButton>(f, QStringLiteral("pbtnCargar"))->click();
        mirar(dlg, QStringLiteral("TfrmConfigVendedores-cargados"));
        // Pushed before EditarClave(0) so it answers the password entry that call opens for row 0;
        // its controls are looked up on that dialog itself, not on f.
        ui::pushResponder([&](QDialog& clave) {
            zvtest::control<QLineEdit>(clave, QStringLiteral("edClave"))->setText(QStringLiteral("99999999"));
            mirar(clave, QStringLiteral("EntradaClave"));
            zvtest::control<QPushButton>(clave, QStringLiteral("pbtnCancelar"))->click();
        });
        f.EditarClave(0);
        // Once the password entry is cancelled, pbtnCerrar closes the maintenance screen.
        zvtest::control<QPushButton>(f, QStringLiteral("pbtnCerrar"))->click();
    });
    ui::showModal(f);
}

} // namespace

std::vector<Escena> escenasPersonal() {
    return {{QStringLiteral("TfrmAcceso"), acceso},
            {QStringLiteral("TfrmUsuario"), usuarios},
            {QStringLiteral("TfrmVendedores"), elegirVendedor},
            {QStringLiteral("TfrmPassVendedor"), claveVendedor},
            {QStringLiteral("TfrmConfigVendedores"), mantenimiento}};
}

} // namespace layout
