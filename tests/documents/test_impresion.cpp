// Saved orders printed on a real print queue (a cups-pdf queue the test run makes) and read
// back from the PDF the queue writes.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmReimprimir.h"
#include "documents/Ticket.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "staff/users/TfrmAcceso.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/PdfLeido.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace doctest;

namespace {

// One register and terminal per test (the printer and copies differ), with a folder of one
// plain article priced in the terminal's list.
struct Puesto {
    int caja = 0, terminal = 0;
};

Puesto nuevoPuesto(const QString& serie, const QVariant& impresora, const QVariant& copias,
                   bool vistaPrevia) {
    Puesto r;
    auto d = conectarAdmin();
    r.caja = nuevaCaja(serie, 1);
    const QString lista =
        scalar(*d, QStringLiteral("select first 1 NOMBRE from PRECIOS_EMPRESA order by NOMBRE")).toString();
    r.terminal = int(d->genId(QStringLiteral("ZORVAN_OVT_ID")));
    exec(*d,
         QStringLiteral(
             "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
             "PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, "
             "ESTATUS, NUM_COPIAS) select :T, c.NOMBRE, 'Cajera Docs', :L, 1, 5, 4, 5, :I, 'L', :N "
             "from CAJAS c where c.CAJA_ID = :C"),
         {{QStringLiteral("T"), r.terminal},
          {QStringLiteral("L"), lista},
          {QStringLiteral("C"), r.caja},
          {QStringLiteral("I"), impresora},
          {QStringLiteral("N"), copias}});
    exec(
        *d,
        QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = :V where CONFIGURACION = 'VISTA_PREVIA_TK'"),
        {{QStringLiteral("V"), vistaPrevia ? QStringLiteral("S") : QStringLiteral("N")}});
    static bool folder = false;
    if (!folder) {
        folder = true;
        const int f = int(d->genId(QStringLiteral("ZORVAN_OVT_ID")));
        exec(*d,
             QStringLiteral(
                 "insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) select :F, "
                 "'Tickets', coalesce(min(POSICION), 0) - 1 from ZORVAN_OVT_FOLDERS"),
             {{QStringLiteral("F"), f}});
        exec(*d,
             QStringLiteral(
                 "insert into ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
                 "ARTICULO_ID) select first 1 -1, :F, pa.ARTICULO_ID from PRECIOS_ARTICULOS pa join "
                 "PRECIOS_EMPRESA pe on pe.PRECIO_EMPRESA_ID = pa.PRECIO_EMPRESA_ID join ARTICULOS a on "
                 "a.ARTICULO_ID = pa.ARTICULO_ID where pe.NOMBRE = :L and pa.PRECIO > 0 and "
                 "a.ES_JUEGO = 'N' order by pa.ARTICULO_ID"),
             {{QStringLiteral("F"), f}, {QStringLiteral("L"), lista}});
    }
    return r;
}

QString colaDePrueba() {
    return qEnvironmentVariable("ZV_TEST_PRINTER");
}

// The PDFs cups-pdf writes for this user that were not there before.
class SalidaPdf {
public:
    SalidaPdf() : dir_(QDir::homePath() + QStringLiteral("/PDF")) { antes_ = lista(); }
    ~SalidaPdf() {
        if (qEnvironmentVariableIsSet("ZV_KEEP_PDF"))
            return;
        for (const QString& f : nuevos_)
            QFile::remove(dir_.filePath(f));
    }
    // Waits until `n` new files are complete (the queue is idle and they stop growing).
    QStringList esperar(int n) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 90000) {
            nuevos_.clear();
            for (const QString& f : lista())
                if (!antes_.contains(f))
                    nuevos_ << f;
            if (nuevos_.size() >= n && QFileInfo(dir_.filePath(nuevos_.last())).size() > 0) {
                QTest::qWait(500);
                break;
            }
            QTest::qWait(200);
        }
        QStringList r;
        for (const QString& f : nuevos_)
            r << dir_.filePath(f);
        return r;
    }

private:
    QStringList lista() const { return dir_.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    QDir dir_;
    QStringList antes_, nuevos_;
};

