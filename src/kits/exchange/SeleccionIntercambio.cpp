/*
 * Holds the exchange dialog's data for one component of one kit line and writes every change
 * through the main transaction at once. Carga fixes the component, line and required units, reads
 * the substitute buttons and calls ActualizaListado, which loads renglones_ through selRenglones_.
 * Each editing method changes renglones_ and then calls Aplica, which stores the pending changes
 * with the insert, update and delete statements and rereads the list. UnidadesSeleccionada sums in
 * the database, so it counts only what Aplica has stored; ReglaCierre and CompletaBase compare and
 * close that sum against requeridas_.
 */
#include "kits/exchange/SeleccionIntercambio.h"

#include "kits/exchange/NumeroGeneral.h"
#include "kits/exchange/SentenciasIntercambio.h"
#include "orders/core/Cantidad.h"

namespace kits {

namespace {
const QString kArticulo = QStringLiteral("ART_INTERCAMBIO_ID");
const QString kComponente = QStringLiteral("COMPONENTE_ID");
const QString kDetalle = QStringLiteral("ZORVAN_OVT_TEMP_DET_ID");
const QString kUnidades = QStringLiteral("UNIDADES");
const QString kNotas = QStringLiteral("NOTAS");
} // namespace

SeleccionIntercambio::SeleccionIntercambio(db::Database& db, db::Transaction& tr)
    : db_(db), tr_(tr), selRenglones_(db, tr), selUnidades_(db, tr) {
    selRenglones_.setSql(sql::kSelRenglones);
    selUnidades_.setSql(sql::kSelUnidadesSeleccionadas);
}

void SeleccionIntercambio::setBotones(const QString& modo, int rolClave) {
    modo_ = modo;
    rolClave_ = rolClave;
}

void SeleccionIntercambio::Carga(int ArtOrigenId, int ComponenteId, int DetalleId, double Unidades,
                                 double UniPrincipal) {
    componente_ = ComponenteId;
    detalle_ = DetalleId;
    // Example: Unidades 3 and UniPrincipal 2 give 6 required units.
    requeridas_ = Unidades * UniPrincipal;

    db::Query q(db_, tr_);
    // Mode "C" labels the buttons with the article key of role rolClave_; any other mode, empty
    // included, labels them with names.
    if (modo_ == QLatin1String("C")) {
        q.setSql(sql::kSelSustitutosClave);
        q.setParam(QStringLiteral("ROL_CLAVE_ID"), rolClave_);
    } else {
        q.setSql(sql::kSelSustitutosNombre);
    }
    q.setParam(QStringLiteral("n_art_id"), ArtOrigenId);
    q.setParam(QStringLiteral("n_Comp_Id"), ComponenteId);
    sustitutos_.clear();
    for (q.open(); !q.eof(); q.next())
        sustitutos_.push_back(
            {q.field(QStringLiteral("BOTON")).asString(), q.field(QStringLiteral("IDART")).asInteger()});
    ActualizaListado();
}

void SeleccionIntercambio::ActualizaListado() {
    // The query is closed before the parameters change and again after loading, so each call runs
    // it afresh.
    selRenglones_.close();
    selRenglones_.setParam(QStringLiteral("N_DET_ID"), detalle_);
    selRenglones_.setParam(QStringLiteral("N_COMPONENTE_ID"), componente_);
    renglones_.load(selRenglones_);
    selRenglones_.close();
}

int SeleccionIntercambio::renglonDe(int artId) const {
    for (int r = 0; r < renglones_.rowCount(); ++r)
        if (articulo(r) == artId)
            return r;
    return -1;
}

int SeleccionIntercambio::articulo(int row) const {
    return renglones_.value(row, kArticulo).toInt();
}

double SeleccionIntercambio::unidades(int row) const {
    return renglones_.value(row, kUnidades).toDouble();
}

double SeleccionIntercambio::UnidadesSeleccionada(int IgnoraID) {
    selUnidades_.setParam(QStringLiteral("N_DET_ID"), detalle_);
    selUnidades_.setParam(QStringLiteral("N_COMPONENTE_ID"), componente_);
    selUnidades_.setParam(QStringLiteral("N_IGNORAR_ID"), IgnoraID);
    selUnidades_.open();
    // An empty result counts as 0 units.
    const double tot = selUnidades_.eof() ? 0 : selUnidades_.field(QStringLiteral("TOT")).asDouble();
    selUnidades_.close();
    return tot;
}

double SeleccionIntercambio::pendientes() {
    return requeridas_ - UnidadesSeleccionada(0);
}

void SeleccionIntercambio::Agrega(double unidades, int artId) {
    orders::exigeCantidadGuardable(unidades);
    int row = renglonDe(artId);
    // An article already listed gets the units added to its row, so the list keeps one row per
    // article.
    if (row >= 0) {
        renglones_.setValue(row, kUnidades, this->unidades(row) + unidades);
    } else {
        row = renglones_.appendRow();
        renglones_.setValue(row, kArticulo, artId);
        renglones_.setValue(row, kComponente, componente_);
        renglones_.setValue(row, kDetalle, detalle_);
        renglones_.setValue(row, kUnidades, unidades);
        renglones_.setValue(row, kNotas, QVariant());
    }
    Aplica();
}

void SeleccionIntercambio::MenosUno(int row) {
    const double u = unidades(row);
    // Example: 1.5 becomes 0.5, while 1 or 0.5 deletes the row.
    if (u <= 1)
        renglones_.deleteRow(row);
    else
        renglones_.setValue(row, kUnidades, u - 1);
    Aplica();
}

void SeleccionIntercambio::FijaUnidades(int row, double unidades) {
    orders::exigeCantidadGuardable(unidades);
    renglones_.setValue(row, kUnidades, unidades);
    Aplica();
}

void SeleccionIntercambio::QuitarNota(int row) {
    renglones_.setValue(row, kNotas, QVariant());
    Aplica();
}

void SeleccionIntercambio::Aplica() {
    try {
        if (renglones_.hasPendingChanges())
            renglones_.applyUpdates(tr_, sql::kInsRenglon, sql::kUpdRenglon, sql::kDelRenglon);
    } catch (...) {
        // The list shows what is stored, not the edit that could not be.
        try {
            ActualizaListado();
        } catch (...) {
        }
        // A failing reload is swallowed so that the first error still reaches the caller.
        throw;
    }
    ActualizaListado();
}

void SeleccionIntercambio::Inicializar() {
    db::Query q(db_, tr_);
    q.setSql(sql::kDelComponente);
    q.setParam(QStringLiteral("OLD_COMPONENTE_ID"), componente_);
    q.setParam(QStringLiteral("OLD_ZORVAN_OVT_TEMP_DET_ID"), detalle_);
    // The delete goes straight to the table, not through renglones_, so the list is reread after
    // it.
    q.exec();
    ActualizaListado();
}

SeleccionIntercambio::Cierre SeleccionIntercambio::ReglaCierre() {
    // Both sides are rounded to five decimals, so a sum of 0.30000000000000004 equals 0.3
    // required.
    const double s = aEscalaUnidades(UnidadesSeleccionada(0));
    const double r = aEscalaUnidades(requeridas_);
    if (s < r)
        return Cierre::Faltan;
    if (s > r)
        return Cierre::Excede;
    return Cierre::Completo;
}

void SeleccionIntercambio::CompletaBase() {
    // Example: 6 required and 4 chosen add 2 to the row whose article is the component itself.
    const double faltan = requeridas_ - UnidadesSeleccionada(0);
    Agrega(faltan, componente_);
}

} // namespace kits
