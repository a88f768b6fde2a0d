// The ticket designer on a station: opened from the menu behind its permission, previewing a
// real document, edited by finger and mouse, and saved only when the template works.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "schema/Claves.h"
#include "staff/users/TfrmAcceso.h"
#include "support/Controles.h"
#include "support/Scripted.h"
#include "tickets/Plantilla.h"
#include "tickets/designer/DocumentoMuestra.h"
#include "tickets/designer/GuardarPlantilla.h"
#include "tickets/designer/LienzoPlantilla.h"
#include "tickets/designer/TfrmModificarTicket.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace doctest;
using tickets::Banda;
using tickets::Elemento;

namespace {

const QString kCaption = QStringLiteral("*** ORDEN DE VENTA ***");

QByteArray leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every text the composed ticket prints, in order.
QStringList textos(const tickets::Composicion& c) {
    QStringList r;
    for (const auto& pagina : c.paginas)
        for (const tickets::Trazo& t : pagina)
            if (t.tipo == tickets::Trazo::Tipo::Texto)
                r << t.texto;
    return r;
}

const tickets::Trazo* trazo(const tickets::Composicion& c, const QString& texto) {
    for (const auto& pagina : c.paginas)
        for (const tickets::Trazo& t : pagina)
            if (t.texto == texto)
                return &t;
    return nullptr;
}

tickets::Seleccion buscar(const tickets::EdicionPlantilla& ed, Banda::Tipo banda, const QString& texto) {
    const auto& bs = ed.plantilla().bandas;
    for (int b = 0; b < int(bs.size()); ++b)
        if (bs[size_t(b)].tipo == banda)
            for (int i = 0; i < int(bs[size_t(b)].elementos.size()); ++i)
                if (bs[size_t(b)].elementos[size_t(i)].texto == texto)
                    return {b, i};
    return {};
}

// A finger or the mouse held down and dragged in steps, as a person does.
void arrastrar(QWidget* w, QPoint desde, QPoint hasta, int pasos = 6) {
    QTest::mousePress(w, Qt::LeftButton, {}, desde);
    for (int i = 1; i <= pasos; ++i) {
        const QPointF p = desde + QPointF(hasta - desde) * i / pasos;
        QMouseEvent ev(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, hasta);
}

void arrastrarConDedo(QWidget* w, QPoint desde, QPoint hasta, int pasos = 6) {
    static QPointingDevice* dedo = QTest::createTouchDevice();
    QTest::touchEvent(w->window(), dedo).press(0, w->mapTo(w->window(), desde), w->window());
    for (int i = 1; i <= pasos; ++i)
        QTest::touchEvent(w->window(), dedo)
            .move(0, w->mapTo(w->window(), desde + (hasta - desde) * i / pasos), w->window());
    QTest::touchEvent(w->window(), dedo).release(0, w->mapTo(w->window(), hasta), w->window());
    QApplication::processEvents();
}

// A folder that refuses new files even to root (the tests may run as root, whom modes do not stop).
class CarpetaBloqueada {
public:
    explicit CarpetaBloqueada(const QString& carpeta) : carpeta_(carpeta) {
        if (geteuid() == 0)
            ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), carpeta}) == 0;
        else
            ok_ = QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~CarpetaBloqueada() {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), carpeta_});
        else
            QFile::setPermissions(carpeta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool ok() const { return ok_; }

private:
    QString carpeta_;
    bool ok_ = false;
};

class Designer : public zvtest::StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        // The program's default templates, as the build installs them beside it.
        ASSERT_TRUE(QDir(base::Home::folder()).mkpath(QStringLiteral("Reporte")));
        for (const char* n : {"Ticket.xml", "TicketComponentes.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/") + QLatin1String(n),
                                    base::Home::folder() + QStringLiteral("/Reporte/") + QLatin1String(n)));
        archivo = base::Home::folder() + QStringLiteral("/Reporte/Ticket.xml");
        original = leer(archivo);
    }

    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }
    TfrmModificarTicket& disenador() { return screens().frmModificarTicket(); }

    // The station's connection, as the start-up leaves it, for `usuario`.
    void conectar(const QString& usuario = zvtest::kUserAll) {
        TfrmOrdenes& o = ordenes();
        o.Usuario = usuario;
        o.ibBd.setDatabaseName(Empresa::get().database);
        o.ibBd.params().clear();
        o.ibBd.params() << QStringLiteral("user_name=") + zvtest::kUserAll
                        << QStringLiteral("password=") + zvtest::kUserAllPass
                        << QStringLiteral("lc_ctype=ISO8859_1")
                        << QStringLiteral("sql_role_name=USUARIO_MICROSIP");
        o.ibBd.setSqlDialect(3);
        o.ibBd.open();
    }

    // A saved order's document on a new register of its own; returns its folio.
    QString documento(const QString& serie, int* caja = nullptr) {
        auto d = conectarEstacion();
        documents::GeneradorOV gen(*d);
        const int c = nuevaCaja(serie, 1);
        if (caja)
            *caja = c;
        return gen.GenerarOV(datos(guardarOrden({lineaCafe(), lineaCombo()}), c)).folio;
    }

    QString archivo;
    QByteArray original;
};

