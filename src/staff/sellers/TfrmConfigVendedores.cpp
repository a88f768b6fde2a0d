#include "staff/sellers/TfrmConfigVendedores.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/RowSetModel.h"
#include "dialogs/TfrmMensaje.h"
#include "ui/CasillaTactil.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using staff::ColumnaVendedor;
using staff::kColumnasVendedor;

namespace {

int columnaDe(ColumnaVendedor::Tipo tipo) {
    for (size_t i = 0; i < kColumnasVendedor.size(); ++i)
        if (kColumnasVendedor[i].tipo == tipo)
            return int(i);
    return -1;
}

const int kColClave = columnaDe(ColumnaVendedor::Clave);
const int kColActivo = columnaDe(ColumnaVendedor::Bandera);

// The same mask for every password: its length is nobody's business either.
const QString kMascara = QStringLiteral("******");

// "Activo" as a large check box that a tap anywhere in the cell ticks or clears; the password
// as a fixed mask, or a hint when there is none.
class VendedorDelegate : public QStyledItemDelegate {
public:
    // `tieneClave` tells whether the seller in a row has a PIN, stored or typed.
    VendedorDelegate(std::function<bool(int row)> tieneClave, QObject* parent)
        : QStyledItemDelegate(parent), tieneClave_(std::move(tieneClave)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() != kColActivo) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem celda = option;
        initStyleOption(&celda, index);
        ui::pintaCasilla(painter, celda, option, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (index.column() != kColActivo || !(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        return ui::alternaCasilla(event, model, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != kColClave)
            return;
        if (!tieneClave_(index.row())) {
            option->text = QStringLiteral("Sin clave");
            option->font.setItalic(true);
            // Active without a password is what "Guardar" refuses: it stands out before that.
            const bool activo =
                index.siblingAtColumn(kColActivo).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            option->palette.setColor(QPalette::Text, activo
                                                         ? QColor(0xB0, 0x00, 0x20)
                                                         : option->palette.color(QPalette::PlaceholderText));
            option->font.setBold(activo);
        } else {
            option->text = kMascara;
        }
    }

private:
    std::function<bool(int)> tieneClave_;
};

} // namespace

// ---------------------------------------------------------------------------------------------

EntradaClave::EntradaClave(TfrmMensaje& mensaje, QWidget* parent) : QDialog(parent), mensaje_(mensaje) {
    setObjectName(QStringLiteral("EntradaClave"));
    setWindowTitle(QStringLiteral("Clave del vendedor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    lblVendedor = new QLabel(this);
    lblVendedor->setObjectName(QStringLiteral("lblVendedor"));
    lblVendedor->setAlignment(Qt::AlignCenter);
    lblVendedor->setWordWrap(true);
    QFont f = lblVendedor->font();
    f.setPixelSize(22);
    f.setBold(true);
    lblVendedor->setFont(f);

    // No validator: what a hardware keyboard slips in is refused with a reason, not swallowed.
    edClave = new QLineEdit(this);
    edClave->setObjectName(QStringLiteral("edClave"));
    edClave->setEchoMode(QLineEdit::Password);
    edClave->setAlignment(Qt::AlignCenter);
    edClave->setMinimumHeight(64);
    edClave->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold;"));
    connect(edClave, &QLineEdit::returnPressed, this, &EntradaClave::pbtnAceptarClick);

    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));
    tNumerico->setDecimalPoint(false);

    pbtnCancelar = ui::touchButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), this,
                                   QStringLiteral("cancelar"), QSize(170, 64));
    pbtnAceptar = ui::touchButton(QStringLiteral("Aceptar"), QStringLiteral("pbtnAceptar"), this,
                                  QStringLiteral("aceptar"), QSize(170, 64));
    connect(pbtnAceptar, &QPushButton::clicked, this, &EntradaClave::pbtnAceptarClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(16);
    botones->addWidget(pbtnCancelar);
    botones->addStretch(1);
    botones->addWidget(pbtnAceptar);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(12);
    main->addWidget(lblVendedor);
    main->addWidget(edClave);
    main->addWidget(tNumerico, 1);
    main->addLayout(botones);
    setMinimumSize(420, 560);
}

bool EntradaClave::pedir(const QString& vendedor, const Revision& revisar, QVariant& valor) {
    lblVendedor->setText(QStringLiteral("Nueva clave de %1").arg(vendedor));
    revisar_ = revisar;
    valor_ = QVariant();
    edClave->clear();
    const bool ok = ui::showModal(*this) == QDialog::Accepted;
    edClave->clear(); // nothing of the password stays behind in the dialog
    revisar_ = nullptr;
    if (ok)
        valor = valor_;
    return ok;
}

void EntradaClave::pbtnAceptarClick() {
    const staff::ClaveNueva r = revisar_ ? revisar_(edClave->text()) : staff::ClaveNueva{};
    if (r.aceptada()) {
        valor_ = r.valor;
        accept();
        return;
    }
    edClave->clear();
    mensaje_.Mensaje(r.aviso);
    edClave->setFocus(Qt::OtherFocusReason);
}

void EntradaClave::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edClave->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------

TfrmConfigVendedores::TfrmConfigVendedores(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), ibBd_(ibBd), mensaje_(mensaje), tr_(ibBd), vendedores_(ibBd, tr_) {
    setObjectName(QStringLiteral("TfrmConfigVendedores"));
    setWindowTitle(QStringLiteral("Vendedores"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    modelo_ = new db::RowSetModel(vendedores_.filas(), this);
    for (const ColumnaVendedor& c : kColumnasVendedor)
        // Names come from the ERP ("Actualizar nombres"), not from typing.
        modelo_->addColumn(QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                           c.tipo == ColumnaVendedor::Bandera ? db::RowSetModel::Kind::Check
                           : c.tipo == ColumnaVendedor::Clave ? db::RowSetModel::Kind::Masked
                                                              : db::RowSetModel::Kind::Text,
                           c.tipo != ColumnaVendedor::Texto);

    wdbVendedores = new QTableView(this);
    wdbVendedores->setObjectName(QStringLiteral("wdbVendedores"));
    wdbVendedores->setModel(modelo_);
    wdbVendedores->setItemDelegate(
        new VendedorDelegate([this](int row) { return vendedores_.tieneClave(row); }, wdbVendedores));
    wdbVendedores->setSelectionMode(QAbstractItemView::SingleSelection);
    wdbVendedores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The password is typed in its own masked entry, never in the cell.
    wdbVendedores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wdbVendedores->setWordWrap(false);
    wdbVendedores->verticalHeader()->hide();
    wdbVendedores->verticalHeader()->setDefaultSectionSize(std::max(ui::kButtonHeight, ui::kRowHeight + 4));
    wdbVendedores->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = wdbVendedores->horizontalHeader();
    const QFontMetrics fm(wdbVendedores->font());
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(kColClave, QHeaderView::Fixed);
    header->setSectionResizeMode(kColActivo, QHeaderView::Fixed);
    wdbVendedores->setColumnWidth(
        kColClave,
        std::max(150,
                 fm.horizontalAdvance(QLatin1Char('0')) * kColumnasVendedor[size_t(kColClave)].ancho + 24));
    wdbVendedores->setColumnWidth(kColActivo, 120);
    wdbVendedores->setMinimumWidth(fm.averageCharWidth() * 40 + 300);
    connect(wdbVendedores, &QAbstractItemView::clicked, this, &TfrmConfigVendedores::celdaClick);
    // A tick repaints the whole row: the password cell shows whether it is missing.
    connect(modelo_, &QAbstractItemModel::dataChanged, wdbVendedores->viewport(),
            qOverload<>(&QWidget::update));

    const QSize boton(150, 60);
    pbtnCargar =
        ui::touchButton(QStringLiteral("Cargar vendedores"), QStringLiteral("pbtnCargar"), this, {}, boton);
    pbtnActualizar = ui::touchButton(QStringLiteral("Actualizar nombres"), QStringLiteral("pbtnActualizar"),
                                     this, {}, boton);
    pbtnQuitar =
        ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("pbtnQuitar"), this, {}, QSize(120, 60));
    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    pbtnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("pbtnCerrar"), this,
                                 QStringLiteral("cancelar"), QSize(130, 60));
    pbtnGuardar = ui::touchButton(QStringLiteral("Guardar"), QStringLiteral("pbtnGuardar"), this,
                                  QStringLiteral("aceptar"), QSize(130, 60));
    connect(pbtnCargar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnCargarClick);
    connect(pbtnActualizar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnActualizarClick);
    connect(pbtnQuitar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnQuitarClick);
    connect(pbtnGuardar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnGuardarClick);
    connect(pbtnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    frmClave = new EntradaClave(mensaje_, this);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(pbtnCargar);
    botones->addWidget(pbtnActualizar);
    botones->addWidget(pbtnQuitar);
    botones->addStretch(1);
    botones->addWidget(pbtnCerrar);
    botones->addWidget(pbtnGuardar);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addWidget(wdbVendedores, 1);
    main->addLayout(botones);
    resize(1000, 640);
}

void TfrmConfigVendedores::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!ibBd_.connected()) {
        vendedores_.filas().clear();
        modelo_->reset();
        return;
    }
    tr_.restart();
    abrir();
}

