// Saved orders printed on a real print queue (a cups-pdf queue the test run makes) and read
// back from the PDF the queue writes.
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "documents/DocFixture.h"
#include "documents/GeneradorOV.h"
#include "documents/TfrmOV.h"
#include "documents/TfrmReimprimir.h"
#include "documents/Ticket.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "schema/Claves.h"
#include "staff/users/TfrmAcceso.h"
#include "support/Controles.h"
#include "support/Mundo.h"
#include "support/Printers.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/PdfLeido.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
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
    const Catalogo& c = Empresa::get().cat;
    r.caja = nuevaCaja(serie, 1);
    zvtest::construye(Empresa::get().database, [&](zvtest::Mundo& w) {
        r.terminal =
            w.terminal({.caja = w.nombreDe(QStringLiteral("CAJAS"), QStringLiteral("CAJA_ID"), r.caja),
                        .cajero = kCajeraDocs,
                        .lista = kListaDocs,
                        .impresora = impresora,
                        .copias = copias});
        static bool folder = false;
        if (!folder) {
            folder = true;
            w.folder({.nombre = QStringLiteral("Tickets"),
                      .posicion = w.posicionAlFrente(),
                      .articulos = {c.cafe}});
        }
    });
    auto d = conectarAdmin();
    exec(
        *d,
        QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = :V where CONFIGURACION = 'VISTA_PREVIA_TK'"),
        {{QStringLiteral("V"), vistaPrevia ? QStringLiteral("S") : QStringLiteral("N")}});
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
    // Waits until `n` new files are complete: each ends with the trailer a PDF writer puts last.
    QStringList esperar(int n) {
        (void)QTest::qWaitFor(
            [&] {
                nuevos_.clear();
                for (const QString& f : lista())
                    if (!antes_.contains(f))
                        nuevos_ << f;
                if (nuevos_.size() < n)
                    return false;
                for (const QString& f : nuevos_)
                    if (!completo(dir_.filePath(f)))
                        return false;
                return true;
            },
            90000);
        QStringList r;
        for (const QString& f : nuevos_)
            r << dir_.filePath(f);
        return r;
    }

private:
    QStringList lista() const { return dir_.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    static bool completo(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
            return false;
        f.seek(qMax<qint64>(0, f.size() - 1024));
        return f.readAll().contains("%%EOF");
    }
    QDir dir_;
    QStringList antes_, nuevos_;
};

// The queue turns the job into PostScript, so its PDF keeps the glyphs but not their letters:
// the words must stand where the engine's own PDF of the same document puts them, and the
// engine's PDF says which words they are.
void mismaComposicion(const tktest::PdfLeido& impreso, const tktest::PdfLeido& esperado) {
    const std::vector<tktest::Palabra> palabras = esperado.enOrden();
    const std::vector<tktest::Palabra> vistas = impreso.enOrden();
    ASSERT_EQ(vistas.size(), palabras.size());
    ASSERT_FALSE(palabras.empty());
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
    const double dx = mediana([](const tktest::Palabra& v, const tktest::Palabra& w) { return v.x0 - w.x0; });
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
}

// The text lines of a PDF, top to bottom: words whose middles lie within 1 mm, joined by spaces.
QStringList renglones(const tktest::PdfLeido& pdf) {
    QStringList r;
    double inicio = -100;
    int pagina = -1;
    for (const tktest::Palabra& w : pdf.enOrden()) {
        const double medio = (w.y0 + w.y1) / 2;
        if (w.pagina != pagina || medio - inicio > 1.0) {
            r << w.texto;
            inicio = medio;
            pagina = w.pagina;
        } else {
            r.last() += QLatin1Char(' ') + w.texto;
        }
    }
    return r;
}

