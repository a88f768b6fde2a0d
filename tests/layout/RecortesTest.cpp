// The layout check itself: each kind of cut and each small control it knows is found when it
// is there, and nothing is found on the same widget given its room.
#include "support/Recortes.h"
#include "support/Scripted.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// One long text shared by every text case, so every case measures the same string.
const QString kTexto = QStringLiteral("CAFÉ AMERICANO GRANDE CON LECHE");

struct Caso {
    const char* nombre;
    // Places the control in `raiz`, with its room or (`corto`) a little less.
    std::function<void(QWidget& raiz, bool corto)> arma;
    // When true, the case is judged by dedosChicos; otherwise it is judged by recortes.
    bool dedo = false; // the finger check, not the text check
};

// The widget is made a child of raiz, so it is deleted with the raiz of its loop iteration.
template <class W> W* nuevo(QWidget& raiz, const char* nombre) {
    auto* w = new W(&raiz);
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// The model is parented to raiz, and the single cell holds kTexto. Word wrap is off and the row
// header is hidden, so only the column width, the header title and the row height decide what is
// cut.
QTableView* tabla(QWidget& raiz, int ancho, const QString& titulo, int alto = ui::kRowHeight) {
    auto* m = new QStandardItemModel(1, 1, &raiz);
    m->setItem(0, 0, new QStandardItem(kTexto));
    m->setHorizontalHeaderItem(0, new QStandardItem(titulo));
    auto* t = nuevo<QTableView>(raiz, "tabla");
    t->setModel(m);
    t->verticalHeader()->hide();
    t->setWordWrap(false);
    t->setGeometry(0, 0, 700, 300);
    t->setColumnWidth(0, ancho);
    t->setRowHeight(0, alto);
    return t;
}

const Caso kCasos[] = {
    {"etiqueta",
     [](QWidget& r, bool corto) {
         auto* l = nuevo<QLabel>(r, "etiqueta");
         l->setText(kTexto);
         // The short label is 8 px narrower than its size hint.
         l->resize(l->sizeHint() - QSize(corto ? 8 : 0, 0));
     }},
    {"etiquetaEnvuelta",
     [](QWidget& r, bool corto) {
         auto* l = nuevo<QLabel>(r, "etiquetaEnvuelta");
         l->setWordWrap(true);
         l->setText(kTexto + QLatin1Char(' ') + kTexto);
         // heightForWidth(200) is the height the doubled text needs when wrapped at 200 px; the
         // short case removes 10 px of it.
         l->setGeometry(0, 0, 200, l->heightForWidth(200) - (corto ? 10 : 0));
     }},
    {"boton", // its padding counts: room for the bare text is not room enough
     [](QWidget& r, bool corto) {
         auto* b = nuevo<QPushButton>(r, "boton");
         b->setText(kTexto);
         const int texto = b->fontMetrics().horizontalAdvance(kTexto);
         // The short width is the bare text advance plus 8 px, which is still under sizeHint
         // because the button's padding is counted.
         b->setGeometry(0, 0, corto ? texto + 8 : b->sizeHint().width(), ui::kButtonHeight);
     }},
    {"casilla",
     [](QWidget& r, bool corto) {
         auto* c = nuevo<QCheckBox>(r, "casilla");
         c->setText(kTexto);
         c->setGeometry(0, 0, c->sizeHint().width() - (corto ? 20 : 0), ui::kRowHeight);
     }},
    {"campo",
     [](QWidget& r, bool corto) {
         auto* e = nuevo<QLineEdit>(r, "campo");
         e->setText(kTexto);
         e->setGeometry(0, 0, corto ? 300 : 600, ui::kRowHeight);
     }},
    {"lista", // an entry that is not the current one
     [](QWidget& r, bool corto) {
         auto* c = nuevo<QComboBox>(r, "lista");
         c->addItems({QStringLiteral("UNO"), kTexto});
         // The current entry stays "UNO"; the long entry must still fit in 600 px, and in the
         // short case it gets only 250 px.
         c->setGeometry(0, 0, corto ? 250 : 600, ui::kRowHeight);
     }},
    {"tabla [0,0]", [](QWidget& r, bool corto) { tabla(r, corto ? 250 : 500, QStringLiteral("Artículo")); }},
    {"tabla (section 0)",
     [](QWidget& r, bool corto) {
         // The column keeps 500 px in both runs; only the header title changes, to one too long
         // for it.
         tabla(r, 500,
               corto ? QStringLiteral("ARTÍCULO VENDIDO EN MOSTRADOR CON SU NOMBRE COMPLETO DEL ERP")
                     : QStringLiteral("Artículo"));
     }},
    {"mosaico (tile 0)",
     [](QWidget& r, bool corto) {
         auto* g = nuevo<ui::TileGrid>(r, "mosaico");
         g->setGridSize(1, 1);
         // The short run puts six copies of the text plus a space into one 200 x 100 tile.
         g->setTexts({corto ? (kTexto + QLatin1Char(' ')).repeated(6) : kTexto});
         g->setGeometry(0, 0, 200, 100);
     }},
    {"panel (reaches past",
     [](QWidget& r, bool corto) {
         auto* p = nuevo<QWidget>(r, "panel");
         // raiz is 800 px wide. Short: x = 700, and a width of 200 ends at 900, 100 px past raiz.
         // With room: x = 500, and the panel ends at 700.
         p->setGeometry(r.width() - (corto ? 100 : 300), 0, 200, 100);
     }},
    {"encima (overlaps",
     [](QWidget& r, bool corto) {
         auto* p = nuevo<QWidget>(r, "pila");
         p->setGeometry(0, 0, 400, 300);
         auto* l = new QVBoxLayout(p);
         auto* a = nuevo<QWidget>(*p, "encima");
         auto* b = nuevo<QWidget>(*p, "debajo");
         l->addWidget(a);
         l->addWidget(b);
         l->activate();
         if (corto) // what a squeezed layout leaves: the first one over the second
             a->setGeometry(a->geometry().adjusted(0, 0, 0, 40));
     }},
    {"botonChico",
     [](QWidget& r, bool corto) {
         auto* b = nuevo<QPushButton>(r, "botonChico");
         b->setText(QStringLiteral("OK"));
         // Takes away the style's minimum height and padding, so the 30 px given in the short run
         // is the height the check sees.
         b->setStyleSheet(QStringLiteral("min-height: 0px; padding: 0px;"));
         b->setGeometry(0, 0, 120, corto ? 30 : ui::kButtonHeight);
     },
     true},
    {"tabla (row 0)",
     [](QWidget& r, bool corto) { tabla(r, 500, QStringLiteral("Artículo"), corto ? 30 : 44); }, true},
};

// Lets gtest print a case by its name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class Recortes : public zvtest::ThemedTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(Recortes, SeHallaSoloCuandoFaltaEspacio) {
    for (const bool corto : {false, true}) {
        SCOPED_TRACE(corto ? "short" : "with its room");
        QWidget raiz;
        // An 800 x 500 root placed at 100,100 hosts each case; it is shown and events are
        // processed before the check runs.
        raiz.setGeometry(100, 100, 800, 500);
        GetParam().arma(raiz, corto);
        raiz.show();
        zvtest::procesar();
        const QStringList faltas = GetParam().dedo ? zvtest::dedosChicos(raiz) : zvtest::recortes(raiz);
        const QString nombre = QLatin1String(GetParam().nombre);
        bool hallada = false;
        // A fault belongs to the case when it starts with the case's name. It must be found
        // exactly when corto is true, and the run with room must report no fault of any kind.
        for (const QString& f : faltas)
            hallada = hallada || f.startsWith(nombre);
        EXPECT_EQ(hallada, corto) << zvtest::enLineas(faltas).toStdString();
        if (!corto) {
            EXPECT_TRUE(faltas.isEmpty()) << zvtest::enLineas(faltas).toStdString();
        }
    }
}

