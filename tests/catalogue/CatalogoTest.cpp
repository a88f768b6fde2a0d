// "Buscar en catalogo" on the order screen: the chosen key through the key lookup, the list
// that follows every key, slow searches overtaken by the next key, the rows the lookup would
// refuse, and what the name matching finds.
#include "catalogue/BuscadorCatalogo.h"
#include "catalogue/CatalogoFixture.h"
#include "catalogue/ModeloCatalogo.h"
#include "db/Database.h"
#include "support/Controles.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace cattest;

namespace {

class CatalogueSearch : public zvtest::ScriptedTest {};

// The dialog's controls, by the names the station's documents give them.
QLineEdit* edDato(TfrmBuscarCatalogo& d) {
    return zvtest::control<QLineEdit>(d, QStringLiteral("edDato"));
}
QTableView* dbDatos(TfrmBuscarCatalogo& d) {
    return zvtest::control<QTableView>(d, QStringLiteral("dbDatos"));
}
QPushButton* boton(TfrmBuscarCatalogo& d, const char* nombre) {
    return zvtest::control<QPushButton>(d, QLatin1String(nombre));
}
ui::FullKeyboard* teclado(TfrmBuscarCatalogo& d) {
    return zvtest::control<ui::FullKeyboard>(d, QStringLiteral("tAlfanumerico"));
}

QStringList ordenadas(QStringList l) {
    l.sort();
    return l;
}

// The row of the list whose key and name are these.
int filaDe(TfrmBuscarCatalogo& d, const QString& clave, const QString& articulo = {}) {
    for (int r = 0; r < d.modelo().rowCount(); ++r)
        if (d.modelo().fila(r).clave == clave &&
            (articulo.isEmpty() || d.modelo().fila(r).articulo == articulo))
            return r;
    return -1;
}

enum class Eleccion { Aplicar, DobleToque, EnterEnRejilla };

// Types `texto` key by key, waits for the list and chooses the row of `clave` as told.
void elige(TfrmBuscarCatalogo& d, const QString& texto, const QString& clave, Eleccion como) {
    zvtest::typeText(edDato(d), texto);
    espera(d);
    const int r = filaDe(d, clave);
    ASSERT_GE(r, 0) << qPrintable(clave);
    zvtest::tapCell(dbDatos(d), r, 1);
    switch (como) {
    case Eleccion::Aplicar:
        zvtest::tap(boton(d, "pbtnAgregar"));
        break;
    case Eleccion::DobleToque: {
        const QRect rect = dbDatos(d)->visualRect(d.modelo().index(r, 1));
        QTest::mouseDClick(dbDatos(d)->viewport(), Qt::LeftButton, {}, rect.center());
        break;
    }
    case Eleccion::EnterEnRejilla:
        QTest::keyClick(dbDatos(d), Qt::Key_Return);
        break;
    }
}

} // namespace

// The chosen key goes through the key lookup: with an order open the line is added (with the
// key chosen, when it is one of two keys of the article), without one the information panel
// shows the article; each way of choosing works.
TEST_F(CatalogueSearch, ChosenKeyIsAddedOrShown) {
    struct Caso {
        const char* nota;
        bool ordenAbierta;
        const char* texto;
        const char* clave;
        Eleccion como;
    };
    const Caso casos[] = {
        {"order open, Aplicar", true, "amargo", "XAM", Eleccion::Aplicar},
        {"order open, second key, double tap", true, "xocopan", "XPD-2", Eleccion::DobleToque},
        {"order open, Enter in the grid", true, "nostle", "XNOS", Eleccion::EnterEnRejilla},
        {"no order, panel", false, "xocolatl", "XBAR", Eleccion::Aplicar},
    };
    scrtest::Opciones o;
    o.botonesConClave = true; // lines carry the key chosen
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        Estacion e(o);
        if (c.ordenAbierta)
            e.s.p->pbtnNuevoClick();
        const QString clave = QString::fromLatin1(c.clave);
        zvtest::responder([&](QDialog&) { elige(e.frm, QString::fromLatin1(c.texto), clave, c.como); });
        e.s.p->BuscarEnCatalogo1Click();
        EXPECT_TRUE(zvtest::control<QLineEdit>(*e.s.p, "edCodigo")->text().isEmpty());
        if (c.ordenAbierta) {
            ASSERT_EQ(e.s.orden().numLineas(), 1);
            EXPECT_EQ(e.s.orden().valor(0, QStringLiteral("CLAVE_ARTICULO")).toString(), clave);
        } else {
            EXPECT_FALSE(e.s.orden().abierta());
            EXPECT_TRUE(zvtest::control<QFrame>(*e.s.p, "pConsulta")->isVisible());
            EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "dbClaveArt")->text(), clave);
            EXPECT_EQ(zvtest::control<QLabel>(*e.s.p, "dbNombreArt")->text(),
                      QStringLiteral("Barra XOCOLATL"));
        }
    }
}

