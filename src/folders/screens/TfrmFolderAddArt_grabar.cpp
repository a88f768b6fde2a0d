#include "folders/screens/TfrmFolderAddArt.h"

#include "db/Query.h"
#include "folders/screens/FoldersSql.h"

#include <QList>

void TfrmFolderAddArt::GrabarArticulos(int Identificador) {
    db::Query q(ibBd_, ibTransAddArt_);
    q.setSql(folders::sql::kInsertArticulo);
    q.setParam(QStringLiteral("n_FolderId"), FolderId);
    q.setParam(QStringLiteral("n_ArticuloId"), Identificador);
    q.exec();
}

void TfrmFolderAddArt::GrabarGrupos(int Identificador) {
    const int n = grabarDe(folders::sql::kArticulosDeGrupo, Identificador);
    avisos_ << QStringLiteral("SE AGREGARON ") + QString::number(n) + QStringLiteral(" ARTICULOS");
}

void TfrmFolderAddArt::GrabarLineas(int Identificador) {
    const int n = grabarDe(folders::sql::kArticulosDeLinea, Identificador);
    avisos_ << QStringLiteral("SE AGREGARON ") + QString::number(n) + QStringLiteral(" ARTICULOS");
}

// Adds every article the statement yields for one group or line; rows without an article
// (a line with none, a group without lines) are passed over. Returns how many were added.
int TfrmFolderAddArt::grabarDe(const QString& sql, int id) {
    QList<int> articulos;
    {
        db::Query q(ibBd_, ibTransAddArt_);
        q.setSql(sql);
        q.setParam(QStringLiteral("n_id"), id);
        q.setParam(QStringLiteral("n_fldr"), FolderId);
        for (q.open(); !q.eof(); q.next())
            if (!q.field(QStringLiteral("ID")).isNull())
                articulos << q.field(QStringLiteral("ID")).asInteger();
    }
    for (int articulo : articulos)
        GrabarArticulos(articulo);
    return int(articulos.size());
}