// Opened on the register's newest document (not the company's newest), the template is edited
// by mouse and finger and through the property panel, each edit shown in the preview at once and
// undone step by step; "Guardar" writes a template that prints the edit and keeps the previous
// file as "Ticket.xml.bak".
TEST_F(Designer, EditsWithALivePreviewAndSaves) {
    int caja = 0;
    const QString folio = documento(QStringLiteral("DA"), &caja);
    documento(QStringLiteral("DB")); // newer, on another register
    conectar();
    {
        terminals::Puesto p = ordenes().puesto();
        p.idCaja = caja;
        ordenes().fijarPuesto(p);
    }

    expect<TfrmModificarTicket>([&](TfrmModificarTicket& f) {
        auto* lienzo = zvtest::control<tickets::LienzoPlantilla>(f, "LienzoPlantilla");
        auto* vista = zvtest::control<tickets::VistaTicket>(f, "VistaTicket");
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Modificar Ticket Ordenes"));
        ASSERT_TRUE(f.documento().has_value());
        EXPECT_EQ(f.documento()->folio, folio);
        EXPECT_TRUE(zvtest::control<QLabel>(f, "lblDocumento")->text().contains(folio));
        const QString articulo =
            f.documento()->datos.filas.back().value(QStringLiteral("ARTICULO")).toString();
        EXPECT_TRUE(textos(vista->composicion()).contains(articulo)) << qPrintable(articulo);
        EXPECT_TRUE(f.campos().contains(QStringLiteral("PRECIO_TOTAL_NETO")));
        EXPECT_TRUE(f.campos().contains(QStringLiteral("FECHA_IMPRESION")));
        EXPECT_FALSE(zvtest::control<QPushButton>(f, "pbtnDeshacer")->isEnabled());

        // A tap chooses the caption; the panel shows it.
        tickets::EdicionPlantilla& ed = f.edicion();
        const tickets::Seleccion caption = buscar(ed, Banda::Tipo::Titulo, kCaption);
        zvtest::control<QScrollArea>(f, "sbDiseno")
            ->ensureVisible(lienzo->rectPixeles(caption).center().x(),
                            lienzo->rectPixeles(caption).center().y());
        zvtest::tap(lienzo, lienzo->rectPixeles(caption).center());
        EXPECT_EQ(ed.seleccion(), caption);
        EXPECT_EQ(zvtest::control<QLineEdit>(f, "edContenido")->text(), kCaption);
        EXPECT_TRUE(zvtest::control<QLabel>(f, "lblElemento")->text().contains(QStringLiteral("Título")));
        const double yPreview = trazo(vista->composicion(), kCaption)->mm.y();

        // Dragged 10 mm down with the mouse: the item and the printed caption move by as much.
        const QPoint centro = lienzo->rectPixeles(caption).center();
        arrastrar(lienzo, centro, centro + QPoint(0, int(std::lround(10 * lienzo->escala()))));
        EXPECT_NEAR(ed.elemento()->y, 67.5, 0.5);
        EXPECT_NEAR(trazo(vista->composicion(), kCaption)->mm.y() - yPreview, ed.elemento()->y - 57.5, 1e-6);
        ASSERT_TRUE(zvtest::control<QPushButton>(f, "pbtnDeshacer")->isEnabled());

        // The bar code made narrower by a finger on its handle.
        const tickets::Seleccion barras = buscar(ed, Banda::Tipo::Titulo, QStringLiteral("FOLIO"));
        zvtest::tap(lienzo, lienzo->rectPixeles(barras).center());
        ASSERT_EQ(ed.seleccion(), barras);
        const QPoint asa = lienzo->rectPixeles(barras).bottomRight();
        arrastrarConDedo(lienzo, asa, asa - QPoint(int(std::lround(20 * lienzo->escala())), 0));
        EXPECT_NEAR(ed.elemento()->ancho, 52, 0.5);

        // Two steps back: the bar code and then the caption where they were.
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnDeshacer"));
        EXPECT_DOUBLE_EQ(ed.plantilla().bandas[size_t(barras.banda)].elementos[size_t(barras.elemento)].ancho,
                         72);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnDeshacer"));
        EXPECT_DOUBLE_EQ(trazo(vista->composicion(), kCaption)->mm.y(), yPreview);
        EXPECT_FALSE(ed.modificado());

        // The caption's text on the on-screen keyboard, and bold off in the panel.
        zvtest::tap(lienzo, lienzo->rectPixeles(caption).center());
        expect<TfrmTextoTicket>([](TfrmTextoTicket& t) {
            EXPECT_EQ(zvtest::control<QLineEdit>(t, "edTexto")->text(), kCaption);
            zvtest::procesar(); // the dialog becomes the active window
            zvtest::control<QLineEdit>(t, "edTexto")->clear();
            zvtest::typeText(zvtest::control<QLineEdit>(t, "edTexto"), QStringLiteral("PEDIDO "));
            zvtest::press(zvtest::control<ui::FullKeyboard>(t, "tAlfanumerico"),
                          {QStringLiteral("teclaBloqMayus"), QStringLiteral("N"), QStringLiteral("O")});
            zvtest::tap(zvtest::control<QPushButton>(t, "pbtnAceptar"));
        });
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnTeclado"));
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnNegrita"));
        const QStringList impreso = textos(vista->composicion());
        EXPECT_TRUE(impreso.contains(QStringLiteral("PEDIDO NO")))
            << qPrintable(impreso.join(QLatin1Char('|')));
        EXPECT_FALSE(impreso.contains(kCaption));
        EXPECT_FALSE(trazo(vista->composicion(), QStringLiteral("PEDIDO NO"))->fuente.bold());

        // A field added below it, set to the register's name.
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCampo"));
        ASSERT_EQ(ed.elemento()->tipo, Elemento::Tipo::Campo);
        EXPECT_EQ(ed.seleccion().banda, caption.banda);
        const int i = zvtest::control<QComboBox>(f, "cbCampo")->findText(QStringLiteral("CAJA"));
        ASSERT_GE(i, 0);
        zvtest::control<QComboBox>(f, "cbCampo")->setCurrentIndex(i);
        emit zvtest::control<QComboBox>(f, "cbCampo")->activated(i);
        const QString nombreCaja =
            f.documento()->datos.filas.front().value(QStringLiteral("CAJA")).toString();
        EXPECT_EQ(textos(vista->composicion()).count(nombreCaja), 1);

        QStringList mensajes;
        zvtest::answerMessage(QStringLiteral("Aceptar"), &mensajes);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnGuardar"));
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].contains(QStringLiteral("Ticket.xml.bak"))) << qPrintable(mensajes[0]);
        EXPECT_FALSE(ed.modificado());
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar")); // saved: no question
        EXPECT_FALSE(f.isVisible());
    });
    disenador().Modificar(archivo);

    // What was saved is what the engine prints; the previous file is the backup.
    EXPECT_EQ(leer(tickets::archivoRespaldo(archivo)), original);
    const tickets::Plantilla guardada = tickets::cargarPlantilla(archivo);
    auto d = conectarEstacion();
    const auto doc = tickets::buscarDocumento(*d, caja);
    ASSERT_TRUE(doc.has_value());
    const QStringList impreso = textos(tickets::componer(guardada, doc->datos, {}));
    EXPECT_TRUE(impreso.contains(QStringLiteral("PEDIDO NO")));
    EXPECT_FALSE(impreso.contains(kCaption));
    EXPECT_TRUE(impreso.contains(doc->datos.filas.front().value(QStringLiteral("CAJA")).toString()));
}