// Leaving without a choice adds nothing and clears the key field; "Aplicar" with an empty
// list gives no key either. Reopening shows an empty field and an empty list.
TEST_F(CatalogueSearch, NoChoiceAddsNothingAndClearsTheKey) {
    const std::function<void(TfrmBuscarCatalogo&)> salidas[] = {
        [](TfrmBuscarCatalogo& d) { zvtest::tap(boton(d, "pbtnCancelar")); },
        [](TfrmBuscarCatalogo& d) { d.close(); }, // the close box
        [](TfrmBuscarCatalogo& d) {
            zvtest::typeText(edDato(d), QStringLiteral("no hay tal cosa"));
            espera(d);
            EXPECT_EQ(d.modelo().rowCount(), 0);
            zvtest::tap(boton(d, "pbtnAgregar"));
        },
    };
    Estacion e;
    e.s.p->pbtnNuevoClick();
    for (const auto& salida : salidas) {
        zvtest::control<QLineEdit>(*e.s.p, "edCodigo")->setText(QStringLiteral("CAFE"));
        zvtest::responder([&](QDialog&) {
            EXPECT_TRUE(edDato(e.frm)->text().isEmpty());
            EXPECT_EQ(e.frm.modelo().rowCount(), 0);
            EXPECT_FALSE(e.frm.modelo().buscando());
            zvtest::typeText(edDato(e.frm), QStringLiteral("xoco"));
            espera(e.frm);
            EXPECT_GT(e.frm.modelo().rowCount(), 0);
            salida(e.frm);
        });
        e.s.p->BuscarEnCatalogo1Click();
        EXPECT_TRUE(zvtest::control<QLineEdit>(*e.s.p, "edCodigo")->text().isEmpty());
        EXPECT_EQ(e.s.orden().numLineas(), 0);
    }
}

// After every key the list holds the rows for the text as it stands, typed on the dialog's
// own keyboard; emptying the field empties the list.
TEST_F(CatalogueSearch, ListFollowsEveryKey) {
    const QStringList xocon{QStringLiteral("XNOS|Xoconostle en almíbar|")};
    const QStringList xocol{QStringLiteral("XAM|Xocolate amargo|"), QStringLiteral("XBAR|Barra XOCOLATL|")};
    Estacion e;
    zvtest::responder([&](QDialog&) {
        TfrmBuscarCatalogo& d = e.frm;
        for (const char* tecla : {"x", "o", "c", "o"}) {
            zvtest::typeOnKeypad(teclado(d), QString::fromLatin1(tecla));
            espera(d);
            for (const QString& f : filas(d))
                EXPECT_TRUE(
                    f.section(QLatin1Char('|'), 1, 1).contains(edDato(d)->text(), Qt::CaseInsensitive))
                    << qPrintable(f) << " for " << qPrintable(edDato(d)->text());
        }
        EXPECT_EQ(d.modelo().rowCount(), 12);
        zvtest::typeOnKeypad(teclado(d), QStringLiteral("n"));
        espera(d);
        EXPECT_EQ(filas(d), xocon);
        zvtest::press(teclado(d), {QStringLiteral("⌫")});
        zvtest::typeOnKeypad(teclado(d), QStringLiteral("l"));
        espera(d);
        EXPECT_EQ(ordenadas(filas(d)), ordenadas(xocol));
        edDato(d)->clear();
        EXPECT_EQ(d.modelo().rowCount(), 0);
        zvtest::tap(boton(d, "pbtnCancelar"));
    });
    e.s.p->BuscarEnCatalogo1Click();
}

