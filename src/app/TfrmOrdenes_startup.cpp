// Order screen: start-up sequence, shared connection and close sequence.
#include "app/ErrorHandler.h"
#include "app/Program.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "db/Cancel.h"
#include "db/Error.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/CargaTerminalDatos.h"
#include "terminals/binding/RegistroTerminal.h"
#include "ui/Modal.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>

void TfrmOrdenes::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (started_)
        return;
    started_ = true;
    // After the window is on screen; whatever the sequence throws goes to the error handler.
    QTimer::singleShot(0, this, [this] { SecuenciaInicio(); });
}

void TfrmOrdenes::closeEvent(QCloseEvent* e) {
    // The window closes even when the release fails (the error is shown first): a station
    // whose server went away must still be able to end.
    e->accept();
    SecuenciaCierre();
}

void TfrmOrdenes::SecuenciaInicio() {
    app::Screens& s = screens_;
    // A failure at any stage ends the program once its messages were shown: a station that did
    // not start has nothing to offer, and a touch screen without a title bar has no way out.
    try {
        s.frmLogear().mostrar();
        // The login attached the database client, which takes SIGINT and SIGTERM for itself.
        app::reclaimEndHandling();
        const login::Sesion& sesion = s.frmLogear().resultado();
        Conecto = sesion.Conecto;
        Ruta = sesion.Ruta;
        Usuario = sesion.Usuario;
        Pass = sesion.Pass;
        if (!Conecto)
            throw base::ProgramEnd();

        s.frmEmpresa().mostrar(sesion);
        // The login's attachment to the system database has done its work: it must not stay
        // open (and pin the system database's transactions) for the whole run.
        s.frmLogear().IBdb.close();
        SeleccionoEmpresa = s.frmEmpresa().resultado().SeleccionoEmpresa;
        Empresa = s.frmEmpresa().resultado().Empresa;
        if (!SeleccionoEmpresa)
            throw base::ProgramEnd();

        Conexion();
        app::reclaimEndHandling();

        ValidarMetadatos();
        INICIADO = true;

        if (!ValidarConfiguracion())
            return; // stays open with no terminal bound
        prepararRegistros();

        const int remembered = base::ConfigIni().terminalId();
        if (remembered != 0) {
            CargaTerminal(remembered, false);
        } else {
            ibVarios.clear();
            ibVarios.add(QStringLiteral("select * from zorvan_ovt_terminales"));
            ibVarios.open();
            const bool none = ibVarios.eof();
            ibVarios.close();
            if (none)
                throw base::ProgramEnd();
            MostrarSelCaja();
            if (IdTerminal == 0)
                throw base::ProgramEnd();
        }

        CargarLogEmp();
        CargarFolders();
        CargarVendedores();
        MostrarOrdenesSinDocumento();
        vigilarOcio();
        RecuperarOrden();
        // Without a window manager nothing makes the order screen the active window: a scanner's
        // keys and F12 would reach nobody until the screen was tapped.
        activateWindow();
        raise();
        pantalla_->edCodigo->setFocus(Qt::OtherFocusReason);
    } catch (const base::ProgramEnd&) {
        throw;
    } catch (...) {
        if (!base::endRequested())
            app::reportError(std::current_exception());
        throw base::ProgramEnd();
    }
}

void TfrmOrdenes::Conexion() {
    const QString path = Ruta + Empresa + QStringLiteral(".fdb");
    const QString user = Usuario.toUpper();
    setPanel(0, path);
    setPanel(1, QStringLiteral("Usuario: ") + user);

    if (ibBd.connected()) {
        if (ibTrans.active())
            ibTrans.rollback();
        ibBd.close();
    }
    ibBd.setDatabaseName(path);
    ibBd.params().clear();
    ibBd.params() << QStringLiteral("user_name=") + user << QStringLiteral("password=") + Pass
                  << QStringLiteral("lc_ctype=ISO8859_1");
    if (user != QLatin1String("SYSDBA"))
        ibBd.params() << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
    // A server that accepts the connection and then says nothing (a network gone silent) must not
    // keep "Reconectar" waiting for ever.
    ibBd.params() << QStringLiteral("connect_timeout=%1").arg(kEsperaConexion);
    ibBd.setSqlDialect(3);

    try {
        ibBd.open();
        ibTrans.start();
        // Ended whenever it holds nothing (no order open); whoever reads next starts it again.
        ibTrans.setAutoStart(true);
    } catch (const db::Error& e) {
        ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("Error al tratar de realizar la conexión"));
        // The server could not open the file (missing, or a folder it cannot read): its English
        // "I/O error during open" tells the shop nothing; say which company and where.
        constexpr long kIoError = 335544344;   // isc_io_error
        constexpr long kIoOpenErr = 335544734; // isc_io_open_err: the failed call was open()
        if (e.has(kIoError) && e.has(kIoOpenErr))
            throw base::AppError(QStringLiteral("No se encontró la base de datos de la empresa «%1» en %2.")
                                     .arg(Empresa, path));
        throw;
    } catch (...) {
        ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("Error al tratar de realizar la conexión"));
        throw;
    }
}

void TfrmOrdenes::SecuenciaCierre() {
    if (closed_)
        return;
    closed_ = true;
    if (!ibBd.connected())
        return; // start-up stopped before the connection: nothing to give back

    try {
        // An unsaved working order is discarded (its journal keeps it for the next start).
        if (IdTerminal != 0) {
            try {
                terminals::liberarTerminal(ibVarios, IdTerminal);
            } catch (const db::Error& e) {
                // A cancel meant for a call that had just ended stops the release instead.
                if (!db::cancelled(e))
                    throw;
                terminals::liberarTerminal(ibVarios, IdTerminal);
            }
            if (registro_)
                registro_->borrar();
        } else if (ibTrans.active()) {
            ibTrans.rollback();
        }
        ibBd.close();
    } catch (const db::Error& e) {
        // Without a server the terminal cannot be given back: the station folder's record lets the
        // next start take it back. Nothing to tell; the program is ending.
        if (!e.connectionLost()) {
            ibBd.abandon();
            throw;
        }
        ibBd.abandon();
    } catch (...) {
        ibBd.abandon();
        throw;
    }
}
