#include "dialogs/TfrmNota.h"

#include "db/RowSet.h"
#include "ui/Modal.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <stdexcept>

namespace {
const QString kNotas = QStringLiteral("NOTAS");

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}
} // namespace

TfrmNota::TfrmNota(QWidget* parent)
    : ui::TextEntryDialog(QStringLiteral("TfrmNota"), QStringLiteral("Nota del artículo"),
                          {Field::Text, QStringLiteral("dbNota"), false, 0, QSize(900, 560)}, parent) {
    // Enter types a line break in a note, so a touch screen needs "Aceptar" to finish.
    connect(text(), &QPlainTextEdit::textChanged, this, &TfrmNota::dbNotaChange);
}

void TfrmNota::CargaOrdenes(db::RowSet& rows, int row) {
    edita(rows, row);
}

void TfrmNota::CargaIntercambio(db::RowSet& rows, int row) {
    edita(rows, row);
}

void TfrmNota::edita(db::RowSet& rows, int row) {
    if (rows.columnIndex(kNotas) < 0 || row < 0 || row >= rows.rowCount())
        throw std::invalid_argument("TfrmNota: no hay renglón con NOTAS que editar");
    rows_ = &rows;
    row_ = row;
    const QVariant note = rows.value(row, kNotas);
    {
        const QScopedValueRollback<bool> guard(cargando_, true);
        text()->setPlainText(isNull(note) ? QString() : note.toString());
    }

    ui::showModal(*this);

    // An emptied note is no note at all: null, so that the row shows no note mark.
    if (text()->toPlainText().isEmpty() && !isNull(rows.value(row, kNotas)))
        rows.setValue(row, kNotas, QVariant());
    rows_ = nullptr;
    row_ = -1;
}

void TfrmNota::dbNotaChange() {
    if (cargando_ || !rows_)
        return;
    const QString nota = text()->toPlainText();
    rows_->setValue(row_, kNotas, nota.isEmpty() ? QVariant() : QVariant(nota));
}