// Closing with changes asks; "No" keeps the designer open, "Si" leaves the file as it was.
// A folder that cannot be written is named in the message and the old file stays.
TEST_F(Designer, UnsavedChangesAndAFolderThatCannotBeWritten) {
    conectar();
    {
        terminals::Puesto p = ordenes().puesto();
        p.idCaja = 0;
        ordenes().fijarPuesto(p);
    }
    expect<TfrmModificarTicket>([&](TfrmModificarTicket& f) {
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnLinea"));
        ASSERT_TRUE(f.edicion().modificado());

        QString texto;
        {
            CarpetaBloqueada bloqueo(QFileInfo(archivo).absolutePath());
            if (!bloqueo.ok()) {
                ADD_FAILURE() << "the folder could not be made read-only";
            } else {
                zvtest::answerMessage(0, &texto);
                zvtest::tap(zvtest::control<QPushButton>(f, "pbtnGuardar"));
                EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(archivo))) << qPrintable(texto);
                EXPECT_TRUE(texto.contains(QStringLiteral("no se puede escribir en la carpeta")))
                    << qPrintable(texto);
                EXPECT_TRUE(f.edicion().modificado());
            }
        }

        zvtest::answerMessage(QStringLiteral("No"), nullptr);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar"));
        EXPECT_TRUE(f.isVisible());
        zvtest::answerMessage(QStringLiteral("Si"), nullptr);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar"));
        EXPECT_FALSE(f.isVisible());
    });
    disenador().Modificar(archivo);
    EXPECT_EQ(leer(archivo), original);
    EXPECT_FALSE(QFile::exists(tickets::archivoRespaldo(archivo)));
    EXPECT_EQ(QDir(QFileInfo(archivo).absolutePath()).entryList(QDir::Files).size(), 2);
}

