// The station's own program (app::runProgram, as main() runs it) with its dialogs answered by a
// script instead of a person, so that tests can run it as a process of its own: send it signals,
// take its display away, start a second one.
//
// The script comes from the environment:
//   ZV_GUION_USUARIO, ZV_GUION_CLAVE   typed at the login (without them the login is cancelled)
//   ZV_GUION_EMPRESA                   chosen on the company screen
//   ZV_GUION_ORDEN=1                   once the order screen is ready: "Nuevo" and one product
//   ZV_GUION_DIALOGO=1                 then the information box, left open
//   ZV_GUION_GUARDAR=1                 then, on a line on stdin, "Guardar" ("GUARDANDO" first,
//                                      "GUARDADO" when it returned)
//   ZV_GUION_PAUSA=<paso>              the first time the document generator reaches that step
//                                      (Iniciado, Encabezado, Partida, Totales, Sellado,
//                                      Confirmado): "PASO <paso>", then nothing moves until a
//                                      line comes on stdin; the document's transaction keeps
//                                      what it holds by then (after Encabezado: the counter)
//   ZV_GUION_APAGON=1                  with ZV_GUION_ORDEN: the process kills itself (SIGKILL) the
//                                      moment the new line's journal is written, before the
//                                      screen shows the line: a power cut at the worst moment
// Every other dialog gets its first button (or is closed). stdout, one line each:
//   "MODAL <name>[ <text>]"   a dialog was shown (message boxes with their text, then "|" and
//                             the captions of their buttons)
//   "LISTO <terminal> <order> <lines>"   the order screen is ready with the open order (0: none;
//                             a recovered one counts too) and its number of lines
#include "app/ErrorHandler.h"
#include "app/Program.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/OrdenTrabajo.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line) {
    QString l = line;
    l.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fputs((l + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

void answer(QDialog& d) {
    const QString name =
        d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        QStringList captions;
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        say(QStringLiteral("MODAL %1 %2 | %3").arg(name, box->text(), captions.join(QLatin1Char(' '))));
        if (!box->buttons().isEmpty())
            box->buttons().first()->click();
        return;
    }
    if (auto* m = qobject_cast<TfrmMensaje*>(&d)) {
        say(QStringLiteral("MODAL %1 %2").arg(name, zvtest::control<QLabel>(*m, "lblMensaje")->text()));
        zvtest::control<QPushButton>(*m, "pbtnSi")->click();
        return;
    }
    say(QStringLiteral("MODAL %1").arg(name));
    if (auto* f = qobject_cast<TfrmLogear*>(&d)) {
        if (env("ZV_GUION_USUARIO").isEmpty()) {
            f->findChild<QPushButton*>(QStringLiteral("pbsCancelar"))->click();
            return;
        }
        f->findChild<QComboBox*>(QStringLiteral("cboConexion"))->setCurrentIndex(0);
        f->findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(env("ZV_GUION_USUARIO"));
        f->findChild<QLineEdit*>(QStringLiteral("edPass"))->setText(env("ZV_GUION_CLAVE"));
        f->findChild<QPushButton*>(QStringLiteral("pbsAceptar"))->click();
    } else if (auto* e = qobject_cast<TfrmEmpresa*>(&d)) {
        const auto found = e->findChild<QListWidget*>(QStringLiteral("LT"))
                               ->findItems(env("ZV_GUION_EMPRESA"), Qt::MatchExactly);
        if (found.size() != 1) {
            e->reject();
            return;
        }
        e->findChild<QListWidget*>(QStringLiteral("LT"))->setCurrentItem(found.first());
        e->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
    } else if (auto* c = qobject_cast<TfrmSelCaja*>(&d)) {
        c->findChild<QComboBox*>(QStringLiteral("dbTerminal"))->setCurrentIndex(0);
        c->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
    } else if (name == QLatin1String("TfrmAyudaInfo") && env("ZV_GUION_DIALOGO") == QLatin1String("1")) {
        // Left open, as a person who walked away would leave it; ends with the program.
        QEventLoop wait;
        wait.exec();
    } else {
        d.reject();
    }
}

QString nombrePaso(documents::GeneradorOV::Paso p) {
    using P = documents::GeneradorOV::Paso;
    switch (p) {
    case P::Iniciado:
        return QStringLiteral("Iniciado");
    case P::Encabezado:
        return QStringLiteral("Encabezado");
    case P::Partida:
        return QStringLiteral("Partida");
    case P::Totales:
        return QStringLiteral("Totales");
    case P::Sellado:
        return QStringLiteral("Sellado");
    case P::Confirmado:
        return QStringLiteral("Confirmado");
    }
    return {};
}

// Blocks the interface's thread, as a call that waits would, until a whole line came.
void esperaLinea() {
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(0, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            return;
    }
}

TfrmOrdenes* orderScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<TfrmOrdenes*>(w))
            return o;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    ui::setScripted(true);
    for (int i = 0; i < 50; ++i)
        ui::pushResponder(answer);

    // Ready: a terminal is bound, the sellers are loaded and no dialog is up.
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &a, [&ready] {
        TfrmOrdenes* o = orderScreen();
        // Only from the program's own event loop: inside a dialog's loop the sequence that showed
        // it has not gone on yet (a recovered order is restored after its question closes).
        if (!o || QThread::currentThread()->loopLevel() > 1 || o->puesto().idTerminal == 0 ||
            QApplication::activeModalWidget() ||
            zvtest::control<QComboBox>(o->pantalla(), "dbVendedores")->count() == 0)
            return;
        ready.stop();
        if (const QString pausa = env("ZV_GUION_PAUSA"); !pausa.isEmpty())
            o->screens().frmOV().generador().alPaso =
                [pausa, hecha = false](documents::GeneradorOV::Paso p) mutable {
                    if (hecha || nombrePaso(p) != pausa)
                        return;
                    hecha = true;
                    say(QStringLiteral("PASO ") + pausa);
                    esperaLinea();
                };
        if (env("ZV_GUION_ORDEN") == QLatin1String("1")) {
            zvtest::action(*o, "Nuevo1")->trigger();
            if (env("ZV_GUION_APAGON") == QLatin1String("1")) {
                orders::OrdenTrabajo& ot = o->toma().orden();
                ot.setAlCambiar([&ot, diario = ot.alCambiar()] {
                    diario();
                    if (ot.numLineas() > 0) {
                        say(QStringLiteral("APAGON"));
                        ::raise(SIGKILL);
                    }
                });
            }
            o->pantalla().dbCampoClick(0);
        }
        const orders::OrdenTrabajo& ot = o->toma().orden();
        say(QStringLiteral("LISTO %1 %2 %3")
                .arg(o->puesto().idTerminal)
                .arg(ot.abierta() ? ot.encabezado().id : 0)
                .arg(ot.abierta() ? ot.numLineas() : 0));
        if (env("ZV_GUION_GUARDAR") == QLatin1String("1")) {
            auto* n = new QSocketNotifier(0, QSocketNotifier::Read, o);
            QObject::connect(n, &QSocketNotifier::activated, o, [o, n] {
                n->setEnabled(false);
                esperaLinea(); // one line only: the next one may be for a pause
                say(QStringLiteral("GUARDANDO"));
                zvtest::action(*o, "Cobrar1")->trigger();
                say(QStringLiteral("GUARDADO"));
            });
        }
        if (env("ZV_GUION_DIALOGO") == QLatin1String("1"))
            QTimer::singleShot(0, o, [o] { zvtest::action(*o, "AcercaDe1")->trigger(); });
    });
    ready.start(100);

    return app::runProgram(a);
}
