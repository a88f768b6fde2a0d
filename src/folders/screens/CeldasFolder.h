#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QLineEdit;

namespace folders {

// Cell editors of the folder grid: the name keeps to the column's 50 characters and the
// position takes whole numbers only (empty means no position), so that what the grid holds
// can always be written.
class CeldasFolder : public QStyledItemDelegate {
    Q_OBJECT
public:
    CeldasFolder(QAbstractItemView* view, int columnaNombre, int columnaPosicion);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Takes what the open editor holds into the grid and closes it (buttons that never take
    // the focus would otherwise leave the last typing out).
    void terminar();
    // Closes the open editor without taking its text.
    void descartar();

private:
    QLineEdit* abierto() const;

    QAbstractItemView* view_;
    int nombre_;
    int posicion_;
    mutable QPointer<QLineEdit> abierto_;
    mutable QPersistentModelIndex celda_;
};

} // namespace folders
