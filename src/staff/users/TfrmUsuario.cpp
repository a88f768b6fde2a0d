#include "staff/users/TfrmUsuario.h"

#include "db/RowSetModel.h"
#include "staff/users/UsuarioDelegate.h"
#include "ui/GroupedHeader.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using staff::ColumnaUsuario;
using staff::kColumnasUsuario;

namespace {
// A two-part title ("Mod.Formas") goes on two lines, so that the permission columns leave the
// user's name room on a 1024 screen.
QString tituloEnLineas(const char* titulo) {
    QString t = QString::fromUtf8(titulo);
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto > 0 && punto < t.size() - 1)
        t.insert(punto + 1, QLatin1Char('\n'));
    return t;
}
} // namespace

TfrmUsuario::TfrmUsuario(db::Database& ibBd, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmUsuario"), QStringLiteral("Usuarios"), parent), usuarios_(ibBd) {
    modelo_ = new db::RowSetModel(usuarios_.filas(), this);
    for (const ColumnaUsuario& c : kColumnasUsuario)
        modelo_->addColumn(QLatin1String(c.campo), tituloEnLineas(c.titulo),
                           c.tipo == ColumnaUsuario::Bandera ? db::RowSetModel::Kind::Check
                           : c.tipo == ColumnaUsuario::Clave ? db::RowSetModel::Kind::Masked
                                                             : db::RowSetModel::Kind::Text);

    wdbUsuarios = new QTableView(this);
    wdbUsuarios->setObjectName(QStringLiteral("wdbUsuarios"));
    auto* header = new ui::GroupedHeader(wdbUsuarios);
    wdbUsuarios->setHorizontalHeader(header);
    wdbUsuarios->setModel(modelo_);
    header->addGroup(2, 8, QStringLiteral("Permisos"));
    delegate_ = new UsuarioDelegate([this](int row) { return usuarios_.tieneClave(row); }, wdbUsuarios);
    wdbUsuarios->setItemDelegate(delegate_);
    wdbUsuarios->setSelectionMode(QAbstractItemView::SingleSelection);
    wdbUsuarios->setSelectionBehavior(QAbstractItemView::SelectItems);
    wdbUsuarios->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // A long name wraps in its cell; its row grows to show it whole.
    wdbUsuarios->setWordWrap(true);
    wdbUsuarios->verticalHeader()->setMinimumSectionSize(ui::kRowHeight + 4);
    wdbUsuarios->verticalHeader()->setDefaultSectionSize(ui::kRowHeight + 4);
    wdbUsuarios->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    wdbUsuarios->verticalHeader()->setMinimumWidth(36);
    // Narrower header padding than the theme's, so that every title fits on a 1024 screen.
    header->setStyleSheet(QStringLiteral("QHeaderView::section { padding-left: 3px; padding-right: 3px; }"));
    wdbUsuarios->setColumnWidth(1, 90);
    for (int i = 2; i < int(kColumnasUsuario.size()); ++i)
        wdbUsuarios->resizeColumnToContents(i);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // One tap on the current text cell opens its box.
    connect(wdbUsuarios, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index == wdbUsuarios->currentIndex() && (index.flags() & Qt::ItemIsEditable))
            wdbUsuarios->edit(index);
    });
    body()->addWidget(wdbUsuarios, 1);

    // Adding and removing sit at the left of the bottom row, closing and saving at its right.
    const QSize fila(150, ui::kActionButton.height());
    btnAgregar = ui::touchButton(QStringLiteral("Agregar"), QStringLiteral("btnAgregar"), this, {}, fila);
    btnQuitar = ui::touchButton(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), this, {}, fila);
    buttonRow()->insertWidget(0, btnAgregar);
    buttonRow()->insertWidget(1, btnQuitar);
    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    btnCerrar = addButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), QStringLiteral("cancelar"));
    btnGuardar =
        addButton(QStringLiteral("Guardar"), QStringLiteral("btnGuardar"), QStringLiteral("aceptar"));
    connect(btnAgregar, &QPushButton::clicked, this, &TfrmUsuario::AgregarUsuario);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmUsuario::QuitarUsuario);
    connect(btnGuardar, &QPushButton::clicked, this, &TfrmUsuario::btnGuardarClick);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
}

void TfrmUsuario::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    usuarios_.abrir();
    mostrarFilas();
}

void TfrmUsuario::hideEvent(QHideEvent* e) {
    // Closed without "Guardar": nothing is kept.
    usuarios_.cerrar();
    modelo_->reset();
    ui::TouchDialog::hideEvent(e);
}

void TfrmUsuario::mostrarFilas() {
    modelo_->reset();
    if (modelo_->rowCount() > 0)
        wdbUsuarios->setCurrentIndex(modelo_->index(0, 0));
}

void TfrmUsuario::AgregarUsuario() {
    if (!usuarios_.abierto())
        return;
    delegate_->terminarEdicion();
    const int r = modelo_->appendRow();
    usuarios_.asignarId(r);
    const QModelIndex i = modelo_->index(r, 0);
    wdbUsuarios->setCurrentIndex(i);
    wdbUsuarios->scrollTo(i);
    wdbUsuarios->edit(i);
}

void TfrmUsuario::QuitarUsuario() {
    const int row = wdbUsuarios->currentIndex().row();
    if (!usuarios_.abierto() || row < 0)
        return;
    delegate_->terminarEdicion();
    usuarios_.recordarBorrado(row);
    modelo_->deleteRow(row);
}

void TfrmUsuario::btnGuardarClick() {
    if (!usuarios_.abierto())
        return;
    delegate_->terminarEdicion();
    staff::ResultadoGuardar r;
    {
        // Whatever it comes to, a failure as well, the grid shows the editor's rows afterwards.
        const auto mostrar = qScopeGuard([this] { modelo_->reset(); });
        r = usuarios_.guardar();
    }
    if (r.estado == staff::ResultadoGuardar::Estado::Conflicto) {
        ui::messageBox(QMessageBox::Warning, QStringLiteral("Usuarios"), r.aviso);
        return;
    }
    mostrarFilas();
}