void TfrmConfigVendedores::hideEvent(QHideEvent* e) {
    // Closed without "Guardar": nothing of this visit is kept, and no transaction stays open on
    // the shared connection until the next visit. The grant that opened the screen ends with it.
    if (tr_.active())
        tr_.rollback();
    if (ibBd_.connected()) {
        db::TransactionGuard guard(tr_);
        vendedores_.cerrarSesion();
        guard.commit();
    }
    QDialog::hideEvent(e);
}

void TfrmConfigVendedores::abrir() {
    vendedores_.abrir();
    modelo_->reset();
    if (modelo_->rowCount() > 0)
        wdbVendedores->setCurrentIndex(modelo_->index(0, 0));
}

void TfrmConfigVendedores::avisar(const base::Aviso& aviso) {
    mensaje_.Mensaje(aviso);
}

void TfrmConfigVendedores::celdaClick(const QModelIndex& index) {
    if (index.isValid() && index.column() == kColClave)
        EditarClave(index.row());
}

void TfrmConfigVendedores::EditarClave(int row) {
    if (!tr_.active() || row < 0 || row >= modelo_->rowCount())
        return;
    QVariant valor;
    if (!frmClave->pedir(
            vendedores_.nombre(row),
            [this, row](const QString& texto) { return vendedores_.revisarClave(row, texto); }, valor))
        return;
    vendedores_.ponerClave(row, valor);
    // The row is painted again: the password cell shows whether there is one.
    modelo_->setData(modelo_->index(row, kColClave), valor, Qt::EditRole);
}

