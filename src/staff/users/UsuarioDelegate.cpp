#include "staff/users/UsuarioDelegate.h"

#include "staff/users/Usuarios.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using staff::ColumnaUsuario;
using staff::kColumnasUsuario;

namespace {
const ColumnaUsuario* columna(const QModelIndex& index) {
    if (!index.isValid() || index.column() >= int(kColumnasUsuario.size()))
        return nullptr;
    return &kColumnasUsuario[size_t(index.column())];
}

bool esBandera(const QModelIndex& index) {
    const ColumnaUsuario* c = columna(index);
    return c && c->tipo == ColumnaUsuario::Bandera;
}
} // namespace

UsuarioDelegate::UsuarioDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void UsuarioDelegate::terminarEdicion() {
    if (abierto_) {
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
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    // The cell's background and selection, then the check box alone, centred.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    QStyleOptionViewItem check = option;
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
    check.rect = QRect(0, 0, side, side);
    check.rect.moveCenter(option.rect.center());
    check.state = option.state & ~QStyle::State_HasFocus;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    check.state |= on ? QStyle::State_On : QStyle::State_Off;
    check.features |= QStyleOptionViewItem::HasCheckIndicator;
    check.checkState = on ? Qt::Checked : Qt::Unchecked;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
}

bool UsuarioDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!esBandera(index) || !(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (!toggle)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* UsuarioDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const ColumnaUsuario* c = columna(index);
    if (!c || c->tipo == ColumnaUsuario::Bandera)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* ed = new QLineEdit(parent);
    ed->setMaxLength(c->largo);
    if (c->tipo == ColumnaUsuario::Clave)
        ed->setEchoMode(QLineEdit::Password);
    abierto_ = ed;
    return ed;
}

void UsuarioDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (abierto_ == editor)
        abierto_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}
