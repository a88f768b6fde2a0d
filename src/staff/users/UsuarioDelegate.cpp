/*
 * An item delegate for the user grid that looks up each column in kColumnasUsuario to decide how a
 * cell is drawn and edited. Flag cells are painted and toggled by ui::pintaCasilla and
 * ui::alternaCasilla. Name and password cells get a QLineEdit limited to the column's largo, in
 * Password echo mode for the password. A password cell shows mascara() whenever the tieneClave_
 * callback reports a password; its editor opens empty, and an empty commit leaves the model
 * untouched. createEditor records the open line edit in abierto_ and destroyEditor forgets it, so
 * terminarEdicion can commit and close it from outside.
 */
#include "staff/users/UsuarioDelegate.h"

#include "staff/users/Usuarios.h"
#include "ui/CasillaTactil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using staff::ColumnaUsuario;
using staff::kColumnasUsuario;

namespace {
const ColumnaUsuario* columna(const QModelIndex& index) {
    // An invalid index or a column beyond the table yields nullptr, which sends every check below
    // to Qt's default behaviour.
    if (!index.isValid() || index.column() >= int(kColumnasUsuario.size()))
        return nullptr;
    return &kColumnasUsuario[size_t(index.column())];
}

bool esBandera(const QModelIndex& index) {
    const ColumnaUsuario* c = columna(index);
    return c && c->tipo == ColumnaUsuario::Bandera;
}

bool esClave(const QModelIndex& index) {
    const ColumnaUsuario* c = columna(index);
    return c && c->tipo == ColumnaUsuario::Clave;
}
} // namespace

UsuarioDelegate::UsuarioDelegate(std::function<bool(int row)> tieneClave, QObject* parent)
    : QStyledItemDelegate(parent), tieneClave_(std::move(tieneClave)) {}

void UsuarioDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (esClave(index))
        option->text = tieneClave_ && tieneClave_(index.row()) ? mascara() : QString();
}

void UsuarioDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* ed = qobject_cast<QLineEdit*>(editor); ed && esClave(index)) {
        ed->clear();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void UsuarioDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    // Nothing typed keeps the password there is (typed earlier or stored).
    if (auto* ed = qobject_cast<QLineEdit*>(editor); ed && esClave(index) && ed->text().isEmpty())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void UsuarioDelegate::terminarEdicion() {
    if (abierto_) {
        // commitData is sent before closeEditor, so the model takes the text while the editor
        // still exists. Because abierto_ is a QPointer, it is null once that editor has been
        // deleted.
        emit commitData(abierto_);
        emit closeEditor(abierto_, QAbstractItemDelegate::NoHint);
    }
}

void UsuarioDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    if (!esBandera(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem celda = option;
    // The copy is filled from the model first, so pintaCasilla receives the cell's check state
    // together with the untouched option.
    initStyleOption(&celda, index);
    ui::pintaCasilla(painter, celda, option, index);
}

bool UsuarioDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Flag cells that are not user-checkable get the default handling, so a tap does not toggle
    // them here.
    if (!esBandera(index) || !(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    return ui::alternaCasilla(event, model, option, index);
}

QWidget* UsuarioDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const ColumnaUsuario* c = columna(index);
    // Flag and unknown columns get Qt's default editor and are not tracked in abierto_.
    if (!c || c->tipo == ColumnaUsuario::Bandera)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* ed = new QLineEdit(parent);
    ed->setMaxLength(c->largo);
    if (c->tipo == ColumnaUsuario::Clave)
        ed->setEchoMode(QLineEdit::Password);
    // abierto_ is mutable so that this const override can record the editor.
    abierto_ = ed;
    return ed;
}

void UsuarioDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The pointer is cleared only when the editor being destroyed is the tracked one, so a late
    // destroy of an older editor keeps the current one tracked.
    if (abierto_ == editor)
        abierto_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}
