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
#include <QElapsedTimer>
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

// A drop-down list opened by a tap and an entry tapped; a finger lifts long after the list
// opened, so the double-click interval (which would swallow the release) is made zero.
void tapItem(QComboBox* list, int row) {
    struct SinIntervalo {
        int antes = QApplication::doubleClickInterval();
        SinIntervalo() { QApplication::setDoubleClickInterval(0); }
        ~SinIntervalo() { QApplication::setDoubleClickInterval(antes); }
    } sinIntervalo;
    tap(static_cast<QWidget*>(list));
    QAbstractItemView* v = list->view();
    ASSERT_TRUE(v->isVisible()) << "the list did not open";
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
    EXPECT_FALSE(v->isVisible()) << "the tap on the entry did not close the list";
}

// The profile editor's keys: the full keyboard, else the folder signs beside it.
void teclea(TfrmNewConexion& e, const QString& texto) {
    auto* tAlfanumerico = zvtest::control<QWidget>(e, QStringLiteral("tAlfanumerico"));
    auto* teclasRuta = zvtest::control<QWidget>(e, QStringLiteral("teclasRuta"));
    for (const QChar c : texto) {
        if (c == QLatin1Char(' ')) {
            press(tAlfanumerico, {QStringLiteral("teclaEspacio")});
            continue;
        }
        if (c.isUpper())
            press(tAlfanumerico, {QStringLiteral("teclaMayusculas")});
        typeOnKeypad(tieneTecla(teclasRuta, c) ? teclasRuta : tAlfanumerico, QString(c));
    }
}

void borra(TfrmNewConexion& e, const QLineEdit* campo) {
    while (!campo->text().isEmpty()) {
        const qsizetype antes = campo->text().size();
        press(zvtest::control<QWidget>(e, QStringLiteral("tAlfanumerico")), {QStringLiteral("teclaBorrar")});
        ASSERT_LT(campo->text().size(), antes) << "Backspace did not reach the field";
    }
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
    QElapsedTimer t;
    t.start();
    QHash<QString, qint64> leidos; // file -> size when its code did not read as the folio
    while (t.elapsed() < 90000) {
        for (const QString& f : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
            const QString ruta = dir.filePath(f);
            const qint64 tam = QFileInfo(ruta).size();
            if (antes.contains(f) || tam == 0 || leidos.value(f, -1) == tam)
                continue;
            if (tktest::codigos(ruta) == QStringList{QStringLiteral("CODE-39:") + folio})
                return ruta;
            leidos.insert(f, tam); // read again should it grow: cups-pdf may still be writing it
        }
        QTest::qWait(200);
    }
    return {};
}

