#pragma once

#include "terminals/config/Preferencias.h"

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

namespace terminals {

// Editors of the terminal grid: lists of ERP names that drop down as soon as the cell is
// tapped, the printer list that also takes free text, and whole numbers.
class TerminalDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TerminalDelegate(QObject* parent = nullptr);

    // One entry per grid column, in the order of kColumnasTerminal.
    void setLista(ColumnaTerminal::Tipo tipo, const QStringList& nombres);
    QStringList lista(ColumnaTerminal::Tipo tipo) const;

    // Stores what the open editor holds and closes it (before the grid is saved).
    void terminarEdicion();
    QWidget* editorAbierto() const { return abierto_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // A wrapped name asks for the room the grid really draws it in: the style lays a cell's
    // text out inside its margins twice over (and the grid keeps its line), its hint only once.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A list editor is as wide as its longest entry (within the grid), even over the next cells.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    void cerrar(QWidget* editor);
    QStringList listas_[5];
    mutable QPointer<QWidget> abierto_;
};

} // namespace terminals
