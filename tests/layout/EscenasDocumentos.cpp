// Documents: the saved orders without a document, the reprint list, the document screen's own
// boxes and messages, and the ticket designer, with registers, customers and sellers named at
// the ERP's length.
#include "Escena.h"
#include "support/Controles.h"

#include "base/Home.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "documents/OrdenesPendientes.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmOrdenesPendientes.h"
#include "documents/TfrmReimprimir.h"
#include "tickets/designer/EdicionPlantilla.h"
#include "tickets/designer/LienzoPlantilla.h"
#include "tickets/designer/TfrmModificarTicket.h"
#include "ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace layout {
namespace {

// A main window set to the screen's available area and shown as it is built, so the dialogs given
// it as parent open over a full-screen window.
struct Fondo : QMainWindow {
    Fondo() {
        setGeometry(screen()->availableGeometry());
        show();
    }
};

// A register named at the column's length with one document of a customer named likewise.
struct Documento {
    int caja = 0;
    documents::DocumentoGenerado doc;
    // Opened in its initializer, before the constructor body hands it to GeneradorOV; the scenes
    // then build their screens on this same connection.
    std::unique_ptr<db::Database> estacion = doctest::conectarEstacion();
    Documento() {
        // Static, so it counts across every Documento in the run: the first takes seed 2 for its
        // register name, the next 3, and so on.
        static int semilla = 2; // register names are unique
        auto admin = doctest::conectarAdmin();
        caja = doctest::nuevaCaja(QStringLiteral("LY"), 1);
        zvtest::exec(*admin, QStringLiteral("update CAJAS set NOMBRE = :N where CAJA_ID = :I"),
                     {{QStringLiteral("N"),
                       largoDe(*admin, QStringLiteral("CAJAS"), QStringLiteral("NOMBRE"), semilla++)},
                      {QStringLiteral("I"), caja}});
        zvtest::exec(
            *admin, QStringLiteral("update CLIENTES set NOMBRE = :N where CLIENTE_ID = :I"),
            {{QStringLiteral("N"), largoDe(*admin, QStringLiteral("CLIENTES"), QStringLiteral("NOMBRE"), 3)},
             {QStringLiteral("I"), doctest::Empresa::get().cat.cliente}});
        // The document comes from a saved order of a coffee line and a combo line built with 2, on
        // the new register, with largo(50, 4) as the third value given to datos.
        documents::GeneradorOV gen(*estacion);
        doc = gen.GenerarOV(doctest::datos(
            doctest::guardarOrden({doctest::lineaCafe(), doctest::lineaCombo(2)}), caja, largo(50, 4)));
    }
};

// The six orders are built in memory, not read back; erp() only supplies the names. Ids run
// 1999999990 to 1999999995 and the seeds shift per column, so row 0 takes customer seed 0, seller
// seed 1 and register seed 2.
void pendientes(const Mirar& mirar) {
    db::Database& d = erp();
    std::vector<documents::OrdenPendiente> ordenes;
    for (int i = 0; i < 6; ++i) {
        documents::OrdenPendiente o;
        o.id = 1999999990 + i;
        o.cliente = largoDe(d, QStringLiteral("CLIENTES"), QStringLiteral("NOMBRE"), i);
        o.vendedor = largoDe(d, QStringLiteral("VENDEDORES"), QStringLiteral("NOMBRE"), i + 1);
        o.terminal = largoDe(d, QStringLiteral("CAJAS"), QStringLiteral("NOMBRE"), i + 2);
        o.partidas = 999;
        o.total = db::Decimal::fromDouble(9999999.99, 2);
        ordenes.push_back(o);
    }
    // Declared before the dialog that takes it as parent, so the dialog is destroyed first and
    // leaves the window; in the other order the window would delete an object that lives on the
    // stack.
    Fondo fondo;
    TfrmOrdenesPendientes f(&fondo);
    alMostrar(mirar, QStringLiteral("TfrmOrdenesPendientes"));
    f.Elegir(ordenes);
}

void reimprimir(const Mirar& mirar) {
    Documento d;
    Fondo fondo;
    TfrmMensaje mensaje(&fondo);
    TfrmOV ov(*d.estacion, mensaje, &fondo);
    TfrmReimprimir f(*d.estacion, ov, &fondo);
    alMostrar(mirar, QStringLiteral("TfrmReimprimir"));
    f.Reimprimir(d.caja);
}

// The document screen shows nothing of its own but its boxes: the folio held by another
// document, and the ticket of a terminal whose printer is not on this machine.
void documento(const Mirar& mirar) {
    // The temporary home is set before Documento is built and later goes into the ticket settings
    // as carpetaPrograma; QTemporaryDir removes it when the scene returns.
    QTemporaryDir home;
    base::Home::set(home.path());
    Documento d;
    Fondo fondo;
    TfrmMensaje mensaje(&fondo);
    TfrmOV ov(*d.estacion, mensaje, &fondo);
    alMostrar(mirar, QStringLiteral("TfrmOV-folio-duplicado"));
    ov.generador().retryHeader(QString());
    documents::AjustesTicket a;
    a.impresora = QStringLiteral("Termica_Cocina_Planta_Alta_Sucursal_Norte");
    a.carpetaPrograma = base::Home::folder();
    ov.setAjustes(a);
    // Two captures are queued in order, each accepting its box: i = 0 is named TfrmOV-ticket-1 and
    // i = 1 TfrmOV-ticket-2, both for the one ImprimirTicket call.
    for (int i = 0; i < 2; ++i)
        alMostrar(mirar, QStringLiteral("TfrmOV-ticket-%1").arg(i + 1), [](QDialog& m) { m.accept(); });
    ov.ImprimirTicket(d.doc.doctoPvId);
}

// Scans the bands, then each band's elements, and returns the first exact text match as band and
// element index; with no match it throws, naming the text, so a changed template stops the scene.
tickets::Seleccion buscar(const tickets::EdicionPlantilla& ed, const QString& texto) {
    const auto& bs = ed.plantilla().bandas;
    for (int b = 0; b < int(bs.size()); ++b)
        for (int i = 0; i < int(bs[size_t(b)].elementos.size()); ++i)
            if (bs[size_t(b)].elementos[size_t(i)].texto == texto)
                return {b, i};
    throw std::runtime_error("no such item in the template: " + texto.toStdString());
}

// Finds the element's rectangle on the canvas, scrolls sbDiseno so its centre is in view with 50
// and 200 pixel margins, then left-clicks that centre; the scroll comes first so the chosen
// element is visible in the capture that follows.
void elegir(TfrmModificarTicket& f, const QString& texto) {
    auto* lienzo = zvtest::control<tickets::LienzoPlantilla>(f, "LienzoPlantilla");
    const QRect r = lienzo->rectPixeles(buscar(f.edicion(), texto));
    zvtest::control<QScrollArea>(f, "sbDiseno")->ensureVisible(r.center().x(), r.center().y(), 50, 200);
    QTest::mouseClick(lienzo, Qt::LeftButton, {}, r.center());
}

void disenador(const Mirar& mirar) {
    QTemporaryDir home;
    base::Home::set(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Reporte"));
    const QString plantilla = home.path() + QStringLiteral("/Reporte/TicketComponentes.xml");
    QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/TicketComponentes.xml"), plantilla);
    Documento d;
    Fondo fondo;
    TfrmMensaje mensaje(&fondo);
    TfrmTeclado teclado(&fondo);
    // The register callback captures d by reference; d is declared before f and so outlives it.
    TfrmModificarTicket f(
        *d.estacion, mensaje, teclado, [&d] { return d.caja; }, &fondo);
    // Three elements are chosen in turn, the panel captured after each. The responder for the text
    // dialog is pushed before pbtnTeclado is clicked, so it answers the dialog that click opens.
    ui::pushResponder([&](QDialog& dlg) {
        // The default templates' longest expression.
        elegir(f, QStringLiteral("UNIDADES ? PRECIO_TOTAL_NETO / UNIDADES : 0"));
        mirar(dlg, QStringLiteral("TfrmModificarTicket-expresion"));
        elegir(f, QStringLiteral("PRECIO_TOTAL_NETO"));
        mirar(dlg, QStringLiteral("TfrmModificarTicket-campo"));
        elegir(f, QStringLiteral("\"Cajero: \" + CAJERO"));
        ui::pushResponder([&](QDialog& t) {
            mirar(t, QStringLiteral("TfrmTextoTicket"));
            zvtest::control<QPushButton>(f.frmTexto(), "pbtnCancelar")->click();
        });
        zvtest::control<QPushButton>(f, "pbtnTeclado")->click();
        // Nothing was changed: it closes without asking.
        zvtest::control<QPushButton>(f, "pbtnCerrar")->click();
    });
    f.Modificar(plantilla);
}

} // namespace

std::vector<Escena> escenasDocumentos() {
    return {{QStringLiteral("TfrmOrdenesPendientes"), pendientes},
            {QStringLiteral("TfrmReimprimir"), reimprimir},
            {QStringLiteral("TfrmOV"), documento},
            {QStringLiteral("TfrmModificarTicket"), disenador}};
}

} // namespace layout
