#pragma once

#include "ui/FilasAlContenido.h"

class QAbstractItemView;

namespace folders {

// Rows of a multiple-choice list carry a large check box that shows whether the row is
// chosen, and the current row (where locating stops) a frame of its own.
class MarcaSeleccion : public ui::CeldaAjustada {
    Q_OBJECT
public:
    explicit MarcaSeleccion(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
};

} // namespace folders
