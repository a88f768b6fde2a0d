/*
 * Reads and saves the programmed substitutes of kit components. insertaIntercambio is shared by
 * the editor's copy to every kit and by the catalog search. ListaJuegos reads the kit list,
 * ProgramacionIntercambios edits one kit's components and substitutes, and BusquedaCatalogo
 * searches articles and adds them. Each class owns its transactions. Every change is committed as
 * it is made, so the read transactions are ended by rolling back.
 */
#include "kits/programming/ProgramacionIntercambios.h"

#include "db/Database.h"
#include "db/Error.h"
#include "kits/programming/SentenciasProgramacion.h"

namespace kits {
namespace {

constexpr long kGdsCadenaTruncada = 335544914; // string right truncation

// SQLCODE of a value a unique index or key already holds.
constexpr int kSqlDuplicado = -803;

// The select, insert and delete statements all take these same three parameters.
void ponTriple(db::Query& q, int articuloId, int componenteId, int intercambioId) {
    q.setParam(QStringLiteral("ARTICULO_ID"), articuloId);
    q.setParam(QStringLiteral("COMPONENTE_ID"), componenteId);
    q.setParam(QStringLiteral("INTERCAMBIO_ID"), intercambioId);
}

QString campo(const db::Query& q, const char* nombre) {
    // Keys and names are trimmed, so padding held in the column does not reach the lists.
    return q.field(QLatin1String(nombre)).asString().trimmed();
}

} // namespace

// The select before the insert keeps the usual duplicate from reaching the server as an error; the
// catch below only covers a row committed elsewhere between the two statements. The same query
// object is reused, switched by setSql.
bool insertaIntercambio(db::Query& q, int articuloId, int componenteId, int intercambioId) {
    q.setSql(sql::kSelIntercambio);
    ponTriple(q, articuloId, componenteId, intercambioId);
    q.open();
    const bool existe = !q.eof();
    q.close();
    if (existe)
        return false;
    q.setSql(sql::kInsIntercambio);
    ponTriple(q, articuloId, componenteId, intercambioId);
    try {
        q.exec();
    } catch (const db::Error& e) {
        // Only the statement is undone; the transaction goes on.
        if (e.sqlCode() == kSqlDuplicado)
            return false;
        // Any other error goes to the caller; in the editor, guarda's guard then rolls back and
        // restarts the transaction.
        throw;
    }
    return true;
}

// --- ListaJuegos

ListaJuegos::ListaJuegos(db::Database& db) : tr_(db), sel_(db, tr_) {
    sel_.setSql(sql::kSelJuegos);
}

void ListaJuegos::abrir() {
    // The cursor is closed before the transaction it belongs to is restarted.
    sel_.close();
    tr_.restart();
}

const std::vector<FilaArticulo>& ListaJuegos::Consulta(const QString& filtro) {
    // Allows Consulta after cerrar() has ended the transaction.
    tr_.ensureStarted();
    sel_.close();
    sel_.setParam(QStringLiteral("c_dato"), filtro);
    // Cleared before reading, so a failing open leaves an empty list; the returned reference stays
    // valid until the next Consulta or cerrar().
    juegos_.clear();
    for (sel_.open(); !sel_.eof(); sel_.next())
        juegos_.push_back({campo(sel_, "CLAVE"), campo(sel_, "NOMBRE"),
                           sel_.field(QStringLiteral("ARTICULO_ID")).asInteger()});
    sel_.close();
    return juegos_;
}

void ListaJuegos::cerrar() {
    juegos_.clear();
    sel_.close();
    if (tr_.active())
        tr_.rollback();
}

// --- ProgramacionIntercambios

ProgramacionIntercambios::ProgramacionIntercambios(db::Database& db)
    : tr_(db), selComponentes_(db, tr_), selIntercambios_(db, tr_), delIntercambio_(db, tr_),
      selOtros_(db, tr_), insIntercambio_(db, tr_) {
    selComponentes_.setSql(sql::kSelComponentesJuego);
    selIntercambios_.setSql(sql::kSelIntercambios);
    delIntercambio_.setSql(sql::kDelIntercambio);
    selOtros_.setSql(sql::kSelOtrosJuegos);
}

void ProgramacionIntercambios::Cargar(int articuloId, int componenteId) {
    articulo_ = articuloId;
    tr_.restart();
    componentes_.clear();
    selComponentes_.setParam(QStringLiteral("n_articulo_id"), articuloId);
    for (selComponentes_.open(); !selComponentes_.eof(); selComponentes_.next())
        componentes_.push_back({campo(selComponentes_, "CLAVE_ARTICULO"),
                                selComponentes_.field(QStringLiteral("UNIDADES")).asDouble(),
                                campo(selComponentes_, "NOMBRE"),
                                selComponentes_.field(QStringLiteral("COMPONENTE_ID")).asInteger()});
    selComponentes_.close();
    // The first component is the fallback, or 0 when the kit has none, which leeIntercambios
    // treats as no component. Asking for component 7 on a kit without it makes the first one
    // current.
    int elegido = componentes_.empty() ? 0 : componentes_.front().componenteId;
    for (const FilaComponente& c : componentes_)
        if (componenteId != 0 && c.componenteId == componenteId)
            elegido = componenteId;
    SeleccionaComponente(elegido);
}

void ProgramacionIntercambios::SeleccionaComponente(int componenteId) {
    componente_ = componenteId;
    leeIntercambios();
}

void ProgramacionIntercambios::leeIntercambios() {
    intercambios_.clear();
    // With no current component the list stays empty and no query runs.
    if (componente_ == 0)
        return;
    tr_.ensureStarted();
    selIntercambios_.setParam(QStringLiteral("n_articulo_id"), articulo_);
    selIntercambios_.setParam(QStringLiteral("n_componente_id"), componente_);
    for (selIntercambios_.open(); !selIntercambios_.eof(); selIntercambios_.next())
        intercambios_.push_back({campo(selIntercambios_, "CLAVE_ARTICULO"), campo(selIntercambios_, "NOMBRE"),
                                 selIntercambios_.field(QStringLiteral("INTERCAMBIO_ID")).asInteger()});
    selIntercambios_.close();
}

void ProgramacionIntercambios::guarda(const std::function<void()>& cambio) {
    {
        // If `cambio` throws, the guard rolls back and restarts, and the exception skips
        // Actualiza(), so the lists are not read again.
        db::TransactionGuard guardia(tr_, db::TransactionGuard::OnFailure::Restart);
        cambio();
        guardia.commit();
    }
    // Cargar() restarts the committed transaction before reading.
    Actualiza();
}

void ProgramacionIntercambios::EliminaIntercambio(int intercambioId) {
    // With no substitutes listed nothing is removed and no transaction is used; the id itself is
    // not checked against the list.
    if (intercambios_.empty())
        return;
    guarda([&] {
        ponTriple(delIntercambio_, articulo_, componente_, intercambioId);
        delIntercambio_.exec();
    });
}

int ProgramacionIntercambios::CopiarATodos() {
    int agregados = 0;
    guarda([&] {
        // The kits are collected into a vector first, so the select's cursor is closed before any
        // insert runs. Two substitutes each added to 3 kits return 6; rows already programmed are
        // not counted.
        for (const FilaArticulo& s : intercambios_) {
            selOtros_.setParam(QStringLiteral("n_componente_id"), componente_);
            selOtros_.setParam(QStringLiteral("n_articulo_id"), articulo_);
            selOtros_.setParam(QStringLiteral("n_intercambio_id"), s.articuloId);
            std::vector<int> juegos;
            for (selOtros_.open(); !selOtros_.eof(); selOtros_.next())
                juegos.push_back(selOtros_.field(0).asInteger());
            selOtros_.close();
            for (const int k : juegos)
                if (insertaIntercambio(insIntercambio_, k, componente_, s.articuloId))
                    ++agregados;
        }
        // Closed once, after every insert.
        insIntercambio_.close();
    });
    return agregados;
}

void ProgramacionIntercambios::descartar() {
    selComponentes_.close();
    selIntercambios_.close();
    selOtros_.close();
    if (tr_.active())
        tr_.rollback();
}

// --- BusquedaCatalogo

BusquedaCatalogo::BusquedaCatalogo(db::Database& db) : db_(db), lectura_(db), escritura_(db) {}

void BusquedaCatalogo::Cargar(int articuloId, int componenteId) {
    articulo_ = articuloId;
    componente_ = componenteId;
}

QString BusquedaCatalogo::Patron(const QString& texto, bool cualquierPos) {
    return cualquierPos ? QLatin1Char('%') + texto + QLatin1Char('%') : texto + QLatin1Char('%');
}

std::vector<FilaArticulo> BusquedaCatalogo::Buscar(Modo modo, const QString& texto, bool cualquierPos) {
    // Each search sees what is stored now; whatever way it ends, its transaction ends with it.
    if (lectura_.active())
        lectura_.rollback();
    db::TransactionGuard guardia(lectura_);
    db::Query q(db_, lectura_);
    const bool porClave = modo == Modo::Clave;
    q.setSql(porClave ? sql::kSelBuscaClave : sql::kSelBuscaNombre);
    q.setParam(porClave ? QStringLiteral("c_clave") : QStringLiteral("c_Nombre"),
               Patron(texto, cualquierPos));
    q.setParam(QStringLiteral("n_articulo_id"), articulo_);
    q.setParam(QStringLiteral("n_componente_id"), componente_);
    std::vector<FilaArticulo> out;
    // Reset for each search; it is set only when the pattern is refused as too long.
    demasiadoLarga_ = false;
    try {
        q.open();
    } catch (const db::Error& e) {
        // The server takes the pattern as the column's type and refuses a longer text (a long
        // scan): nothing that long can be in the column.
        if (!e.has(kGdsCadenaTruncada))
            throw;
        demasiadoLarga_ = true;
        q.close();
        // Committing the read transaction ends it, and the search returns an empty list.
        guardia.commit();
        return out;
    }
    for (; !q.eof(); q.next())
        out.push_back({campo(q, porClave ? "CLAVE_ARTICULO" : "CLAVE"), campo(q, "NOMBRE"),
                       q.field(QStringLiteral("ARTICULO_ID")).asInteger()});
    q.close();
    guardia.commit();
    return out;
}

bool BusquedaCatalogo::AgregarIntercambio(int intercambioId) {
    // For kit 10 with component 20, the ids 10 and 20 are refused before any transaction starts.
    if (intercambioId == articulo_ || intercambioId == componente_)
        return false;
    db::TransactionGuard guardia(escritura_);
    db::Query q(db_, escritura_);
    const bool agregado = insertaIntercambio(q, articulo_, componente_, intercambioId);
    // The query is closed before its transaction is committed.
    q.close();
    guardia.commit();
    return agregado;
}

} // namespace kits
