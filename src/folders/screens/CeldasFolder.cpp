/*
 * Supplies line-edit editors for a grid's name and position columns and remembers the last editor
 * it made, with its cell, so screen buttons can commit or close it. createEditor records both.
 * abierto() accepts that editor only while the view still shows it on that cell. terminar and
 * descartar emit the delegate's own commit and close signals for it. Position text becomes an
 * integer or null, other text a string or null.
 */
#include "folders/screens/CeldasFolder.h"

#include <QAbstractItemView>
#include <QIntValidator>
#include <QLineEdit>

namespace folders {

namespace {
constexpr int kLargoNombre = 50;
}

CeldasFolder::CeldasFolder(QAbstractItemView* view, int columnaNombre, int columnaPosicion)
    : QStyledItemDelegate(view), view_(view), nombre_(columnaNombre), posicion_(columnaPosicion) {}

QWidget* CeldasFolder::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* ed = new QLineEdit(parent);
    ed->setObjectName(index.column() == posicion_ ? QStringLiteral("edPosicion")
                                                  : QStringLiteral("edNombre"));
    if (index.column() == nombre_)
        ed->setMaxLength(kLargoNombre);
    else if (index.column() == posicion_)
        ed->setValidator(new QIntValidator(-999999999, 999999999, ed));
    // Kept in mutable fields because createEditor is const; the QPointer clears itself when the
    // editor is deleted.
    abierto_ = ed;
    celda_ = index;
    return ed;
}

void CeldasFolder::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* ed = static_cast<QLineEdit*>(editor);
    const QVariant v = index.data(Qt::EditRole);
    ed->setText(v.isNull() ? QString() : v.toString());
    ed->selectAll();
}

void CeldasFolder::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    QVariant v;
    if (index.column() == posicion_) {
        bool ok = false;
        // Text the validator still lets through, such as a lone "-", fails toInt and is stored as
        // null, like empty text.
        const int n = text.trimmed().toInt(&ok);
        if (ok)
            v = n;
    } else if (!text.isEmpty()) {
        v = text;
    }
    model->setData(index, v, Qt::EditRole);
}

// The editor still open in the grid, if any (a closed one may linger until deleted).
QLineEdit* CeldasFolder::abierto() const {
    QLineEdit* ed = abierto_;
    return ed && celda_.isValid() && view_->indexWidget(celda_) == ed ? ed : nullptr;
}

void CeldasFolder::terminar() {
    if (QLineEdit* ed = abierto()) {
        emit commitData(ed);
        emit closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
}

void CeldasFolder::descartar() {
    if (QLineEdit* ed = abierto())
        emit closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

} // namespace folders
