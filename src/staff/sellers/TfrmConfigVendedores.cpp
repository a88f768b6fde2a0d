/*
 * The seller maintenance screen and its password entry: a grid over the editor's rows, a delegate
 * that draws Activo as a large check box and the password as a mask or "Sin clave", and buttons
 * that forward to staff::ConfigVendedores. Showing the dialog opens the editor's visit and hiding
 * it closes it, so each action checks abierto() first. After each call that changes the editor's
 * rows, the model is reset to read them again. A password goes through EntradaClave, whose
 * refusals come from revisarClave and keep the entry open.
 */
#include "staff/sellers/TfrmConfigVendedores.h"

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
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using staff::ColumnaVendedor;
using staff::kColumnasVendedor;

namespace {

// Linear search of kColumnasVendedor for the first column of a kind; with the table as declared,
// Clave gives 1 and Bandera gives 2, and a kind not in it gives -1.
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
        // Only the Activo column is drawn by ui::pintaCasilla; the name and the password, whose
        // text initStyleOption sets, use the default painting.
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
        // A tap toggles Activo only when the model marks the cell user-checkable; every other
        // cell, and an Activo cell without that flag, gets the default handling.
        if (index.column() != kColActivo || !(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        return ui::alternaCasilla(event, model, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The password cell's text is always replaced, either by the mask or by "Sin clave", so
        // the model's value never reaches the screen.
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

EntradaClave::EntradaClave(TfrmMensaje& mensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("EntradaClave"), QStringLiteral("Clave del vendedor"), parent),
      mensaje_(mensaje) {
    lblVendedor = new QLabel(this);
    lblVendedor->setObjectName(QStringLiteral("lblVendedor"));
    lblVendedor->setAlignment(Qt::AlignCenter);
    lblVendedor->setWordWrap(true);
    QFont f = lblVendedor->font();
    f.setPixelSize(ui::kTitleFontPx);
    f.setBold(true);
    lblVendedor->setFont(f);

    // No validator: what a hardware keyboard slips in is refused with a reason, not swallowed.
    edClave = new QLineEdit(this);
    edClave->setObjectName(QStringLiteral("edClave"));
    edClave->setEchoMode(QLineEdit::Password);
    edClave->setAlignment(Qt::AlignCenter);
    edClave->setMinimumHeight(ui::kFieldHeight);
    edClave->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold;"));
    // Enter from a hardware keyboard goes through the same check as Aceptar.
    connect(edClave, &QLineEdit::returnPressed, this, &EntradaClave::pbtnAceptarClick);

    tNumerico = new ui::NumericKeypad(this);
    tNumerico->setObjectName(QStringLiteral("tNumerico"));
    tNumerico->setDecimalPoint(false);

    body()->addWidget(lblVendedor);
    body()->addWidget(edClave);
    body()->addWidget(tNumerico, 1);

    // Cancelar at the left, away from Aceptar.
    pbtnCancelar = ui::touchButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), this,
                                   QStringLiteral("cancelar"), ui::kActionButton);
    buttonRow()->insertWidget(0, pbtnCancelar);
    pbtnAceptar =
        addButton(QStringLiteral("Aceptar"), QStringLiteral("pbtnAceptar"), QStringLiteral("aceptar"));
    connect(pbtnAceptar, &QPushButton::clicked, this, &EntradaClave::pbtnAceptarClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(420, 560);
}

// Everything left from the previous use is reset before the dialog opens; `valor` is written only
// on acceptance, so after a cancel the caller's variable keeps what it had.
bool EntradaClave::pedir(const QString& vendedor, const Revision& revisar, QVariant& valor) {
    lblVendedor->setText(QStringLiteral("Nueva clave de %1").arg(vendedor));
    revisar_ = revisar;
    valor_ = QVariant();
    edClave->clear();
    const bool ok = ui::showModal(*this) == QDialog::Accepted;
    edClave->clear(); // nothing of the password stays behind in the dialog
    // The judge is dropped once the dialog has closed; each pedir() sets its own.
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
    // A refusal clears the box, shows the reason given by the judge and keeps the dialog open for
    // another try; valor_ is left unchanged.
    edClave->clear();
    mensaje_.Mensaje(r.aviso);
    edClave->setFocus(Qt::OtherFocusReason);
}

void EntradaClave::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // Focus goes to the box on every showing, so keypad and keyboard type into it without a tap
    // first.
    edClave->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------

TfrmConfigVendedores::TfrmConfigVendedores(db::Database& ibBd, TfrmMensaje& mensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmConfigVendedores"), QStringLiteral("Vendedores"), parent),
      mensaje_(mensaje), vendedores_(ibBd) {
    // The model works on the editor's rows. Its columns follow kColumnasVendedor in order, and the
    // last argument is true for the password and Activo columns and false only for the name.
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
    // The delegate asks the editor, not the model, whether a row has a PIN, since a typed PIN and
    // a stored one both count.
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
    // Section 0 stretches to take the spare width, which relies on the name column coming first in
    // kColumnasVendedor.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(kColClave, QHeaderView::Fixed);
    header->setSectionResizeMode(kColActivo, QHeaderView::Fixed);
    // The width fits `ancho` digits plus 24 px of margin, with a floor of 150. With a 12 px digit,
    // 10 × 12 + 24 = 144, which becomes 150; with a 14 px digit it is 164.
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
    body()->addWidget(wdbVendedores, 1);

    // The grid's own commands sit at the left of the bottom row, closing and saving at its right;
    // five commands share it, so they are narrower than the theme's action buttons.
    const QSize boton(150, ui::kActionButton.height());
    pbtnCargar =
        ui::touchButton(QStringLiteral("Cargar vendedores"), QStringLiteral("pbtnCargar"), this, {}, boton);
    pbtnActualizar = ui::touchButton(QStringLiteral("Actualizar nombres"), QStringLiteral("pbtnActualizar"),
                                     this, {}, boton);
    pbtnQuitar = ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("pbtnQuitar"), this, {},
                                 QSize(120, ui::kActionButton.height()));
    buttonRow()->insertWidget(0, pbtnCargar);
    buttonRow()->insertWidget(1, pbtnActualizar);
    buttonRow()->insertWidget(2, pbtnQuitar);
    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    pbtnCerrar =
        addButton(QStringLiteral("Cerrar"), QStringLiteral("pbtnCerrar"), QStringLiteral("cancelar"), boton);
    pbtnGuardar =
        addButton(QStringLiteral("Guardar"), QStringLiteral("pbtnGuardar"), QStringLiteral("aceptar"), boton);
    connect(pbtnCargar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnCargarClick);
    connect(pbtnActualizar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnActualizarClick);
    connect(pbtnQuitar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnQuitarClick);
    connect(pbtnGuardar, &QPushButton::clicked, this, &TfrmConfigVendedores::pbtnGuardarClick);
    connect(pbtnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // A single password entry is built here and reused; pedir() resets it for each seller.
    frmClave = new EntradaClave(mensaje_, this);
    resize(1000, 640);
}

void TfrmConfigVendedores::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // The editor's visit, with its transaction, opens on every showing and before the rows are
    // shown, so reopening the screen starts from what is stored.
    vendedores_.abrir();
    mostrarFilas();
}

void TfrmConfigVendedores::hideEvent(QHideEvent* e) {
    // Closed without "Guardar": nothing of this visit is kept.
    vendedores_.cerrar();
    // The model is reset after cerrar(), so it reads the editor's rows again once the visit is
    // closed.
    modelo_->reset();
    ui::TouchDialog::hideEvent(e);
}

void TfrmConfigVendedores::mostrarFilas() {
    modelo_->reset();
    // The first row is selected so that Quitar has a row even before any tap; an empty list leaves
    // no selection.
    if (modelo_->rowCount() > 0)
        wdbVendedores->setCurrentIndex(modelo_->index(0, 0));
}

void TfrmConfigVendedores::avisar(const messages::Aviso& aviso) {
    mensaje_.Mensaje(aviso);
}

void TfrmConfigVendedores::celdaClick(const QModelIndex& index) {
    if (index.isValid() && index.column() == kColClave)
        EditarClave(index.row());
}

void TfrmConfigVendedores::EditarClave(int row) {
    // Ignored outside an open visit or for a row the model does not have.
    if (!vendedores_.abierto() || row < 0 || row >= modelo_->rowCount())
        return;
    QVariant valor;
    if (!frmClave->pedir(
            vendedores_.nombre(row),
            [this, row](const QString& texto) { return vendedores_.revisarClave(row, texto); }, valor))
        return;
    // A null valor, allowed when an inactive seller's box was left empty, takes the PIN away; any
    // other value is held until guardar().
    vendedores_.ponerClave(row, valor);
    // The row is painted again: the password cell shows whether there is one.
    modelo_->setData(modelo_->index(row, kColClave), valor, Qt::EditRole);
}

void TfrmConfigVendedores::pbtnCargarClick() {
    if (!vendedores_.abierto())
        return;
    // The count is taken before loading: with 12 rows before and 3 added, for example, the
    // selection goes to index 12, the old row count.
    const int antes = modelo_->rowCount();
    const int n = vendedores_.cargarVendedores();
    modelo_->reset();
    if (n == 0) {
        avisar({QStringLiteral("No hay vendedores nuevos en el sistema."), QStringLiteral("Aceptar"),
                QString(), messages::MessageIcon::Information});
        return;
    }
    const QModelIndex i = modelo_->index(antes, 0);
    wdbVendedores->setCurrentIndex(i);
    wdbVendedores->scrollTo(i);
}

void TfrmConfigVendedores::pbtnActualizarClick() {
    if (!vendedores_.abierto())
        return;
    const int n = vendedores_.actualizarNombres();
    // The model is reset even when no name changed; only the zero case gets a message, since a
    // change shows in the grid itself.
    modelo_->reset();
    if (n == 0)
        avisar({QStringLiteral("Los nombres ya son los del sistema."), QStringLiteral("Aceptar"), QString(),
                messages::MessageIcon::Information});
}

void TfrmConfigVendedores::pbtnQuitarClick() {
    const int row = wdbVendedores->currentIndex().row();
    if (!vendedores_.abierto() || row < 0)
        return;
    // The deletion is recorded while `row` still names this seller; after deleteRow the same index
    // belongs to the next row.
    vendedores_.recordarBorrado(row);
    modelo_->deleteRow(row);
}

void TfrmConfigVendedores::pbtnGuardarClick() {
    if (!vendedores_.abierto())
        return;
    staff::ResultadoGuardar r;
    {
        // Whatever it comes to, a failure as well, the grid shows the editor's rows afterwards.
        const auto mostrar = qScopeGuard([this] { modelo_->reset(); });
        // If guardar() throws, the guard still resets the model on the way out and the exception
        // goes on to the caller; no message is shown here.
        r = vendedores_.guardar();
    }
    switch (r.estado) {
    case staff::ResultadoGuardar::Estado::Rechazado: {
        // A refused save moves the selection to the password cell of the seller without one,
        // scrolls to it and says why; the dialog stays open.
        const QModelIndex i = modelo_->index(r.fila, kColClave);
        wdbVendedores->setCurrentIndex(i);
        wdbVendedores->scrollTo(i);
        avisar(vendedores_.avisoSinClave(r.fila));
        return;
    }
    case staff::ResultadoGuardar::Estado::Conflicto:
        // Conflicto leaves the dialog open on the reread rows, so the user can look at them and
        // press Guardar again.
        avisar({r.aviso, QStringLiteral("Aceptar"), QString(), messages::MessageIcon::Warning});
        return;
    case staff::ResultadoGuardar::Estado::Guardado:
        // Only a successful save closes the dialog, and its hideEvent then closes the visit.
        accept();
        return;
    }
}