class ImpresionTicket : public zvtest::StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        look = conectarAdmin();
        const login::ProfileFile file;
        file.create();
        file.append(QStringLiteral("Docs"),
                    {QStringLiteral("0"), zvtest::host(), QStringLiteral("0"), Empresa::get().carpeta});
        // The program's default templates, as the build installs them beside it.
        ASSERT_TRUE(QDir(base::Home::folder()).mkpath(QStringLiteral("Reporte")));
        for (const char* n : {"Ticket.xml", "TicketComponentes.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/") + QLatin1String(n),
                                    base::Home::folder() + QStringLiteral("/Reporte/") + QLatin1String(n)));
    }

    TfrmOrdenes& ordenes() { return screens().frmOrdenes(); }

    void arrancar(const Puesto& p) {
        ini().setTerminalId(p.terminal);
        expect<TfrmLogear>([](TfrmLogear& f) {
            f.edUsuario->setText(zvtest::kUserAll);
            QTest::keyClicks(f.edPass, zvtest::kUserAllPass);
            QTest::mouseClick(f.pbsAceptar, Qt::LeftButton);
        });
        expect<TfrmEmpresa>([](TfrmEmpresa& f) {
            const auto found = f.LT->findItems(zvtest::kCompanyDemo, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            f.LT->setCurrentItem(found.first());
            QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
        });
        ordenes().SecuenciaInicio();
        ASSERT_EQ(ordenes().IdTerminal, p.terminal);
    }

    // "Nuevo", one line, "Guardar"; returns the folio the register gave.
    QString guardar(const Puesto& p) {
        TfrmOrdenes& o = ordenes();
        o.Nuevo1->trigger();
        o.pantalla().dbCampoClick(0);
        EXPECT_EQ(o.toma().orden().numLineas(), 1);
        o.Cobrar1->trigger();
        EXPECT_FALSE(o.toma().orden().abierta());
        return scalar(*look, QStringLiteral("select max(FOLIO) from DOCTOS_PV where CAJA_ID = :C"),
                      {{QStringLiteral("C"), p.caja}})
            .toString();
    }

    void expectMensaje(const QString& texto) {
        expect<TfrmMensaje>([texto](TfrmMensaje& m) {
            EXPECT_EQ(m.lblMensaje->text(), texto);
            QTest::mouseClick(m.pbtnSi, Qt::LeftButton);
        });
    }

    std::unique_ptr<db::Database> look;
};

