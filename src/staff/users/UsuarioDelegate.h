#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

// Cells of the user grid: a name box of 20 characters, a password box that shows "*" for
// each character, and flags drawn as large check boxes that a tap anywhere in the cell ticks
// or clears. A password, stored or typed, shows as the same mask whatever its length; its box
// opens empty (the stored one is never read back) and an empty box keeps it.
class UsuarioDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `tieneClave` tells whether the user in a row has a password.
    explicit UsuarioDelegate(std::function<bool(int row)> tieneClave, QObject* parent = nullptr);

    static QString mascara() { return QStringLiteral("********"); }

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
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // What a cell shows (the password's mask).
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<bool(int)> tieneClave_;
    mutable QPointer<QWidget> abierto_;
};
