/*
 * Same cell editing as the grid delegate, but without a view. It remembers only the last editor it
 * made, and terminar or descartar act on it for as long as the QPointer still holds it, whether or
 * not the view still shows it.
 */
#include "folders/screens/EditorFolder.h"

#include <QIntValidator>
#include <QLineEdit>

namespace folders {

namespace {
constexpr int kLargoNombre = 50;
}

EditorFolder::EditorFolder(int columnaNombre, int columnaPosicion, QObject* parent)
    : QStyledItemDelegate(parent), nombre_(columnaNombre), posicion_(columnaPosicion) {}

QWidget* EditorFolder::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* ed = new QLineEdit(parent);
    ed->setObjectName(index.column() == posicion_ ? QStringLiteral("edPosicion")
                                                  : QStringLiteral("edNombre"));
    if (index.column() == nombre_)
        ed->setMaxLength(kLargoNombre);
    else if (index.column() == posicion_)
        ed->setValidator(new QIntValidator(-999999999, 999999999, ed));
    abierto_ = ed;
    return ed;
}

void EditorFolder::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* ed = static_cast<QLineEdit*>(editor);
    const QVariant v = index.data(Qt::EditRole);
    ed->setText(v.isNull() ? QString() : v.toString());
    ed->selectAll();
}

void EditorFolder::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    QVariant v;
    if (index.column() == posicion_) {
        bool ok = false;
        // Empty or unparsable position text leaves v null, so the model receives a null rather
        // than 0. For the name, empty text also becomes null.
        const int n = text.trimmed().toInt(&ok);
        if (ok)
            v = n;
    } else if (!text.isEmpty()) {
        v = text;
    }
    model->setData(index, v, Qt::EditRole);
}

void EditorFolder::terminar() {
    if (QLineEdit* ed = abierto_) {
        emit commitData(ed);
        emit closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
}

void EditorFolder::descartar() {
    if (QLineEdit* ed = abierto_)
        emit closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

} // namespace folders