// A template that would not print is not written: the message names the file and the fault,
// the file and the folder stay as they were.
TEST_F(Designer, ATemplateThatWouldNotPrintIsNotSaved) {
    tickets::Plantilla p = tickets::cargarPlantilla(archivo);
    QStringList campos; // every field the template prints, so that only the new one is missing
    for (const Banda& b : p.bandas)
        for (const Elemento& el : b.elementos)
            if (el.tipo == Elemento::Tipo::Campo)
                campos << el.texto;
    Elemento e;
    e.tipo = Elemento::Tipo::Campo;
    e.texto = QStringLiteral("NO_EXISTE");
    p.bandas.front().elementos.push_back(e);
    const tickets::Datos muestra = tickets::datosVacios(campos);
    const tickets::ResultadoGuardar r = tickets::guardarPlantilla(p, archivo, muestra);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.contains(archivo)) << qPrintable(r.mensaje);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("NO_EXISTE"))) << qPrintable(r.mensaje);
    EXPECT_EQ(leer(archivo), original);
    EXPECT_EQ(QDir(QFileInfo(archivo).absolutePath()).entryList(QDir::Files).size(), 2);
}

// An expression that never ends (typed by mistake, or in a file) is stopped: the preview says so
// instead of freezing the designer, and the template is not saved.
TEST_F(Designer, AnEndlessExpressionIsStoppedAndNotSaved) {
    conectar();
    {
        terminals::Puesto p = ordenes().puesto();
        p.idCaja = 0;
        ordenes().fijarPuesto(p);
    }
    expect<TfrmModificarTicket>([&](TfrmModificarTicket& f) {
        QLabel* lblError = zvtest::control<QLabel>(f, "lblError");
        EXPECT_TRUE(lblError->isHidden());
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnExpresion"));
        ASSERT_EQ(f.edicion().elemento()->tipo, Elemento::Tipo::Expresion);
        zvtest::control<QLineEdit>(f, "edContenido")->setText(QStringLiteral("while (true) {}"));
        emit zvtest::control<QLineEdit>(f, "edContenido")->editingFinished();
        EXPECT_FALSE(lblError->isHidden());
        EXPECT_TRUE(lblError->text().contains(QStringLiteral("se detuvo porque tardaba demasiado")))
            << qPrintable(lblError->text());

        QString texto;
        zvtest::answerMessage(0, &texto);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnGuardar"));
        EXPECT_TRUE(texto.contains(QStringLiteral("No se guardó la plantilla"))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("while (true) {}"))) << qPrintable(texto);

        // Undone, the preview works again on the same engine's next expressions.
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnDeshacer"));
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnDeshacer"));
        EXPECT_TRUE(lblError->isHidden()) << qPrintable(lblError->text());
        EXPECT_FALSE(f.edicion().modificado());
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar"));
    });
    disenador().Modificar(archivo);
    EXPECT_EQ(leer(archivo), original);
}

