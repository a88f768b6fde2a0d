#include "terminals/config/TerminalDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

using terminals::ColumnaTerminal;
using terminals::kColumnasTerminal;

namespace {
const ColumnaTerminal* columna(const QModelIndex& index) {
    if (!index.isValid() || index.column() >= int(kColumnasTerminal.size()))
        return nullptr;
    return &kColumnasTerminal[size_t(index.column())];
}
} // namespace

TerminalDelegate::TerminalDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TerminalDelegate::setLista(ColumnaTerminal::Tipo tipo, const QStringList& nombres) {
    listas_[tipo] = nombres;
}

QStringList TerminalDelegate::lista(ColumnaTerminal::Tipo tipo) const {
    return listas_[tipo];
}

void TerminalDelegate::cerrar(QWidget* editor) {
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TerminalDelegate::terminarEdicion() {
    if (abierto_)
        cerrar(abierto_);
}

QWidget* TerminalDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const ColumnaTerminal* c = columna(index);
    if (!c)
        return QStyledItemDelegate::createEditor(parent, option, index);
    QWidget* editor = nullptr;
    switch (c->tipo) {
    case ColumnaTerminal::Caja:
    case ColumnaTerminal::Cajero:
    case ColumnaTerminal::ListaPrecios: {
        auto* combo = new QComboBox(parent);
        combo->addItems(listas_[c->tipo]);
        combo->setMaxVisibleItems(8);
        auto* self = const_cast<TerminalDelegate*>(this);
        connect(combo, &QComboBox::activated, self, [self, combo] { self->cerrar(combo); });
        // A lookup cell is for tapping, not typing: its list opens at once.
        QTimer::singleShot(0, combo, [combo] {
            if (combo->isVisible()) // not when the tap was refused and the editor is closing
                combo->showPopup();
        });
        editor = combo;
        break;
    }
    case ColumnaTerminal::Impresora: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(listas_[c->tipo]);
        combo->lineEdit()->setMaxLength(c->largo);
        auto* self = const_cast<TerminalDelegate*>(this);
        connect(combo, &QComboBox::activated, self, [self, combo] { self->cerrar(combo); });
        editor = combo;
        break;
    }
    case ColumnaTerminal::Numero: {
        auto* ed = new QLineEdit(parent);
        // Digits only; the limits are checked when the row is left, with a message.
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), ed));
        ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = ed;
        break;
    }
    }
    abierto_ = editor;
    return editor;
}

void TerminalDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable()) {
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
        } else {
            combo->setCurrentIndex(combo->findText(text));
        }
        return;
    }
    if (auto* ed = qobject_cast<QLineEdit*>(editor)) {
        ed->setText(text);
        ed->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TerminalDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    const ColumnaTerminal* c = columna(index);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A list closed without a choice leaves the cell as it was.
        if (!combo->isEditable() && combo->currentIndex() < 0)
            return;
        const QString text = combo->currentText();
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
        return;
    }
    if (auto* ed = qobject_cast<QLineEdit*>(editor); ed && c && c->tipo == ColumnaTerminal::Numero) {
        const QString text = ed->text().trimmed();
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text.toInt()), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void TerminalDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (abierto_ == editor)
        abierto_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}
