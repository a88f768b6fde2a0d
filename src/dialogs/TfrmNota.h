#pragma once

#include "ui/TextEntryDialog.h"

namespace db {
class RowSet;
}

// Note editor: edits the NOTAS column of one row in place; the caller stores the row.
class TfrmNota : public ui::TextEntryDialog {
    Q_OBJECT
public:
    explicit TfrmNota(QWidget* parent = nullptr);

    // A line of the working order.
    void CargaOrdenes(db::RowSet& rows, int row);
    // An exchange row of a kit component.
    void CargaIntercambio(db::RowSet& rows, int row);

private:
    void edita(db::RowSet& rows, int row);
    void dbNotaChange();

    db::RowSet* rows_ = nullptr;
    int row_ = -1;
    bool cargando_ = false;
};
