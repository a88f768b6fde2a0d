#include "dialogs/TfrmNota.h"

#include "db/RowSet.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
const QString kNotas = QStringLiteral("NOTAS");

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}
} // namespace

TfrmNota::TfrmNota(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmNota"));
    setWindowTitle(QStringLiteral("Nota del artículo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    dbNota = new QPlainTextEdit(this);
    dbNota->setObjectName(QStringLiteral("dbNota"));
    dbNota->setTabChangesFocus(true);
    dbNota->setMinimumHeight(120);
    connect(dbNota, &QPlainTextEdit::textChanged, this, &TfrmNota::dbNotaChange);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    // Enter types a line break in a note, so a touch screen needs a button to finish.
    pbtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    pbtnAceptar->setObjectName(QStringLiteral("pbtnAceptar"));
    ui::setEstilo(pbtnAceptar, QStringLiteral("aceptar"));
    pbtnAceptar->setFocusPolicy(Qt::NoFocus);
    pbtnAceptar->setAutoDefault(false);
    pbtnAceptar->setMinimumSize(200, 60);
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(dbNota, 1);
    main->addWidget(tAlfanumerico, 2);
    main->addWidget(pbtnAceptar, 0, Qt::AlignRight);
    resize(900, 560);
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
        dbNota->setPlainText(isNull(note) ? QString() : note.toString());
    }

    ui::showModal(*this);

    // An emptied note is no note at all: null, so that the row shows no note mark.
    if (dbNota->toPlainText().isEmpty() && !isNull(rows.value(row, kNotas)))
        rows.setValue(row, kNotas, QVariant());
    rows_ = nullptr;
    row_ = -1;
}

void TfrmNota::dbNotaChange() {
    if (cargando_ || !rows_)
        return;
    const QString text = dbNota->toPlainText();
    rows_->setValue(row_, kNotas, text.isEmpty() ? QVariant() : QVariant(text));
}

void TfrmNota::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    dbNota->moveCursor(QTextCursor::End);
    dbNota->setFocus(Qt::OtherFocusReason);
}