// Two copies are two jobs on the queue; each page carries the ticket's words where the engine
// lays them out, and its bar code reads as the folio.
TEST_F(ImpresionTicket, SavedOrderPrintsItsCopiesOnTheQueue) {
    if (!tickets::impresoraInstalada(colaDePrueba()) || !tktest::herramientas())
        GTEST_SKIP() << "no test print queue (scripts/test.sh makes one) or no PDF tools";
    const Puesto p = nuevoPuesto(QStringLiteral("P"), colaDePrueba(), 2, false);
    arrancar(p);
    SalidaPdf salida;
    const QString folio = guardar(p);
    EXPECT_EQ(folio, QStringLiteral("P00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 2);
    const QStringList pdfs = salida.esperar(2);
    ASSERT_EQ(pdfs.size(), 2);
    // The queue turns the job into PostScript, so its PDF keeps the glyphs but not their letters:
    // the words must stand where the engine's own PDF of this document puts them, and the
    // engine's PDF says which words they are.
    auto conexion = conectarEstacion();
    documents::GeneradorOV gen(*conexion);
    documents::AjustesTicket a = screens().frmOV().ajustes();
    a.impresoraInstalada = true;
    const documents::ResultadoTicket r = gen.ImprimirTicket(
        scalar(*look, QStringLiteral("select DOCTO_PV_ID from DOCTOS_PV where CAJA_ID = :C"),
               {{QStringLiteral("C"), p.caja}})
            .toInt(),
        a);
    ASSERT_EQ(r.accion, documents::ResultadoTicket::Accion::Imprimir);
    QTemporaryDir dir;
    const QString propio = dir.filePath(QStringLiteral("propio.pdf"));
    tickets::Contexto c;
    c.archivo = r.archivo;
    ASSERT_TRUE(tickets::escribirPdf(tickets::componer(r.plantilla, r.datos, c), propio));
    const tktest::PdfLeido esperado = tktest::leerPdf(propio);
    const QString total = QStringLiteral("$%1").arg(
        scalar(*look,
               QStringLiteral("select IMPORTE_NETO + TOTAL_IMPUESTOS from DOCTOS_PV where CAJA_ID = :C"),
               {{QStringLiteral("C"), p.caja}})
            .toDouble(),
        0, 'f', 2);
    const QString t = esperado.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("*** ORDEN DE VENTA ***"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total: ") + total)) << t.toStdString();
    const std::vector<tktest::Palabra> palabras = esperado.enOrden();
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        const tktest::PdfLeido impreso = tktest::leerPdf(pdf);
        EXPECT_EQ(impreso.paginas, 1);
        const std::vector<tktest::Palabra> vistas = impreso.enOrden();
        ASSERT_EQ(vistas.size(), palabras.size());
        // The driver's own margins move the whole page, and its fonts report other heights:
        // every word keeps its place relative to the others.
        auto medio = [](const tktest::Palabra& w) { return (w.y0 + w.y1) / 2; };
        auto mediana = [&](auto diferencia) {
            std::vector<double> d;
            for (size_t i = 0; i < palabras.size(); ++i)
                d.push_back(diferencia(vistas[i], palabras[i]));
            std::nth_element(d.begin(), d.begin() + static_cast<long>(d.size() / 2), d.end());
            return d[d.size() / 2];
        };
        const double dx =
            mediana([](const tktest::Palabra& v, const tktest::Palabra& w) { return v.x0 - w.x0; });
        const double dy =
            mediana([&](const tktest::Palabra& v, const tktest::Palabra& w) { return medio(v) - medio(w); });
        // Glyphs the driver redraws may start a little apart (its bold capitals): nearly every
        // word lands within 0.6 mm, none beyond 3 mm.
        size_t cerca = 0;
        for (size_t i = 0; i < palabras.size(); ++i) {
            SCOPED_TRACE(palabras[i].texto.toStdString());
            const double ex = std::abs(vistas[i].x0 - dx - palabras[i].x0);
            const double ey = std::abs(medio(vistas[i]) - dy - medio(palabras[i]));
            EXPECT_LT(ex, 3.0);
            EXPECT_LT(ey, 3.0);
            cerca += ex < 0.6 && ey < 0.6 ? 1 : 0;
        }
        EXPECT_GE(cerca * 10, palabras.size() * 9);
        EXPECT_EQ(tktest::codigos(pdf), QStringList{QStringLiteral("CODE-39:") + folio});
    }
}

// The folio is never lost: without a printer of that name on this machine the cashier is told
// so and sees the folio; with NUM_COPIAS left empty one ticket comes out.
TEST_F(ImpresionTicket, MissingPrinterAndEmptyCopies) {
    const Puesto falta =
        nuevoPuesto(QStringLiteral("Q"), QStringLiteral("Impresora que no existe"), 1, false);
    arrancar(falta);
    expectMensaje(documents::impresoraNoInstalada(QStringLiteral("Impresora que no existe")));
    expectMensaje(QStringLiteral("Se genero el folio: Q00000001"));
    EXPECT_EQ(guardar(falta), QStringLiteral("Q00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 0);
    EXPECT_EQ(screens().frmOV().ajustes().copias, 1);
}

TEST_F(ImpresionTicket, EmptyCopiesPrintOne) {
    if (!tickets::impresoraInstalada(colaDePrueba()) || !tktest::herramientas())
        GTEST_SKIP() << "no test print queue (scripts/test.sh makes one) or no PDF tools";
    const Puesto p = nuevoPuesto(QStringLiteral("R"), colaDePrueba(), QVariant(), false);
    arrancar(p);
    SalidaPdf salida;
    EXPECT_EQ(guardar(p), QStringLiteral("R00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 1);
    EXPECT_EQ(salida.esperar(1).size(), 1);
}

// With preview on, each copy opens the preview window, whatever printers the machine has.
TEST_F(ImpresionTicket, PreviewThroughTheModalSeam) {
    const Puesto p = nuevoPuesto(QStringLiteral("S"), QStringLiteral("Impresora que no existe"), 2, true);
    arrancar(p);
    int vistas = 0;
    for (int i = 0; i < 2; ++i)
        expect<QPrintPreviewDialog>([&vistas](QPrintPreviewDialog& d) {
            ++vistas;
            d.reject();
        });
    EXPECT_EQ(guardar(p), QStringLiteral("S00000001"));
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 2);
    exec(*look, QStringLiteral(
                    "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'N' where CONFIGURACION = 'VISTA_PREVIA_TK'"));
}

} // namespace

namespace {

// With the print dialog on, each copy asks first; a copy cancelled there is not printed, one
// accepted goes to the queue.
TEST_F(ImpresionTicket, PrintDialogThroughTheModalSeam) {
    if (!tickets::impresoraInstalada(colaDePrueba()))
        GTEST_SKIP() << "no test print queue (scripts/test.sh makes one)";
    const Puesto p = nuevoPuesto(QStringLiteral("V"), colaDePrueba(), 2, false);
    exec(*look, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'S' where CONFIGURACION = "
                               "'MOSTRAR_DIALOGO_PRINT'"));
    arrancar(p);
    exec(*look, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = 'N' where CONFIGURACION = "
                               "'MOSTRAR_DIALOGO_PRINT'"));
    SalidaPdf salida;
    expect<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    expect<QPrintDialog>([](QPrintDialog& d) {
        EXPECT_EQ(d.printer()->printerName(), colaDePrueba());
        EXPECT_EQ(d.printer()->docName(), QStringLiteral("OrdenVenta"));
        d.accept();
    });
    EXPECT_EQ(guardar(p), QStringLiteral("V00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 1);
    EXPECT_EQ(salida.esperar(1).size(), 1);
}

// "Archivo" > "Reimprimir": refused without the permission; with it the list shows the newest
// document first and reprints it (here the register's printer is "NINGUNA": its folio) while
// the screen stays open.
TEST_F(ImpresionTicket, ReprintFromTheMenu) {
    const Puesto p = nuevoPuesto(QStringLiteral("U"), QStringLiteral("NINGUNA"), 1, false);
    const int usuario = int(look->genId(QStringLiteral("ZORVAN_OVT_ID")));
    exec(*look,
         QStringLiteral(
             "insert into ZORVAN_OVT_USUARIOS (ZORVAN_OVT_US_ID, USUARIO, PASS, CONFIG, MOD_FORMAS, "
             "CONFIG_INTER, REIMPRIMIR, USUARIOS, FOLDERS, VENDEDORES) values (:I, :U, '4321', 'N', 'N', "
             "'N', 'S', 'N', 'N', 'N')"),
         {{QStringLiteral("I"), usuario}, {QStringLiteral("U"), QStringLiteral("REIMP%1").arg(usuario)}});
    arrancar(p);
    expectMensaje(QStringLiteral("Se genero el folio: U00000001"));
    ASSERT_EQ(guardar(p), QStringLiteral("U00000001"));
    expectMensaje(QStringLiteral("Se genero el folio: U00000002"));
    ASSERT_EQ(guardar(p), QStringLiteral("U00000002"));

    expect<TfrmAcceso>([](TfrmAcceso& a) { QTest::mouseClick(a.btnCancelar, Qt::LeftButton); });
    ordenes().Reimprimir->trigger(); // refused: nothing else opens

    const QString nombre = QStringLiteral("REIMP%1").arg(usuario);
    expect<TfrmAcceso>([nombre](TfrmAcceso& a) {
        a.dbUsuario->setCurrentIndex(a.dbUsuario->findText(nombre));
        QTest::keyClicks(a.edClave, QStringLiteral("4321"));
        QTest::mouseClick(a.btnContinuar, Qt::LeftButton);
    });
    expect<TfrmReimprimir>([this](TfrmReimprimir& f) {
        ASSERT_GE(f.grdDocumentos->rowCount(), 2);
        EXPECT_EQ(f.grdDocumentos->item(0, 1)->text(), QStringLiteral("U00000002"));
        EXPECT_EQ(f.grdDocumentos->item(1, 1)->text(), QStringLiteral("U00000001"));
        // By folio, then reprint the one found.
        f.edFolio->setText(QStringLiteral("u00000001"));
        QTest::mouseClick(f.pbtnBuscar, Qt::LeftButton);
        ASSERT_EQ(f.grdDocumentos->rowCount(), 1);
        expectMensaje(QStringLiteral("Se genero el folio: U00000001"));
        QTest::mouseClick(f.pbtnReimprimir, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()) << "the screen stays open for more reprints";
        QTest::mouseClick(f.pbtnCerrar, Qt::LeftButton);
    });
    ordenes().Reimprimir->trigger();

    // Not while an order is open.
    ordenes().Nuevo1->trigger();
    ordenes().Reimprimir->trigger();
    ordenes().Cancelar1->trigger();
}

} // namespace
