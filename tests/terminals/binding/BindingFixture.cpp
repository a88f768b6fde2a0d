/*
 * Builds the shared scene for the binding tests and the helpers that answer the selection screen
 * from inside a test. Sitio points the program's home at its own temporary folder, takes a demo
 * database and adds one cashier, one price list and three registers with a terminal each, keeping
 * their ids and a second connection for checks. Estacion wires one station's objects over its own
 * connection. responderSelCaja queues a handler that records what the dialog shows, picks a
 * register through elegir and presses Aceptar.
 */
#include "BindingFixture.h"

#include "base/Home.h"
#include "support/Controles.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace bindtest {

Sitio::Sitio(const QString& grupo) {
    if (!home.isValid())
        throw std::runtime_error("no temporary folder");
    // Set before anything else, so files the run reads or writes under the home go to this
    // object's folder.
    base::Home::set(home.path());
    ruta = zvtest::installedDemo(grupo);
    otra = zvtest::connect(ruta);
    cajero = QStringLiteral("PRUEBA CAJERO");
    lista = QStringLiteral("PRUEBA LISTA");
    zvtest::construye(ruta, [this](zvtest::Mundo& w) {
        w.cajero(cajero);
        w.lista({.nombre = lista});
        // The loop runs C, A, B with n at 1, 2, 3, so C gets "IMPRESORA 1" with 2 copies, A
        // "IMPRESORA 2" with 3 and B "IMPRESORA 3" with 4; the loading test expects B's pair.
        int n = 0;
        // Made out of order so that the list's sorting shows.
        for (const QString& caja : {kCajaC, kCajaA, kCajaB}) {
            ++n;
            w.caja({.nombre = caja, .sinFolios = true});
            // The id is stored by register name, not by creation order.
            const int id = w.terminal({.caja = caja,
                                       .cajero = cajero,
                                       .lista = lista,
                                       .foldersFilas = 2,
                                       .foldersColumnas = 6,
                                       .productosFilas = 4,
                                       .productosColumnas = 5,
                                       .impresora = QStringLiteral("IMPRESORA %1").arg(n),
                                       .copias = n + 1});
            (caja == kCajaA ? idA : caja == kCajaB ? idB : idC) = id;
        }
    });
}

QVariant Sitio::valor(const QString& sql) const {
    return zvtest::scalar(*otra, sql);
}
void Sitio::exec(const QString& sql) const {
    zvtest::exec(*otra, sql);
}
QString Sitio::estatus(int id) const {
    return zvtest::scalar(
               *otra,
               QStringLiteral("select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = :ID"),
               {{QStringLiteral("ID"), id}})
        .toString();
}
int Sitio::idCaja(const QString& nombre) const {
    return zvtest::scalar(*otra, QStringLiteral("select CAJA_ID from CAJAS where NOMBRE = :N"),
                          {{QStringLiteral("N"), nombre}})
        .toInt();
}

Estacion::Estacion(const QString& ruta) {
    ibBd = zvtest::connect(ruta);
    // Each object needs the ones before it, and the fields are declared in the same order, so
    // destruction runs in reverse: the binding first, the connection last.
    ibTrans = std::make_unique<db::Transaction>(*ibBd);
    ibVarios = std::make_unique<db::Query>(*ibBd, *ibTrans);
    ibTrans->start();
    frmMensaje = std::make_unique<TfrmMensaje>();
    frmSelCaja = std::make_unique<TfrmSelCaja>(*ibVarios, *frmMensaje);
    vinculo = std::make_unique<terminals::Vinculacion>(*ibVarios, *frmSelCaja);
}

QStringList listaDe(TfrmSelCaja& f) {
    QStringList out;
    auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbTerminal"));
    for (int i = 0; i < lista->count(); ++i)
        out << lista->itemText(i);
    return out;
}

void elegir(TfrmSelCaja& f, const QString& caja) {
    auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbTerminal"));
    const int i = lista->findText(caja);
    // Failing here stops a test from pressing Aceptar on whatever row was already selected.
    if (i < 0)
        throw std::runtime_error("not in the list: " + caja.toStdString());
    lista->setCurrentIndex(i);
}

void responderSelCaja(const Eleccion& e) {
    // The handler keeps a copy of e and runs later, when the dialog opens, so the list and flag it
    // points to must still exist then. They are filled before the choice and the tap, so they show
    // the screen as it opened.
    zvtest::responder([e](QDialog& d) {
        auto* f = qobject_cast<TfrmSelCaja*>(&d);
        if (!f)
            throw std::runtime_error("expected the selection screen, got " + d.objectName().toStdString());
        if (e.lista)
            *e.lista = listaDe(*f);
        if (e.recordarAlAbrir)
            *e.recordarAlAbrir = zvtest::control<QCheckBox>(*f, QStringLiteral("cheRecordar"))->isChecked();
        elegir(*f, e.caja);
        if (e.tocarRecordar)
            QTest::mouseClick(zvtest::control<QLabel>(*f, QStringLiteral("lblRecordar")), Qt::LeftButton);
        if (e.antes)
            e.antes();
        QTest::mouseClick(zvtest::control<QPushButton>(*f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
}

} // namespace bindtest
