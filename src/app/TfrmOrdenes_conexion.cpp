// Order screen: a lost connection, the station's own records (its terminal, the open order's
// journal) and the transaction that must not idle between sales.
#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/Home.h"
#include "base/ProgramEnd.h"
#include "db/Error.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "messages/MessageIcon.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/RestauraOrden.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/RegistroTerminal.h"
#include "ui/Espera.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {
const QString kPerdida =
    QStringLiteral("Se perdió la conexión con el servidor de datos.\n\n"
                   "La orden que estaba tomando quedó guardada en esta estación: se recupera al reconectar.");
const QString kSinServidor = QStringLiteral(
    "El servidor de datos todavía no responde.\n\nIntente \"Reconectar\" en un momento o \"Salir\".");
} // namespace

void TfrmOrdenes::prepararRegistros() {
    registro_ = std::make_unique<terminals::RegistroTerminal>(base::Home::folder(), Empresa);
    diario_ = std::make_unique<orders::DiarioOrden>(base::Home::folder());
    // A terminal that this station's earlier run left in use is free again before it is bound.
    terminals::recuperarTerminalPropia(ibVarios, *registro_);
}

void TfrmOrdenes::registrarTerminal() {
    if (registro_ && puesto_.idTerminal != 0)
        registro_->escribir({puesto_.idTerminal, ibBd.attachmentId()});
}

void TfrmOrdenes::escribirDiario() {
    if (!diario_ || puesto_.idTerminal == 0)
        return;
    orders::OrdenTrabajo& o = toma_->orden();
    try {
        if (o.abierta())
            diario_->escribir(o.foto(Empresa));
        else
            diario_->borrar(Empresa, puesto_.idTerminal);
    } catch (const base::AppError& e) {
        // The sale goes on; only its copy in the station folder is missing.
        std::fprintf(stderr, "Zorvan Velquor: %s\n", e.message().toLocal8Bit().constData());
    }
}

// The saved order is the ERP's from here on; its journal (when it is this order's) only says it
// still needs its document. False when the journal is another order's or there is none.
bool TfrmOrdenes::diarioGuardada(int idOVTemp) {
    if (!diario_)
        return false;
    std::optional<orders::FotoOrden> f = diario_->leer(Empresa, puesto_.idTerminal);
    if (!f || f->ordenId != idOVTemp)
        return false;
    f->guardada = true;
    diario_->escribir(*f);
    return true;
}

void TfrmOrdenes::RecuperarOrden() {
    if (!diario_ || puesto_.idTerminal == 0 || toma_->orden().abierta())
        return;
    const std::optional<orders::FotoOrden> f = diario_->leer(Empresa, puesto_.idTerminal);
    if (!f)
        return;
    TfrmMensaje& m = screens_.frmMensaje();
    if (!f->guardada && f->lineas.empty()) {
        diario_->borrar(Empresa, puesto_.idTerminal);
        return;
    }
    if (!f->guardada &&
        m.Mensaje(QStringLiteral("Quedó una orden sin terminar en esta terminal (%1 partidas).\n"
                                 "¿Quiere recuperarla?")
                      .arg(f->lineas.size()),
                  QStringLiteral("Si"), QStringLiteral("No"), int(messages::MessageIcon::Question)) != 0) {
        diario_->borrar(Empresa, puesto_.idTerminal);
        return;
    }
    const orders::ResultadoRestauracion r = orders::restaurarOrden(*toma_, *f);
    if (r.tipo == orders::ResultadoRestauracion::Tipo::YaGuardada) {
        diario_->borrar(Empresa, puesto_.idTerminal);
        if (!r.conFolio()) {
            // Saved before the connection went, without its document: it is made now, once.
            m.Mensaje(QStringLiteral("La orden %1 quedó guardada sin su documento; se genera ahora.")
                          .arg(f->ordenId),
                      QStringLiteral("Aceptar"), QString(), int(messages::MessageIcon::Information));
            try {
                generarPendiente(f->ordenId, f->clienteId, f->vendedorId, f->referencia);
            } catch (const documents::DocumentoNoGenerado& e) {
                // Back on the server, but a row was held too long: told as what it is. Taken for a
                // server that is away, it would throw the new connection away.
                m.Mensaje(e.message(), QStringLiteral("Aceptar"), QString(),
                          int(messages::MessageIcon::Warning));
            }
        }
        return;
    }
    pantalla_->MuestraOrdenRecuperada(QVariant(f->vendedorId), f->referencia);
    escribirDiario();
    if (!r.mensajes.isEmpty())
        m.Mensaje(QStringLiteral("La orden se recuperó con cambios:\n\n") +
                      r.mensajes.join(QLatin1Char('\n')),
                  QStringLiteral("Aceptar"), QString(), int(messages::MessageIcon::Warning));
}

