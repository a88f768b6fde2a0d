#include "terminals/config/TerminalDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>

namespace terminals {
namespace {
const ColumnaTerminal* columna(const QModelIndex& index) {
    if (!index.isValid() || index.column() >= int(kColumnasTerminal.size()))
        return nullptr;
    return &kColumnasTerminal[size_t(index.column())];
}
constexpr int kMargenLinea = 14;

// Widest of the list's entries at the combo's own type.
int maxAnchoTexto(const QComboBox* combo) {
    const QFontMetrics fm(combo->font());
    int ancho = 0;
    for (int i = 0; i < combo->count(); ++i)
        ancho = std::max(ancho, fm.horizontalAdvance(combo->itemText(i)));
    return ancho;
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
    auto* combo = new QComboBox(parent);
    combo->setMaxVisibleItems(9);
    // Its width follows its entries (updateEditorGeometry): "NINGUNA" and printer names whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Items drawn by an item delegate take the theme's finger-sized rows.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    const bool lista = c->tipo != ColumnaTerminal::Impresora;
    switch (c->tipo) {
    case ColumnaTerminal::Caja:
    case ColumnaTerminal::Cajero:
    case ColumnaTerminal::ListaPrecios:
        combo->addItems(listas_[c->tipo]);
        break;
    case ColumnaTerminal::Numero: {
        // The sizes a finger can pick; digits may still be typed, and the limits are checked
        // when the row is left.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        const int desde = c->minimo <= c->maximo ? c->minimo : 1;
        const int hasta = c->minimo <= c->maximo ? c->maximo : 9;
        for (int n = desde; n <= hasta; ++n)
            combo->addItem(QString::number(n));
        combo->lineEdit()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,5}")), combo->lineEdit()));
        combo->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The cell is narrow: the number takes all of it, the list opens on the tap.
        combo->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
        break;
    }
    case ColumnaTerminal::Impresora:
        // Mostly typed or kept: its list opens from its arrow only.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(listas_[c->tipo]);
        combo->lineEdit()->setMaxLength(c->largo);
        break;
    }
    auto* self = const_cast<TerminalDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] { self->cerrar(combo); });
    if (lista) {
        // A lookup cell is for tapping: its list opens at once.
        QTimer::singleShot(0, combo, [combo] {
            if (combo->isVisible()) // not when the tap was refused and the editor is closing
                combo->showPopup();
        });
    }
    abierto_ = combo;
    return combo;
}

void TerminalDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable()) {
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        } else {
            combo->setCurrentIndex(combo->findText(text));
        }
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
        const QString text = combo->currentText().trimmed();
        if (text.isEmpty())
            model->setData(index, QVariant(), Qt::EditRole);
        else if (c && c->tipo == ColumnaTerminal::Numero)
            model->setData(index, text.toInt(), Qt::EditRole);
        else
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void TerminalDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !columna(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    QRect r = option.rect;
    combo->ensurePolished(); // the theme's type, which its entries are drawn in
    // The combo's frame, padding and arrow: what it keeps beside the field its text is drawn in.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = true;
    opt.rect = QRect(0, 0, 1000, std::max(r.height(), combo->sizeHint().height()));
    const int campo = combo->style()
                          ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
                          .width();
    const int resto = opt.rect.width() - campo;
    int texto = maxAnchoTexto(combo);
    if (combo->isEditable()) {
        // The cell's own value beyond the list (a printer not installed here) counts as well.
        const QFontMetrics fm(combo->lineEdit()->font());
        texto = std::max(texto, fm.horizontalAdvance(index.data(Qt::EditRole).toString()));
        // The line edit inside keeps margins of its own.
        texto += kMargenLinea;
    }
    const int ancho = std::max(combo->sizeHint().width(), texto + resto);
    r.setWidth(std::max(r.width(), ancho));
    if (QWidget* area = editor->parentWidget()) {
        r.setWidth(std::min(r.width(), area->width()));
        if (r.right() >= area->width())
            r.moveRight(area->width() - 1);
    }
    editor->setGeometry(r);
}

void TerminalDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (abierto_ == editor)
        abierto_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

QSize TerminalDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    if (o.rect.isValid()) {
        const QWidget* w = o.widget;
        const int margen =
            (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) +
            1;
        o.rect.setWidth(std::max(1, o.rect.width() - 2 * margen - 1));
    }
    return QStyledItemDelegate::sizeHint(o, index);
}

} // namespace terminals
