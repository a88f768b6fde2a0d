/*
 * Drives one scripted start of the order station and times it. The constructor switches dialogs to
 * scripted mode and times building the screens. start queues responders that fill in the login and
 * company dialogs as they appear, then either runs the station's own start sequence or replays the
 * start steps one by one, timing each. It then checks that the station ended bound to a terminal
 * with buttons and sellers, and times one paint. openEveryFolder and takeOrder work on the screen
 * that start filled, so they belong after a successful start.
 */
#include "StationRun.h"
#include "support/BenchEnv.h"

#include "StartupWorld.h"

#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/TfrmOV.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace benchstartup {

// Steady-clock wall time in milliseconds; only differences between two readings mean anything.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of the whole process, all threads included.
double cpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

namespace {
void fail(const char* what) {
    throw std::runtime_error(what);
}
} // namespace

// Scripted mode is set and leftover responders are cleared before the screens exist; screensMs_
// covers construction only.
StationRun::StationRun() {
    ui::setScripted(true);
    ui::clearResponders();
    const double t0 = nowMs();
    screens_ = std::make_unique<app::Screens>();
    screensMs_ = nowMs() - t0;
}

// Exceptions from the closing sequence are swallowed, because a destructor must not throw and a
// failed run still has to release the screens.
StationRun::~StationRun() {
    try {
        screens_->frmOrdenes().SecuenciaCierre();
    } catch (...) {
    }
    screens_.reset();
}

QStringList StationRun::unexpected() {
    return ui::unexpectedModals();
}

// The login responder is pushed first because the login dialog appears first. accepted is shared
// because it outlives this call: the login responder writes it, and the company responder and
// afterLogin_ read it. t is captured by reference, so the dialogs must appear while start's t is
// alive.
void StationRun::expectLoginAndCompany(StartTimes& t, double t0) {
    auto accepted = std::make_shared<double>(0);
    ui::pushResponder([&t, t0, accepted](QDialog& d) {
        auto* f = qobject_cast<TfrmLogear*>(&d);
        if (!f)
            fail("the login screen was expected");
        const double shown = nowMs();
        t.loginScreen = shown - t0;
        f->findChild<QComboBox*>(QStringLiteral("cboConexion"))->setCurrentIndex(0);
        f->findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(QStringLiteral("SYSDBA"));
        f->findChild<QLineEdit*>(QStringLiteral("edPass"))->setText(bench::sysdbaPassword());
        f->findChild<QPushButton*>(QStringLiteral("pbsAceptar"))->click();
        *accepted = nowMs();
        // loginCheck is the time the Aceptar click takes to return.
        t.loginCheck = *accepted - shown;
    });
    ui::pushResponder([&t, accepted](QDialog& d) {
        auto* f = qobject_cast<TfrmEmpresa*>(&d);
        if (!f)
            fail("the company screen was expected");
        // Measured from the login acceptance to the company dialog reaching its responder.
        t.companyScreen = nowMs() - *accepted;
        const auto found = f->findChild<QListWidget*>(QStringLiteral("LT"))
                               ->findItems(QStringLiteral("DEMO"), Qt::MatchExactly);
        // Exactly one item named DEMO must exist; none or a duplicate both fail.
        if (found.size() != 1)
            fail("DEMO is not in the company list");
        f->findChild<QListWidget*>(QStringLiteral("LT"))->setCurrentItem(found.first());
        f->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
    });
    afterLogin_ = accepted;
}

