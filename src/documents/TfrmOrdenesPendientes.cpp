#include "documents/TfrmOrdenesPendientes.h"

#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScroller>
#include <QVBoxLayout>

namespace {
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

TfrmOrdenesPendientes::TfrmOrdenesPendientes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmOrdenesPendientes"));
    setWindowTitle(QStringLiteral("Órdenes sin documento"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    lblTitulo = new QLabel(QStringLiteral("Órdenes guardadas sin documento: elija una para generarlo"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setWordWrap(true);
    QFont f = lblTitulo->font();
    f.setPixelSize(22);
    f.setBold(true);
    lblTitulo->setFont(f);

    lstOrdenes = new QListWidget(this);
    lstOrdenes->setObjectName(QStringLiteral("lstOrdenes"));
    lstOrdenes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOrdenes->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstOrdenes->setUniformItemSizes(true);
    lstOrdenes->setMinimumSize(640, 5 * 2 * ui::kRowHeight);
    QFont lf = lstOrdenes->font();
    lf.setPixelSize(18);
    lstOrdenes->setFont(lf);
    QScroller::grabGesture(lstOrdenes->viewport(), QScroller::LeftMouseButtonGesture);
    // Nothing is chosen for the user: a stray tap on "Generar documento" makes no document.
    connect(lstOrdenes, &QListWidget::itemSelectionChanged, this,
            [this] { pbtnGenerar->setEnabled(!lstOrdenes->selectedItems().isEmpty()); });
    connect(lstOrdenes, &QListWidget::itemDoubleClicked, this, [this] { generar(); });

    pbtnGenerar = new QPushButton(QStringLiteral("Generar documento"), this);
    pbtnGenerar->setObjectName(QStringLiteral("pbtnGenerar"));
    ui::setEstilo(pbtnGenerar, QStringLiteral("aceptar"));
    pbtnGenerar->setAutoDefault(false);
    pbtnGenerar->setMinimumSize(240, 60);
    connect(pbtnGenerar, &QPushButton::clicked, this, &TfrmOrdenesPendientes::generar);

    pbtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    pbtnCancelar->setObjectName(QStringLiteral("pbtnCancelar"));
    ui::setEstilo(pbtnCancelar, QStringLiteral("cancelar"));
    pbtnCancelar->setAutoDefault(false);
    pbtnCancelar->setMinimumSize(200, 60);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(pbtnGenerar);
    botones->addWidget(pbtnCancelar);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(lblTitulo);
    main->addWidget(lstOrdenes, 1);
    main->addLayout(botones);
}

int TfrmOrdenesPendientes::Elegir(const std::vector<documents::OrdenPendiente>& ordenes) {
    lstOrdenes->clear();
    for (const documents::OrdenPendiente& o : ordenes) {
        auto* item = new QListWidgetItem(renglon(o), lstOrdenes);
        item->setData(Qt::UserRole, o.id);
        item->setSizeHint(QSize(0, 2 * ui::kRowHeight));
    }
    lstOrdenes->clearSelection();
    pbtnGenerar->setEnabled(false);
    resultado_ = -1;
    ui::showModal(*this);
    return resultado_;
}

void TfrmOrdenesPendientes::generar() {
    const QList<QListWidgetItem*> elegidas = lstOrdenes->selectedItems();
    if (elegidas.isEmpty())
        return;
    resultado_ = lstOrdenes->row(elegidas.first());
    accept();
}