// A search still running when the next key arrives never shows its rows: its page is held
// on the search thread, about to be handed over, until the next key was typed.
TEST_F(CatalogueSearch, OvertakenSearchNeverShows) {
    QSemaphore retenida; // the page of "xoco" waits to be handed over
    QSemaphore soltar;   // and goes on when the test says so
    Estacion e;
    // The search thread never stays held, whatever fails below (before `e` joins it).
    const auto suelta = qScopeGuard([&soltar] { soltar.release(); });
    e.frm.buscador().setAntesDeEntregar([&](const QString& texto) {
        if (texto == QStringLiteral("xoco")) {
            retenida.release();
            soltar.acquire();
        }
    });
    QStringList vistas; // every row that ever reached the list
    QObject::connect(&e.frm.modelo(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int a, int b) {
                         for (int r = a; r <= b; ++r)
                             vistas << e.frm.modelo().fila(r).articulo;
                     });
    zvtest::responder([&](QDialog&) {
        TfrmBuscarCatalogo& d = e.frm;
        zvtest::typeText(edDato(d), QStringLiteral("xoco"));
        ASSERT_TRUE(QTest::qWaitFor([&retenida] { return retenida.tryAcquire(); }, 20000))
            << "the search for \"xoco\" never came to hand its page over";
        zvtest::typeText(edDato(d), QStringLiteral("n"));
        soltar.release();
        // One search thread: the held page is handed over before the search for "xocon" runs,
        // so once that one's page is in, the held one has reached the list (and been dropped).
        espera(d);
        zvtest::procesar();
        EXPECT_EQ(filas(d), QStringList{QStringLiteral("XNOS|Xoconostle en almíbar|")});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("Xoconostle en almíbar")});
        zvtest::tap(boton(d, "pbtnCancelar"));
    });
    e.s.p->BuscarEnCatalogo1Click();
}

// Rows the key lookup would refuse are listed as not available with the reason and cannot be
// chosen; every row listed as available is one the lookup accepts. An article with two keys is
// listed once per key.
TEST_F(CatalogueSearch, RefusedRowsAreNotOffered) {
    const QStringList xoco{
        QStringLiteral("XPD-1|Xocopan dulce|"),
        QStringLiteral("XPD-2|Xocopan dulce|"),
        QStringLiteral("XAM|Xocolate amargo|"),
        QStringLiteral("XBAR|Barra XOCOLATL|"),
        QStringLiteral("XNOS|Xoconostle en almíbar|"),
        QStringLiteral("XSP|Xocotamal sin precio|Sin precio en la lista"),
        QStringLiteral("XBJ|Xocobaja|Dado de baja"),
        QStringLiteral("XGEM|Xoco gemelo A|Clave repetida"),
        QStringLiteral("XGEM|Xoco gemelo B|Clave repetida"),
        QStringLiteral("XPCT|Xoco 50% menos|"),
        QStringLiteral("XUND|Xoco_raro|"),
        QStringLiteral("XESP|Xoco raro|"),
    };
    Estacion e;
    e.s.p->pbtnNuevoClick();
    QStringList listadas;
    zvtest::responder([&](QDialog&) {
        TfrmBuscarCatalogo& d = e.frm;
        zvtest::typeText(edDato(d), QStringLiteral("XoCo"));
        espera(d);
        listadas = filas(d);
        const int baja = filaDe(d, QStringLiteral("XBJ"));
        ASSERT_GE(baja, 0);
        EXPECT_FALSE(d.modelo().flags(d.modelo().index(baja, 0)) & Qt::ItemIsEnabled);
        // A tap on it neither chooses it nor makes it current.
        zvtest::tapCell(dbDatos(d), baja, 1);
        EXPECT_NE(dbDatos(d)->currentIndex().row(), baja);
        zvtest::tap(boton(d, "pbtnCancelar"));
    });
    e.s.p->BuscarEnCatalogo1Click();
    EXPECT_EQ(ordenadas(listadas), ordenadas(xoco));

    for (const QString& f : listadas) {
        const QString clave = f.section(QLatin1Char('|'), 0, 0);
        const bool disponible = f.section(QLatin1Char('|'), 2).isEmpty();
        const auto r = e.s.toma->BuscarClave(clave);
        EXPECT_EQ(r.tipo == orders::ResultadoProducto::Tipo::Agregado, disponible) << qPrintable(f);
    }
}