// Both paths end with the same checks and paint timing.
StartTimes StationRun::start(bool staged) {
    StartTimes t;
    t.screens = screensMs_;
    TfrmOrdenes& o = screens_->frmOrdenes();
    const double c0 = cpuMs();
    const double t0 = nowMs();
    expectLoginAndCompany(t, t0);
    if (!staged) {
        o.SecuenciaInicio();
    } else {
        auto stage = [&t](const char* name, auto&& fn) {
            const double s = nowMs();
            fn();
            t.stages.emplace_back(name, nowMs() - s);
        };
        app::Screens& s = *screens_;
        stage("login screen (typing + check)", [&] { s.frmLogear().mostrar(); });
        const login::Sesion& sesion = s.frmLogear().resultado();
        if (!sesion.Conecto)
            fail("login refused");
        // The staged path sets the login and company results on o by hand.
        o.Conecto = true;
        o.Ruta = sesion.Ruta;
        o.Usuario = sesion.Usuario;
        o.Pass = sesion.Pass;
        stage("company screen", [&] { s.frmEmpresa().mostrar(sesion); });
        if (!s.frmEmpresa().resultado().SeleccionoEmpresa)
            fail("no company chosen");
        o.SeleccionoEmpresa = true;
        o.Empresa = s.frmEmpresa().resultado().Empresa;
        stage("Conexion", [&] { o.Conexion(); });
        stage("ValidarMetadatos", [&] { o.ValidarMetadatos(); });
        o.INICIADO = true;
        bool ready = false;
        stage("ValidarConfiguracion", [&] { ready = o.ValidarConfiguracion(); });
        if (!ready)
            fail("configuration check stopped the start");
        // The terminal id comes from the CONFIG.INI that prepareStationFiles wrote.
        stage("CargaTerminal", [&] { o.CargaTerminal(base::ConfigIni().terminalId(), false); });
        stage("CargarLogEmp", [&] { o.CargarLogEmp(); });
        stage("CargarFolders (first folder)", [&] { o.CargarFolders(); });
        stage("CargarVendedores", [&] { o.CargarVendedores(); });
    }
    const double end = nowMs();
    t.total = end - t0;
    t.cpu = cpuMs() - c0;
    // Worked example: accepted at t0 + 300 and ending at t0 + 900 gives afterLogin 600; with
    // companyScreen 150, afterCompany is 450.
    t.afterLogin = end - *afterLogin_;
    t.afterCompany = t.afterLogin - t.companyScreen;
    if (!ui::unexpectedModals().isEmpty())
        fail(qPrintable(QStringLiteral("unexpected dialogs: ") +
                        ui::unexpectedModals().join(QLatin1Char(','))));
    // A pending responder means a dialog that was expected never appeared.
    if (o.puesto().idTerminal == 0 || ui::pendingResponders() != 0)
        fail("the station did not reach a bound terminal");
    if (o.pantalla().findChild<ui::TileGrid*>(QStringLiteral("dbBotones"))->count() == 0 ||
        o.pantalla().findChild<QComboBox*>(QStringLiteral("dbVendedores"))->count() == 0)
        fail("the order screen has no buttons or sellers");

    // What the user sees first: the ready window painted once.
    const double p0 = nowMs();
    // A fixed size keeps paint times comparable between runs.
    o.resize(1024, 768);
    const QPixmap px = o.grab();
    t.paint = nowMs() - p0;
    if (px.isNull())
        fail("the window did not render");
    return t;
}

void StationRun::openEveryFolder() {
    PantallaOrden& p = screens_->frmOrdenes().pantalla();
    // The folder count is read once, and every folder must show at least one button.
    const int n = p.findChild<ui::TileGrid*>(QStringLiteral("dbBotonFldr"))->count();
    for (int i = 0; i < n; ++i) {
        p.botonFldrClick(i);
        if (p.findChild<ui::TileGrid*>(QStringLiteral("dbBotones"))->count() == 0)
            fail("a folder showed no buttons");
    }
}

void StationRun::takeOrder(int lines) {
    PantallaOrden& p = screens_->frmOrdenes().pantalla();
    orders::TomaOrdenes& toma = p.toma();
    p.botonFldrClick(0);
    p.pbtnNuevoClick();
    if (!toma.orden().abierta())
        fail("Nuevo opened no order");
    for (int i = 0; i < lines; ++i)
        p.dbCampoClick(i % p.findChild<ui::TileGrid*>(QStringLiteral("dbBotones"))->count());
    if (toma.orden().numLineas() != lines)
        fail("the order did not get its lines");
    // The terminal's printer is "NINGUNA": the folio is shown.
    ui::pushResponder([](QDialog& d) {
        // Only a TfrmMensaje is answered with Si; any other dialog is left alone.
        if (auto* m = qobject_cast<TfrmMensaje*>(&d))
            m->findChild<QPushButton*>(QStringLiteral("pbtnSi"))->click();
    });
    p.pbtnCobrarClick();
    // Saved means the order is closed, the responder was used and no other dialog appeared.
    if (toma.orden().abierta() || ui::pendingResponders() != 0 || !ui::unexpectedModals().isEmpty())
        fail("the order was not saved");
}

} // namespace benchstartup