void TfrmConfigVendedores::pbtnCargarClick() {
    if (!tr_.active())
        return;
    const int antes = modelo_->rowCount();
    const int n = vendedores_.cargarVendedores();
    modelo_->reset();
    if (n == 0) {
        avisar({QStringLiteral("No hay vendedores nuevos en el sistema."), QStringLiteral("Aceptar"),
                QString(), base::MessageIcon::Information});
        return;
    }
    const QModelIndex i = modelo_->index(antes, 0);
    wdbVendedores->setCurrentIndex(i);
    wdbVendedores->scrollTo(i);
}

void TfrmConfigVendedores::pbtnActualizarClick() {
    if (!tr_.active())
        return;
    const int n = vendedores_.actualizarNombres();
    modelo_->reset();
    if (n == 0)
        avisar({QStringLiteral("Los nombres ya son los del sistema."), QStringLiteral("Aceptar"), QString(),
                base::MessageIcon::Information});
}

void TfrmConfigVendedores::pbtnQuitarClick() {
    const int row = wdbVendedores->currentIndex().row();
    if (!tr_.active() || row < 0)
        return;
    vendedores_.recordarBorrado(row);
    modelo_->deleteRow(row);
}

void TfrmConfigVendedores::pbtnGuardarClick() {
    if (!tr_.active())
        return;
    const int sinClave = vendedores_.activoSinClave();
    if (sinClave >= 0) {
        const QModelIndex i = modelo_->index(sinClave, kColClave);
        wdbVendedores->setCurrentIndex(i);
        wdbVendedores->scrollTo(i);
        avisar(vendedores_.avisoSinClave(sinClave));
        return;
    }
    try {
        // On a failure the edits stay held; a fresh transaction lets "Guardar" apply them again
        // from scratch.
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        vendedores_.guardar();
        guard.commit();
    } catch (const db::Error& e) {
        if (!staff::esConflicto(e) || !tr_.active())
            throw;
        // Another station saved first: its rows are read again in the fresh transaction, so that
        // the next "Guardar" cannot write back what this screen read before.
        const staff::Fusion f = vendedores_.fusionar();
        modelo_->reset();
        avisar({staff::avisoFusion(f, e.lockTimedOut()), QStringLiteral("Aceptar"), QString(),
                base::MessageIcon::Warning});
        return;
    }
    accept();
}
