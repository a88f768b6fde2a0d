#include "kits/programming/ProgramacionIntercambios.h"

#include "db/Database.h"
#include "db/Error.h"
#include "kits/programming/SentenciasProgramacion.h"

namespace kits {
namespace {
constexpr long kGdsCadenaTruncada = 335544914; // string right truncation
}

namespace {

// SQLCODE of a value a unique index or key already holds.
constexpr int kSqlDuplicado = -803;

void ponTriple(db::Query& q, int articuloId, int componenteId, int intercambioId) {
    q.setParam(QStringLiteral("ARTICULO_ID"), articuloId);
    q.setParam(QStringLiteral("COMPONENTE_ID"), componenteId);
    q.setParam(QStringLiteral("INTERCAMBIO_ID"), intercambioId);
}

QString campo(const db::Query& q, const char* nombre) {
    return q.field(QLatin1String(nombre)).asString().trimmed();
}

} // namespace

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
        throw;
    }
    return true;
}

std::vector<FilaArticulo> Juegos(db::Database& db, db::Transaction& tr, const QString& filtro) {
    db::Query q(db, tr);
    q.setSql(sql::kSelJuegos);
    q.setParam(QStringLiteral("c_dato"), filtro);
    std::vector<FilaArticulo> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back(
            {campo(q, "CLAVE"), campo(q, "NOMBRE"), q.field(QStringLiteral("ARTICULO_ID")).asInteger()});
    return out;
}

// --- ProgramaJuego

ProgramaJuego::ProgramaJuego(db::Database& db) : db_(db), tr_(db) {}

void ProgramaJuego::Cargar(int articuloId, int componenteId) {
    articulo_ = articuloId;
    tr_.restart();
    componentes_.clear();
    db::Query q(db_, tr_);
    q.setSql(sql::kSelComponentesJuego);
    q.setParam(QStringLiteral("n_articulo_id"), articuloId);
    for (q.open(); !q.eof(); q.next())
        componentes_.push_back({campo(q, "CLAVE_ARTICULO"), q.field(QStringLiteral("UNIDADES")).asDouble(),
                                campo(q, "NOMBRE"), q.field(QStringLiteral("COMPONENTE_ID")).asInteger()});
    int elegido = componentes_.empty() ? 0 : componentes_.front().componenteId;
    for (const FilaComponente& c : componentes_)
        if (componenteId != 0 && c.componenteId == componenteId)
            elegido = componenteId;
    SeleccionaComponente(elegido);
}

void ProgramaJuego::SeleccionaComponente(int componenteId) {
    componente_ = componenteId;
    leeIntercambios();
}

void ProgramaJuego::leeIntercambios() {
    intercambios_.clear();
    if (componente_ == 0)
        return;
    db::Query q(db_, tr_);
    q.setSql(sql::kSelIntercambios);
    q.setParam(QStringLiteral("n_articulo_id"), articulo_);
    q.setParam(QStringLiteral("n_componente_id"), componente_);
    for (q.open(); !q.eof(); q.next())
        intercambios_.push_back({campo(q, "CLAVE_ARTICULO"), campo(q, "NOMBRE"),
                                 q.field(QStringLiteral("INTERCAMBIO_ID")).asInteger()});
}

void ProgramaJuego::EliminaIntercambio(int intercambioId) {
    if (intercambios_.empty())
        return;
    tr_.ensureStarted();
    db::Query q(db_, tr_);
    q.setSql(sql::kDelIntercambio);
    ponTriple(q, articulo_, componente_, intercambioId);
    q.exec();
    tr_.commit();
    Cargar(articulo_, componente_);
}

int ProgramaJuego::CopiarATodos() {
    tr_.ensureStarted();
    db::Query otros(db_, tr_);
    otros.setSql(sql::kSelOtrosJuegos);
    db::Query ins(db_, tr_);
    int agregados = 0;
    for (const FilaArticulo& s : intercambios_) {
        otros.setParam(QStringLiteral("n_componente_id"), componente_);
        otros.setParam(QStringLiteral("n_articulo_id"), articulo_);
        otros.setParam(QStringLiteral("n_intercambio_id"), s.articuloId);
        std::vector<int> juegos;
        for (otros.open(); !otros.eof(); otros.next())
            juegos.push_back(otros.field(0).asInteger());
        otros.close();
        for (const int k : juegos)
            if (insertaIntercambio(ins, k, componente_, s.articuloId))
                ++agregados;
    }
    tr_.commit();
    Cargar(articulo_, componente_);
    return agregados;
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
    lectura_.restart();
    db::Query q(db_, lectura_);
    const bool porClave = modo == Modo::Clave;
    q.setSql(porClave ? sql::kSelBuscaClave : sql::kSelBuscaNombre);
    q.setParam(porClave ? QStringLiteral("c_clave") : QStringLiteral("c_Nombre"),
               Patron(texto, cualquierPos));
    q.setParam(QStringLiteral("n_articulo_id"), articulo_);
    q.setParam(QStringLiteral("n_componente_id"), componente_);
    std::vector<FilaArticulo> out;
    demasiadoLarga_ = false;
    try {
        q.open();
    } catch (const db::Error& e) {
        // The server takes the pattern as the column's type and refuses a longer text (a long
        // scan): nothing that long can be in the column.
        if (!e.has(kGdsCadenaTruncada))
            throw;
        demasiadoLarga_ = true;
        lectura_.commit();
        return out;
    }
    for (; !q.eof(); q.next())
        out.push_back({campo(q, porClave ? "CLAVE_ARTICULO" : "CLAVE"), campo(q, "NOMBRE"),
                       q.field(QStringLiteral("ARTICULO_ID")).asInteger()});
    q.close();
    lectura_.commit();
    return out;
}

bool BusquedaCatalogo::AgregarIntercambio(int intercambioId) {
    if (intercambioId == articulo_ || intercambioId == componente_)
        return false;
    escritura_.ensureStarted();
    db::Query q(db_, escritura_);
    const bool agregado = insertaIntercambio(q, articulo_, componente_, intercambioId);
    q.close();
    escritura_.commit();
    return agregado;
}

} // namespace kits
