/*
 * Adds articles to one folder in steps that share tr_. abrir() restarts the transaction and checks
 * which catalogues have rows. cargar() loads the chosen kind's list into lista_. agregar() maps
 * the chosen rows to ids and writes them under a guard that either commits all of them or starts
 * over. A group or line expands into its articles through grabarDe(), and every article ends up as
 * one kInsertArticulo.
 */
#include "folders/core/AgregarArticulos.h"

#include "db/Query.h"
#include "folders/core/FoldersSql.h"
#include "folders/core/Localizar.h"

#include <algorithm>

namespace folders {

namespace {
const QString kId = QStringLiteral("ID");
const QString kDato = QStringLiteral("DATO");

// For example, 3 gives "SE AGREGARON 3 ARTICULOS".
QString aviso(int agregados) {
    return QStringLiteral("SE AGREGARON ") + QString::number(agregados) + QStringLiteral(" ARTICULOS");
}
} // namespace

AgregarArticulos::AgregarArticulos(db::Database& db) : db_(db), tr_(db) {}

AgregarArticulos::Tipo AgregarArticulos::abrir(int folderId) {
    folder_ = folderId;
    tr_.restart();
    hayGrupos_ = hayFilas(sql::kHayGrupos);
    hayLineas_ = hayFilas(sql::kHayLineas);
    // Groups come first and lines second; articles are the answer when neither has rows. For
    // example, no groups but some lines gives Linea.
    return hayGrupos_ ? Tipo::Grupo : hayLineas_ ? Tipo::Linea : Tipo::Articulo;
}

bool AgregarArticulos::hayFilas(const QString& sentencia) {
    db::Query q(db_, tr_);
    q.setSql(sentencia);
    q.open();
    // Only whether a first row exists matters.
    return !q.eof();
}

void AgregarArticulos::cargar(Tipo t) {
    db::Query q(db_, tr_);
    switch (t) {
    case Tipo::Grupo:
        q.setSql(sql::kGrupos);
        break;
    case Tipo::Linea:
        q.setSql(sql::kLineas);
        break;
    case Tipo::Articulo:
        q.setSql(sql::kArticulos);
        // Only the article list depends on the folder; the group and line lists are the same for
        // every folder.
        q.setParam(QStringLiteral("n_Folder"), folder_);
        break;
    }
    lista_.load(q);
    // tipo_ is set only after the load, so agregar() reads the ids as the kind of list actually
    // shown.
    tipo_ = t;
}

int AgregarArticulos::localizar(int actual, const QString& texto) const {
    return localizarSiguiente(lista_, kDato, actual, texto);
}

QStringList AgregarArticulos::agregar(QList<int> filas) {
    // Sorting makes the writes follow list order whatever order the rows were picked in.
    std::sort(filas.begin(), filas.end());
    QList<int> ids;
    for (int fila : filas)
        ids << lista_.value(fila, kId).toInt();
    QStringList avisos;
    try {
        // On failure the guard restarts tr_, which also undoes rows already inserted for earlier
        // ids in this call.
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        for (int id : ids) {
            switch (tipo_) {
            case Tipo::Grupo:
                avisos << aviso(GrabarGrupos(id));
                break;
            case Tipo::Linea:
                avisos << aviso(GrabarLineas(id));
                break;
            case Tipo::Articulo:
                // A single article adds no notice, so choosing only articles returns an empty
                // list.
                GrabarArticulos(id);
                break;
            }
        }
        guard.commit();
    } catch (...) {
        // The guard started over: the list shows what the database holds.
        cargar(tipo_);
        throw;
    }
    return avisos;
}

void AgregarArticulos::descartar() {
    // Rolls back only when a transaction is open, so calling this before abrir() or twice just
    // clears the list.
    if (tr_.active())
        tr_.rollback();
    lista_.clear();
}

void AgregarArticulos::GrabarArticulos(int Identificador) {
    db::Query q(db_, tr_);
    q.setSql(sql::kInsertArticulo);
    q.setParam(QStringLiteral("n_FolderId"), folder_);
    q.setParam(QStringLiteral("n_ArticuloId"), Identificador);
    q.exec();
}

int AgregarArticulos::GrabarGrupos(int Identificador) {
    return grabarDe(sql::kArticulosDeGrupo, Identificador);
}

int AgregarArticulos::GrabarLineas(int Identificador) {
    return grabarDe(sql::kArticulosDeLinea, Identificador);
}

// Adds every article the statement yields for one group or line; rows without an article (a
// line with none, a group without lines) are passed over.
int AgregarArticulos::grabarDe(const QString& sentencia, int id) {
    // The ids are collected and the query is closed in this inner block before any insert runs, so
    // no insert goes into the detail table while the select that reads it is still open.
    QList<int> articulos;
    {
        db::Query q(db_, tr_);
        q.setSql(sentencia);
        q.setParam(QStringLiteral("n_id"), id);
        q.setParam(QStringLiteral("n_fldr"), folder_);
        for (q.open(); !q.eof(); q.next())
            if (!q.field(QStringLiteral("ID")).isNull())
                articulos << q.field(QStringLiteral("ID")).asInteger();
    }
    for (int articulo : articulos)
        GrabarArticulos(articulo);
    // Counts the articles actually inserted. For example, a line with 4 articles, 1 of them
    // already in the folder, yields 3, because the statement leaves out that one.
    return int(articulos.size());
}

} // namespace folders