// What a text finds: any case, anywhere in the name; "%" and "_" typed by the user act as
// wildcards. "Buscar" with an empty field lists every key.
TEST_F(CatalogueSearch, NameMatching) {
    struct Caso {
        const char* texto;
        QStringList claves;
    };
    const Caso casos[] = {
        {"xocolatl", {QStringLiteral("XBAR")}},
        {"XOCOLATE", {QStringLiteral("XAM")}},
        {"pan dul", {QStringLiteral("XPD-1"), QStringLiteral("XPD-2")}},
        {"xoco_r", {QStringLiteral("XESP"), QStringLiteral("XUND")}},
        {"xoco%menos", {QStringLiteral("XPCT")}},
        {"50% m", {QStringLiteral("XPCT")}},
    };
    Estacion e;
    e.frm.buscador().setFilasPorPagina(1000); // the whole catalogue on one page
    zvtest::responder([&](QDialog&) {
        TfrmBuscarCatalogo& d = e.frm;
        for (const Caso& c : casos) {
            edDato(d)->clear();
            zvtest::typeText(edDato(d), QString::fromUtf8(c.texto));
            espera(d);
            QStringList claves;
            for (int r = 0; r < d.modelo().rowCount(); ++r)
                claves << d.modelo().fila(r).clave;
            EXPECT_EQ(ordenadas(claves), ordenadas(c.claves)) << c.texto;
        }
        edDato(d)->clear();
        zvtest::tap(boton(d, "btnBuscar"));
        espera(d);
        EXPECT_GE(filaDe(d, QStringLiteral("CAFE")), 0);
        EXPECT_GE(filaDe(d, QStringLiteral("XNOS")), 0);
        zvtest::tap(boton(d, "pbtnCancelar"));
    });
    e.s.p->BuscarEnCatalogo1Click();
}

// The list fills a page at a time as it is scrolled; Enter in the field moves to the grid.
TEST_F(CatalogueSearch, PagesAsTheListScrolls) {
    Estacion e;
    e.frm.buscador().setFilasPorPagina(4);
    std::vector<int> lotes; // rows added at a time
    QObject::connect(&e.frm.modelo(), &QAbstractItemModel::rowsInserted,
                     [&lotes](const QModelIndex&, int a, int b) { lotes.push_back(b - a + 1); });
    zvtest::responder([&](QDialog&) {
        TfrmBuscarCatalogo& d = e.frm;
        zvtest::typeText(edDato(d), QStringLiteral("xoco"));
        QTest::keyClick(edDato(d), Qt::Key_Return);
        espera(d);
        EXPECT_EQ(d.focusWidget(), dbDatos(d));
        for (int vuelta = 0; vuelta < 10; ++vuelta) {
            espera(d);
            if (!d.modelo().canFetchMore({}))
                break;
            dbDatos(d)->scrollToBottom();
            zvtest::procesar();
        }
        EXPECT_EQ(d.modelo().rowCount(), 12);
        EXPECT_EQ(lotes, (std::vector<int>{4, 4, 4}));
        zvtest::tap(boton(d, "pbtnCancelar"));
    });
    e.s.p->BuscarEnCatalogo1Click();
}

// The demo opens its databases with the embedded engine: the search thread's own connection
// attaches to the same file in the same process, and its pages arrive like through a server.
TEST_F(CatalogueSearch, SearchesOnAnEmbeddedDatabase) {
    const zvtest::DataFolder f = zvtest::freshDataFolder(QStringLiteral("catalogue-embedded"));
    auto compartida = std::make_unique<db::Database>();
    compartida->setDatabaseName(f.companyFile(zvtest::kCompanyNorte));
    compartida->params() = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=ISO8859_1")};
    compartida->open();

    catalogue::BuscadorCatalogo b;
    b.setConexion({compartida->databaseName(), compartida->params(), compartida->sqlDialect()});
    std::vector<catalogue::FilaCatalogo> vistas;
    bool fin = false;
    QString fallo;
    quint64 ultima = 0;
    b.alPagina([&](quint64 id, std::vector<catalogue::FilaCatalogo> filas, bool ultimaPagina) {
        if (id != ultima)
            return;
        vistas.insert(vistas.end(), filas.begin(), filas.end());
        fin = ultimaPagina || !filas.empty();
    });
    b.alFallar([&](quint64, const QString& m) { fallo = m; });
    ultima = b.Buscar(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fin || !fallo.isEmpty(); }, 20000));
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_FALSE(vistas.empty());
    // The shared connection stays usable beside it.
    EXPECT_TRUE(compartida->connected());
}
