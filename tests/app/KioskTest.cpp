// The whole station on a touch screen with no window manager and no keyboard, from an empty
// station folder: every answer is a tap on the real widgets; the only key events are a
// scanner's (a key and Enter into the key field).
#include "app/StationFixture.h"
#include "app/TfrmOrdenes.h"
#include "base/ConfigIni.h"
#include "base/Home.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "documents/Ticket.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/screen/PantallaOrden.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/ModuleCompany.h"
#include "support/Scripted.h"
#include "terminals/binding/TfrmSelCaja.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/PdfLeido.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/TileGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace zvtest;

namespace {

bool tieneTecla(QWidget* teclado, QChar c) {
    for (QPushButton* b : teclado->findChildren<QPushButton*>())
        if (b->text() == QString(c))
            return true;
    return false;
}

// The login's keys: the numeric keypad it opens with, the full keyboard behind its swap button
// (a capital by its one-shot shift key).
void tecleaLogin(TfrmLogear& f, const QString& texto) {
    auto* TouchKeyboard1 = zvtest::control<QWidget>(f, QStringLiteral("TouchKeyboard1"));
    auto* tAlfanumerico = zvtest::control<QWidget>(f, QStringLiteral("tAlfanumerico"));
    for (const QChar c : texto) {
        const bool numerico = tieneTecla(TouchKeyboard1, c);
        if (numerico != TouchKeyboard1->isVisible())
            tap(zvtest::control<QPushButton>(f, QStringLiteral("btnTeclado")));
        QWidget* teclado = numerico ? TouchKeyboard1 : tAlfanumerico;
        ASSERT_TRUE(teclado->isVisible());
        if (c.isUpper())
            press(tAlfanumerico, {QStringLiteral("teclaMayusculas")});
        typeOnKeypad(teclado, QString(c));
    }
}

// The ticket the test queue wrote for `folio`: a new PDF in the printing user's ~/PDF whose bar
// code reads as the folio (other groups print on the same queue at the same time).
QString ticketImpreso(const QStringList& antes, const QString& folio) {
    const QDir dir(QDir::homePath() + QStringLiteral("/PDF"));
    QHash<QString, qint64> leidos; // file -> size when its code did not read as the folio
    QString hallado;
    (void)QTest::qWaitFor(
        [&] {
            for (const QString& f : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
                const QString ruta = dir.filePath(f);
                const qint64 tam = QFileInfo(ruta).size();
                if (antes.contains(f) || tam == 0 || leidos.value(f, -1) == tam)
                    continue;
                if (tktest::codigos(ruta) == QStringList{QStringLiteral("CODE-39:") + folio}) {
                    hallado = ruta;
                    return true;
                }
                leidos.insert(f, tam); // read again should it grow: cups-pdf may still be writing it
            }
            return false;
        },
        90000);
    return hallado;
}

QStringList pdfsDe(const QString& carpeta) {
    return QDir(carpeta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

class Kiosk : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        prepare();
    }

    // The module, one terminal on a register of its own, and a folder with one plain article of
    // the terminal's price list; another priced article with a key, for the scanner.
    void prepare() {
        {
            auto d = connect(data().companyDb(kCompanyDemo));
            db::Transaction t(*d);
            t.start();
            installModule(*d, t);
            if (t.active())
                t.commit();
        }
        // The run's test queue when there is one and its PDFs can be read back; else no printer.
        cola_ = qEnvironmentVariable("ZV_TEST_PRINTER");
        if (cola_.isEmpty() || !tickets::impresoraInstalada(cola_) || !tktest::herramientas())
            cola_.clear();
        lookExec(QStringLiteral("delete from ZORVAN_OVT_TERMINALES"));
        lookExec(QStringLiteral(
            "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'N' where CONFIGURACION = 'VISTA_PREVIA_TK'"));
        lookExec(QStringLiteral("delete from ZORVAN_OVT_FOLDERS_DET"));
        lookExec(QStringLiteral("delete from ZORVAN_OVT_FOLDERS"));
        caja_ = QStringLiteral("Caja kiosco");
        clave_ = QStringLiteral("KIOSCO-JUGO");
        build([this](Mundo& w) {
            const int iva = w.impuesto(QStringLiteral("IVA kiosco"), 16);
            const QString lista = QStringLiteral("Lista kiosco");
            const int listaId = w.lista({.nombre = lista});
            tile_ = w.articulo({.nombre = QStringLiteral("Café kiosco"),
                                .claves = {{QStringLiteral("KIOSCO-CAFE")}},
                                .precios = {{listaId, 35}},
                                .impuestos = {iva}});
            escaneado_ = w.articulo({.nombre = QStringLiteral("Jugo kiosco"),
                                     .claves = {{clave_}},
                                     .precios = {{listaId, 28}},
                                     .impuestos = {iva}});
            const QString cajero = QStringLiteral("Cajera kiosco");
            w.cajero(cajero);
            cajaId_ = w.caja({.nombre = caja_, .serie = QStringLiteral("KI")});
            w.terminal({.caja = caja_,
                        .cajero = cajero,
                        .lista = lista,
                        .impresora = cola_.isEmpty() ? QStringLiteral("NINGUNA") : cola_});
            w.folder({.nombre = QStringLiteral("Todo"), .posicion = 1, .articulos = {tile_}});
        });
    }

    int tile_ = 0, escaneado_ = 0, cajaId_ = 0;
    QString clave_, caja_, cola_;
};

// From an empty station folder to "Salir": the profile, the login, the company, the terminal,
// an order of a tapped tile and a scanned key, "Guardar", and the folio in the status bar
// naming the document the ERP got.
TEST_F(Kiosk, WholeStationByTouchOnly) {
    themed();
    ASSERT_FALSE(QFile::exists(profilePath()));
    ASSERT_TRUE(QDir(base::Home::folder()).isEmpty()) << "the station folder must start empty";
    // What the program does at start before its window shows (runProgram).
    base::Home::seedDefaults();
    documents::registrarFuncionesTicket();
    struct QuitarFunciones {
        ~QuitarFunciones() { documents::quitarFuncionesTicket(); }
    } quitarFunciones;

    expect<TfrmNewConexion>([](TfrmNewConexion& e) {
        QApplication::setActiveWindow(&e); // no window manager activates it
        auto* edNombre = zvtest::control<QLineEdit>(e, QStringLiteral("edNombre"));
        auto* edServidor = zvtest::control<QLineEdit>(e, QStringLiteral("edServidor"));
        auto* edCarpeta = zvtest::control<QLineEdit>(e, QStringLiteral("edCarpeta"));
        EXPECT_EQ(e.focusWidget(), edNombre);
        eraseOnProfileEditor(e, edNombre);
        typeOnProfileEditor(e, QStringLiteral("Kiosco"));
        tapItem(zvtest::control<QComboBox>(e, QStringLiteral("TipoConexion")), 0); // "Remota"
        ASSERT_TRUE(edServidor->isEnabled());
        tap(edServidor);
        typeOnProfileEditor(e, host());
        tap(edCarpeta, QPoint(edCarpeta->width() - 4, edCarpeta->height() / 2));
        eraseOnProfileEditor(e, edCarpeta);
        typeOnProfileEditor(e, data().localPath);
        tap(zvtest::control<QPushButton>(e, QStringLiteral("btnAceptar")));
    });
    expect<TfrmLogear>([](TfrmLogear& f) {
        QApplication::setActiveWindow(&f);
        auto* edPass = zvtest::control<QLineEdit>(f, QStringLiteral("edPass"));
        EXPECT_EQ(zvtest::control<QComboBox>(f, QStringLiteral("cboConexion"))->currentText(),
                  QStringLiteral("Kiosco"));
        EXPECT_EQ(zvtest::control<QLineEdit>(f, QStringLiteral("edUsuario"))->text(),
                  QStringLiteral("SYSDBA"));
        ASSERT_EQ(f.focusWidget(), edPass);
        tecleaLogin(f, sysdbaPassword());
        EXPECT_EQ(edPass->text(), sysdbaPassword());
        tap(zvtest::control<QPushButton>(f, QStringLiteral("pbsAceptar")));
    });
    expect<TfrmEmpresa>([](TfrmEmpresa& f) {
        auto* LT = zvtest::control<QListWidget>(f, QStringLiteral("LT"));
        const auto found = LT->findItems(kCompanyDemo, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        tap(LT->viewport(), LT->visualItemRect(found.first()).center());
        ASSERT_EQ(LT->currentItem(), found.first());
        tap(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")));
    });
    int elegida = 0;
    expect<TfrmSelCaja>([&](TfrmSelCaja& f) {
        auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbTerminal"));
        const int i = lista->findText(caja_);
        ASSERT_GE(i, 0);
        if (lista->currentIndex() != i)
            tapItem(lista, i);
        ASSERT_EQ(lista->currentIndex(), i);
        elegida = lista->itemData(i).toInt();
        auto* recordar = zvtest::control<QCheckBox>(f, QStringLiteral("cheRecordar"));
        tap(recordar);
        EXPECT_TRUE(recordar->isChecked());
        tap(zvtest::control<QPushButton>(f, QStringLiteral("btnAceptar")));
    });

    // The window shows as the program shows it; the start sequence follows on its own.
    TfrmOrdenes& o = screens().frmOrdenes();
    o.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.puesto().idTerminal != 0; }, 60000))
        << "the station did not start";
    EXPECT_EQ(o.puesto().idTerminal, elegida);
    EXPECT_EQ(base::ConfigIni().terminalId(), elegida);
    EXPECT_EQ(lookValue(QStringLiteral(
                            "select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                            .arg(elegida))
                  .toString(),
              QStringLiteral("U"));
    const auto stored = login::ProfileFile().read(QStringLiteral("Kiosco"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nombreDelServidor, host());
    EXPECT_EQ(stored->directorioDeDatos, data().localPath);
    // No window manager activates the order screen: the station does it itself after its start.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &o) << "a scanner's keys would reach nobody";

    // --- an order: a tile, then a key from the scanner.
    PantallaOrden& p = o.pantalla();
    tap(zvtest::control<QPushButton>(p, "pbtnNuevo"));
    ASSERT_TRUE(o.toma().orden().abierta());
    ASSERT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotonFldr")->count(), 1);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotonFldr"), 0);
    ASSERT_EQ(zvtest::control<ui::TileGrid>(p, "dbBotones")->count(), 1);
    tapTile(zvtest::control<ui::TileGrid>(p, "dbBotones"), 0);
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    EXPECT_EQ(QApplication::focusWidget(), zvtest::control<QLineEdit>(p, "edCodigo"))
        << "the scanner's keys would go elsewhere";
    QTest::keyClicks(zvtest::control<QLineEdit>(p, "edCodigo"), clave_);
    QTest::keyClick(zvtest::control<QLineEdit>(p, "edCodigo"), Qt::Key_Return);
    ASSERT_EQ(o.toma().orden().numLineas(), 2);

    // --- "Guardar": without a printer the folio is said and answered by a tap.
    QString dicho;
    if (cola_.isEmpty())
        expect<TfrmMensaje>([&](TfrmMensaje& m) {
            dicho = m.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
            tap(zvtest::control<QPushButton>(m, "pbtnSi"));
        });
    const QStringList antes = pdfsDe(QDir::homePath() + QStringLiteral("/PDF"));
    tap(zvtest::control<QPushButton>(p, "pbtnCobrar"));
    EXPECT_FALSE(o.toma().orden().abierta());
    const QVariantList doctos = lookColumn(
        QStringLiteral("select docto_pv_id from doctos_pv where tipo_docto = 'O' and caja_id = :C"),
        {{QStringLiteral("C"), cajaId_}});
    ASSERT_EQ(doctos.size(), 1) << "one document in the ERP for the one order";
    const QVariant docto = doctos.first();
    const QString folio =
        lookValue(QStringLiteral("select folio from doctos_pv where docto_pv_id = %1").arg(docto.toInt()))
            .toString();
    ASSERT_FALSE(folio.isEmpty());
    QList<int> articulos;
    for (const QVariant& a :
         lookColumn(QStringLiteral("select articulo_id from doctos_pv_det where docto_pv_id = %1")
                        .arg(docto.toInt())))
        articulos << a.toInt();
    std::sort(articulos.begin(), articulos.end());
    EXPECT_EQ(articulos, (QList<int>{std::min(tile_, escaneado_), std::max(tile_, escaneado_)}));
    if (cola_.isEmpty()) {
        EXPECT_TRUE(dicho.contains(folio)) << dicho.toStdString();
    }
    EXPECT_EQ(o.ultimoFolio(), QStringLiteral("Último folio: ") + folio);
    if (!cola_.isEmpty()) {
        const QString ticket = ticketImpreso(antes, folio);
        EXPECT_FALSE(ticket.isEmpty()) << "no ticket with the folio on " << cola_.toStdString();
        if (!ticket.isEmpty() && !qEnvironmentVariableIsSet("ZV_KEEP_PDF"))
            QFile::remove(ticket);
    }

    // --- "Salir": the window closes and the terminal goes back.
    tap(zvtest::control<QPushButton>(p, "pbtnSalir"));
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(lookValue(QStringLiteral(
                            "select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                            .arg(elegida))
                  .toString(),
              QStringLiteral("L"));
}

} // namespace
