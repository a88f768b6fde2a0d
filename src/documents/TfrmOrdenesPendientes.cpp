/*
 * Touch dialog where the user picks one saved order without a document. Elegir fills the list with
 * one row per order, clears any selection, disables "Generar documento", shows the dialog modally
 * and returns the chosen row index, or -1 when cancelled. Row heights are not uniform: they are
 * recomputed after filling and whenever the list's viewport is resized, via the event filter.
 * Double-clicking a row or pressing the enabled button both go through generar, which records the
 * row and accepts.
 */
#include "documents/TfrmOrdenesPendientes.h"

#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScroller>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Example: order 17 with 3 lines gives "Orden 17   $<total>   3 partidas"; with 1 line, "partida".
// The second line is the customer, or "Cliente de mostrador" when empty, then seller and terminal,
// each after " · " only when not empty.
QString renglon(const documents::OrdenPendiente& o) {
    const QString cliente = o.cliente.isEmpty() ? QStringLiteral("Cliente de mostrador") : o.cliente;
    QString texto = QStringLiteral("Orden %1   %2   %3 %4")
                        .arg(o.id)
                        .arg(QStringLiteral("$") + o.total.toGroupedString(2))
                        .arg(o.partidas)
                        .arg(o.partidas == 1 ? QStringLiteral("partida") : QStringLiteral("partidas"));
    texto += QStringLiteral("\n") + cliente;
    if (!o.vendedor.isEmpty())
        texto += QStringLiteral(" · ") + o.vendedor;
    if (!o.terminal.isEmpty())
        texto += QStringLiteral(" · ") + o.terminal;
    return texto;
}
} // namespace

TfrmOrdenesPendientes::TfrmOrdenesPendientes(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmOrdenesPendientes"), QStringLiteral("Órdenes sin documento"),
                      parent) {
    lblTitulo = showTitleStrip(QStringLiteral("Órdenes guardadas sin documento: elija una para generarlo"));

    lstOrdenes = new QListWidget(this);
    lstOrdenes->setObjectName(QStringLiteral("lstOrdenes"));
    lstOrdenes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOrdenes->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Customers, sellers and registers are read whole: a row wraps and grows to its text.
    lstOrdenes->setWordWrap(true);
    lstOrdenes->setUniformItemSizes(false);
    // Room for four rows at the minimum height ajustaRenglones gives each row (2 × kRowHeight).
    lstOrdenes->setMinimumSize(640, 4 * 2 * ui::kRowHeight);
    // The viewport's width decides wrapping, so its resizes drive the height recalculation.
    lstOrdenes->viewport()->installEventFilter(this);
    QFont lf = lstOrdenes->font();
    lf.setPixelSize(18);
    lstOrdenes->setFont(lf);
    // Dragging with a finger scrolls the list.
    QScroller::grabGesture(lstOrdenes->viewport(), QScroller::LeftMouseButtonGesture);
    // Nothing is chosen for the user: a stray tap on "Generar documento" makes no document.
    connect(lstOrdenes, &QListWidget::itemSelectionChanged, this,
            [this] { pbtnGenerar->setEnabled(!lstOrdenes->selectedItems().isEmpty()); });
    connect(lstOrdenes, &QListWidget::itemDoubleClicked, this, [this] { generar(); });

    pbtnGenerar = addButton(QStringLiteral("Generar documento"), QStringLiteral("pbtnGenerar"),
                            QStringLiteral("aceptar"), QSize(240, ui::kActionButton.height()));
    connect(pbtnGenerar, &QPushButton::clicked, this, &TfrmOrdenesPendientes::generar);
    pbtnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), QStringLiteral("cancelar"));
    // Rejecting leaves resultado_ at -1.
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(lstOrdenes, 1);
    resize(900, 660);
}

bool TfrmOrdenesPendientes::eventFilter(QObject* watched, QEvent* event) {
    // Only viewport resizes are handled here; every event still goes on to the base filter.
    if (watched == lstOrdenes->viewport() && event->type() == QEvent::Resize)
        ajustaRenglones();
    return ui::TouchDialog::eventFilter(watched, event);
}

// Each row as high as its text wrapped at the list's width, and never below a finger's.
void TfrmOrdenesPendientes::ajustaRenglones() {
    const QFontMetrics fm(lstOrdenes->font());
    // 16 pixels are kept for margins; the floor of 1 keeps the width positive when the viewport is
    // collapsed.
    const int ancho = std::max(1, lstOrdenes->viewport()->width() - 16);
    for (int i = 0; i < lstOrdenes->count(); ++i) {
        QListWidgetItem* item = lstOrdenes->item(i);
        // The 100000-pixel height leaves the wrapped height unconstrained, so only the width
        // limits the text.
        const QRect r = fm.boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap, item->text());
        // Wrapped text height plus 16, but never below two standard rows.
        item->setSizeHint(QSize(0, std::max(2 * ui::kRowHeight, r.height() + 16)));
    }
}

int TfrmOrdenesPendientes::Elegir(const std::vector<documents::OrdenPendiente>& ordenes) {
    lstOrdenes->clear();
    for (const documents::OrdenPendiente& o : ordenes) {
        auto* item = new QListWidgetItem(renglon(o), lstOrdenes);
        item->setData(Qt::UserRole, o.id);
    }
    // Done here as well because the filter runs only on a resize, and filling the list does not
    // resize it.
    ajustaRenglones();
    lstOrdenes->clearSelection();
    pbtnGenerar->setEnabled(false);
    resultado_ = -1;
    ui::showModal(*this);
    // Rows are added in the vector's order, so the returned index points into the same vector the
    // caller passed.
    return resultado_;
}

void TfrmOrdenesPendientes::generar() {
    const QList<QListWidgetItem*> elegidas = lstOrdenes->selectedItems();
    if (elegidas.isEmpty())
        return;
    // Single selection allows at most one selected row, so the first is the choice.
    resultado_ = lstOrdenes->row(elegidas.first());
    accept();
}
