#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// Cells of the user grid: a name box of 20 characters, a password box that shows "*" for
// each character, and flags drawn as large check boxes that a tap anywhere in the cell ticks
// or clears.
class UsuarioDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit UsuarioDelegate(QObject* parent = nullptr);

    // Stores what the open editor holds and closes it (before the grid is saved).
    void terminarEdicion();
    QWidget* editorAbierto() const { return abierto_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    mutable QPointer<QWidget> abierto_;
};