class TicketPrint : public zvtest::StationFixture {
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
            zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(zvtest::kUserAll);
            QTest::keyClicks(zvtest::control<QLineEdit>(f, QStringLiteral("edPass")), zvtest::kUserAllPass);
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
        });
        expect<TfrmEmpresa>([](TfrmEmpresa& f) {
            const auto found = zvtest::control<QListWidget>(f, QStringLiteral("LT"))
                                   ->findItems(zvtest::kCompanyDemo, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            zvtest::control<QListWidget>(f, QStringLiteral("LT"))->setCurrentItem(found.first());
            QTest::mouseClick(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
        });
        ordenes().SecuenciaInicio();
        ASSERT_EQ(ordenes().puesto().idTerminal, p.terminal);
    }

    // "Nuevo", one line, "Guardar"; returns the folio the register gave.
    QString guardar(const Puesto& p) {
        TfrmOrdenes& o = ordenes();
        zvtest::action(o, "Nuevo1")->trigger();
        o.pantalla().dbCampoClick(0);
        EXPECT_EQ(o.toma().orden().numLineas(), 1);
        zvtest::action(o, "Cobrar1")->trigger();
        EXPECT_FALSE(o.toma().orden().abierta());
        return scalar(*look, QStringLiteral("select max(FOLIO) from DOCTOS_PV where CAJA_ID = :C"),
                      {{QStringLiteral("C"), p.caja}})
            .toString();
    }

    void expectMensaje(const QString& texto) {
        expect<TfrmMensaje>([texto](TfrmMensaje& m) {
            EXPECT_EQ(zvtest::control<QLabel>(m, "lblMensaje")->text(), texto);
            QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
        });
    }

    // The engine's own PDF of a document, with the station's ticket settings (the words the
    // queue's PDF must show where they stand in this one).
    tktest::PdfLeido pdfPropio(int docto, const QString& archivo) {
        auto conexion = conectarEstacion();
        documents::GeneradorOV gen(*conexion);
        documents::AjustesTicket a = screens().frmOV().ajustes();
        a.impresoraInstalada = true;
        const documents::ResultadoTicket r = gen.ImprimirTicket(docto, a);
        EXPECT_EQ(r.accion, documents::ResultadoTicket::Accion::Imprimir);
        tickets::Contexto c;
        c.archivo = r.archivo;
        EXPECT_TRUE(tickets::escribirPdf(tickets::componer(r.plantilla, r.datos, c), archivo));
        return tktest::leerPdf(archivo);
    }

    std::unique_ptr<db::Database> look;
};

// Two copies are two jobs on the queue; each page carries the ticket's words where the engine
// lays them out, and its bar code reads as the folio.
TEST_F(TicketPrint, SavedOrderPrintsItsCopiesOnTheQueue) {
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
    QTemporaryDir dir;
    const tktest::PdfLeido esperado =
        pdfPropio(scalar(*look, QStringLiteral("select DOCTO_PV_ID from DOCTOS_PV where CAJA_ID = :C"),
                         {{QStringLiteral("C"), p.caja}})
                      .toInt(),
                  dir.filePath(QStringLiteral("propio.pdf")));
    const QString total = QStringLiteral("$%1").arg(
        scalar(*look,
               QStringLiteral("select IMPORTE_NETO + TOTAL_IMPUESTOS from DOCTOS_PV where CAJA_ID = :C"),
               {{QStringLiteral("C"), p.caja}})
            .toDouble(),
        0, 'f', 2);
    const QString t = esperado.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("*** ORDEN DE VENTA ***"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total: ") + total)) << t.toStdString();
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        const tktest::PdfLeido impreso = tktest::leerPdf(pdf);
        EXPECT_EQ(impreso.paginas, 1);
        mismaComposicion(impreso, esperado);
        EXPECT_EQ(tktest::codigos(pdf), QStringList{QStringLiteral("CODE-39:") + folio});
    }
}