// A power cut in the middle of a save may leave the template empty. The ticket then prints with
// the backup copy and says so; the designer opens the copy, and saving it repairs the file while
// the good copy stays.
TEST_F(Designer, ADamagedTemplatePrintsWithItsBackupCopyAndSaysSo) {
    int docto = 0;
    {
        auto d = conectarEstacion();
        documents::GeneradorOV gen(*d);
        docto =
            gen.GenerarOV(datos(guardarOrden({lineaCafe()}), nuevaCaja(QStringLiteral("DR"), 1))).doctoPvId;
    }
    const QString respaldo = tickets::archivoRespaldo(archivo);
    ASSERT_TRUE(QFile::copy(archivo, respaldo));
    {
        QFile vacio(archivo);
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    conectar();

    // Printing: the warning first, then the ticket (in the preview, which needs no printer).
    documents::AjustesTicket a;
    a.impresora = QStringLiteral("Ticketera");
    a.vistaPrevia = true;
    a.copias = 1;
    a.carpetaPrograma = base::Home::folder();
    screens().frmOV().setAjustes(a);
    QString aviso;
    expect<QMessageBox>([&aviso](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        aviso = box.text();
        box.buttons().first()->click();
    });
    zvtest::responder([](QDialog& vista) {
        EXPECT_EQ(vista.objectName(), QStringLiteral("VistaPreviaTicket"));
        vista.reject();
    });
    const documents::ResultadoTicket r = screens().frmOV().ImprimirTicket(docto);
    EXPECT_EQ(r.accion, documents::ResultadoTicket::Accion::Imprimir);
    EXPECT_EQ(r.plantilla.respaldo, respaldo);
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 1);
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(respaldo))) << qPrintable(aviso);

    // The designer: said, opened on the copy, saved over the damaged file.
    {
        terminals::Puesto p = ordenes().puesto();
        p.idCaja = 0;
        ordenes().fijarPuesto(p);
    }
    QString texto;
    zvtest::answerMessage(0, &texto);
    expect<TfrmModificarTicket>([](TfrmModificarTicket& f) {
        QLabel* lblError = zvtest::control<QLabel>(f, "lblError");
        EXPECT_TRUE(lblError->isHidden()) << qPrintable(lblError->text());
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnLinea"));
        zvtest::answerMessage(0, nullptr);
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnGuardar"));
        zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar"));
    });
    disenador().Modificar(archivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Se abrió su copia de respaldo"))) << qPrintable(texto);
    EXPECT_NO_THROW(tickets::cargarPlantillaSinRespaldo(archivo));
    EXPECT_EQ(leer(respaldo), original) << "the good copy was replaced by the damaged file";
}

// "Modificar Reportes": refused access opens nothing; with MOD_FORMAS each entry opens the
// designer on its own template in the station's folder.
TEST_F(Designer, MenuEntriesBehindTheirPermission) {
    auto look = conectarAdmin();
    const int id = int(look->genId(QStringLiteral("ZORVAN_OVT_ID")));
    const QString usuario = QStringLiteral("FORMAS%1").arg(id);
    {
        db::Transaction t(*look);
        t.start();
        zvtest::Mundo(*look, t).usuario({.nombre = usuario,
                                         .clave = QStringLiteral("2468"),
                                         .permisos = {.modFormas = QStringLiteral("S")},
                                         .id = id});
        t.commit();
    }
    conectar();

    expect<TfrmAcceso>(
        [](TfrmAcceso& a) { zvtest::tap(zvtest::control<QPushButton>(a, QStringLiteral("btnCancelar"))); });
    zvtest::action(ordenes(), "icketsincomponentes1")->trigger();
    EXPECT_EQ(ui::shownModals(), QStringList{QStringLiteral("TfrmAcceso")});

    struct Caso {
        QAction* accion;
        const char* plantilla;
    };
    for (const Caso& c : {Caso{zvtest::action(ordenes(), "icketsincomponentes1"), "Ticket.xml"},
                          Caso{zvtest::action(ordenes(), "icketconcomponentes1"), "TicketComponentes.xml"}}) {
        SCOPED_TRACE(c.plantilla);
        expect<TfrmAcceso>([usuario](TfrmAcceso& a) {
            auto* elegido = zvtest::control<QComboBox>(a, QStringLiteral("dbUsuario"));
            elegido->setCurrentIndex(elegido->findText(usuario));
            QTest::keyClicks(zvtest::control<QLineEdit>(a, QStringLiteral("edClave")),
                             QStringLiteral("2468"));
            zvtest::tap(zvtest::control<QPushButton>(a, QStringLiteral("btnContinuar")));
        });
        const QString esperado =
            base::Home::folder() + QStringLiteral("/Reporte/") + QLatin1String(c.plantilla);
        expect<TfrmModificarTicket>([esperado](TfrmModificarTicket& f) {
            EXPECT_EQ(f.archivo(), esperado);
            zvtest::tap(zvtest::control<QPushButton>(f, "pbtnCerrar"));
        });
        c.accion->trigger();
        EXPECT_EQ(ui::pendingResponders(), 0);
    }
}

} // namespace