// A window larger than its screen is cut by it.
using RecortesVentana = zvtest::ThemedTest;

// The window is 900 px tall on the 768 px screen, so exactly one fault, the window one, is
// expected.
TEST_F(RecortesVentana, LaVentanaQueNoCabeEnLaPantalla) {
    QWidget w;
    w.setObjectName(QStringLiteral("ventana"));
    w.setGeometry(0, 0, 1024, 900);
    w.show();
    zvtest::procesar();
    const QStringList faltas = zvtest::recortes(w);
    ASSERT_EQ(faltas.size(), 1);
    EXPECT_TRUE(faltas.at(0).startsWith(QStringLiteral("ventana (window past the screen)")))
        << faltas.at(0).toStdString();
}

// The test name is the case name up to its first space, then "Dedo" for finger cases, then the
// index. For example, "tabla (row 0)" at index 12 gives "tablaDedo12". The index keeps the three
// "tabla" cases apart.
std::string nombreDe(const ::testing::TestParamInfo<Caso>& info) {
    std::string n;
    for (const char* c = info.param.nombre; *c && *c != ' '; ++c)
        n += *c;
    return n + (info.param.dedo ? "Dedo" : "") + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Casos, Recortes, ::testing::ValuesIn(kCasos), nombreDe);

} // namespace