// A terminal without a printer name is told so, not that a printer "" is missing.
TEST(PrinterNotInstalled, SaysWhatIsMissing) {
    for (const QString& vacia : {QString(), QStringLiteral("  ")}) {
        const QString motivo = documents::impresoraNoInstalada(vacia);
        EXPECT_TRUE(motivo.contains(QStringLiteral("no tiene impresora asignada"))) << qPrintable(motivo);
        EXPECT_FALSE(motivo.contains(QStringLiteral("\"\""))) << qPrintable(motivo);
    }
    const QString motivo = documents::impresoraNoInstalada(QStringLiteral("Ticketera Norte"));
    EXPECT_TRUE(motivo.contains(QStringLiteral("\"Ticketera Norte\"")) &&
                motivo.contains(QStringLiteral("no está instalada")))
        << qPrintable(motivo);
}

// The folio is never lost: without a printer of that name on this machine the cashier is told
// so and sees the folio; with NUM_COPIAS left empty one ticket comes out.
TEST_F(TicketPrint, MissingPrinterAndEmptyCopies) {
    const Puesto falta =
        nuevoPuesto(QStringLiteral("Q"), QStringLiteral("Impresora que no existe"), 1, false);
    arrancar(falta);
    expectMensaje(documents::impresoraNoInstalada(QStringLiteral("Impresora que no existe")));
    expectMensaje(QStringLiteral("Se genero el folio: Q00000001"));
    EXPECT_EQ(guardar(falta), QStringLiteral("Q00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 0);
    EXPECT_EQ(screens().frmOV().ajustes().copias, 1);
}

TEST_F(TicketPrint, EmptyCopiesPrintOne) {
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
TEST_F(TicketPrint, PreviewThroughTheModalSeam) {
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
TEST_F(TicketPrint, PrintDialogThroughTheModalSeam) {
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
TEST_F(TicketPrint, ReprintFromTheMenu) {
    const Puesto p = nuevoPuesto(QStringLiteral("U"), QStringLiteral("NINGUNA"), 1, false);
    const int usuario = int(look->genId(QStringLiteral("ZORVAN_OVT_ID")));
    {
        db::Transaction t(*look);
        t.start();
        zvtest::Mundo(*look, t).usuario({.nombre = QStringLiteral("REIMP%1").arg(usuario),
                                         .clave = QStringLiteral("4321"),
                                         .permisos = {.reimprimir = QStringLiteral("S")},
                                         .id = usuario});
        t.commit();
    }
    arrancar(p);
    expectMensaje(QStringLiteral("Se genero el folio: U00000001"));
    ASSERT_EQ(guardar(p), QStringLiteral("U00000001"));
    expectMensaje(QStringLiteral("Se genero el folio: U00000002"));
    ASSERT_EQ(guardar(p), QStringLiteral("U00000002"));

    expect<TfrmAcceso>([](TfrmAcceso& a) {
        QTest::mouseClick(zvtest::control<QPushButton>(a, QStringLiteral("btnCancelar")), Qt::LeftButton);
    });
    zvtest::action(ordenes(), "Reimprimir")->trigger(); // refused: nothing else opens

    const QString nombre = QStringLiteral("REIMP%1").arg(usuario);
    expect<TfrmAcceso>([nombre](TfrmAcceso& a) {
        auto* elegido = zvtest::control<QComboBox>(a, QStringLiteral("dbUsuario"));
        elegido->setCurrentIndex(elegido->findText(nombre));
        QTest::keyClicks(zvtest::control<QLineEdit>(a, QStringLiteral("edClave")), QStringLiteral("4321"));
        QTest::mouseClick(zvtest::control<QPushButton>(a, QStringLiteral("btnContinuar")), Qt::LeftButton);
    });
    expect<TfrmReimprimir>([this](TfrmReimprimir& f) {
        ASSERT_GE(zvtest::control<QTableWidget>(f, "grdDocumentos")->rowCount(), 2);
        EXPECT_EQ(zvtest::control<QTableWidget>(f, "grdDocumentos")->item(0, 1)->text(),
                  QStringLiteral("U00000002"));
        EXPECT_EQ(zvtest::control<QTableWidget>(f, "grdDocumentos")->item(1, 1)->text(),
                  QStringLiteral("U00000001"));
        // By folio, then reprint the one found.
        zvtest::control<QLineEdit>(f, "edFolio")->setText(QStringLiteral("u00000001"));
        QTest::mouseClick(zvtest::control<QPushButton>(f, "pbtnBuscar"), Qt::LeftButton);
        ASSERT_EQ(zvtest::control<QTableWidget>(f, "grdDocumentos")->rowCount(), 1);
        expectMensaje(QStringLiteral("Se genero el folio: U00000001"));
        QTest::mouseClick(zvtest::control<QPushButton>(f, "pbtnReimprimir"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()) << "the screen stays open for more reprints";
        QTest::mouseClick(zvtest::control<QPushButton>(f, "pbtnCerrar"), Qt::LeftButton);
    });
    zvtest::action(ordenes(), "Reimprimir")->trigger();

    // Not while an order is open.
    zvtest::action(ordenes(), "Nuevo1")->trigger();
    zvtest::action(ordenes(), "Reimprimir")->trigger();
    zvtest::action(ordenes(), "Cancelar1")->trigger();
}

} // namespace

namespace {

// Articles of their own for a whole ticket, priced in the terminal's list and reached by key:
// a plain one, one with a volume discount from the first unit, and a kit of two components
// whose second may be exchanged.
struct ArticulosTicket {
    int plano = 0, descuento = 0, paquete = 0, huevo = 0, cafe = 0, te = 0;
};

const ArticulosTicket& articulosTicket() {
    static const ArticulosTicket a = [] {
        ArticulosTicket r;
        const Catalogo& c = Empresa::get().cat;
        zvtest::construye(Empresa::get().database, [&](zvtest::Mundo& w) {
            const auto articulo = [&](const QString& nombre, const QString& clave, bool juego,
                                      double precio) {
                std::vector<zvtest::Precio> precios;
                std::vector<int> impuestos;
                if (precio > 0) {
                    precios.push_back({c.lista, precio});
                    impuestos.push_back(c.iva);
                }
                return w.articulo({.nombre = nombre,
                                   .claves = {{clave, c.rol}},
                                   .precios = precios,
                                   .impuestos = impuestos,
                                   .juego = juego});
            };
            r.plano = articulo(QStringLiteral("Molletes rancheros"), QStringLiteral("TKT-MOL"), false, 55);
            r.descuento =
                articulo(QStringLiteral("Jugo de naranja"), QStringLiteral("TKT-JUGO"), false, 37.5);
            r.paquete = articulo(QStringLiteral("Paquete ejecutivo"), QStringLiteral("TKT-PAQ"), true, 120);
            r.huevo = articulo(QStringLiteral("Huevos revueltos"), QStringLiteral("TKT-HUE"), false, 0);
            r.cafe = articulo(QStringLiteral("Café americano chico"), QStringLiteral("TKT-AME"), false, 0);
            r.te = articulo(QStringLiteral("Té de limón"), QStringLiteral("TKT-TE"), false, 0);
            w.descuentoVolumen(r.descuento, 1, 10);
            w.componente(r.paquete, {r.huevo, 1});
            w.componente(r.paquete, {r.cafe, 2});
            w.intercambio(r.paquete, r.cafe, r.te);
        });
        return r;
    }();
    return a;
}

// A company-wide setting for the length of one test.
class Ajuste {
public:
    Ajuste(db::Database& d, const char* clave, const char* valor) : d_(d), clave_(QLatin1String(clave)) {
        antes_ =
            scalar(d_, QStringLiteral("select VALOR_CHR from ZORVAN_OVT_CONFIG where CONFIGURACION = :C"),
                   {{QStringLiteral("C"), clave_}});
        poner(QLatin1String(valor));
    }
    ~Ajuste() { poner(antes_); }

private:
    void poner(const QVariant& v) {
        exec(d_, QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = :V where CONFIGURACION = :C"),
             {{QStringLiteral("V"), v}, {QStringLiteral("C"), clave_}});
    }
    db::Database& d_;
    QString clave_;
    QVariant antes_;
};

QString dinero(double v) {
    return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) +
           QLocale(QLocale::English).toString(std::abs(v), 'f', 2);
}
QString unidades(double v) {
    return QLocale(QLocale::English)
        .toString(v, 'f', 3)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

class WholeTicket : public TicketPrint, public ::testing::WithParamInterface<bool> {
protected:
    // Types a key and Enter: with an order open the article is added as a new line.
    void agregar(const QString& clave) {
        PantallaOrden& p = ordenes().pantalla();
        zvtest::control<QLineEdit>(p, "edCodigo")->setText(clave);
        p.edCodigoKeyPress();
    }
};

// One order worked on the order screen (two lines of one article, a discounted line with a
// note, a kit whose component was exchanged in the exchange dialog, with a note for the
// substitute) comes out of the queue as one page whose words stand where the engine put them
// and whose bar code reads as the folio; the engine's words are the document's: every line
// with its units and amount in the document's order, the kit's components under it when the
// terminal's template shows them, and the lines add up to the total.
TEST_P(WholeTicket, OrderWorkedOnTheScreenPrintsEveryLine) {
    if (!tickets::impresoraInstalada(colaDePrueba()) || !tktest::herramientas())
        GTEST_SKIP() << "no test print queue (scripts/test.sh makes one) or no PDF tools";
    const bool componentes = GetParam();
    const ArticulosTicket& art = articulosTicket();
    const Puesto p =
        nuevoPuesto(componentes ? QStringLiteral("W") : QStringLiteral("X"), colaDePrueba(), 1, false);
    Ajuste mostrar(*look, "MOSTRAR_COMPONENTES", componentes ? "S" : "N");
    Ajuste dscto(*look, "CALC_DSCTOS", "S");
    Ajuste auto_(*look, "INTERCAMBIO_AUTO", "N");
    arrancar(p);
    ASSERT_EQ(screens().frmOV().ajustes().incluirComponente, componentes);

    TfrmOrdenes& o = ordenes();
    PantallaOrden& pantalla = o.pantalla();
    zvtest::action(o, "Nuevo1")->trigger();
    agregar(QStringLiteral("TKT-MOL"));
    agregar(QStringLiteral("TKT-MOL"));
    pantalla.MasUno1Click(); // the second line of the same article: 2 units
    agregar(QStringLiteral("TKT-JUGO"));
    expect<TfrmNota>([](TfrmNota& n) {
        QTest::keyClicks(zvtest::control<QPlainTextEdit>(n, "dbNota"), QStringLiteral("sin hielo"));
        QTest::mouseClick(zvtest::control<QPushButton>(n, "pbtnAceptar"), Qt::LeftButton);
    });
    pantalla.Nota1Click();
    agregar(QStringLiteral("TKT-PAQ"));
    ASSERT_EQ(o.toma().orden().numLineas(), 4);
    // The coffee of the kit: one stays, one becomes a lemon tea with a note.
    expect<TfrmSeleccionIntercambio>([&](TfrmSeleccionIntercambio& d) {
        auto renglon = [&d](int articulo) {
            const int row = d.seleccion().renglonDe(articulo);
            ASSERT_GE(row, 0);
            auto* lista = zvtest::control<QTableView>(d, QStringLiteral("dbIntercambios"));
            const QRect r = lista->visualRect(lista->model()->index(row, 0));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        };
        renglon(art.cafe);
        zvtest::control<QAction>(d, QStringLiteral("MenosUno1"))->trigger();
        QWidget* te = zvtest::control<ui::TileGrid>(d, QStringLiteral("dbBotones"))->tile(0);
        ASSERT_NE(te, nullptr);
        QTest::mouseClick(te, Qt::LeftButton, {}, te->rect().center());
        renglon(art.te);
        expect<TfrmNota>([](TfrmNota& n) {
            QTest::keyClicks(zvtest::control<QPlainTextEdit>(n, "dbNota"), QStringLiteral("con miel"));
            QTest::mouseClick(zvtest::control<QPushButton>(n, "pbtnAceptar"), Qt::LeftButton);
        });
        zvtest::control<QAction>(d, QStringLiteral("Nota1"))->trigger();
        QTest::mouseClick(zvtest::control<QPushButton>(d, QStringLiteral("pbtnAceptar")), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    zvtest::action(o, "Intercambios3")->trigger();

    SalidaPdf salida;
    zvtest::action(o, "Cobrar1")->trigger();
    ASSERT_FALSE(o.toma().orden().abierta());
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 1);
    // Waited for at once, so that no job of this test is left for the next one to find.
    const QStringList pdfs = salida.esperar(1);
    const QVariantMap doc =
        rows(*look,
             QStringLiteral(
                 "select DOCTO_PV_ID, FOLIO, IMPORTE_NETO + TOTAL_IMPUESTOS as TOTAL from DOCTOS_PV "
                 "where CAJA_ID = :C"),
             {{QStringLiteral("C"), p.caja}})
            .at(0);
    const QString folio = doc.value(QStringLiteral("FOLIO")).toString();
    EXPECT_EQ(folio, componentes ? QStringLiteral("W00000001") : QStringLiteral("X00000001"));

    // What the document holds, in its order.
    const std::vector<QVariantMap> lineas =
        rows(*look,
             QStringLiteral(
                 "select d.DOCTO_PV_DET_ID, a.NOMBRE, d.UNIDADES, d.PRECIO_UNITARIO_IMPTO, d.PCTJE_DSCTO, "
                 "d.PRECIO_TOTAL_NETO, d.NOTAS from DOCTOS_PV_DET d join ARTICULOS a on a.ARTICULO_ID = "
                 "d.ARTICULO_ID where d.DOCTO_PV_ID = :D and d.ROL <> 'C' order by d.POSICION"),
             {{QStringLiteral("D"), doc.value(QStringLiteral("DOCTO_PV_ID"))}});
    ASSERT_EQ(lineas.size(), 4u);
    const std::vector<QVariantMap> comps =
        rows(*look,
             QStringLiteral(
                 "select a.NOMBRE, c.UNIDADES, c.NOTAS from SUB_MOVTOS_PV s join DOCTOS_PV_DET c on "
                 "c.DOCTO_PV_DET_ID = s.SUB_MOVTO_PV_ID join ARTICULOS a on a.ARTICULO_ID = c.ARTICULO_ID "
                 "where s.DOCTO_PV_DET_ID = :K order by a.NOMBRE"),
             {{QStringLiteral("K"), lineas[3].value(QStringLiteral("DOCTO_PV_DET_ID"))}});
    ASSERT_EQ(comps.size(), 3u) << "the kit's eggs, its coffee and the tea that replaced one";

    QTemporaryDir dir;
    const QString archivoPropio = dir.filePath(QStringLiteral("propio.pdf"));
    const tktest::PdfLeido propio =
        pdfPropio(doc.value(QStringLiteral("DOCTO_PV_ID")).toInt(), archivoPropio);
    const QStringList r = renglones(propio);
    const QString todo = r.join(QLatin1Char('\n'));
    SCOPED_TRACE(todo.toStdString());
    // Each line: its name, then units x price, the discount (blank when none), the unit amount
    // and the line's amount; with components, the kit's components follow it.
    int desde = r.indexOf(QStringLiteral("*** ORDEN DE VENTA ***"));
    ASSERT_GE(desde, 0);
    double suma = 0;
    for (const QVariantMap& l : lineas) {
        const QString nombre = l.value(QStringLiteral("NOMBRE")).toString();
        SCOPED_TRACE(nombre.toStdString());
        const double u = l.value(QStringLiteral("UNIDADES")).toDouble();
        const double importe = l.value(QStringLiteral("PRECIO_TOTAL_NETO")).toDouble();
        const double d = l.value(QStringLiteral("PCTJE_DSCTO")).toDouble();
        suma += importe;
        const int i = r.indexOf(nombre, desde + 1);
        ASSERT_GT(i, desde) << "a line of its own after the one before";
        QStringList cifras{unidades(u), QStringLiteral("x"),
                           dinero(l.value(QStringLiteral("PRECIO_UNITARIO_IMPTO")).toDouble())};
        if (d != 0)
            cifras << QString::number(d, 'f', 2);
        cifras << dinero(importe / u) << dinero(importe);
        ASSERT_LT(i + 1, r.size());
        EXPECT_EQ(r[i + 1], cifras.join(QLatin1Char(' ')));
        desde = i + 1;
        const QString nota = l.value(QStringLiteral("NOTAS")).toString();
        if (componentes && !nota.isEmpty()) {
            ASSERT_LT(desde + 1, r.size());
            EXPECT_EQ(r[++desde], nota);
        }
        if (componentes && nombre == QStringLiteral("Paquete ejecutivo")) {
            QStringList esperados, vistos;
            for (const QVariantMap& c : comps) {
                esperados << unidades(c.value(QStringLiteral("UNIDADES")).toDouble()) +
                                 QStringLiteral(" PIEZA ") + c.value(QStringLiteral("NOMBRE")).toString();
                if (!c.value(QStringLiteral("NOTAS")).isNull())
                    esperados << c.value(QStringLiteral("NOTAS")).toString();
            }
            // The components come in the order of their links; each note right under its own.
            for (int k = 0; k < esperados.size() && desde + 1 + k < r.size(); ++k)
                vistos << r[desde + 1 + k];
            QStringList a = esperados, b = vistos;
            a.sort();
            b.sort();
            EXPECT_EQ(b, a);
            const int te = vistos.indexOf(QStringLiteral("1 PIEZA Té de limón"));
            ASSERT_GE(te, 0);
            EXPECT_EQ(vistos.value(te + 1), QStringLiteral("con miel"));
            desde += static_cast<int>(esperados.size());
        }
    }
    EXPECT_EQ(todo.contains(QStringLiteral("Huevos revueltos")), componentes);
    EXPECT_EQ(todo.contains(QStringLiteral("con miel")), componentes);
    // The two lines of one article keep their own units and amounts; the discount shows on its line.
    EXPECT_EQ(lineas[0].value(QStringLiteral("UNIDADES")).toDouble(), 1.0);
    EXPECT_EQ(lineas[1].value(QStringLiteral("UNIDADES")).toDouble(), 2.0);
    EXPECT_EQ(lineas[2].value(QStringLiteral("PCTJE_DSCTO")).toDouble(), 10.0);
    EXPECT_EQ(lineas[2].value(QStringLiteral("NOTAS")).toString(), QStringLiteral("sin hielo"));
    // The summary closes the ticket, and the lines add up to it.
    const double total = doc.value(QStringLiteral("TOTAL")).toDouble();
    EXPECT_NEAR(suma, total, 0.005);
    EXPECT_EQ(r.last(), QStringLiteral("Total: ") + dinero(total));
    EXPECT_EQ(tktest::codigos(archivoPropio), QStringList{QStringLiteral("CODE-39:") + folio});

    ASSERT_EQ(pdfs.size(), 1);
    const tktest::PdfLeido impreso = tktest::leerPdf(pdfs.first());
    EXPECT_EQ(impreso.paginas, 1);
    mismaComposicion(impreso, propio);
    EXPECT_EQ(tktest::codigos(pdfs.first()), QStringList{QStringLiteral("CODE-39:") + folio});
}

INSTANTIATE_TEST_SUITE_P(Templates, WholeTicket, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("ConComponentes") : std::string("SinComponentes");
                         });

} // namespace

namespace {

struct CasoPlantilla {
    const char* nombre;
    bool componentes;      // the terminal's template is the one with components
    const char* contenido; // what that file holds; nullptr: the file is not there
    const char* motivo;    // the reason the first message gives after the file's name
};

void PrintTo(const CasoPlantilla& c, std::ostream* os) {
    *os << c.nombre;
}

class UnusableTemplate : public TicketPrint, public ::testing::WithParamInterface<CasoPlantilla> {};

// A template that cannot be used stops the ticket with a message, then the folio; the document
// is in the ERP all the same and the order carries its folio.
TEST_P(UnusableTemplate, GuardarTellsWhyAndKeepsTheDocument) {
    const CasoPlantilla& caso = GetParam();
    const Puesto p = nuevoPuesto(QStringLiteral("T"), QStringLiteral("Impresora que no existe"), 1, false);
    // A preview needs no printer, so the template is the first thing that can fail.
    Ajuste vista(*look, "VISTA_PREVIA_TK", "S");
    Ajuste mostrar(*look, "MOSTRAR_COMPONENTES", caso.componentes ? "S" : "N");
    const QString archivo =
        QDir(base::Home::folder())
            .filePath(caso.componentes ? documents::kTicketConComponentes : documents::kTicketSinComponentes);
    ASSERT_TRUE(QFile::remove(archivo));
    if (caso.contenido) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(caso.contenido);
    }
    arrancar(p);
    QStringList mensajes;
    for (int i = 0; i < 2; ++i)
        expect<TfrmMensaje>([&mensajes](TfrmMensaje& m) {
            mensajes << zvtest::control<QLabel>(m, "lblMensaje")->text();
            QTest::mouseClick(zvtest::control<QPushButton>(m, "pbtnSi"), Qt::LeftButton);
        });
    const QString folio = guardar(p);
    ASSERT_EQ(mensajes.size(), 2);
    if (caso.motivo) {
        EXPECT_TRUE(
            mensajes[0].startsWith(QStringLiteral("No se puede usar la plantilla del ticket \"%1\": %2")
                                       .arg(archivo, QString::fromUtf8(caso.motivo))))
            << mensajes[0].toStdString();
    } else {
        EXPECT_EQ(mensajes[0], documents::ticketNoEncontrado(archivo));
    }
    EXPECT_EQ(mensajes[1], QStringLiteral("Se genero el folio: T00000001"));
    EXPECT_EQ(folio, QStringLiteral("T00000001"));
    EXPECT_EQ(screens().frmOV().trabajosImpresos(), 0);
    EXPECT_EQ(scalar(*look,
                     QStringLiteral("select count(*) from DOCTOS_PV where CAJA_ID = :C and FOLIO = :F and "
                                    "TIPO_DOCTO = 'O'"),
                     {{QStringLiteral("C"), p.caja}, {QStringLiteral("F"), folio}})
                  .toInt(),
              1);
    EXPECT_EQ(scalar(*look,
                     QStringLiteral("select count(*) from ZORVAN_OVT_TEMP where FOLIO = :F and "
                                    "ZORVAN_OVT_TERMINAL_ID = :T"),
                     {{QStringLiteral("F"), folio}, {QStringLiteral("T"), p.terminal}})
                  .toInt(),
              1);
}

// The shipped template cut short, as a copy that stopped half way leaves it.
const QByteArray& cortada() {
    static const QByteArray b = [] {
        QFile f(QStringLiteral(ZV_TICKET_TEMPLATES_DIR "/Ticket.xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().left(f.size() / 2) : QByteArray();
    }();
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UnusableTemplate,
    ::testing::Values(CasoPlantilla{"Falta", true, nullptr, nullptr},
                      CasoPlantilla{"Cortada", false, cortada().constData(), "no es un archivo XML legible"},
                      CasoPlantilla{"Nueva", false, "<plantilla version=\"9\" nombre=\"Ticket\"/>",
                                    "la plantilla es de la versión 9 y este programa solo lee hasta"}),
    [](const ::testing::TestParamInfo<CasoPlantilla>& i) { return std::string(i.param.nombre); });

} // namespace
