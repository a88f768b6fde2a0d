#include "staff/users/TfrmUsuario.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/RowSetModel.h"
#include "staff/users/UsuarioDelegate.h"
#include "ui/GroupedHeader.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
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
    : QDialog(parent), ibBd_(ibBd), tr_(ibBd), usuarios_(ibBd, tr_) {
    setObjectName(QStringLiteral("TfrmUsuario"));
    setWindowTitle(QStringLiteral("Usuarios"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    modelo_ = new db::RowSetModel(usuarios_.filas(), this);
    for (const ColumnaUsuario& c : kColumnasUsuario)
        modelo_->addColumn(QLatin1String(c.campo), tituloEnLineas(c.titulo),
                           c.tipo == ColumnaUsuario::Bandera ? db::RowSetModel::Kind::Check
                           : c.tipo == ColumnaUsuario::Clave ? db::RowSetModel::Kind::Masked
                                                             : db::RowSetModel::Kind::Text);

    wdbUsuarios = new QTableView(this);
    wdbUsuarios->setObjectName(QStringLiteral("wdbUsuarios"));
    auto* header = new GroupedHeader(wdbUsuarios);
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

    btnAgregar = new QPushButton(QStringLiteral("Agregar"), this);
    btnAgregar->setObjectName(QStringLiteral("btnAgregar"));
    btnQuitar = new QPushButton(QStringLiteral("Quitar"), this);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    ui::setEstilo(btnGuardar, QStringLiteral("aceptar"));
    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    btnCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    ui::setEstilo(btnCerrar, QStringLiteral("cancelar"));
    for (QPushButton* b : {btnAgregar, btnQuitar, btnCerrar, btnGuardar}) {
        b->setMinimumSize(150, 60);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(btnAgregar, &QPushButton::clicked, this, &TfrmUsuario::AgregarUsuario);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmUsuario::QuitarUsuario);
    connect(btnGuardar, &QPushButton::clicked, this, &TfrmUsuario::btnGuardarClick);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAgregar);
    buttons->addWidget(btnQuitar);
    buttons->addStretch(1);
    buttons->addWidget(btnCerrar);
    buttons->addWidget(btnGuardar);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addWidget(wdbUsuarios, 1);
    main->addLayout(buttons);
    resize(1000, 560);
}

void TfrmUsuario::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!ibBd_.connected()) {
        // Nothing to show; whatever was held from an earlier showing is gone as well.
        usuarios_.filas().clear();
        modelo_->reset();
        return;
    }
    tr_.restart();
    abrir();
}

void TfrmUsuario::hideEvent(QHideEvent* e) {
    // Closed without "Guardar": nothing is kept, and no transaction stays open on the shared
    // connection until the next showing. The grant that opened the screen ends with it.
    if (tr_.active())
        tr_.rollback();
    if (ibBd_.connected()) {
        db::TransactionGuard guard(tr_);
        usuarios_.cerrarSesion();
        guard.commit();
    }
    QDialog::hideEvent(e);
}

void TfrmUsuario::abrir() {
    usuarios_.abrir();
    modelo_->reset();
    if (modelo_->rowCount() > 0)
        wdbUsuarios->setCurrentIndex(modelo_->index(0, 0));
}

void TfrmUsuario::AgregarUsuario() {
    if (!tr_.active())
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
    if (!tr_.active() || row < 0)
        return;
    delegate_->terminarEdicion();
    usuarios_.recordarBorrado(row);
    modelo_->deleteRow(row);
}

void TfrmUsuario::btnGuardarClick() {
    if (!tr_.active())
        return;
    delegate_->terminarEdicion();
    for (int r = modelo_->rowCount() - 1; r >= 0; --r)
        if (usuarios_.enBlanco(r))
            modelo_->deleteRow(r);
    try {
        // On a failure the edits stay held; a fresh transaction lets "Guardar" apply them again
        // from scratch.
        db::TransactionGuard guard(tr_, db::TransactionGuard::OnFailure::Restart);
        usuarios_.guardar();
        guard.commit();
    } catch (const db::Error& e) {
        if (!staff::esConflicto(e) || !tr_.active())
            throw;
        // Another station saved first: its rows are read again in the fresh transaction, so that
        // the next "Guardar" cannot write back what this screen read before.
        const staff::Fusion f = usuarios_.fusionar();
        modelo_->reset();
        ui::messageBox(QMessageBox::Warning, QStringLiteral("Usuarios"),
                       staff::avisoFusion(f, e.lockTimedOut()));
        return;
    }
    tr_.start();
    abrir();
}
