#pragma once

#include "db/RowSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Error;
class Query;
} // namespace db

// Held edits of a maintenance grid that another station's saved changes overtook: "Guardar" met
// an update conflict (or, for a row both loaded, a duplicate key). The rows are read again and the
// user's own edits laid over them where they do not collide, so that the next "Guardar" never
// writes back what was read before the other station's change.
namespace staff {

// Whether "Guardar" failed because another station changed, holds or added the same rows after
// this screen read them (db::changedByOther, or a row both loaded under the same key).
bool esConflicto(const db::Error& e);

// Columns the user edits together, and the columns whose change by another station makes that
// edit collide (a new password collides with a password set elsewhere, seen by its change time).
struct GrupoFusion {
    QStringList editadas;
    QStringList comparadas;
};

// A row the user deleted, as it was read.
struct FilaBorrada {
    QVariant llave;
    QHash<QString, QVariant> original; // by column
};

struct Fusion {
    int cambiadas = 0; // rows another station changed, added or deleted
    int cedidas = 0;   // edits of this screen that gave way to the other station's
};

// Reloads `filas` from `fresco` (the screen's select, in the new transaction) and lays the held
// edits over it: a group the user edited is kept unless the other station changed it too (then
// the other station's values stay); rows the user added are added again, unless the other station
// added the same key; rows the user deleted are deleted again, unless the other station changed
// them. `borrados` comes back with the deletions still held. `llave` names the key column.
Fusion fusionar(db::RowSet& filas, std::vector<FilaBorrada>& borrados, db::Query& fresco,
                const QString& llave, const std::vector<GrupoFusion>& grupos);

// The deleted row `row` of `filas` as it was read, to keep before the grid drops it.
FilaBorrada filaBorrada(const db::RowSet& filas, int row, const QString& llave);

// What to tell the user after a fusion, in the words every maintenance screen uses; `esperaAgotada`
// when the other station still held the rows and nothing of it could be read yet.
QString avisoFusion(const Fusion& f, bool esperaAgotada);

// What "Guardar" of a maintenance editor came to.
struct ResultadoGuardar {
    enum class Estado {
        Guardado,  // stored; the editor read its rows again
        Conflicto, // another station's change came first: nothing stored, its rows read again
        Rechazado, // the held edits may not be stored as they are (nothing was tried)
    };
    Estado estado = Estado::Guardado;
    QString aviso; // Conflicto: what to tell the user
    int fila = -1; // Rechazado: the row that stops it

    bool guardado() const { return estado == Estado::Guardado; }
};

} // namespace staff