QStringList pdfsDe(const QString& carpeta) {
    return QDir(carpeta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

class Kiosk : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        obs_ = connect(data().companyDb(kCompanyDemo));
        prepare();
    }
    void TearDown() override {
        obs_.reset();
        StationFixture::TearDown();
    }

    QVariant first(const QString& sql) {
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    QVariantList rows(const QString& sql) {
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(sql);
        QVariantList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).value();
        return out;
    }
    void run(const QString& sql) {
        db::Transaction t(*obs_);
        t.start();
        db::Query q(*obs_, t);
        q.setSql(sql);
        q.exec();
        t.commit();
    }

    // The module, one terminal on the first register, and a folder with one plain article of
    // the terminal's price list; another priced article with a key, for the scanner.
    void prepare() {
        {
            db::Transaction t(*obs_);
            t.start();
            installModule(*obs_, t);
            if (t.active())
                t.commit();
        }
        lista_ = first(QStringLiteral("select first 1 p.precio_empresa_id from precios_articulos p join "
                                      "articulos a on a.articulo_id = p.articulo_id where p.precio > 0 and "
                                      "a.es_juego <> 'S' and a.estatus <> 'B' group by 1 having count(*) > 1 "
                                      "order by 1"))
                     .toInt();
        ASSERT_NE(lista_, 0) << "no price list with two plain articles";
        const QString plano = QStringLiteral(
            "select first 1 a.articulo_id from articulos a join precios_articulos p on p.articulo_id = "
            "a.articulo_id and p.precio_empresa_id = %1 and p.precio > 0 where a.es_juego <> 'S' and "
            "a.estatus <> 'B' and exists (select 1 from claves_articulos c where c.articulo_id = "
            "a.articulo_id) %2 order by 1");
        tile_ = first(plano.arg(lista_).arg(QString())).toInt();
        ASSERT_NE(tile_, 0);
        escaneado_ =
            first(plano.arg(lista_).arg(QStringLiteral("and a.articulo_id <> %1").arg(tile_))).toInt();
        ASSERT_NE(escaneado_, 0);
        // A key that names this article alone.
        clave_ = first(QStringLiteral("select first 1 c.clave_articulo from claves_articulos c where "
                                      "c.articulo_id = %1 and not exists (select 1 from claves_articulos o "
                                      "where o.clave_articulo = c.clave_articulo and o.articulo_id <> %1)")
                           .arg(escaneado_))
                     .toString();
        ASSERT_FALSE(clave_.isEmpty());
        caja_ = first(QStringLiteral("select first 1 nombre from cajas order by nombre")).toString();
        ASSERT_FALSE(caja_.isEmpty());
        // The run's test queue when there is one and its PDFs can be read back; else no printer.
        cola_ = qEnvironmentVariable("ZV_TEST_PRINTER");
        if (cola_.isEmpty() || !tickets::impresoraInstalada(cola_) || !tktest::herramientas())
            cola_.clear();
        run(QStringLiteral("delete from ZORVAN_OVT_TERMINALES"));
        {
            db::Transaction t(*obs_);
            t.start();
            db::Query q(*obs_, t);
            q.setSql(QStringLiteral(
                "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
                "PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, "
                "ESTATUS, NUM_COPIAS) select gen_id(ZORVAN_OVT_ID, 1), :CAJA, (select first 1 nombre from "
                "cajeros order by nombre), nombre, 1, 5, 4, 5, :IMPRESORA, 'L', 1 from precios_empresa "
                "where precio_empresa_id = :LISTA"));
            q.setParam(QStringLiteral("CAJA"), caja_);
            q.setParam(QStringLiteral("IMPRESORA"), cola_.isEmpty() ? QStringLiteral("NINGUNA") : cola_);
            q.setParam(QStringLiteral("LISTA"), lista_);
            q.exec();
            t.commit();
        }
        run(QStringLiteral(
            "update ZORVAN_OVT_CONFIG set VALOR_CHR = 'N' where CONFIGURACION = 'VISTA_PREVIA_TK'"));
        run(QStringLiteral("delete from ZORVAN_OVT_FOLDERS_DET"));
        run(QStringLiteral("delete from ZORVAN_OVT_FOLDERS"));
        run(QStringLiteral("insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) values "
                           "(gen_id(ZORVAN_OVT_ID, 1), 'Todo', 1)"));
        run(QStringLiteral("insert into ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, "
                           "ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) select -1, ZORVAN_OVT_FOLDERS_ID, %1 from "
                           "ZORVAN_OVT_FOLDERS")
                .arg(tile_));
    }

    std::unique_ptr<db::Database> obs_;
    int lista_ = 0, tile_ = 0, escaneado_ = 0;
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
        borra(e, edNombre);
        teclea(e, QStringLiteral("Kiosco"));
        tapItem(zvtest::control<QComboBox>(e, QStringLiteral("TipoConexion")), 0); // "Remota"
        ASSERT_TRUE(edServidor->isEnabled());
        tap(edServidor);
        teclea(e, host());
        tap(edCarpeta, QPoint(edCarpeta->width() - 4, edCarpeta->height() / 2));
        borra(e, edCarpeta);
        teclea(e, data().localPath);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.puesto().idTerminal != 0; }, 60000)) << "the station did not start";
    EXPECT_EQ(o.puesto().idTerminal, elegida);
    EXPECT_EQ(base::ConfigIni().terminalId(), elegida);
    EXPECT_EQ(
        first(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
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
    tap(p.pbtnNuevo);
    ASSERT_TRUE(o.toma().orden().abierta());
    ASSERT_EQ(p.dbBotonFldr->count(), 1);
    tapTile(p.dbBotonFldr, 0);
    ASSERT_EQ(p.dbBotones->count(), 1);
    tapTile(p.dbBotones, 0);
    ASSERT_EQ(o.toma().orden().numLineas(), 1);
    EXPECT_EQ(QApplication::focusWidget(), p.edCodigo) << "the scanner's keys would go elsewhere";
    QTest::keyClicks(p.edCodigo, clave_);
    QTest::keyClick(p.edCodigo, Qt::Key_Return);
    ASSERT_EQ(o.toma().orden().numLineas(), 2);

    // --- "Guardar": without a printer the folio is said and answered by a tap.
    QString dicho;
    if (cola_.isEmpty())
        expect<TfrmMensaje>([&](TfrmMensaje& m) {
            dicho = m.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
            tap(zvtest::control<QPushButton>(m, "pbtnSi"));
        });
    const QStringList antes = pdfsDe(QDir::homePath() + QStringLiteral("/PDF"));
    tap(p.pbtnCobrar);
    EXPECT_FALSE(o.toma().orden().abierta());
    const QVariantList doctos =
        rows(QStringLiteral("select docto_pv_id from doctos_pv where tipo_docto = 'O' and caja_id = "
                            "(select caja_id from cajas where nombre = '%1')")
                 .arg(caja_));
    ASSERT_EQ(doctos.size(), 1) << "one document in the ERP for the one order";
    const QVariant docto = doctos.first();
    const QString folio =
        first(QStringLiteral("select folio from doctos_pv where docto_pv_id = %1").arg(docto.toInt()))
            .toString();
    ASSERT_FALSE(folio.isEmpty());
    QList<int> articulos;
    for (const QVariant& a :
         rows(QStringLiteral("select articulo_id from doctos_pv_det where docto_pv_id = %1")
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
    tap(p.pbtnSalir);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(
        first(QStringLiteral("select estatus from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                  .arg(elegida))
            .toString(),
        QStringLiteral("L"));
}

} // namespace
