// The dialogs every subsystem shares: the message dialog with the longest messages the station
// builds, the keyboards with a full field, the quantity keypad, the note editor, the information box.
#include "Escena.h"
#include "support/Controles.h"

#include "db/RowSet.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "dialogs/TfrmTeclado.h"
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/dialogs/TfrmReferencia.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "ui/Modal.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>

namespace layout {
namespace {

QString articulo(int semilla) {
    return largoDe(erp(), QStringLiteral("ARTICULOS"), QStringLiteral("NOMBRE"), semilla);
}

// The longest notices: an order recovered with its lines changed (article names at the ERP's
// length), and the server that does not answer yet, with the server's own words.
void mensajes(const Mirar& mirar) {
    TfrmMensaje m;
    alMostrar(mirar, QStringLiteral("TfrmMensaje-orden-recuperada"));
    m.Mensaje(QStringLiteral("La orden se recuperó con cambios:\n\n«%1»: el precio cambió de $ 1,234.50 a "
                             "$ 1,299.00.\n«%2» ya no se puede vender; no se agregó.\n«%3»: el descuento "
                             "cambió de 10 % a 15 %.")
                  .arg(articulo(0), articulo(3), articulo(6)),
              QStringLiteral("Aceptar"), QString(), 1);
    alMostrar(mirar, QStringLiteral("TfrmMensaje-sin-servidor"));
    m.Mensaje(
        QStringLiteral("El servidor de datos todavía no responde.\n\nIntente \"Reconectar\" en un momento "
                       "o \"Salir\".\n\nUnable to complete network request to host "
                       "\"servidor-principal.sucursal-norte.local\".\nFailed to establish a connection.\n"
                       "Connection refused"),
        QStringLiteral("Reconectar"), QStringLiteral("Salir"), 1);
}

void teclados(const Mirar& mirar) {
    TfrmReferencia referencia;
    // The field is emptied when it shows: the text goes in once it is up.
    ui::pushResponder([&](QDialog& d) {
        zvtest::control<QLineEdit>(referencia, "edReferencia")
            ->setText(largo(zvtest::control<QLineEdit>(referencia, "edReferencia")->maxLength()));
        mirar(d, QStringLiteral("TfrmReferencia"));
        d.reject();
    });
    ui::showModal(referencia);

    TfrmTeclado teclado;
    for (const bool clave : {false, true}) {
        ui::pushResponder([&, clave](QDialog& d) {
            zvtest::control<QLineEdit>(teclado, "edReferencia")
                ->setText(largo(zvtest::control<QLineEdit>(teclado, "edReferencia")->maxLength(), 2));
            mirar(d, clave ? QStringLiteral("TfrmTeclado-clave") : QStringLiteral("TfrmTeclado"));
            d.reject();
        });
        teclado.Teclado(clave);
    }
}

void unidades(const Mirar& mirar) {
    TfrmUnidades u;
    ui::pushResponder([&](QDialog& d) {
        zvtest::control<QLineEdit>(u, "edUnidades")
            ->setText(QStringLiteral("999999999.99999")); // the largest quantity, to the unit's scale
        mirar(d, QStringLiteral("TfrmUnidades"));
        zvtest::control<QLineEdit>(u, "edUnidades")->setText(QStringLiteral("1"));
        d.accept();
    });
    u.Unidades();
}

void nota(const Mirar& mirar) {
    TfrmNota n;
    db::RowSet filas;
    filas.setColumns({QStringLiteral("NOTAS")});
    filas.appendRow();
    filas.setValue(
        0, QStringLiteral("NOTAS"),
        QStringLiteral("Sin cebolla, sin cilantro y con la salsa aparte.\nEntregar en la mesa 12 junto "
                       "con el pedido de la barra."));
    alMostrar(mirar, QStringLiteral("TfrmNota"), [](QDialog& d) { d.accept(); });
    n.CargaOrdenes(filas, 0);
}

void ayuda(const Mirar& mirar) {
    QMainWindow ordenes; // it centres itself on the order screen
    ordenes.setGeometry(ordenes.screen()->availableGeometry());
    ordenes.show();
    TfrmAyudaInfo a(&ordenes);
    alMostrar(mirar, QStringLiteral("TfrmAyudaInfo"));
    ui::showModal(a);
}

} // namespace

std::vector<Escena> escenasDialogos() {
    return {{QStringLiteral("TfrmMensaje"), mensajes},
            {QStringLiteral("Teclados"), teclados},
            {QStringLiteral("TfrmUnidades"), unidades},
            {QStringLiteral("TfrmNota"), nota},
            {QStringLiteral("TfrmAyudaInfo"), ayuda}};
}

} // namespace layout
