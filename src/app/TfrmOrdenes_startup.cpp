// Order screen: start-up sequence, shared connection and close sequence.
#include "app/ErrorHandler.h"
#include "app/Program.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "base/ProgramEnd.h"
#include "db/Cancel.h"
#include "db/Error.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/CargaTerminalDatos.h"
#include "terminals/binding/RegistroTerminal.h"
#include "ui/MessageBox.h"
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
            if (!conexion_.hayTerminales())
                throw base::ProgramEnd();
            MostrarSelCaja();
            if (puesto_.idTerminal == 0)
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
        pantalla_->setFocus(Qt::OtherFocusReason); // its key field, the focus proxy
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
    setPanel(0, path);
    setPanel(1, QStringLiteral("Usuario: ") + Usuario.toUpper());
    try {
        conexion_.abrir(path, Usuario, Pass, Empresa);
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
    // An unsaved working order is discarded (its journal keeps it for the next start). Without a
    // server the terminal cannot be given back: the station folder's record lets the next start
    // take it back. Nothing to tell; the program is ending.
    const int terminal = puesto_.idTerminal;
    conexion_.cerrar(terminal != 0, [&] {
        try {
            terminals::liberarTerminal(ibVarios, terminal);
        } catch (const db::Error& e) {
            // A cancel meant for a call that had just ended stops the release instead.
            if (!db::cancelled(e))
                throw;
            terminals::liberarTerminal(ibVarios, terminal);
        }
        if (registro_)
            registro_->borrar();
    });
}
