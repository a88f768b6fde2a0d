#include "app/ErrorHandler.h"

#include "base/AppError.h"
#include "base/ProgramEnd.h"
#include "db/Error.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"

#include <QElapsedTimer>

namespace app {

namespace {
std::function<void()> gOnLost;

bool connectionLost(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& x) {
        return x.connectionLost();
    } catch (...) {
        return false;
    }
}
} // namespace

void setConnectionLostHandler(std::function<void()> onLost) {
    gOnLost = std::move(onLost);
}

QString userText(std::exception_ptr e) {
    return base::errorText(e);
}

void reportError(std::exception_ptr e) {
    if (base::endRequested())
        return; // a call cancelled so that the program could end
    if (gOnLost && connectionLost(e)) {
        gOnLost();
        return;
    }
    ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"), userText(e));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
bool esEntrada(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

qint64 ahoraMs() {
    static const QElapsedTimer reloj = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return reloj.elapsed();
}
} // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    const qint64 entrada = ahoraMs();
    if (esEntrada(event->type()) && entrada < descartarHasta_) {
        ++descartadas_;
        event->accept();
        return true;
    }
    ultimaActividad_ = entrada;
    bool r = false;
    try {
        r = QApplication::notify(receiver, event);
    } catch (const base::ProgramEnd&) {
        base::setEndRequested();
        exit(0);
    } catch (...) {
        try {
            reportError(std::current_exception());
        } catch (const base::ProgramEnd&) {
            // "Salir" after a lost connection: the same orderly end.
            base::setEndRequested();
            exit(0);
        }
    }
    // A stretch of this handler in which no other event was taken: the thread was held. What
    // was tapped meanwhile is already queued and comes right after; it is dropped.
    const qint64 salida = ahoraMs();
    if (salida - ultimaActividad_ > kBloqueoMs)
        descartarHasta_ = salida + kBloqueoMs;
    ultimaActividad_ = salida;
    return r;
}

} // namespace app
