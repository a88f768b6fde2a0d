/*
 * Seeds the demo company once per process with a fixed set of articles for the catalogue search,
 * then builds a test station whose catalogue command opens a real search dialog. The dialog's
 * price list is read from the station each time it is asked, and the dialog runs on the station's
 * own database. The list helper turns the dialog's model rows into plain strings, and the wait
 * helper pumps events until the model has stopped searching.
 */
#include "catalogue/CatalogoFixture.h"

#include "catalogue/ModeloCatalogo.h"
#include "support/Mundo.h"

#include <QTest>
#include <stdexcept>

namespace cattest {

namespace {
// Ids from 930000 on; prices in the terminal's list, which carries 16 % tax: 10 plus the last
// digits of the id.
void articulos(zvtest::Mundo& w) {
    // The button role covers each article's first key; this role covers every later key, so only
    // XPD-2 gets it.
    const int codigoBarras = w.rolClaveArticulo(QStringLiteral("Código de barras catálogo"));
    const struct {
        int id;
        const char* nombre;
        int linea;
        std::vector<const char*> claves; // the first of the button role, a second of the bar codes'
        bool conPrecio;
        const char* estatus;
    } filas[] = {
        {930101, "Xocopan dulce", scrtest::kLineaPan, {"XPD-1", "XPD-2"}, true, ""},
        {930102, "Xocolate amargo", scrtest::kLineaCafes, {"XAM"}, true, ""},
        {930103, "Barra XOCOLATL", scrtest::kLineaCafes, {"XBAR"}, true, ""},
        {930104, "Xoconostle en almíbar", scrtest::kLineaPan, {"XNOS"}, true, ""},
        {930105, "Xocotamal sin precio", scrtest::kLineaPan, {"XSP"}, false, ""},
        {930106, "Xocobaja", scrtest::kLineaPan, {"XBJ"}, true, "B"},
        {930107, "Xoco gemelo A", scrtest::kLineaPan, {"XGEM"}, true, ""},
        {930108, "Xoco gemelo B", scrtest::kLineaPan, {"XGEM"}, true, ""},
        {930109, "Xoco 50% menos", scrtest::kLineaPan, {"XPCT"}, true, ""},
        {930110, "Xoco_raro", scrtest::kLineaPan, {"XUND"}, true, ""},
        {930111, "Xoco raro", scrtest::kLineaPan, {"XESP"}, true, ""},
    };
    for (const auto& f : filas) {
        std::vector<zvtest::Clave> claves;
        for (size_t i = 0; i < f.claves.size(); ++i)
            claves.push_back({QString::fromUtf8(f.claves[i]), i == 0 ? scrtest::kRolBoton : codigoBarras});
        std::vector<zvtest::Precio> precios;
        if (f.conPrecio)
            precios.push_back({scrtest::kLista, 10.0 + (f.id - 930100)});
        w.articulo({.nombre = QString::fromUtf8(f.nombre),
                    .claves = claves,
                    .linea = f.linea,
                    .precios = precios,
                    .impuestos = {scrtest::kIva},
                    .estatus = QString::fromLatin1(f.estatus),
                    .id = f.id});
    }
}
} // namespace

void prepara() {
    // A function-local static is initialised only once, so the articles are committed on the first
    // call and later calls do nothing.
    static const bool hecho = [] {
        zvtest::construye(scrtest::company().companyDb(zvtest::kCompanyDemo), articulos);
        return true;
    }();
    (void)hecho;
}

// The comma operator runs prepara before s is built. frm is declared after s, so s.db already
// exists when frm is constructed.
Estacion::Estacion(scrtest::Opciones o) : s((prepara(), o)), frm(*s.db) {
    // Both lambdas capture this, so they always read this station's current price list and dialog.
    frm.setListaPrecios([this] { return s.toma->estacion().precioEmpresaId; });
    s.buscarCatalogo = [this] { return frm.BuscarCatalogo(); };
}

QStringList filas(TfrmBuscarCatalogo& d) {
    QStringList out;
    const catalogue::ModeloCatalogo& m = d.modelo();
    for (int r = 0; r < m.rowCount(); ++r) {
        const catalogue::FilaCatalogo& f = m.fila(r);
        // One string per row as key, name and reason, for example "XSP|Xocotamal sin precio|Sin
        // precio en la lista".
        out << f.clave + QLatin1Char('|') + f.articulo + QLatin1Char('|') + catalogue::motivo(f.estado);
    }
    return out;
}

void espera(TfrmBuscarCatalogo& d) {
    // Pumps events for up to 20 s. It throws instead of returning, so a caller never reads a list
    // that is still loading.
    if (!QTest::qWaitFor([&d] { return !d.modelo().buscando(); }, 20000))
        throw std::runtime_error("the search never answered");
}

} // namespace cattest
