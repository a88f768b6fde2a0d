#include "ui/FilasAlContenido.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {

// Sizes the rows in view again whenever what is in view may have changed.
class FilasVisibles : public QObject {
public:
    explicit FilasVisibles(QTableView* view) : QObject(view), view_(view) {
        view->setWordWrap(true);
        view->setTextElideMode(Qt::ElideNone);
        view->viewport()->installEventFilter(this);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &FilasVisibles::ajustar);
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &FilasVisibles::ajustar);
        QAbstractItemModel* m = view->model();
        connect(m, &QAbstractItemModel::modelReset, this, &FilasVisibles::ajustar);
        connect(m, &QAbstractItemModel::rowsInserted, this, &FilasVisibles::ajustar);
        connect(m, &QAbstractItemModel::layoutChanged, this, &FilasVisibles::ajustar);
        connect(m, &QAbstractItemModel::dataChanged, this, &FilasVisibles::ajustar);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Once the grid has laid out its columns at the new width.
        if (e->type() == QEvent::Resize)
            QTimer::singleShot(0, this, &FilasVisibles::ajustar);
        return QObject::eventFilter(watched, e);
    }

private:
    void ajustar() {
        if (!view_->model())
            return;
        if (ocupado_) {
            otraVez_ = true; // the rows just sized brought the scroll bar: the names are narrower
            return;
        }
        const QScopedValueRollback<bool> guard(ocupado_, true);
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            otraVez_ = false;
            ajustarVisibles();
            if (!otraVez_)
                break;
        }
    }

    void ajustarVisibles() {
        const QAbstractItemView* vista = view_;
        const int filas = view_->model()->rowCount();
        const int alto = view_->viewport()->height();
        // From the first row in view down: a row that grows pushes the next ones out of view.
        int r = std::max(0, view_->rowAt(0));
        for (int y = view_->rowViewportPosition(r); r < filas && y < alto; ++r) {
            if (view_->isRowHidden(r))
                continue;
            // Room above and below the text, for the current row's frame.
            const int h = std::max(kButtonHeight, vista->sizeHintForRow(r) + 12);
            if (view_->rowHeight(r) != h)
                view_->setRowHeight(r, h);
            y += h;
        }
    }

    QTableView* view_;
    bool ocupado_ = false;
    bool otraVez_ = false;
};

} // namespace

QSize CeldaAjustada::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    if (o.rect.isValid()) {
        QStyleOptionViewItem celda(option);
        initStyleOption(&celda, index);
        const QWidget* w = o.widget;
        QStyle* st = w ? w->style() : QApplication::style();
        const int margen = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        int ancho = o.rect.width() - 2 * margen - 1;
        // The hint leaves out a check box beside the text, too.
        if (celda.features & QStyleOptionViewItem::HasCheckIndicator)
            ancho -= st->pixelMetric(QStyle::PM_IndicatorWidth, &celda, w) + 2 * margen;
        o.rect.setWidth(std::max(1, ancho));
    }
    return QStyledItemDelegate::sizeHint(o, index);
}

void filasAlContenido(QTableView* view) {
    if (!qobject_cast<CeldaAjustada*>(view->itemDelegate()))
        view->setItemDelegate(new CeldaAjustada(view));
    new FilasVisibles(view);
}

} // namespace ui