void TfrmOrdenes::ConexionPerdida() {
    if (reconectando_ || base::endRequested())
        return;
    reconectando_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{reconectando_};

    conexionAnterior_ = ibBd.attachmentId();
    // Our side of the connection goes now: nothing may wait on a server that is not there.
    ibBd.abandon();
    if (pantalla_)
        pantalla_->OlvidaOrden();
    QString texto = kPerdida;
    for (;;) {
        const int r =
            screens_.frmMensaje().Mensaje(texto, QStringLiteral("Reconectar"), QStringLiteral("Salir"),
                                          int(messages::MessageIcon::Warning));
        if (r != 0) {
            SecuenciaCierre();
            throw base::ProgramEnd();
        }
        try {
            Reconectar();
            return;
        } catch (const db::Error& e) {
            // Back on the server, a step that failed for another reason is told as what it is;
            // the new connection stays.
            if (ibBd.connected() && !e.connectionLost()) {
                app::reportError(std::current_exception());
                return;
            }
            ibBd.abandon();
            texto = kSinServidor + QStringLiteral("\n\n") + e.message();
        }
    }
}

void TfrmOrdenes::Reconectar() {
    {
        const ui::Espera espera(this, QStringLiteral("Reconectando…"));
        conexion_.reabrir();
    }
    terminals::retomarTerminal(ibVarios, puesto_.idTerminal, conexionAnterior_);
    conexionAnterior_ = 0;
    CargaTerminal(puesto_.idTerminal, true);
    // The screen was reset without a database when the connection went (OlvidaOrden): the lists
    // are read once more, nothing else.
    CargarFolders();
    CargarVendedores();
    MostrarOrdenesSinDocumento();
    RecuperarOrden();
}

void TfrmOrdenes::pbtnSalirClick() {
    if (toma_ && toma_->orden().abierta() &&
        screens_.frmMensaje().Mensaje(
            QStringLiteral("Hay una orden abierta; se guarda en esta estación y se "
                           "recupera al volver a entrar.\n¿Quiere salir del programa?"),
            QStringLiteral("Si"), QStringLiteral("No"), int(messages::MessageIcon::Question)) != 0)
        return;
    close();
}

// Between sales the main transaction holds nothing: it is ended, and the next read starts it.
void TfrmOrdenes::terminarTransaccionOciosa() {
    if (!conexion_.ocupada() || reconectando_ || closed_)
        return;
    if (toma_ && toma_->orden().abierta())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    try {
        conexion_.terminarOciosa();
    } catch (const db::Error& e) {
        if (!e.connectionLost())
            throw;
        ConexionPerdida();
    }
}

void TfrmOrdenes::vigilarOcio() {
    if (ocio_)
        return;
    ocio_ = new QTimer(this);
    ocio_->setInterval(kOcioMs);
    connect(ocio_, &QTimer::timeout, this, [this] {
        try {
            terminarTransaccionOciosa();
        } catch (...) {
            app::reportError(std::current_exception());
        }
    });
    ocio_->start();
    app::setConnectionLostHandler([this] { ConexionPerdida(); });
}
